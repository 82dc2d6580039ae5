#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/http_request.h"

namespace eng {

class HttpClient;
struct HttpResponse;

namespace detail {
struct HttpTransfers;
}

/// Receives the reply on the main thread, during `HttpClient::pump`. The
/// response is null when the request was refused before it went out (an
/// empty address, a header or address holding a line break). The response is
/// valid only during the call.
using HttpCallback = std::function<void(HttpClient& client, const HttpResponse* response)>;

/// The requester's hold on one request. Destroying the handle (or calling
/// `cancel`) drops the request and its call-back, so a requester that goes
/// away is never called. A handle may outlive its client.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    ~HttpRequestHandle();
    HttpRequestHandle(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle(const HttpRequestHandle&) = delete;
    HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;

    /// The call-back has not run yet and the request was not cancelled.
    bool isPending() const;
    /// Harmless when nothing is pending; safe inside any call-back.
    void cancel();
    /// Lets the request run to its call-back without this handle.
    void detach();

private:
    friend class HttpClient;
    HttpRequestHandle(std::weak_ptr<detail::HttpTransfers> owner, std::uint64_t id);

    std::weak_ptr<detail::HttpTransfers> m_owner;
    std::uint64_t m_id = 0;
};

/// Asynchronous HTTP over libcurl's multi interface, without threads of its
/// own: `pump` moves every transfer along without blocking and runs the
/// call-backs of those that ended, so replies arrive on the thread that pumps
/// (the main thread, once per frame). The app creates one client; `get()`
/// reaches it meanwhile. Destroying it drops every request without calling back.
class HttpClient {
public:
    static constexpr std::size_t kDefaultMaxReplyBytes = 8u << 20;

    /// The live client, or nullptr.
    static HttpClient* get();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts the request; `callback` runs exactly once, in a later `pump`,
    /// unless the handle cancels it first. Never calls back from inside `send`.
    [[nodiscard]] HttpRequestHandle send(HttpRequest request, HttpCallback callback);

    /// Moves transfers along and delivers finished replies. Call-backs may send
    /// and cancel requests; they must not destroy the client.
    void pump();
    /// Blocks up to `seconds` until some transfer has something to do; returns
    /// at once when nothing is in flight. For tests and idle loops.
    void waitForActivity(double seconds);

    /// Requests whose call-back is still to come.
    std::size_t getPendingCount() const;
    /// A reply body longer than this fails the request ("reply too large").
    void setMaxReplyBytes(std::size_t bytes);
    /// Later requests trust the certificate authorities in this PEM file
    /// instead of the system's (empty: the system's). Certificate and host
    /// name checks stay on either way.
    void setCaFile(std::string path);

private:
    std::shared_ptr<detail::HttpTransfers> m_transfers;
};

}  // namespace eng
