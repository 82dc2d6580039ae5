#include "engine/services/remote_saved_games.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/net/http_response.h"
#include "engine/net/url_policy.h"
#include "engine/services/game_services_listener.h"
#include "engine/services/saved_game.h"

namespace eng {

namespace {

using nlohmann::json;

constexpr char kTokenFile[] = "cloud_account.txt";
constexpr char kJsonHeader[] = "Content-Type: application/json";
constexpr char kDescription[] = "Rotwatch profile";
constexpr std::size_t kMaxErrorLength = 120;

const std::string kNotSignedIn = "not signed in";
const std::string kInvalidName = "invalid saved game name";
const std::string kNotAllowed = "the cloud server's address is not allowed";
const std::string kUnreachable = "the cloud server cannot be reached";
const std::string kBadReply = "the cloud server's reply cannot be read";

// Names that can never be read as a path: the server's own rule.
bool isValidName(std::string_view name)
{
    return !name.empty() && name.size() <= 100 && name.front() != '.' &&
           name.find("..") == std::string_view::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
           });
}

// Outside text shown to the player: short and printable.
std::string cleanText(std::string_view raw, std::size_t limit)
{
    std::string text;
    for (char c : raw) {
        if (text.size() >= limit) {
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            text.push_back(c);
        }
    }
    return text;
}

std::string hostName()
{
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0') {
        return "this computer";
    }
    return cleanText(buffer, RemoteSavedGames::kMaxDeviceNameLength);
}

std::string base64Encode(std::span<const std::uint8_t> bytes)
{
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(std::max(0, written)));
    return text;
}

bool base64Decode(std::string_view text, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (text.size() % 4 != 0) {
        return false;
    }
    if (text.empty()) {
        return true;
    }
    out.resize(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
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

// What went wrong, in a line the player may see after "Upload failed".
std::string errorOf(const HttpResponse* response)
{
    if (!response) {
        return kUnreachable;
    }
    if (response->responseCode == 0) {
        return cleanText(response->errorBuffer.empty() ? kUnreachable : response->errorBuffer,
                         kMaxErrorLength);
    }
    const json body = json::parse(response->body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        return cleanText(body["error"].get<std::string>(), kMaxErrorLength);
    }
    return "HTTP status " + std::to_string(response->responseCode);
}

// The reply's JSON object when the request succeeded; nullopt otherwise.
std::optional<json> objectOf(const HttpResponse* response)
{
    if (!response || !response->succeeded) {
        return std::nullopt;
    }
    json body = json::parse(response->body, nullptr, false);
    if (!body.is_object()) {
        return std::nullopt;
    }
    return body;
}

std::optional<std::string> stringMember(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::int64_t integerMember(const json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

bool isTokenShape(std::string_view token)
{
    return token.size() == 32 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

RemoteSavedGames::RemoteSavedGames(HttpClient& http, std::string server, std::string writableDir)
    : m_http(http), m_server(std::move(server)), m_deviceName(hostName())
{
    while (!m_server.empty() && m_server.back() == '/') {
        m_server.pop_back();
    }
    if (!writableDir.empty() && writableDir.back() != '/') {
        writableDir.push_back('/');
    }
    m_tokenPath = writableDir + kTokenFile;
    initialize();
}

RemoteSavedGames::~RemoteSavedGames() = default;

const char* RemoteSavedGames::getTokenFileName() { return kTokenFile; }

void RemoteSavedGames::setDeviceName(std::string name)
{
    m_deviceName = cleanText(name, kMaxDeviceNameLength);
}

void RemoteSavedGames::initialize()
{
    std::ifstream in(m_tokenPath);
    std::string token;
    if (in && std::getline(in, token) && isTokenShape(token)) {
        m_token = token;
    }
}

bool RemoteSavedGames::storeToken(const std::string& token)
{
    // Written whole beside the real name, readable by the user only, then
    // renamed over it: a crash leaves the old token or the new one.
    const std::string temporary = m_tokenPath + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const std::string line = token + "\n";
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, line.data(), line.size()) ==
                             static_cast<ssize_t>(line.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), m_tokenPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    m_token = token;
    return true;
}

void RemoteSavedGames::answerLater(std::function<void(GameServicesListener&)> deliver)
{
    m_answers.push_back({getListenerGeneration(), std::move(deliver)});
}

void RemoteSavedGames::pump()
{
    std::vector<LocalAnswer> due = std::move(m_answers);
    m_answers.clear();
    for (LocalAnswer& answer : due) {
        if (GameServicesListener* listener = listenerFor(answer.listenerGeneration)) {
            answer.deliver(*listener);
        }
    }
}

void RemoteSavedGames::send(HttpMethod method, const std::string& path, std::string body,
                            bool withToken, ReplyHandler handler, bool evenUnheard)
{
    std::erase_if(m_requests, [](const HttpRequestHandle& handle) { return !handle.isPending(); });
    HttpRequest request;
    request.url = m_server + path;
    request.method = method;
    request.body = std::move(body);
    request.timeoutSeconds = kTimeoutSeconds;
    request.tag = "cloud " + path;
    request.headers.push_back(kJsonHeader);
    request.headers.push_back("Accept: application/json");
    if (withToken) {
        request.headers.push_back("Authorization: Bearer " + m_token);
    }
    const std::uint64_t generation = getListenerGeneration();
    if (!isSecureOrLoopbackUrl(request.url)) {
        answerLater([handler](GameServicesListener& listener) { handler(listener, nullptr); });
        return;
    }
    m_requests.push_back(m_http.send(
        std::move(request),
        [this, generation, evenUnheard, handler = std::move(handler)](
            HttpClient&, const HttpResponse* response) {
            GameServicesListener* listener = listenerFor(generation);
            if (!listener && evenUnheard) {
                listener = &m_unheard;
            }
            if (listener) {
                handler(*listener, response);
            }
        }));
}

void RemoteSavedGames::beginUserInitiatedSignIn()
{
    if (isSignedIn()) {
        answerLater([](GameServicesListener& listener) {
            listener.onConnectionStatusChanged(game_services_status::kConnected);
        });
        return;
    }
    if (!isSecureOrLoopbackUrl(m_server + "/")) {
        answerLater([](GameServicesListener& listener) {
            listener.onConnectionStatusChanged(game_services_status::kConnectionFailed);
        });
        return;
    }
    // The token is kept even when the listener has gone meanwhile: the
    // account exists on the server either way.
    HttpRequest request;
    request.url = m_server + "/api/v1/accounts";
    request.method = HttpMethod::Post;
    request.timeoutSeconds = kTimeoutSeconds;
    request.tag = "cloud sign-in";
    request.headers.push_back(kJsonHeader);
    const std::uint64_t generation = getListenerGeneration();
    m_requests.push_back(
        m_http.send(std::move(request), [this, generation](HttpClient&, const HttpResponse* reply) {
            const auto body = objectOf(reply);
            const auto token = body ? stringMember(*body, "token") : std::nullopt;
            const bool stored = token && isTokenShape(*token) && storeToken(*token);
            GameServicesListener* listener = listenerFor(generation);
            if (!listener) {
                return;
            }
            if (!stored) {
                listener->onConnectionStatusChanged(game_services_status::kConnectionFailed);
                return;
            }
            listener->onConnectionStatusChanged(game_services_status::kAuthSuccess);
            // The first call-back may have replaced the listener.
            if (GameServicesListener* still = listenerFor(generation)) {
                still->onConnectionStatusChanged(game_services_status::kConnected);
            }
        }));
}

void RemoteSavedGames::saveGameData(std::string_view name, std::span<const std::uint8_t> data)
{
    auto fail = [this](std::string error) {
        answerLater([error](GameServicesListener& listener) {
            listener.onSaveGameData(false, error);
        });
    };
    if (!isSignedIn()) {
        return fail(kNotSignedIn);
    }
    if (!isValidName(name)) {
        return fail(kInvalidName);
    }
    if (data.size() > kMaxDataBytes) {
        return fail("saved game too large");
    }
    const json body = {
        {"description", kDescription}, {"device", m_deviceName}, {"data", base64Encode(data)}};
    send(HttpMethod::Put, "/api/v1/snapshots/" + std::string(name), body.dump(), true,
         [](GameServicesListener& listener, const HttpResponse* response) {
             if (!response || !response->succeeded) {
                 listener.onSaveGameData(false, response ? errorOf(response) : kNotAllowed);
                 return;
             }
             listener.onSaveGameData(true, {});
         });
}

void RemoteSavedGames::fetchGameDataNames()
{
    if (!isSignedIn()) {
        answerLater([](GameServicesListener& listener) {
            listener.onGameDataNames({}, kNotSignedIn);
        });
        return;
    }
    send(HttpMethod::Get, "/api/v1/snapshots", {}, true,
         [](GameServicesListener& listener, const HttpResponse* response) {
             if (!response || !response->succeeded) {
                 listener.onGameDataNames({}, response ? errorOf(response) : kNotAllowed);
                 return;
             }
             const auto body = objectOf(response);
             const auto list = body ? body->find("snapshots") : json::const_iterator();
             if (!body || list == body->end() || !list->is_array()) {
                 listener.onGameDataNames({}, kBadReply);
                 return;
             }
             std::vector<std::string> names;
             for (const json& entry : *list) {
                 const auto name = entry.is_object() ? stringMember(entry, "name") : std::nullopt;
                 if (name && isValidName(*name)) {
                     names.push_back(*name);
                 }
             }
             listener.onGameDataNames(names, {});
         });
}

void RemoteSavedGames::loadGameData(std::string_view name)
{
    auto fail = [this](std::string error) {
        answerLater([error](GameServicesListener& listener) {
            listener.onLoadGameData(nullptr, error);
        });
    };
    if (!isSignedIn()) {
        return fail(kNotSignedIn);
    }
    if (!isValidName(name)) {
        return fail(kInvalidName);
    }
    send(HttpMethod::Get, "/api/v1/snapshots/" + std::string(name), {}, true,
         [](GameServicesListener& listener, const HttpResponse* response) {
             // A name that is simply not there is no error: the caller says "no data".
             if (response && response->responseCode == 404) {
                 listener.onLoadGameData(nullptr, {});
                 return;
             }
             if (!response || !response->succeeded) {
                 listener.onLoadGameData(nullptr, response ? errorOf(response) : kNotAllowed);
                 return;
             }
             const auto body = objectOf(response);
             const auto gameName = body ? stringMember(*body, "name") : std::nullopt;
             const auto data = body ? stringMember(*body, "data") : std::nullopt;
             SavedGame game;
             if (!gameName || !data || data->size() / 4 * 3 > kMaxDataBytes + 2 ||
                 !base64Decode(*data, game.data) || game.data.size() > kMaxDataBytes) {
                 listener.onLoadGameData(nullptr, kBadReply);
                 return;
             }
             game.name = cleanText(*gameName, 100);
             game.lastModified = integerMember(*body, "time");
             game.deviceName =
                 cleanText(stringMember(*body, "device").value_or(""), kMaxDeviceNameLength);
             listener.onLoadGameData(&game, {});
         });
}

void RemoteSavedGames::createLinkCode()
{
    if (!isSignedIn()) {
        answerLater([](GameServicesListener& listener) {
            listener.onLinkCodeCreated({}, 0, kNotSignedIn);
        });
        return;
    }
    send(HttpMethod::Post, "/api/v1/link-codes", {}, true,
         [](GameServicesListener& listener, const HttpResponse* response) {
             if (!response || !response->succeeded) {
                 listener.onLinkCodeCreated({}, 0, response ? errorOf(response) : kNotAllowed);
                 return;
             }
             const auto body = objectOf(response);
             const auto code = body ? stringMember(*body, "code") : std::nullopt;
             if (!code || code->empty() || code->size() > 16) {
                 listener.onLinkCodeCreated({}, 0, kBadReply);
                 return;
             }
             listener.onLinkCodeCreated(cleanText(*code, 16), integerMember(*body, "expires"), {});
         });
}

void RemoteSavedGames::claimLinkCode(std::string_view code)
{
    const json body = {{"code", cleanText(code, 32)}};
    send(HttpMethod::Post, "/api/v1/link-codes/claim", body.dump(), false,
         [this](GameServicesListener& listener, const HttpResponse* response) {
             if (!response || !response->succeeded) {
                 listener.onLinkCodeClaimed(false, response ? errorOf(response) : kNotAllowed);
                 return;
             }
             const auto reply = objectOf(response);
             const auto token = reply ? stringMember(*reply, "token") : std::nullopt;
             if (!token || !isTokenShape(*token)) {
                 listener.onLinkCodeClaimed(false, kBadReply);
                 return;
             }
             if (!storeToken(*token)) {
                 listener.onLinkCodeClaimed(false, "cannot keep the account token");
                 return;
             }
             listener.onLinkCodeClaimed(true, {});
         },
         true);
}

}  // namespace eng
