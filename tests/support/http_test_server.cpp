/*
 * Serves a test's scripted answers over real loopback sockets. One thread accepts a connection,
 * reads and records its requests, asks the handler for each reply, and is done with that
 * connection before it accepts the next. Each wait also watches a pipe, through which the
 * destructor wakes the thread in order to join it. The request list is shared under the mutex,
 * while the hung connections belong to the thread until it has been joined.
 */
#include "tests/support/http_test_server.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

namespace {

// Limits each single wait for bytes, not a whole request; a kept connection that stays idle this
// long is closed as well.
constexpr int kReadTimeoutMs = 5000;
// 16 MiB. The check comes before a read, so the buffer can pass it by at most one chunk of 4096
// bytes.
constexpr std::size_t kMaxRequestBytes = 16u << 20;

std::string lower(std::string_view text)
{
    std::string out(text);
    // Taken as unsigned char because std::tolower is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// Reads more bytes into `buffer`; false on end, error, timeout or a wake-up.
bool readMore(int fd, int wake, std::string& buffer)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    if (poll(fds, 2, kReadTimeoutMs) <= 0 || (fds[1].revents & POLLIN) ||
        buffer.size() > kMaxRequestBytes) {
        return false;
    }
    char chunk[4096];
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    // 0 means that the client closed its side, a negative value that the read failed.
    if (got <= 0) {
        return false;
    }
    buffer.append(chunk, static_cast<std::size_t>(got));
    return true;
}

void sendAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL makes a closed peer
        // an error return instead of a signal that would end the test program.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string HttpTestServer::Request::header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

HttpTestServer::HttpTestServer(Handler handler) : m_handler(std::move(handler))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname() reads the choice back, so it has to
    // follow bind().
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int pipeFds[2];
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(pipeFds) != 0) {
        std::abort();
    }
    m_port = ntohs(address.sin_port);
    m_wakeRead = pipeFds[0];
    m_wakeWrite = pipeFds[1];
    // Started last, since the thread uses the listener and the pipe at once.
    m_thread = std::thread([this] { serve(); });
}

HttpTestServer::~HttpTestServer()
{
    const char stop = 's';
    // Nobody reads this byte out of the pipe, so it wakes every later poll too: a stop noticed in
    // readMore() ends the connection, and serve() then returns at its next poll.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeWrite, &stop, 1);
    // Only after the join may m_hung be read here without a lock and the descriptors be closed.
    m_thread.join();
    for (int fd : m_hung) {
        ::close(fd);
    }
    ::close(m_listener);
    ::close(m_wakeRead);
    ::close(m_wakeWrite);
}

std::string HttpTestServer::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpTestServer::serve()
{
    for (;;) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) {
            return;
        }
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client >= 0) {
            serveOne(client);
        }
    }
}

void HttpTestServer::serveOne(int client)
{
    std::string buffer;
    // One pass per request. `buffer` lives across the passes because a read may already have
    // brought the start of the next request.
    for (bool reused = false;; reused = true) {
        std::size_t headerEnd;
        while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!readMore(client, m_wakeRead, buffer)) {
                ::close(client);
                return;
            }
        }
        Request request;
        request.reusedConnection = reused;
        // A view into `buffer`, which must not change until the request line and headers have been
        // copied out.
        std::string_view head(buffer.data(), headerEnd);
        std::size_t lineEnd = head.find("\r\n");
        const std::string_view requestLine = head.substr(0, lineEnd);
        const auto space1 = requestLine.find(' ');
        // In "GET /a?b HTTP/1.1" the spaces are at 3 and 8, so the method is the first 3
        // characters and the target the 8 - 3 - 1 = 4 after the first space.
        const auto space2 = requestLine.find(' ', space1 + 1);
        request.method = std::string(requestLine.substr(0, space1));
        request.target = std::string(requestLine.substr(space1 + 1, space2 - space1 - 1));
        while (lineEnd != std::string_view::npos) {
            const std::size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string_view line =
                head.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos
                                                                     : lineEnd - start);
            const auto colon = line.find(':');
            if (colon != std::string_view::npos) {
                request.headers.emplace_back(lower(line.substr(0, colon)),
                                             trim(line.substr(colon + 1)));
            }
        }
        // Without the header the text is empty and the length 0, so the request has no body.
        const std::size_t bodyLength = static_cast<std::size_t>(
            std::strtoull(request.header("content-length").c_str(), nullptr, 10));
        // The 4 is the blank line that ends the headers: with headerEnd 50 and a body of 10, 64
        // bytes are needed.
        while (buffer.size() < headerEnd + 4 + bodyLength) {
            if (!readMore(client, m_wakeRead, buffer)) {
                ::close(client);
                return;
            }
        }
        request.body = buffer.substr(headerEnd + 4, bodyLength);
        buffer.erase(0, headerEnd + 4 + bodyLength);
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the handler runs, so requests left hanging or dropped count too. The
            // lock is released first, which lets a handler call requests().
            m_requests.push_back(request);
        }
        const Reply reply = m_handler(request);
        if (reply.hang) {
            // Left open for the destructor to close; returning lets the server accept other
            // connections meanwhile.
            m_hung.push_back(client);
            return;
        }
        if (reply.drop) {
            ::close(client);
            return;
        }
        sendAll(client, "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nContent-Length: " +
                            std::to_string(reply.body.size()) + "\r\nContent-Type: text/plain\r\n" +
                            (reply.keepAlive ? "" : "Connection: close\r\n") + "\r\n" + reply.body);
        if (!reply.keepAlive) {
            ::close(client);
            return;
        }
    }
}

}  // namespace test
