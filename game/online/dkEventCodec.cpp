/*
 * Encodes event requests and decodes the server's replies, and splits the support text into lines.
 * For a request, the plaintext is joined, zero-padded, encrypted with AES-CBC and written as hex
 * form fields. A reply goes the other way: envelope, base64, decryption, then line-by-line checks,
 * where the first failure decides the error returned. The functions keep no state between calls,
 * and the hex and base64 decoders empty their output when they fail.
 */
#include "game/online/dkEventCodec.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "game/data/DKstrParser.h"

namespace {

// The AES block size in bytes, which is also the length required of the keys and the IV.
constexpr std::size_t kBlock = 16;
// A reply must be shorter than this. At 1023 characters, less the space and 32 IV digits, 990 are
// left for base64, enough for 736 bytes of whole cipher blocks; raising this limit raises that
// size too.
constexpr std::size_t kMaxReply = 1024;
constexpr std::size_t kMinPlain = 22;
constexpr std::size_t kMaxPlain = 1024;
constexpr std::size_t kMinLines = 5;
constexpr std::size_t kMaxLines = 10;
constexpr std::string_view kGrantName = "vc_rotwatch_item";
constexpr std::string_view kEventMarker = "__EVT";
constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Maps a character to its 6-bit value, so 'b' gives 1 + 26 = 27. The padding sign '=' gives -1
// like any foreign character; dkBase64Decode deals with it before calling.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Digits only and within 0..INT32_MAX; a longer run of digits is refused, not wrapped.
bool readCount(std::string_view text, int& out)
{
    if (text.empty() || !DKstrParser::isINT(text)) {
        return false;
    }
    // Parsed in 64 bits so that 2147483648 is read correctly and then refused by the range check;
    // a number too long even for that makes from_chars report an error. The output is written only
    // on success.
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > INT32_MAX) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

sEventGrant refused(dkGrantError error)
{
    sEventGrant grant;
    grant.error = error;
    return grant;
}

}  // namespace

// The result is a view into the caller's buffer, not a copy, so that buffer must outlive it.
std::string_view dkUpToZero(std::string_view body)
{
    const std::size_t zero = body.find('\0');
    return zero == std::string_view::npos ? body : body.substr(0, zero);
}

std::string dkHexEncode(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0f]);
    }
    return out;
}

// Accepts both letter cases, and "4f" becomes 4 * 16 + 15 = 79. An empty text succeeds with no
// bytes, so callers that need data must check the size.
bool dkHexDecode(std::string_view text, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (text.size() % 2 != 0) {
        return false;
    }
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            out.clear();
            return false;
        }
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

std::string dkBase64Encode(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes are packed into 24 bits and cut into four 6-bit indices: "Man" is 0x4D616E,
    // giving 19, 22, 5, 46, or "TWFu".
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kBase64Alphabet[(n >> 18) & 63]);
        out.push_back(kBase64Alphabet[(n >> 12) & 63]);
        out.push_back(kBase64Alphabet[(n >> 6) & 63]);
        out.push_back(kBase64Alphabet[n & 63]);
    }
    // One or two bytes may be left over. They are filled up with zero bits and marked with '=' to
    // keep groups of four: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            n |= std::uint32_t{bytes[i + 1]} << 8;
        }
        out.push_back(kBase64Alphabet[(n >> 18) & 63]);
        out.push_back(kBase64Alphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

bool dkBase64Decode(std::string_view text, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (text.size() % 4 != 0) {
        return false;
    }
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[i + static_cast<std::size_t>(j)];
            // Padding is allowed only in the last two places of the final group. Once one '=' is
            // seen, an ordinary character after it is rejected below, so "TQ=A" fails.
            if (c == '=' && last && j >= 2) {
                values[j] = 0;
                ++padding;
                continue;
            }
            values[j] = padding > 0 ? -1 : base64Value(c);
            if (values[j] < 0) {
                out.clear();
                return false;
            }
        }
        const std::uint32_t n = (static_cast<std::uint32_t>(values[0]) << 18) |
                                (static_cast<std::uint32_t>(values[1]) << 12) |
                                (static_cast<std::uint32_t>(values[2]) << 6) |
                                static_cast<std::uint32_t>(values[3]);
        // Each '=' drops one byte from the group: "TQ==" rebuilds 0x4D0000 and yields only 0x4D.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (padding < 2) {
            out.push_back(static_cast<std::uint8_t>(n >> 8));
        }
        if (padding < 1) {
            out.push_back(static_cast<std::uint8_t>(n));
        }
    }
    return true;
}

std::string dkWithoutSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ') {
            out.push_back(c);
        }
    }
    return out;
}

// Inner spaces are removed because the space is the separator: "a b", "12 3" and 50 become "ab 123
// 50", always three fields when neither text is blank.
std::string dkEventPlaintext(std::string_view email, std::string_view code, int zcoin)
{
    return dkWithoutSpaces(email) + ' ' + dkWithoutSpaces(code) + ' ' + std::to_string(zcoin);
}

bool dkBuildEventCodeBody(std::string_view plaintext, std::string_view key, const dkIv& iv,
                          std::string& body)
{
    body.clear();
    if (key.size() != kBlock || plaintext.empty()) {
        return false;
    }
    std::vector<std::uint8_t> padded(plaintext.begin(), plaintext.end());
    // Rounds up to whole blocks with zero bytes: 17 bytes become 32, while 16 stay 16 with no
    // extra block.
    padded.resize((padded.size() + kBlock - 1) / kBlock * kBlock, 0);
    std::vector<std::uint8_t> cipher;
    if (!dkAesCbcEncrypt(key, iv, padded, cipher)) {
        return false;
    }
    const std::string cipherHex = dkHexEncode(cipher);
    // Reads the hex back and compares it with the cipher before anything is handed out. The body
    // is filled last, so it stays empty on every failure.
    std::vector<std::uint8_t> check;
    if (!dkHexDecode(cipherHex, check) || check != cipher) {
        return false;
    }
    // The IV travels with the cipher because CBC decryption needs it. Hex digits need no escaping
    // in a form body.
    body = "val1=" + cipherHex + "&val2=" + dkHexEncode(iv);
    return true;
}

// The prefix is case-sensitive. An "Error" text of 1024 bytes or more is not accepted here and
// ends as TooLong in dkParseEventGrant.
bool dkIsEventErrorReply(std::string_view body)
{
    return body.size() < kMaxReply && body.starts_with("Error");
}

sEventGrant dkParseEventGrant(std::string_view body, std::string_view replyKey)
{
    if (body.size() >= kMaxReply) {
        return refused(dkGrantError::TooLong);
    }
    if (body.find_first_not_of(' ') == std::string_view::npos) {
        return refused(dkGrantError::Empty);
    }
    // The first token starts the reply: a space before it is no grant the
    // server sends, so nothing is skipped to make one fit.
    const std::size_t space = body.find(' ');
    if (space == 0 || space == std::string_view::npos) {
        return refused(dkGrantError::BadEnvelope);
    }
    const std::string_view cipherText = body.substr(0, space);
    const std::string_view ivText = body.substr(space + 1);
    // Everything after the first space must be exactly 32 characters, so even a trailing newline
    // spoils the envelope.
    if (ivText.size() != 2 * kBlock) {
        return refused(dkGrantError::BadEnvelope);
    }
    std::vector<std::uint8_t> ivBytes;
    // A reply key of the wrong length gives the same error as a malformed IV, so this code can
    // also point to the configuration.
    if (replyKey.size() != kBlock || !dkHexDecode(ivText, ivBytes) || ivBytes.size() != kBlock) {
        return refused(dkGrantError::BadKeyOrIv);
    }
    std::vector<std::uint8_t> cipher;
    if (!dkBase64Decode(cipherText, cipher)) {
        return refused(dkGrantError::BadEnvelope);
    }
    // The server always sends whole blocks; anything else cannot hold a grant.
    if (cipher.empty() || cipher.size() % kBlock != 0) {
        return refused(dkGrantError::BadPlainSize);
    }
    dkIv iv{};
    std::copy(ivBytes.begin(), ivBytes.end(), iv.begin());
    std::vector<std::uint8_t> plainBytes;
    if (!dkAesCbcDecrypt(replyKey, iv, cipher, plainBytes)) {
        return refused(dkGrantError::BadPlainSize);
    }
    // Cuts off zero padding after the text. The view points into plainBytes, which must stay alive
    // and unchanged until the lines are split.
    const std::string_view plain = dkUpToZero(
        std::string_view(reinterpret_cast<const char*>(plainBytes.data()), plainBytes.size()));
    if (plain.size() < kMinPlain || plain.size() > kMaxPlain) {
        return refused(dkGrantError::BadPlainSize);
    }

    std::vector<std::string> lines;
    DKstrParser::splitString(plain, '\n', lines);
    if (lines.size() < kMinLines || lines.size() > kMaxLines) {
        return refused(dkGrantError::BadLineCount);
    }
    if (lines[0] != kGrantName) {
        return refused(dkGrantError::BadMagic);
    }
    sEventGrant grant;
    if (lines[2] == "set_zcoin") {
        grant.setBalance = true;
    } else if (lines[2] != "add_zcoin") {
        return refused(dkGrantError::BadCommand);
    }
    if (!readCount(lines[3], grant.amount)) {
        return refused(dkGrantError::BadCommand);
    }
    // The balance must be a valid count for "add_zcoin" as well, although the window then uses
    // only the amount.
    if (!readCount(lines[4], grant.balance)) {
        return refused(dkGrantError::BadBalance);
    }
    return grant;
}

// Appends to the lines already there, and only ever turns eventEnabled on, so the caller sets both
// starting values. "a\n\nb\n" adds "a", an empty line and "b"; the final newline adds no further
// line.
void dkSplitSupportLines(std::string_view body, std::vector<std::string>& lines, bool& eventEnabled)
{
    std::size_t at = 0;
    while (at < body.size()) {
        const std::size_t end = body.find('\n', at);
        if (end == std::string_view::npos) {
            lines.emplace_back(body.substr(at));
            break;
        }
        lines.emplace_back(body.substr(at, end - at));
        at = end + 1;
    }
    // The marker counts only as the last line and is taken out, so it is not shown as a supporter;
    // anywhere else it stays ordinary text.
    if (!lines.empty() && lines.back() == kEventMarker) {
        eventEnabled = true;
        lines.pop_back();
    }
}
