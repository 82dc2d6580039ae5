#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/services/game_services.h"
#include "engine/services/game_services_listener.h"
#include "engine/services/saved_games_replies.h"

namespace eng {

struct HttpResponse;

/// Saved games on rotwatch-server, through the engine's HTTP client. Signing
/// in makes an account on the server the first time and keeps its token in
/// the writable directory (readable by the user only); later runs reuse it.
/// A link code made on one machine and claimed on another gives the second
/// machine a token of the same account. Replies arrive through the listener
/// as the HTTP client is pumped; a request whose listener has changed since
/// is dropped, and destroying the client drops every request.
///
/// Requests go only to an https:// server, or over plain http to this
/// machine; any other address fails every request with an error.
class RemoteSavedGames : public GameServices {
public:
    static constexpr std::size_t kMaxDataBytes = saved_games_replies::kMaxDataBytes;
    static constexpr std::size_t kMaxDeviceNameLength = saved_games_replies::kMaxDeviceNameLength;
    /// Seconds one request may take, connection included.
    static constexpr double kTimeoutSeconds = 15;

    /// `server` is "scheme://host[:port]"; `writableDir` ends with '/'.
    /// `http` must outlive this client.
    RemoteSavedGames(HttpClient& http, std::string server, std::string writableDir);
    ~RemoteSavedGames() override;

    // eng::GameServices
    /// Reads the account token kept from an earlier run.
    void initialize() override;
    bool isSignedIn() const override { return !m_token.empty(); }
    void beginUserInitiatedSignIn() override;
    void saveGameData(std::string_view name, std::span<const std::uint8_t> data) override;
    void fetchGameDataNames() override;
    void loadGameData(std::string_view name) override;
    void createLinkCode() override;
    void claimLinkCode(std::string_view code) override;
    /// Delivers the answers given without asking the server (refusals).
    void pump() override;

    /// The token's file in the writable directory.
    static const char* getTokenFileName();
    /// Sent with each snapshot; the host name by default.
    void setDeviceName(std::string name);

private:
    using ReplyHandler = std::function<void(GameServicesListener&, const HttpResponse*)>;

    /// Sends one API request; `handler` then runs with the listener that was
    /// current when it was sent, if it still is.
    /// `evenUnheard`: the handler runs (with a listener that ignores
    /// everything) also when nobody listens any more, for replies whose
    /// effect must not be lost.
    void send(HttpMethod method, const std::string& path, std::string body, bool withToken,
              ReplyHandler handler, bool evenUnheard = false);
    /// Answers at the next pump without asking the server.
    void answerLater(std::function<void(GameServicesListener&)> deliver);
    bool storeToken(const std::string& token);

    HttpClient& m_http;
    std::string m_server;
    std::string m_tokenPath;
    std::string m_token;
    std::string m_deviceName;
    std::vector<HttpRequestHandle> m_requests;
    struct LocalAnswer {
        std::uint64_t listenerGeneration;
        std::function<void(GameServicesListener&)> deliver;
    };
    std::vector<LocalAnswer> m_answers;
    GameServicesListener m_unheard;
};

}  // namespace eng
