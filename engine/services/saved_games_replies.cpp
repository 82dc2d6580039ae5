/*
 * Turns server reply bodies into typed values, or into nullopt when a required part is missing or
 * malformed. The readers parse the body into a JSON object, pick members by type, and then apply a
 * length or shape check before returning anything. Text meant for the player passes through
 * cleanText, and snapshot data through the base64 decoder. errorOf serves the failure path and
 * produces one line of text instead of a value.
 */
#include "engine/services/saved_games_replies.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "engine/net/http_response.h"

namespace eng::saved_games_replies {

namespace {

using nlohmann::json;

const std::string kUnreachable = "the cloud server cannot be reached";

// The reply's JSON object; nullopt for anything else.
std::optional<json> objectOf(std::string_view body)
{
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so ends as nullopt like an array or a bare number.
    json parsed = json::parse(body, nullptr, false);
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

// A member of the wrong type counts as missing, so callers have one failure to handle and the
// conversion below cannot throw.
std::optional<std::string> stringMember(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

// Zero doubles as "not given": a missing member, a string or a fraction such as 1.5 gives 0, while
// negative integers pass unchanged.
std::int64_t integerMember(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) {
        return 0;
    }
    // Above the signed range the number is read as unsigned; such a time means nothing.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t{INT64_MAX}) {
        return 0;
    }
    return it->get<std::int64_t>();
}

// Expects padded base64 and leaves `out` empty on failure. "TWE=" gets room for 3 bytes, decodes
// to 3 and loses 1 for its padding, leaving the 2 bytes "Ma".
bool base64Decode(std::string_view text, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (text.size() % 4 != 0) {
        return false;
    }
    // Empty text is a valid save of no bytes, not an error.
    if (text.empty()) {
        return true;
    }
    out.resize(text.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (written < 0) {
        out.clear();
        return false;
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    std::size_t padding = 0;
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '=' && padding < 2; --i) {
        ++padding;
    }
    out.resize(static_cast<std::size_t>(written) - padding);
    return true;
}

}  // namespace

// The character set shuts out slashes, and the dot rules shut out hidden and parent-directory
// names: "slot-1.sav" passes, ".slot" and "a..b" do not.
bool isValidName(std::string_view name)
{
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           name.find("..") == std::string_view::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
           });
}

bool isTokenShape(std::string_view token)
{
    return token.size() == 32 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string cleanText(std::string_view raw, std::size_t limit)
{
    std::string text;
    for (char c : raw) {
        if (text.size() >= limit) {
            break;
        }
        // Bytes from 0x80 up must survive for UTF-8 text; compared as signed char they would be
        // negative and be dropped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            text.push_back(c);
        }
    }
    return text;
}

std::optional<std::string> readToken(std::string_view body)
{
    const auto object = objectOf(body);
    auto token = object ? stringMember(*object, "token") : std::nullopt;
    if (!token || !isTokenShape(*token)) {
        return std::nullopt;
    }
    return token;
}

// A reply without the list fails as a whole, but an empty list succeeds with no names, so "no
// saves" stays distinct from a bad reply. A bad entry costs only itself.
std::optional<std::vector<std::string>> readSnapshotNames(std::string_view body)
{
    const auto object = objectOf(body);
    if (!object) {
        return std::nullopt;
    }
    const auto list = object->find("snapshots");
    if (list == object->end() || !list->is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const json& entry : *list) {
        const auto name = entry.is_object() ? stringMember(entry, "name") : std::nullopt;
        if (name && isValidName(*name)) {
            names.push_back(*name);
        }
    }
    return names;
}

// Name and data are required; time and device fall back to 0 and empty text. The slack of 2 in the
// length check covers padding: a full 1048576 bytes encode to 349526 groups of four characters,
// which count as 1048578 before the padding is known. The exact limit is tested after decoding.
std::optional<SavedGame> readSnapshot(std::string_view body)
{
    const auto object = objectOf(body);
    const auto name = object ? stringMember(*object, "name") : std::nullopt;
    const auto data = object ? stringMember(*object, "data") : std::nullopt;
    SavedGame game;
    // The length is checked before decoding so an oversized reply costs no
    // buffer of its size.
    if (!name || !data || data->size() / 4 * 3 > kMaxDataBytes + 2 ||
        !base64Decode(*data, game.data) || game.data.size() > kMaxDataBytes) {
        return std::nullopt;
    }
    game.name = cleanText(*name, kMaxNameLength);
    game.lastModified = integerMember(*object, "time");
    game.deviceName = cleanText(stringMember(*object, "device").value_or(""), kMaxDeviceNameLength);
    return game;
}

std::optional<LinkCode> readLinkCode(std::string_view body)
{
    const auto object = objectOf(body);
    const auto code = object ? stringMember(*object, "code") : std::nullopt;
    // An overlong code is refused rather than cut, since a shortened code would be a different
    // one.
    if (!code || code->empty() || code->size() > kMaxLinkCodeLength) {
        return std::nullopt;
    }
    LinkCode link{cleanText(*code, kMaxLinkCodeLength), integerMember(*object, "expires")};
    // A code made up of control characters passes the length test but is empty once cleaned.
    if (link.code.empty()) {
        return std::nullopt;
    }
    return link;
}

std::string errorOf(const HttpResponse* response)
{
    if (!response) {
        return kUnreachable;
    }
    // Zero is treated as a transfer that ended without an HTTP status, so the body is not
    // consulted.
    if (response->responseCode == 0) {
        return cleanText(response->errorBuffer.empty() ? kUnreachable : response->errorBuffer,
                         kMaxErrorLength);
    }
    const auto object = objectOf(response->body);
    const auto error = object ? stringMember(*object, "error") : std::nullopt;
    std::string shown = error ? cleanText(*error, kMaxErrorLength) : std::string();
    // An error text that cleans down to nothing falls through to the status, for example "HTTP
    // status 502".
    if (!shown.empty()) {
        return shown;
    }
    return "HTTP status " + std::to_string(response->responseCode);
}

}  // namespace eng::saved_games_replies
