#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace test {

/// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, served from its
/// own thread, one connection at a time, for the HTTP client's tests. A reply
/// closes its connection unless it asks to keep it.
class HttpTestServer {
public:
    struct Request {
        std::string method;
        std::string target;                                        // path and query
        std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased
        std::string body;
        /// It came on a connection that had already carried a request.
        bool reusedConnection = false;

        /// The first header of that (lower-case) name, or empty.
        std::string header(std::string_view name) const;
    };

    struct Reply {
        int status = 200;
        std::string body;
        /// Never answer: the connection stays open until the server stops.
        bool hang = false;
        /// Answer and keep the connection open for the client's next request.
        bool keepAlive = false;
        /// Close the connection at once without answering, as a server does
        /// with an idle kept-alive connection just as the client reuses it.
        bool drop = false;
    };

    /// Runs on the server's thread; must not touch the test's objects unguarded.
    using Handler = std::function<Reply(const Request&)>;

    explicit HttpTestServer(Handler handler);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return m_port; }
    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string url(std::string_view path) const;
    /// Copies of the requests received so far, in arrival order.
    std::vector<Request> requests() const;

private:
    void serve();
    void serveOne(int client);

    Handler m_handler;
    int m_listener = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    int m_port = 0;
    std::vector<int> m_hung;  // server thread only
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;  // guarded by m_mutex
    std::thread m_thread;
};

}  // namespace test
