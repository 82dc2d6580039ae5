/*
 * Builds the two POST requests for the event server, sends them through the live HTTP client and
 * applies the supporters' reply to the shared sSupportInfo record. Both builders go through
 * makeRequest(), so the address comes from the configuration active when the request is built, and
 * dkSendEventRequest() checks that address before anything leaves. dkSendSupportCheck() and
 * dkReadSupportReply() both set supportChecked, so the check ends whether it was never sent,
 * failed or succeeded. The test overrides live in function-local statics that are read on each
 * call.
 */
#include "game/online/dkEventServer.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "rotwatch_settings.h"

#include "engine/net/http_response.h"
#include "engine/net/url_policy.h"
#include "game/online/dkEventCodec.h"
#include "game/online/sSupportInfo.h"

namespace {

constexpr char kContentType[] = "Content-Type: application/x-www-form-urlencoded; charset=utf-8";
constexpr char kSupportCheckPath[] = "/rw_event/support_check.php";
constexpr char kEventCodePath[] = "/rw_event/event.php";
// Any grant or message is under 1024 bytes; a longer reply is refused as too
// long, so there is no use reading megabytes of it first.
constexpr std::size_t kMaxEventReplyBytes = 4096;

// Function-local, so it is constructed on first use and can be called even during another file's
// static initialisation.
std::optional<sEventServerConfig>& testConfig()
{
    static std::optional<sEventServerConfig> config;
    return config;
}

std::function<void(const std::string&)>& logSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

std::string urlFor(const char* path)
{
    std::string url = dkEventServerConfig().server;
    // The paths begin with a slash, so trailing ones go first: "host//" and "/rw_event/event.php"
    // join to "host/rw_event/event.php".
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url + path;
}

eng::HttpRequest makeRequest(const char* path, std::string body, const char* tag)
{
    eng::HttpRequest request;
    request.url = urlFor(path);
    request.method = eng::HttpMethod::Post;
    request.headers = {kContentType};
    request.body = std::move(body);
    request.tag = tag;
    return request;
}

}  // namespace

const sEventServerConfig& dkEventServerConfig()
{
    static const sEventServerConfig built{rotwatch::settings::kEventServer,
                                          rotwatch::settings::kEventRequestKey,
                                          rotwatch::settings::kEventReplyKey};
    // A reference to a test override must not be kept across dkSetEventServerConfigForTests(),
    // which overwrites or destroys the object behind it.
    return testConfig() ? *testConfig() : built;
}

void dkSetEventServerConfigForTests(std::optional<sEventServerConfig> config)
{
    testConfig() = std::move(config);
}

eng::HttpRequest dkMakeSupportCheckRequest()
{
    return makeRequest(kSupportCheckPath, "appname=rotwatch", "POST evt");
}

eng::HttpRequest dkMakeEventCodeRequest(std::string body)
{
    eng::HttpRequest request = makeRequest(kEventCodePath, std::move(body), "POST evt code");
    // A code is redeemed by reaching the server: it must never arrive twice.
    request.sendAtMostOnce = true;
    request.maxReplyBytes = kMaxEventReplyBytes;
    return request;
}

bool dkIsEventServerAllowed() { return eng::isSecureOrLoopbackUrl(urlFor(kSupportCheckPath)); }

bool dkSendEventRequest(eng::HttpRequest request, eng::HttpCallback onReply,
                        eng::HttpRequestHandle& handle)
{
    eng::HttpClient* client = eng::HttpClient::get();
    // The grant is only as trustworthy as the channel: never over plain HTTP
    // to another machine.
    if (!client || !eng::isSecureOrLoopbackUrl(request.url)) {
        // `handle` stays untouched and `onReply` is not called on this path, so the caller has to
        // end its own waiting state.
        return false;
    }
    handle = client->send(std::move(request), std::move(onReply));
    return true;
}

bool dkSendSupportCheck(eng::HttpCallback onReply, eng::HttpRequestHandle& handle)
{
    if (dkSendEventRequest(dkMakeSupportCheckRequest(), std::move(onReply), handle)) {
        return true;
    }
    // Nothing will answer, so the check is over; the next start asks again.
    sSupportInfo::ref().supportChecked = true;
    dkOnlineLog("support check not sent: the event server's address is not allowed");
    return false;
}

bool dkReadSupportReply(const eng::HttpResponse* response)
{
    sSupportInfo& info = sSupportInfo::ref();
    // Set before the outcome is looked at, so a null or failed reply ends the check as well.
    info.supportChecked = true;
    if (!response) {
        return false;
    }
    if (!response->tag.empty()) {
        dkOnlineLog("%s completed", response->tag.c_str());
    }
    dkOnlineLog("onCheckHttpEventComp - response code: %ld", response->responseCode);
    if (!response->succeeded) {
        dkOnlineLog("onCheckHttpEventComp - response failed - error buffer: %s",
                    response->errorBuffer.c_str());
        return false;
    }
    // Once lines are stored, a later reply changes neither them nor eventEnabled. A body holding
    // just the marker leaves the list empty, so the next reply would be read again.
    if (info.sponserLines.empty()) {
        dkSplitSupportLines(dkUpToZero(response->body), info.sponserLines, info.eventEnabled);
    }
    return true;
}

void dkOnlineLog(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 511 characters plus the terminator.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (logSink()) {
        logSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line);
    }
}

void dkSetOnlineLogSinkForTests(std::function<void(const std::string&)> sink)
{
    logSink() = std::move(sink);
}
