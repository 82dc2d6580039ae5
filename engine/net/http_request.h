#pragma once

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
};

}  // namespace eng
