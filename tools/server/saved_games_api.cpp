/*
 * Answers saved-games requests with a status and a JSON body, keeping all state in the store.
 * Calls on an existing account first turn the Authorization header into an account id through
 * `account`, then check the name and body, and write to the store last, so input refused here
 * changes nothing in it. Account creation and link-code claims take no header, since both hand out
 * a fresh token. Tokens and link codes go to the store only as `hashSecret` results, so the text
 * hashed when a secret is made must equal the text hashed when it comes back.
 */
#include "tools/server/saved_games_api.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/online/dkEventCodec.h"
#include "tools/server/secrets.h"

namespace rwserver {

namespace {

using nlohmann::json;

ApiReply error(int status, const char* message)
{
    return {status, json{{"error", message}}.dump()};
}

ApiReply ok(int status, const json& body) { return {status, body.dump()}; }

// Missing header, malformed token and unknown token get the same reply, so a caller cannot tell
// them apart. The static is built once and callers copy it.
const ApiReply& unauthorised()
{
    static const ApiReply reply = error(401, "unknown or missing account token");
    return reply;
}

// Printable text only: these come back to another machine's screen.
bool isCleanText(const std::string& text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Without the cast, a signed char would make UTF-8 bytes negative and so below 0x20; as
        // unsigned they are 0x80 and up and pass.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// A string member, or nullopt when absent or of another type.
std::optional<std::string> stringMember(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace

SavedGamesApi::SavedGamesApi(Store& store, SavedGameLimits limits)
    : m_store(store), m_limits(limits)
{
}

bool SavedGamesApi::isValidName(std::string_view name)
{
    // The emptiness test must come first, because `front` on an empty view is undefined. "save.1"
    // passes; ".save" and "a..b" do not.
    return !name.empty() && name.size() <= 100 && name.front() != '.' &&
           name.find("..") == std::string_view::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
           });
}

std::optional<std::int64_t> SavedGamesApi::account(const std::string& authorization)
{
    constexpr std::string_view kBearer = "Bearer ";
    if (!authorization.starts_with(kBearer)) {
        return std::nullopt;
    }
    // The shape is checked before hashing, so a malformed token costs no database lookup.
    const std::string token = authorization.substr(kBearer.size());
    if (!isTokenShape(token)) {
        return std::nullopt;
    }
    return m_store.accountForToken(hashSecret(token));
}

// The reply is the one place the token itself appears; the store keeps its hash, so a lost token
// cannot be shown again.
ApiReply SavedGamesApi::createAccount(UnixTime now)
{
    const std::string token = newToken();
    if (token.empty() || !m_store.createAccount(hashSecret(token), now)) {
        return error(503, "the account could not be made");
    }
    return ok(201, json{{"token", token}});
}

ApiReply SavedGamesApi::putSnapshot(const ApiRequest& request, UnixTime now)
{
    const auto owner = account(request.authorization);
    if (!owner) {
        return unauthorised();
    }
    if (!isValidName(request.name)) {
        return error(400, "invalid snapshot name");
    }
    // With exceptions off, malformed JSON comes back as a discarded value instead of throwing.
    const json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        return error(400, "the body is not a JSON object");
    }
    const auto data = stringMember(body, "data");
    // Description and device are optional: absent or of another type, they count as empty. Their
    // limits below are in bytes, so 200 holds 100 two-byte letters.
    const std::string description = stringMember(body, "description").value_or("");
    const std::string device = stringMember(body, "device").value_or("");
    if (!data) {
        return error(400, "\"data\" is missing");
    }
    if (description.size() > m_limits.maxDescription || device.size() > m_limits.maxDevice ||
        !isCleanText(description) || !isCleanText(device)) {
        return error(400, "description or device too long or not printable");
    }
    // A cheap bound before decoding. Four characters carry three bytes, less up to two of padding,
    // hence the + 2. With a limit of 1048576, a full snapshot is 1398104 characters, which gives
    // 1048578 and passes; four more give 1048581 and are refused. The exact size is checked after
    // decoding.
    if (data->size() / 4 * 3 > m_limits.maxSnapshotBytes + 2) {
        return error(413, "snapshot too large");
    }
    Snapshot snapshot{request.name, description, device, now, {}};
    if (!dkBase64Decode(*data, snapshot.data)) {
        return error(400, "\"data\" is not Base64");
    }
    if (snapshot.data.size() > m_limits.maxSnapshotBytes) {
        return error(413, "snapshot too large");
    }
    switch (m_store.putSnapshot(*owner, snapshot, m_limits.maxSnapshotsPerAccount)) {
        case PutStatus::Stored:
            return ok(200, json{{"name", snapshot.name}, {"time", now}});
        case PutStatus::TooManySnapshots:
            return error(409, "too many snapshots on this account");
        case PutStatus::StoreFailed:
            break;
    }
    return error(503, "the snapshot could not be stored");
}

ApiReply SavedGamesApi::listSnapshots(const ApiRequest& request)
{
    const auto owner = account(request.authorization);
    if (!owner) {
        return unauthorised();
    }
    // Starts as an array so that an account without snapshots gets [] and not null.
    json list = json::array();
    for (const SnapshotInfo& info : m_store.listSnapshots(*owner)) {
        list.push_back({{"name", info.name},
                        {"description", info.description},
                        {"device", info.device},
                        {"time", info.time},
                        {"size", info.size}});
    }
    return ok(200, json{{"snapshots", list}});
}

ApiReply SavedGamesApi::getSnapshot(const ApiRequest& request)
{
    const auto owner = account(request.authorization);
    if (!owner) {
        return unauthorised();
    }
    if (!isValidName(request.name)) {
        return error(400, "invalid snapshot name");
    }
    const auto snapshot = m_store.getSnapshot(*owner, request.name);
    if (!snapshot) {
        return error(404, "no such snapshot");
    }
    return ok(200, json{{"name", snapshot->name},
                        {"description", snapshot->description},
                        {"device", snapshot->device},
                        {"time", snapshot->time},
                        {"data", dkBase64Encode(snapshot->data)}});
}

ApiReply SavedGamesApi::createLinkCode(const ApiRequest& request, UnixTime now)
{
    const auto owner = account(request.authorization);
    if (!owner) {
        return unauthorised();
    }
    // A failed random source yields an empty code, which `normaliseLinkCode` rejects, so the test
    // below covers it too. The hash is taken of the form without the dash, the same form
    // `claimLinkCode` hashes.
    const std::string code = newLinkCode();
    const auto canonical = normaliseLinkCode(code);
    const UnixTime expires = now + m_limits.linkCodeSeconds;
    if (!canonical || !m_store.addLinkCode(*owner, hashSecret(*canonical), expires)) {
        return error(503, "the link code could not be made");
    }
    return ok(201, json{{"code", code}, {"expires", expires}});
}

// The link code stands in for the header here: whoever presents it gets a new token for its
// account, and the account's other tokens stay valid.
ApiReply SavedGamesApi::claimLinkCode(const ApiRequest& request, UnixTime now)
{
    const json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        return error(400, "the body is not a JSON object");
    }
    const auto typed = stringMember(body, "code");
    const auto canonical = typed ? normaliseLinkCode(*typed) : std::nullopt;
    if (!canonical) {
        return error(404, "unknown or expired link code");
    }
    // Made before the claim, because claiming uses the code up; if no token can be had, the code
    // still works for another try.
    const std::string token = newToken();
    if (token.empty()) {
        return error(503, "the account could not be linked");
    }
    if (!m_store.claimLinkCode(hashSecret(*canonical), hashSecret(token), now)) {
        return error(404, "unknown or expired link code");
    }
    return ok(200, json{{"token", token}});
}

}  // namespace rwserver
