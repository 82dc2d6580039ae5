#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rwserver {

/// A fresh account token: 128 random bits from the operating system as 32
/// lower-case hexadecimal digits. Empty when no random source works.
[[nodiscard]] std::string newToken();
/// Tokens and link codes are stored only as this hash (SHA-256, hexadecimal),
/// so a copy of the database reaches no account.
[[nodiscard]] std::string hashSecret(std::string_view secret);

/// A fresh link code: eight characters from an alphabet without look-alikes
/// (no 0/O, 1/I), shown as "ABCD-EFGH". Empty when no random source works.
[[nodiscard]] std::string newLinkCode();
/// The code as typed, with case, blanks and dashes ignored; nullopt when it
/// cannot be a link code.
[[nodiscard]] std::optional<std::string> normaliseLinkCode(std::string_view typed);

/// An account token as the client sends it (32 hexadecimal digits).
[[nodiscard]] bool isTokenShape(std::string_view token);

}  // namespace rwserver
