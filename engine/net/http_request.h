#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

enum class HttpMethod { Get, Post, Put };

/// One HTTP exchange to make. Only http:// and https:// addresses are fetched;
/// certificates and host names are always verified, redirects are not followed,
/// and a request to this machine never goes through a proxy.
struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    /// Whole lines such as "Content-Type: text/plain"; a line holding CR or LF
    /// makes the request refused, so no caller can smuggle in a second header.
    std::vector<std::string> headers;
    /// Raw bytes; sent with POST and PUT only.
    std::string body;
    /// Free text for the caller's own logs, handed back with the response.
    std::string tag;
    /// Seconds for the whole exchange, connection included.
    double timeoutSeconds = 30;
    /// The longest reply body taken; 0 means the client's limit. A longer one
    /// fails the request with `replyTooLarge` set.
    std::size_t maxReplyBytes = 0;
    /// Goes out on a connection of its own, closed afterwards, and never
    /// again: on a reused connection that the server had meanwhile closed,
    /// libcurl would quietly send the request a second time. For requests
    /// that must reach the server at most once, such as a redemption.
    bool sendAtMostOnce = false;
};

}  // namespace eng
