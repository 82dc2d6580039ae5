#pragma once

#include <atomic>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>

#include "tools/server/event_exchange.h"
#include "tools/server/rate_limiter.h"
#include "tools/server/saved_games_api.h"

namespace httplib {
class Server;
}

namespace rwserver {

class Store;

/// How one server listens and what it allows.
struct ServerSettings {
    std::string host = "127.0.0.1";
    /// 0 picks a free port (see `RotwatchServer::getPort`).
    int port = 8087;
    /// Both set: HTTPS with this certificate chain and key (PEM files).
    /// Both empty: plain HTTP, allowed on a loopback address only.
    std::string certFile;
    std::string keyFile;
    int threads = 8;
    std::size_t maxBodyBytes = 2u << 20;
    int timeoutSeconds = 10;
    /// Attempts per minute and client address at the code exchange, account
    /// creation and link-code claims; 0 turns the limit off.
    int attemptsPerMinute = 10;
    EventKeys keys;
    SavedGameLimits savedGames;
    /// One line per request; nullptr logs nothing.
    std::ostream* log = nullptr;
};

/// rotwatch-server's HTTP(S) front: the event server's two routes and the
/// saved-games API on one port, served by a pool of threads over `store`.
class RotwatchServer {
public:
    /// Binds the port; nullptr with `error` set when the settings are refused
    /// or the port cannot be had. `store` must outlive the server.
    [[nodiscard]] static std::unique_ptr<RotwatchServer> create(const ServerSettings& settings,
                                                                Store& store, std::string& error);

    ~RotwatchServer();
    RotwatchServer(const RotwatchServer&) = delete;
    RotwatchServer& operator=(const RotwatchServer&) = delete;

    int getPort() const { return m_port; }
    bool isTls() const { return !m_settings.certFile.empty(); }
    /// Serves until `stop`; requests in flight are finished before it returns.
    void run();
    /// Safe from any thread, also before `run` has started serving.
    void stop();

    /// True for 127.0.0.0/8, ::1 and "localhost".
    static bool isLoopbackHost(const std::string& host);

private:
    RotwatchServer(const ServerSettings& settings, Store& store);
    void addRoutes();

    ServerSettings m_settings;
    Store& m_store;
    SavedGamesApi m_api;
    RateLimiter m_limiter;
    std::unique_ptr<httplib::Server> m_http;
    int m_port = 0;
    std::atomic<bool> m_serving = false;
    std::atomic<bool> m_stopping = false;
    bool m_listened = false;  // run() handed the socket to the library's loop
    int m_listenSocket = -1;
};

}  // namespace rwserver
