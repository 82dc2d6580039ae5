/*
 * Puts the code exchange and the saved-games API behind one HTTP or HTTPS listener. create()
 * checks the settings, builds the library's server, adds the routes and binds the port; run() then
 * serves until stop() is called from another thread. Handlers run on the pool's threads, pass the
 * request to the store or m_api, and share one rate limiter. The exchange handler also leaves a
 * note for the logger in a thread-local string.
 */
#include "tools/server/rotwatch_server.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>
#include <ostream>
#include <utility>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>
#include <httplib.h>
#include <openssl/ssl.h>
#include <strings.h>

namespace rwserver {

namespace {

constexpr char kJson[] = "application/json";
constexpr char kText[] = "text/plain; charset=utf-8";

// The handler's note for the request's log line; the logger runs on the same
// thread right after the reply.
thread_local std::string t_note;

// Shared by all servers in the process, as several may log to one stream.
std::mutex s_logMutex;

UnixTime now() { return static_cast<UnixTime>(std::time(nullptr)); }

// Paths come from the network: keep log lines single and short.
std::string printable(const std::string& text)
{
    std::string out;
    for (char c : text.substr(0, 160)) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte matters where char is signed: there 0xC3 would be negative. A two-byte
        // UTF-8 letter becomes two question marks.
        out.push_back(byte < 0x20 || byte >= 0x7f ? '?' : c);
    }
    return out;
}

std::string utcStamp()
{
    const std::time_t t = std::time(nullptr);
    // gmtime_r fills this local struct; gmtime's shared buffer could be overwritten by another
    // thread.
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

void reply(httplib::Response& response, const ApiReply& api)
{
    response.status = api.status;
    response.set_content(api.body, kJson);
}

ApiRequest apiRequest(const httplib::Request& request, bool withName)
{
    ApiRequest api;
    api.authorization = request.get_header_value("Authorization");
    api.body = request.body;
    // matches[0] is the whole path and matches[1] the part caught by the route's (.*).
    if (withName && request.matches.size() > 1) {
        api.name = request.matches[1].str();
    }
    return api;
}

}  // namespace

bool RotwatchServer::isLoopbackHost(const std::string& host)
{
    // Other names are not resolved, so a host name that points at a loopback address still counts
    // as not loopback.
    if (strcasecmp(host.c_str(), "localhost") == 0) {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        // The whole 127 block is loopback. s_addr is in network order, so ntohl brings the first
        // octet to the top byte, which the shift leaves alone.
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

RotwatchServer::RotwatchServer(const ServerSettings& settings, Store& store)
    : m_settings(settings),
      m_store(store),
      m_api(store, settings.savedGames),
      m_limiter(settings.attemptsPerMinute)
{
}

RotwatchServer::~RotwatchServer()
{
    stop();
    // The library closes its socket only when it stops a loop that ran.
    if (!m_listened && m_listenSocket >= 0) {
        ::close(m_listenSocket);
    }
}

std::unique_ptr<RotwatchServer> RotwatchServer::create(const ServerSettings& settings,
                                                       Store& store, std::string& error)
{
    // One file alone already counts as asking for TLS, so a forgotten half is an error and not a
    // quiet fall back to plain HTTP.
    const bool tls = !settings.certFile.empty() || !settings.keyFile.empty();
    if (tls && (settings.certFile.empty() || settings.keyFile.empty())) {
        error = "TLS needs both --cert and --key";
        return nullptr;
    }
    if (!tls && !isLoopbackHost(settings.host)) {
        error = "plain HTTP only on a loopback address; give --cert and --key to listen on " +
                settings.host;
        return nullptr;
    }
    // AES-128 takes exactly 16 bytes, so a wrong length stops the start here instead of surfacing
    // during an exchange.
    if (settings.keys.request.size() != 16 || settings.keys.reply.size() != 16) {
        error = "the event keys must be 16 bytes each";
        return nullptr;
    }
    std::unique_ptr<RotwatchServer> server(new RotwatchServer(settings, store));
    if (tls) {
        auto secure = std::make_unique<httplib::SSLServer>(settings.certFile.c_str(),
                                                           settings.keyFile.c_str());
        if (!secure->is_valid()) {
            error = "cannot load the certificate or the key";
            return nullptr;
        }
        SSL_CTX_set_min_proto_version(secure->ssl_context(), TLS1_2_VERSION);
        server->m_http = std::move(secure);
    } else {
        server->m_http = std::make_unique<httplib::Server>();
    }
    httplib::Server& http = *server->m_http;
    const int threads = std::max(1, settings.threads);
    // The library calls this when its loop starts and owns the pool it gets. The count is captured
    // by value because create() has returned by then.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // A larger body is answered with 413, which the error handler below words for the client.
    http.set_payload_max_length(settings.maxBodyBytes);
    http.set_read_timeout(settings.timeoutSeconds, 0);
    http.set_write_timeout(settings.timeoutSeconds, 0);
    // An open connection occupies a pool thread, so an idle one is let go after 2 seconds and a
    // busy one after 100 requests.
    http.set_keep_alive_timeout(2);
    http.set_keep_alive_max_count(100);
    // Replies go out in pieces; without this each waits for the client's delayed ACK.
    http.set_tcp_nodelay(true);
    server->addRoutes();
    // The library listens with a backlog of 5, so a burst of clients overflows
    // the accept queue and connections die unanswered. Linux takes a second
    // listen() on the same socket as a new backlog.
    RotwatchServer* self = server.get();
    // Must be set before the bind below, which is when it runs. It replaces the library's own
    // socket options, so they are applied by hand.
    http.set_socket_options([self](socket_t socket) {
        httplib::default_socket_options(socket);
        self->m_listenSocket = socket;
    });
    // Port 0 lets the system pick a free port; m_port then receives the picked number, or -1 on
    // failure.
    if (settings.port == 0) {
        server->m_port = http.bind_to_any_port(settings.host);
    } else if (http.bind_to_port(settings.host, settings.port)) {
        server->m_port = settings.port;
    }
    if (server->m_port <= 0) {
        error = "cannot listen on " + settings.host + ":" + std::to_string(settings.port);
        return nullptr;
    }
    if (server->m_listenSocket >= 0) {
        ::listen(server->m_listenSocket, SOMAXCONN);
    }
    return server;
}

void RotwatchServer::run()
{
    // Set before m_stopping is read, while stop() sets m_stopping before it reads m_serving. With
    // either pair swapped, both sides could miss each other and the loop would run on after a
    // stop.
    m_serving = true;
    if (!m_stopping) {
        // From here on the library closes the socket. The destructor must not close the number
        // again, as it may by then belong to another open file.
        m_listened = true;
        m_http->listen_after_bind();
    }
    m_serving = false;
}

void RotwatchServer::stop()
{
    // Null when create() gives up on the certificate and destroys the half-built server.
    if (!m_http) {
        return;
    }
    // The library's stop() does nothing until its loop has begun, so a stop
    // that comes while run() is starting waits for the loop. Of run() and
    // stop() racing, one sees the other's flag.
    m_stopping = true;
    // The wait also ends when m_serving drops, so a run() that returns without a running loop does
    // not hang it.
    while (m_serving && !m_http->is_running()) {
        std::this_thread::yield();
    }
    m_http->stop();
}

void RotwatchServer::addRoutes()
{
    httplib::Server& http = *m_http;

    http.Post("/rw_event/support_check.php", [this](const auto&, httplib::Response& response) {
        response.set_content(supportReply(m_store, now()), kText);
    });
    http.Post("/rw_event/event.php", [this](const httplib::Request& request,
                                            httplib::Response& response) {
        // The game shows an "Error…" reply as it is, so the limit speaks that way too.
        if (!m_limiter.allow("exchange " + request.remote_addr)) {
            // No status is set, so this goes out as a 200, unlike the 429 of the API routes.
            t_note = "outcome=rate-limited";
            response.set_content(exchange_errors::kTooManyAttempts, kText);
            return;
        }
        ExchangeReply answer = exchangeCode(request.body, m_settings.keys, m_store, now());
        t_note = std::move(answer.note);
        response.set_content(answer.body, kText);
    });

    http.Post("/api/v1/accounts", [this](const httplib::Request& request, auto& response) {
        // Each limited route has its own key prefix, so attempts at codes do not use up the same
        // client's attempts at accounts or links.
        if (!m_limiter.allow("account " + request.remote_addr)) {
            reply(response, {429, R"({"error":"too many attempts, try again later"})"});
            return;
        }
        reply(response, m_api.createAccount(now()));
    });
    http.Get("/api/v1/snapshots", [this](const httplib::Request& request, auto& response) {
        reply(response, m_api.listSnapshots(apiRequest(request, false)));
    });
    // (.*) also matches slashes and nothing at all, so m_api can be given a name like a/b or an
    // empty one.
    http.Get("/api/v1/snapshots/(.*)", [this](const httplib::Request& request, auto& response) {
        reply(response, m_api.getSnapshot(apiRequest(request, true)));
    });
    http.Put("/api/v1/snapshots/(.*)", [this](const httplib::Request& request, auto& response) {
        reply(response, m_api.putSnapshot(apiRequest(request, true), now()));
    });
    // Routes must match the whole path, so this one does not catch /claim below.
    http.Post("/api/v1/link-codes", [this](const httplib::Request& request, auto& response) {
        reply(response, m_api.createLinkCode(apiRequest(request, false), now()));
    });
    http.Post("/api/v1/link-codes/claim", [this](const httplib::Request& request,
                                                 auto& response) {
        if (!m_limiter.allow("link " + request.remote_addr)) {
            reply(response, {429, R"({"error":"too many attempts, try again later"})"});
            return;
        }
        reply(response, m_api.claimLinkCode(apiRequest(request, false), now()));
    });

    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // The library calls this for error statuses set by handlers too; their replies have a body
        // already and are kept.
        if (response.body.empty()) {
            const char* message = response.status == 413   ? "request too large"
                                  : response.status == 404 ? "no such route"
                                                           : "bad request";
            response.set_content(std::string(R"({"error":")") + message + "\"}", kJson);
        }
    });
    http.set_exception_handler([](const auto&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        response.set_content(R"({"error":"internal error"})", kJson);
    });
    http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        // Taken even when logging is off. Otherwise the note would stay with the thread and turn
        // up on a later request's line.
        std::string note = std::exchange(t_note, std::string());
        if (!m_settings.log) {
            return;
        }
        std::lock_guard lock(s_logMutex);
        *m_settings.log << utcStamp() << ' ' << printable(request.remote_addr) << ' '
                        << printable(request.method) << ' ' << printable(request.path) << ' '
                        << response.status << ' ' << response.body.size() << 'B'
                        << (note.empty() ? "" : " ") << note << '\n'
                        << std::flush;
    });
}

}  // namespace rwserver
