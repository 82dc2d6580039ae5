/*
 * Answers the game's two online requests: the supporter list and the exchange of an event code for
 * a grant. exchangeCode decrypts the body with the request key, normalises e-mail and code, lets
 * the Store decide on the redemption, then builds the grant text and encrypts it with the reply
 * key. Each outcome is paired with a short text in which the e-mail is masked. Nothing is kept
 * here between calls; lasting state is in the Store. canonicalCode also serves the administration
 * commands, so both sides agree on the form of a code.
 */
#include "tools/server/event_exchange.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/data/dkCrypto.h"
#include "game/online/dkEventCodec.h"

namespace rwserver {

namespace {

constexpr char kSupportHeading[] = "Rotwatch supporters";
// Must stay equal to the name that setSupporters refuses, or a supporter could pass for the
// marker.
constexpr char kEventMarker[] = "__EVT";
constexpr char kGrantMagic[] = "vc_rotwatch_item";
// Bounds e-mail and code alike. The longest plaintext is 84 + 84 + 2 + 11 = 181 bytes, which pads
// to 192, so decodeRequest takes at most 384 hex digits of ciphertext.
constexpr std::size_t kMaxField = 84;
// e-mail, code, balance and two blanks, zero-padded to whole blocks.
constexpr std::size_t kMaxCipherBytes = (kMaxField * 2 + 2 + 11 + 15) / 16 * 16;

// Goes through unsigned char because std::tolower is undefined for negative values, which a plain
// char above 0x7f may have.
std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The body exactly as the game sends it: the two fields, in this order.
bool splitBody(std::string_view body, std::string_view& cipherHex, std::string_view& ivHex)
{
    constexpr std::string_view kFirst = "val1=";
    constexpr std::string_view kSecond = "&val2=";
    if (!body.starts_with(kFirst)) {
        return false;
    }
    const std::size_t split = body.find(kSecond);
    if (split == std::string_view::npos) {
        return false;
    }
    cipherHex = body.substr(kFirst.size(), split - kFirst.size());
    // Both results are views into body and live no longer than it does. Everything after the
    // second field name counts as the IV, so an extra field would become part of it.
    ivHex = body.substr(split + kSecond.size());
    return true;
}

// The decrypted fields as the player sent them: the code is not yet canonical, and the balance may
// be negative or beyond 32 bits until grantText clamps it.
struct CodeRequest {
    std::string email;
    std::string code;
    std::int64_t balance = 0;
};

// Checks sizes before decrypting: AES-CBC needs a 16-byte IV and whole 16-byte blocks. On false,
// request may be partly filled and must not be used.
bool decodeRequest(std::string_view body, const std::string& key, CodeRequest& request)
{
    std::string_view cipherHex;
    std::string_view ivHex;
    std::vector<std::uint8_t> cipher;
    std::vector<std::uint8_t> ivBytes;
    if (!splitBody(body, cipherHex, ivHex) || cipherHex.size() > kMaxCipherBytes * 2 ||
        !dkHexDecode(cipherHex, cipher) || !dkHexDecode(ivHex, ivBytes) || ivBytes.size() != 16 ||
        cipher.empty() || cipher.size() % 16 != 0) {
        return false;
    }
    dkIv iv{};
    std::copy(ivBytes.begin(), ivBytes.end(), iv.begin());
    std::vector<std::uint8_t> plain;
    if (!dkAesCbcDecrypt(key, iv, cipher, plain)) {
        return false;
    }
    const std::string text = std::string(
        dkUpToZero(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size())));
    const std::size_t first = text.find(' ');
    const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
    if (second == std::string::npos || text.find(' ', second + 1) != std::string::npos) {
        return false;
    }
    request.email = text.substr(0, first);
    request.code = text.substr(first + 1, second - first - 1);
    const std::string_view balance = std::string_view(text).substr(second + 1);
    const auto [end, ec] =
        std::from_chars(balance.data(), balance.data() + balance.size(), request.balance);
    // The balance must be a number to its last character. The e-mail is limited to visible ASCII,
    // which keeps tabs and line breaks out of the tab-separated redemption list.
    return !request.email.empty() && request.email.size() <= kMaxField && !request.code.empty() &&
           request.code.size() <= kMaxField && ec == std::errc() &&
           end == balance.data() + balance.size() &&
           std::all_of(request.email.begin(), request.email.end(),
                       [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

// Returns an empty string on failure. The IV is new for each reply and travels with it, since
// decryption needs it.
std::string encryptGrant(const std::string& plain, const std::string& key)
{
    std::vector<std::uint8_t> padded(plain.begin(), plain.end());
    // Rounds up to whole blocks with zeros: 40 bytes become 48, while 48 stay 48 with no extra
    // block. The grant text holds no zero byte, so the padding can be told from it.
    padded.resize((padded.size() + 15) / 16 * 16, 0);
    dkIv iv{};
    std::vector<std::uint8_t> cipher;
    if (!dkRandomIv(iv) || !dkAesCbcEncrypt(key, iv, padded, cipher)) {
        return {};
    }
    // Base64 has no blank, so the first one separates ciphertext from IV.
    return dkBase64Encode(cipher) + " " + dkHexEncode(iv);
}

// Builds five lines: magic, redemption number, kind, amount and the resulting balance. The
// reported balance is clamped before the addition, so the sum can't overflow 64 bits, and the sum
// is clamped again: -5 plus 50 gives 50, and 2147483640 plus 50 gives 2147483647.
std::string grantText(const RedeemOutcome& outcome, std::int64_t playerBalance)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int64_t amount = outcome.grant.amount;
    const std::int64_t balance =
        outcome.grant.setBalance ? amount
                                 : std::clamp<std::int64_t>(std::clamp<std::int64_t>(
                                                                playerBalance, 0, kMax) +
                                                                amount,
                                                            0, kMax);
    // Line 2 is free for the server: the redemption's serial number ties a
    // grant to its record without repeating the code.
    return std::string(kGrantMagic) + "\n" + std::to_string(outcome.redemptionId) + "\n" +
           (outcome.grant.setBalance ? "set_zcoin" : "add_zcoin") + "\n" + std::to_string(amount) +
           "\n" + std::to_string(balance) + "\n";
}

}  // namespace

// Lines are joined without a final line break, and the marker comes last, only while the store has
// a live code.
std::string supportReply(Store& store, UnixTime now)
{
    std::string reply = kSupportHeading;
    for (const std::string& name : store.supporters()) {
        reply += "\n" + name;
    }
    if (store.hasLiveCode(now)) {
        reply += std::string("\n") + kEventMarker;
    }
    return reply;
}

ExchangeReply exchangeCode(std::string_view body, const EventKeys& keys, Store& store,
                           UnixTime now)
{
    CodeRequest request;
    if (!decodeRequest(body, keys.request, request)) {
        return {exchange_errors::kBadRequest, "outcome=unreadable"};
    }
    const std::string email = lower(request.email);
    const std::string code = canonicalCode(request.code);
    const std::string who = " email=" + maskEmail(email);
    // A malformed code gets the same answer as one the store doesn't know, without a call to
    // redeem.
    if (code.empty()) {
        return {exchange_errors::kUnknown, "outcome=unknown" + who};
    }
    const RedeemOutcome outcome = store.redeem(code, email, now);
    switch (outcome.status) {
        case RedeemStatus::Granted: {
            std::string grant = encryptGrant(grantText(outcome, request.balance), keys.reply);
            if (grant.empty()) {
                return {exchange_errors::kBusy, "outcome=grant-not-encrypted" + who};
            }
            return {std::move(grant),
                    "outcome=granted redemption=" + std::to_string(outcome.redemptionId) + who};
        }
        case RedeemStatus::UnknownCode:
            return {exchange_errors::kUnknown, "outcome=unknown" + who};
        case RedeemStatus::Expired:
            return {exchange_errors::kExpired, "outcome=expired" + who};
        case RedeemStatus::UsedUp:
            return {exchange_errors::kUsedUp, "outcome=used-up" + who};
        case RedeemStatus::AlreadyRedeemed:
            return {exchange_errors::kAlreadyRedeemed, "outcome=already-redeemed" + who};
        case RedeemStatus::StoreFailed:
            // Leaves the switch for the busy reply below, as would a status without a case.
            break;
    }
    return {exchange_errors::kBusy, "outcome=store-failed" + who};
}

std::string maskEmail(std::string_view email)
{
    const std::size_t at = email.find('@');
    if (at == std::string_view::npos || at == 0) {
        return "***";
    }
    const std::string_view domain = email.substr(at + 1);
    const std::size_t dot = domain.rfind('.');
    std::string masked = std::string(1, email[0]) + "***@";
    if (!domain.empty()) {
        masked += domain[0];
    }
    masked += "***";
    // The ending is shown only up to 8 characters with its dot; a longer one would give away too
    // much of the domain.
    if (dot != std::string_view::npos && domain.size() - dot <= 8) {
        masked += domain.substr(dot);
    }
    return masked;
}

// Returns upper case, or an empty string when the length or a single character is not allowed.
// Applying it twice changes nothing, so a code that is already canonical may be passed again.
std::string canonicalCode(std::string_view code)
{
    if (code.empty() || code.size() > kMaxField) {
        return {};
    }
    std::string out;
    for (char c : code) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '-' && c != '_') {
            return {};
        }
        out.push_back(static_cast<char>(std::toupper(byte)));
    }
    return out;
}

}  // namespace rwserver
