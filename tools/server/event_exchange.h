#pragma once

#include <string>
#include <string_view>

#include "tools/server/store.h"

namespace rwserver {

/// The two AES-128 keys the server shares with the game. Never logged.
struct EventKeys {
    std::string request;  // decrypts the code exchange's requests
    std::string reply;    // encrypts the grants
};

/// The supporters' check: a heading line (the game never shows the first
/// line), one line per supporter, and "__EVT" last while some code can
/// still be redeemed.
[[nodiscard]] std::string supportReply(Store& store, UnixTime now);

/// What the code exchange answered, and a note for the request's log line
/// (the outcome and a masked e-mail; never the code or the keys).
struct ExchangeReply {
    std::string body;
    std::string note;
};

/// The server's messages; the game shows them through its UI texts.
namespace exchange_errors {
inline constexpr char kBadRequest[] = "Error: the request could not be read";
inline constexpr char kUnknown[] = "Error: this code is not valid";
inline constexpr char kExpired[] = "Error: this code has expired";
inline constexpr char kUsedUp[] = "Error: this code has been used up";
inline constexpr char kAlreadyRedeemed[] = "Error: this e-mail has already used this code";
inline constexpr char kTooManyAttempts[] = "Error: too many attempts, try again later";
inline constexpr char kBusy[] = "Error: the server is busy, try again later";
}  // namespace exchange_errors

/// Answers one code-exchange body ("val1=<hex>&val2=<hex>"): decrypts it,
/// redeems the code for the e-mail and returns an encrypted grant, or an
/// "Error…" message. E-mails are compared in lower case and codes in upper
/// case. "add_zcoin" answers the player's balance plus the amount (held at
/// 2147483647); "set_zcoin" answers the amount as the new balance.
[[nodiscard]] ExchangeReply exchangeCode(std::string_view body, const EventKeys& keys,
                                         Store& store, UnixTime now);

/// "j***@e***.com": enough to tell log lines apart, not enough to mail anyone.
[[nodiscard]] std::string maskEmail(std::string_view email);

/// The canonical form of a code as stored: upper case; empty when it holds
/// anything but letters, digits, '-' and '_' or is longer than 84 characters.
[[nodiscard]] std::string canonicalCode(std::string_view code);

}  // namespace rwserver
