/*
 * Keeps saved games on a server over HTTP, under an account token held in memory and in a file.
 * Requests refused on this machine queue an answer for `pump`, while those sent out are answered
 * from the HTTP client's call-back; both look up the listener by the generation noted at the time
 * of the request. `send` builds the requests and guards the address for everything but sign-in,
 * which does both itself. The token comes from the file, from sign-in or from a claimed link code,
 * and `storeToken` puts a new one on disk before memory.
 */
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
#include "engine/services/device_name.h"
#include "engine/services/game_services_listener.h"
#include "engine/services/saved_game.h"
#include "engine/services/saved_games_replies.h"

namespace eng {

namespace {

using nlohmann::json;
using saved_games_replies::cleanText;
using saved_games_replies::errorOf;
using saved_games_replies::isTokenShape;
using saved_games_replies::isValidName;

constexpr char kTokenFile[] = "cloud_account.txt";
constexpr char kJsonHeader[] = "Content-Type: application/json";
constexpr char kDescription[] = "Rotwatch profile";

const std::string kNotSignedIn = "not signed in";
const std::string kInvalidName = "invalid saved game name";
const std::string kNotAllowed = "the cloud server's address is not allowed";
const std::string kBadReply = "the cloud server's reply cannot be read";

std::string base64Encode(std::span<const std::uint8_t> bytes)
{
    // Each 3 bytes, or a last part of them, become 4 characters, and `EVP_EncodeBlock` also writes
    // a closing zero, hence the extra byte. For 5 bytes: 4 * (7 / 3) + 1 = 9 allocated, 8 written,
    // and `resize` drops the zero.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(std::max(0, written)));
    return text;
}

// The body of a reply that succeeded; nothing for a failed request.
std::optional<std::string_view> bodyOf(const HttpResponse* response)
{
    if (!response || !response->succeeded) {
        return std::nullopt;
    }
    return std::string_view(response->body);
}

}  // namespace

RemoteSavedGames::RemoteSavedGames(HttpClient& http, std::string server, std::string writableDir)
    : m_http(http), m_server(std::move(server)), m_deviceName(thisDeviceName())
{
    // Request paths start with a slash, so the trailing ones go; a server given as `host//` is
    // kept as `host`.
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
    m_deviceName = cleanDeviceName(name);
}

void RemoteSavedGames::initialize()
{
    std::ifstream in(m_tokenPath);
    std::string token;
    // `getline` drops the newline that `storeToken` adds. A missing file or a first line without
    // token shape leaves `m_token` as it was.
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
    // The mode given to `open` applies only to a file it creates; `fchmod` also covers a leftover
    // temporary file. A short write counts as failure, and `fsync` puts the bytes on disk before
    // the rename makes them current.
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, line.data(), line.size()) ==
                             static_cast<ssize_t>(line.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), m_tokenPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    // Changed only after the rename, so when storing fails the previous token stays in use.
    m_token = token;
    return true;
}

void RemoteSavedGames::answerLater(std::function<void(GameServicesListener&)> deliver)
{
    m_answers.push_back({getListenerGeneration(), std::move(deliver)});
}

void RemoteSavedGames::pump()
{
    // Taking the whole list first lets a call-back queue another answer, which then waits for the
    // next pump. `clear` is there because a moved-from vector's contents are unspecified.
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
    // Finished handles are dropped here, so the list does not grow with each request.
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
    // Stops the request before the token or a saved game leaves for an address the policy refuses.
    // The handler gets a null response, which the handlers below report as `kNotAllowed`; the
    // answer still waits for `pump`, so no listener is called from inside its own request.
    if (!isSecureOrLoopbackUrl(request.url)) {
        answerLater([handler](GameServicesListener& listener) { handler(listener, nullptr); });
        return;
    }
    m_requests.push_back(m_http.send(
        std::move(request),
        [this, generation, evenUnheard, handler = std::move(handler)](
            HttpClient&, const HttpResponse* response) {
            GameServicesListener* listener = listenerFor(generation);
            // A handler with work of its own, such as keeping a claimed token, must run even with
            // no current listener; `m_unheard` takes its calls then.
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
    // An existing account is reused: no request goes out and `kConnected` comes alone, without
    // `kAuthSuccess`.
    if (isSignedIn()) {
        answerLater([](GameServicesListener& listener) {
            listener.onConnectionStatusChanged(game_services_status::kConnected);
        });
        return;
    }
    // The same test as in `send`, which this method bypasses. The slash stands for the path, as
    // `m_server` has none at its end.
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
            // No body, no readable token or a failed store all end as `kConnectionFailed`, so a
            // success status means that the token has been stored. Storing comes before the
            // listener lookup and so does not depend on it.
            const auto body = bodyOf(reply);
            const auto token = body ? saved_games_replies::readToken(*body) : std::nullopt;
            const bool stored = token && storeToken(*token);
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
    // Errors found here go through `answerLater`, so the listener hears of them on a pump and not
    // during `saveGameData` itself.
    auto fail = [this](std::string error) {
        answerLater([error](GameServicesListener& listener) {
            listener.onSaveGameData(false, error);
        });
    };
    if (!isSignedIn()) {
        return fail(kNotSignedIn);
    }
    // The name goes into the URL path unchanged below, so it must pass this test first.
    if (!isValidName(name)) {
        return fail(kInvalidName);
    }
    if (data.size() > kMaxDataBytes) {
        return fail("saved game too large");
    }
    // JSON cannot hold raw bytes, so the data travels as base64, about a third larger: 300 bytes
    // become 400 characters.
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
             // An empty optional means the body could not be read; an empty list inside it is a
             // proper answer, passed on without an error.
             const auto names = saved_games_replies::readSnapshotNames(response->body);
             if (!names) {
                 listener.onGameDataNames({}, kBadReply);
                 return;
             }
             listener.onGameDataNames(*names, {});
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
                 // Must precede the general failure test, which would give the listener an error
                 // text; with both arguments empty it sees a name without data.
                 listener.onLoadGameData(nullptr, {});
                 return;
             }
             if (!response || !response->succeeded) {
                 listener.onLoadGameData(nullptr, response ? errorOf(response) : kNotAllowed);
                 return;
             }
             const auto game = saved_games_replies::readSnapshot(response->body);
             if (!game) {
                 listener.onLoadGameData(nullptr, kBadReply);
                 return;
             }
             listener.onLoadGameData(&*game, {});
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
    // The body is empty: the token in the header is all that identifies the account the code is
    // for.
    send(HttpMethod::Post, "/api/v1/link-codes", {}, true,
         [](GameServicesListener& listener, const HttpResponse* response) {
             if (!response || !response->succeeded) {
                 listener.onLinkCodeCreated({}, 0, response ? errorOf(response) : kNotAllowed);
                 return;
             }
             const auto link = saved_games_replies::readLinkCode(response->body);
             if (!link) {
                 listener.onLinkCodeCreated({}, 0, kBadReply);
                 return;
             }
             listener.onLinkCodeCreated(link->code, link->expires, {});
         });
}

void RemoteSavedGames::claimLinkCode(std::string_view code)
{
    // There is no sign-in test and no token is sent: a machine without an account may claim a
    // code, and one that has an account gets its token replaced on success.
    const json body = {{"code", cleanText(code, 32)}};
    send(HttpMethod::Post, "/api/v1/link-codes/claim", body.dump(), false,
         [this](GameServicesListener& listener, const HttpResponse* response) {
             if (!response || !response->succeeded) {
                 listener.onLinkCodeClaimed(false, response ? errorOf(response) : kNotAllowed);
                 return;
             }
             const auto token = saved_games_replies::readToken(response->body);
             if (!token) {
                 listener.onLinkCodeClaimed(false, kBadReply);
                 return;
             }
             // Success is reported only once the new token is stored, since later requests take
             // their account from it.
             if (!storeToken(*token)) {
                 listener.onLinkCodeClaimed(false, "cannot keep the account token");
                 return;
             }
             listener.onLinkCodeClaimed(true, {});
         },
         true);
}

}  // namespace eng
