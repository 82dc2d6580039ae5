#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/dkCrypto.h"

/// The event server's wire format: request bodies, grant replies and the
/// supporters' list, as pure functions so they can be tested and fuzzed
/// without a network. No function here logs; keys are only ever passed in.

/// Why a grant reply was refused; the value is the code shown to the player.
enum class dkGrantError : int {
    None = 0,
    TooLong = -201,       // 1024 characters or more
    Empty = -202,         // empty or only spaces
    BadEnvelope = -203,   // no "<base64> <32 hex digits>" shape, or Base64 that does not decode
    BadKeyOrIv = -204,    // the reply key or the vector is not 16 bytes
    BadPlainSize = -100,  // plaintext outside 22..1024, or ciphertext not whole blocks
    BadLineCount = -101,  // fewer than 5 or more than 10 lines
    BadMagic = -102,      // line 1 is not the grant's name
    BadCommand = -103,    // line 3 unknown, or line 4 not a number in 0..INT32_MAX
    BadBalance = -104,    // line 5 not a number in 0..INT32_MAX
};

/// A checked grant.
struct sEventGrant {
    dkGrantError error = dkGrantError::None;
    /// "set_zcoin": the balance becomes `balance`; otherwise `amount` is added.
    bool setBalance = false;
    /// Line 4, shown to the player for both commands.
    int amount = 0;
    /// Line 5.
    int balance = 0;
};

/// The body as the game reads it: up to its first zero byte.
std::string_view dkUpToZero(std::string_view body);

/// Two lower-case digits per byte.
std::string dkHexEncode(std::span<const std::uint8_t> bytes);
/// False, with `out` empty, for an odd length or a character that is not a
/// hexadecimal digit (either case).
[[nodiscard]] bool dkHexDecode(std::string_view text, std::vector<std::uint8_t>& out);

/// Standard alphabet with '=' padding.
std::string dkBase64Encode(std::span<const std::uint8_t> bytes);
/// Strict standard Base64: a length that is a multiple of 4, padding only at
/// the end. False, with `out` empty, otherwise.
[[nodiscard]] bool dkBase64Decode(std::string_view text, std::vector<std::uint8_t>& out);

/// `text` with every space taken out: what is sent of an e-mail or a code.
std::string dkWithoutSpaces(std::string_view text);

/// "e-mail code zcoin", with every space taken out of the e-mail and the code.
std::string dkEventPlaintext(std::string_view email, std::string_view code, int zcoin);

/// The event-code request body "val1=<hex ciphertext>&val2=<hex vector>": the
/// plaintext zero-padded to whole 16-byte blocks (none added when it already
/// is), AES-128-CBC under `key` and `iv`. The hexadecimal text is read back and
/// compared with the ciphertext before it is used. False, with `body` empty,
/// for a key that is not 16 bytes or any failure.
[[nodiscard]] bool dkBuildEventCodeBody(std::string_view plaintext, std::string_view key,
                                        const dkIv& iv, std::string& body);

/// A reply that the server sent as a message for the player: shorter than the
/// grant limit and starting with "Error".
bool dkIsEventErrorReply(std::string_view body);

/// Checks a grant reply (already cut at its first zero byte) and decrypts it
/// with `replyKey`: exactly "<Base64> <32 hex digits>", nothing before or
/// after. Numbers beyond INT32_MAX are refused, never wrapped.
sEventGrant dkParseEventGrant(std::string_view body, std::string_view replyKey);

/// The supporters' reply as lines at line feeds (a last line without one
/// counts, an empty body has none). A last line of exactly "__EVT" is
/// removed and sets `eventEnabled`; `eventEnabled` is left alone otherwise.
void dkSplitSupportLines(std::string_view body, std::vector<std::string>& lines,
                         bool& eventEnabled);
