#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/http_client.h"
#include "engine/net/http_request.h"

namespace eng {
struct HttpResponse;
}

/// Where the event server is and the two keys it shares with the game. The
/// build's settings unless a test replaced them. Never log or show the keys.
struct sEventServerConfig {
    std::string server;  // scheme, host and port, no trailing path
    std::string requestKey;
    std::string replyKey;
};

const sEventServerConfig& dkEventServerConfig();
/// Replaces the configuration until called again with nullopt. For tests.
void dkSetEventServerConfigForTests(std::optional<sEventServerConfig> config);

/// The two requests as the server expects them: POST to the configured server
/// with one form-encoded content-type header. The event-code request goes out
/// at most once, on a connection of its own, and takes at most 4096 bytes of
/// reply.
eng::HttpRequest dkMakeSupportCheckRequest();
eng::HttpRequest dkMakeEventCodeRequest(std::string body);

/// Whether the configured address may carry these requests: https, or plain
/// http to this machine only. Requests to any other address are never sent.
bool dkIsEventServerAllowed();

/// Sends `request` through the live HTTP client; `onReply` then runs once on
/// the main thread (with a null response when the client refused it). False,
/// with nothing sent, when the address is not allowed or no client runs.
/// Dropping or cancelling `handle` drops the reply.
[[nodiscard]] bool dkSendEventRequest(eng::HttpRequest request, eng::HttpCallback onReply,
                                      eng::HttpRequestHandle& handle);

/// The options window's supporters' check: sends the request and marks it as
/// asked. False when nothing could be sent: the check then counts as answered
/// already (`supportChecked` set), so no pop should wait for a reply.
[[nodiscard]] bool dkSendSupportCheck(eng::HttpCallback onReply, eng::HttpRequestHandle& handle);

/// The reply to the supporters' check, applied to `sSupportInfo`: marks the
/// check as answered, logs the outcome, and fills the supporters' lines (and
/// the event flag) while the list is empty. True when a reply arrived and
/// succeeded: the caller then shows the supporters' page, and the event-code
/// window when `eventEnabled` is set.
bool dkReadSupportReply(const eng::HttpResponse* response);

/// Debug log lines of the online services (stderr unless a test sink is set).
void dkOnlineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Every later log line goes to `sink` instead; an empty function restores stderr. For tests.
void dkSetOnlineLogSinkForTests(std::function<void(const std::string&)> sink);
