#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/saved_game.h"

namespace eng {

struct HttpResponse;

/// Reading what rotwatch-server's saved-games API answers. Every reply is
/// outside data: whatever the bytes, these give either a value that keeps
/// the limits below or nothing, never more.
namespace saved_games_replies {

inline constexpr std::size_t kMaxDataBytes = 1u << 20;
inline constexpr std::size_t kMaxNameLength = 100;
inline constexpr std::size_t kMaxDeviceNameLength = 64;
inline constexpr std::size_t kMaxLinkCodeLength = 16;
inline constexpr std::size_t kMaxErrorLength = 120;

/// A link code as the server made it.
struct LinkCode {
    std::string code;
    /// Unix time in seconds; 0 when the reply did not say.
    std::int64_t expires = 0;
};

/// Names that can never be read as a path: the server's own rule.
bool isValidName(std::string_view name);
/// An account token: 32 lower-case hexadecimal digits.
bool isTokenShape(std::string_view token);
/// Outside text shown to the player: at most `limit` bytes, no control characters.
std::string cleanText(std::string_view raw, std::size_t limit);

/// The token of a new account or of a claimed link code.
std::optional<std::string> readToken(std::string_view body);
/// The snapshots' names, leaving out any that is not a valid name.
std::optional<std::vector<std::string>> readSnapshotNames(std::string_view body);
/// One snapshot with its data decoded.
std::optional<SavedGame> readSnapshot(std::string_view body);
std::optional<LinkCode> readLinkCode(std::string_view body);

/// What went wrong, in a line the player may see after "Upload failed":
/// the server's "error" member, the transfer's error or the status.
std::string errorOf(const HttpResponse* response);

}  // namespace saved_games_replies

}  // namespace eng
