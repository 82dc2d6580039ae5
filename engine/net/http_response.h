#pragma once

#include <string>

namespace eng {

/// What came back for one request.
struct HttpResponse {
    /// The exchange completed with a 2xx status.
    bool succeeded = false;
    /// The server's status code; 0 when no status line arrived.
    long responseCode = 0;
    /// Why it failed (the transfer's error or "HTTP status N"); empty on success.
    std::string errorBuffer;
    /// The reply's raw bytes (may hold zero bytes); kept for error statuses too.
    std::string body;
    /// The request's tag.
    std::string tag;
    /// The reply was longer than the request's (or the client's) limit; the
    /// request then failed, whatever the status.
    bool replyTooLarge = false;
};

}  // namespace eng
