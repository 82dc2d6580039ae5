/*
 * Checks the HTTP client against real test servers on this machine. A test sends a request, keeps
 * the returned handle alive and pumps the client until the callback has filled an Outcome, then
 * looks at that and sometimes at what the server recorded. Callbacks are expected from pump and
 * not from inside send, and dropping a handle silences its callback.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http_response.h"
#include "tests/support/http_test_server.h"

namespace {

using test::HttpTestServer;

// Real sockets need real waiting; the deadline only stops a broken test from hanging.
template <class Done>
bool pumpUntil(eng::HttpClient& client, Done done, double seconds = 10)
{
    // A steady clock keeps the limit right even if the system time is changed during the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // done is tested before the deadline, so a condition that already holds needs no pump, and one
    // met by the last pump still counts as success.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        client.waitForActivity(0.05);
        client.pump();
    }
    return true;
}

// What a callback reported. nullResponse tells a request that could not be sent from one that was
// tried and failed with a response.
struct Outcome {
    bool called = false;
    bool nullResponse = false;
    eng::HttpResponse response;
};

// The callback refers to outcome and does not own it, so the Outcome must live until the call has
// been made or the request is cancelled.
eng::HttpCallback recordInto(Outcome& outcome)
{
    return [&outcome](eng::HttpClient&, const eng::HttpResponse* response) {
        outcome.called = true;
        outcome.nullResponse = response == nullptr;
        if (response) {
            // Copied, so that the test can read it after the callback has returned.
            outcome.response = *response;
        }
    };
}

// Puts the request target into the body, so the reply alone shows which path was asked for.
HttpTestServer::Reply echoPath(const HttpTestServer::Request& request)
{
    return {200, "path=" + request.target};
}

}  // namespace

TEST(HttpClient, PostCarriesBodyAndHeadersAndTheReplyArrivesDuringPump)
{
    HttpTestServer server([](const HttpTestServer::Request&) {
        // The explicit length 16 (5 + 1 + 5 + 1 + 4) keeps the zero byte and the text behind it;
        // without it the string would end after line2.
        return HttpTestServer::Reply{200, std::string("line1\nline2\0tail", 16)};
    });
    eng::HttpClient client;
    EXPECT_EQ(eng::HttpClient::get(), &client);

    eng::HttpRequest request;
    request.url = server.url("/rw_event/support_check.php");
    request.method = eng::HttpMethod::Post;
    request.headers = {"Content-Type: application/x-www-form-urlencoded; charset=utf-8"};
    request.body = "appname=rotwatch";
    request.tag = "POST evt";
    Outcome outcome;
    // The handle has to be kept: a discarded one would cancel the request at the end of this
    // statement.
    eng::HttpRequestHandle handle = client.send(request, recordInto(outcome));
    EXPECT_FALSE(outcome.called);  // never from inside send
    EXPECT_TRUE(handle.isPending());

    ASSERT_TRUE(pumpUntil(client, [&] { return outcome.called; }));
    EXPECT_FALSE(handle.isPending());
    EXPECT_EQ(client.getPendingCount(), 0u);
    ASSERT_FALSE(outcome.nullResponse);
    EXPECT_TRUE(outcome.response.succeeded);
    EXPECT_EQ(outcome.response.responseCode, 200);
    EXPECT_EQ(outcome.response.body, std::string("line1\nline2\0tail", 16));
    EXPECT_EQ(outcome.response.tag, "POST evt");
    EXPECT_TRUE(outcome.response.errorBuffer.empty());

    const auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/rw_event/support_check.php");
    EXPECT_EQ(received[0].body, "appname=rotwatch");
    EXPECT_EQ(received[0].header("content-type"),
              "application/x-www-form-urlencoded; charset=utf-8");
    // An Expect header could make the client hold the body back while it waits for an interim
    // reply.
    EXPECT_TRUE(received[0].header("expect").empty());
}

TEST(HttpClient, GetAsksForThePath)
{
    HttpTestServer server(echoPath);
    eng::HttpClient client;
    eng::HttpRequest request;
    request.url = server.url("/a/b?c=1");
    Outcome outcome;
    auto handle = client.send(request, recordInto(outcome));
    ASSERT_TRUE(pumpUntil(client, [&] { return outcome.called; }));
    EXPECT_TRUE(outcome.response.succeeded);
    EXPECT_EQ(outcome.response.body, "path=/a/b?c=1");
    // The request set no method, so this also shows that GET is the default.
    EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST(HttpClient, ErrorStatusFailsButKeepsCodeAndBody)
{
    HttpTestServer server([](const HttpTestServer::Request&) {
        return HttpTestServer::Reply{503, "busy"};
    });
    eng::HttpClient client;
    Outcome outcome;
    auto handle = client.send({.url = server.url("/x")}, recordInto(outcome));
    ASSERT_TRUE(pumpUntil(client, [&] { return outcome.called; }));
    // A 503 is a complete exchange, so the code and body stay readable and only the success flag
    // and error text mark the failure.
    EXPECT_FALSE(outcome.response.succeeded);
    EXPECT_EQ(outcome.response.responseCode, 503);
    EXPECT_EQ(outcome.response.body, "busy");
    EXPECT_EQ(outcome.response.errorBuffer, "HTTP status 503");
}

TEST(HttpClient, TransportFailuresGiveAResponseWithoutStatus)
{
    int closedPort = 0;
    {
        // Destroying this server at the end of the block frees its port, so a later connection to
        // that port should be refused.
        HttpTestServer gone(echoPath);
        closedPort = gone.port();
    }
    // This server withholds its answer, so the timeout case ends through its own 0.3 seconds, well
    // before the 10 seconds pumpUntil allows.
    HttpTestServer silent(
        [](const HttpTestServer::Request&) { return HttpTestServer::Reply{.hang = true}; });
    struct Case {
        const char* what;
        eng::HttpRequest request;
    };
    const std::vector<Case> cases = {
        {"connection refused", {.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/"}},
        {"timeout", {.url = silent.url("/slow"), .timeoutSeconds = 0.3}},
        {"file scheme", {.url = "file:///etc/hostname"}},
        {"ftp scheme", {.url = "ftp://127.0.0.1/"}},
    };
    eng::HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outcome;
        auto handle = client.send(c.request, recordInto(outcome));
        ASSERT_TRUE(pumpUntil(client, [&] { return outcome.called; }));
        ASSERT_FALSE(outcome.nullResponse);
        EXPECT_FALSE(outcome.response.succeeded);
        // Code 0 stands for no HTTP status at all, which sets these failures apart from an error
        // status such as 503.
        EXPECT_EQ(outcome.response.responseCode, 0);
        EXPECT_FALSE(outcome.response.errorBuffer.empty());
        EXPECT_TRUE(outcome.response.body.empty());
    }
}

TEST(HttpClient, RequestsThatCannotBeSentAnswerNullOnTheNextPump)
{
    // An empty URL, a line break in a URL, a space in a URL and a line break in a header. Sent
    // raw, a line break would end the line early and turn the rest into a header of its own.
    const std::vector<eng::HttpRequest> refused = {
        {.url = ""},
        {.url = "http://127.0.0.1/\r\nHost: elsewhere"},
        {.url = "http://127.0.0.1/a b"},
        {.url = "http://127.0.0.1/", .headers = {"X-Ok: 1", "X-Bad: 1\r\nX-Injected: 2"}},
    };
    eng::HttpClient client;
    for (const eng::HttpRequest& request : refused) {
        SCOPED_TRACE(request.url);
        Outcome outcome;
        auto handle = client.send(request, recordInto(outcome));
        EXPECT_FALSE(outcome.called);
        // A refused request still counts as pending until its null answer is delivered, so callers
        // see the same order of events as for a real one.
        EXPECT_TRUE(handle.isPending());
        client.pump();
        EXPECT_TRUE(outcome.called);
        EXPECT_TRUE(outcome.nullResponse);
    }
}

TEST(HttpClient, ReplyOverTheLimitFails)
{
    HttpTestServer server([](const HttpTestServer::Request&) {
        return HttpTestServer::Reply{200, std::string(5000, 'x')};
    });
    eng::HttpClient client;
    client.setMaxReplyBytes(1000);
    Outcome outcome;
    auto handle = client.send({.url = server.url("/big")}, recordInto(outcome));
    ASSERT_TRUE(pumpUntil(client, [&] { return outcome.called; }));
    EXPECT_FALSE(outcome.response.succeeded);
    EXPECT_EQ(outcome.response.errorBuffer, "reply too large");
    // The part of the body that is kept must respect the limit too, although the request has
    // already failed.
    EXPECT_LE(outcome.response.body.size(), 1000u);
}

TEST(HttpClient, DroppingTheHandleCancelsTheCallBack)
{
    HttpTestServer server(echoPath);
    eng::HttpClient client;
    Outcome dropped;
    Outcome kept;
    {
        // The handle dies at the closing brace, before any pump, so the callback has had no chance
        // to run.
        auto handle = client.send({.url = server.url("/dropped")}, recordInto(dropped));
    }
    auto keptHandle = client.send({.url = server.url("/kept")}, recordInto(kept));
    // Waiting for the later request gives the dropped one time to show itself if it had not been
    // cancelled.
    ASSERT_TRUE(pumpUntil(client, [&] { return kept.called; }));
    EXPECT_FALSE(dropped.called);
    EXPECT_EQ(client.getPendingCount(), 0u);

    // Detaching lets the request finish without anyone holding it.
    Outcome detached;
    // The handle is a temporary here; without detach its destruction would cancel the request at
    // once.
    client.send({.url = server.url("/detached")}, recordInto(detached)).detach();
    ASSERT_TRUE(pumpUntil(client, [&] { return detached.called; }));
    EXPECT_TRUE(detached.response.succeeded);
}

TEST(HttpClient, ACallBackMayCancelAnotherReplyAlreadyDue)
{
    HttpTestServer server(echoPath);
    eng::HttpClient client;
    int calls = 0;
    // optional lets a callback destroy the other handle with reset(). Both are declared before
    // either send because the callbacks capture them by reference.
    std::optional<eng::HttpRequestHandle> first;
    std::optional<eng::HttpRequestHandle> second;
    // Whichever reply comes first cancels the other, even when both ended in the same pump.
    first = client.send({.url = server.url("/1")}, [&](eng::HttpClient&, const eng::HttpResponse*) {
        ++calls;
        second.reset();
    });
    second =
        client.send({.url = server.url("/2")}, [&](eng::HttpClient&, const eng::HttpResponse*) {
            ++calls;
            first.reset();
        });
    // calls > 0 alone could stop the loop before a second callback had its turn; a pending count
    // of 0 shows that none is left to come.
    ASSERT_TRUE(pumpUntil(client, [&] { return calls > 0 && client.getPendingCount() == 0; }));
    EXPECT_EQ(calls, 1);
}

TEST(HttpClient, ACallBackMaySendAndItsRequestIsAnsweredLater)
{
    HttpTestServer server(echoPath);
    eng::HttpClient client;
    Outcome followUp;
    // Lives outside the callback, because a local handle would cancel the follow-up request as
    // soon as the callback returned.
    eng::HttpRequestHandle followUpHandle;
    bool firstDone = false;
    auto handle = client.send({.url = server.url("/first")},
                              [&](eng::HttpClient& sender, const eng::HttpResponse*) {
                                  firstDone = true;
                                  // Refused at once, yet still answered on a later pump.
                                  followUpHandle = sender.send({.url = ""}, recordInto(followUp));
                              });
    ASSERT_TRUE(pumpUntil(client, [&] { return firstDone; }));
    // The pump that ran the first callback must not answer the new request as well, or a callback
    // that keeps sending could hold a single pump forever.
    EXPECT_FALSE(followUp.called);
    client.pump();
    EXPECT_TRUE(followUp.called);
}

TEST(HttpClient, HandlesOutliveTheirClientAndPendingRequestsDieWithIt)
{
    HttpTestServer server(
        [](const HttpTestServer::Request&) { return HttpTestServer::Reply{.hang = true}; });
    Outcome outcome;
    eng::HttpRequestHandle handle;
    {
        eng::HttpClient client;
        handle = client.send({.url = server.url("/never")}, recordInto(outcome));
        // One pump gives the request a chance to start, so that the client may be destroyed with a
        // transfer under way.
        client.pump();
    }
    EXPECT_EQ(eng::HttpClient::get(), nullptr);
    EXPECT_FALSE(handle.isPending());
    // Cancelling must do no harm here: the client the request belonged to has already been
    // destroyed.
    handle.cancel();
    EXPECT_FALSE(outcome.called);
}

TEST(HttpClient, RequestsToThisMachineNeverGoThroughAProxy)
{
    // A "proxy" that would answer in place of the real server.
    HttpTestServer proxy([](const HttpTestServer::Request&) {
        return HttpTestServer::Reply{200, "from the proxy"};
    });
    HttpTestServer server(echoPath);
    const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.port());
    struct ProxyEnvironment {
        explicit ProxyEnvironment(const std::string& url)
        {
            for (const char* name : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"}) {
                setenv(name, url.c_str(), 1);
            }
            // These variables could exempt local hosts from the proxy and let the test pass
            // without the client doing anything itself.
            unsetenv("no_proxy");
            unsetenv("NO_PROXY");
        }
        ~ProxyEnvironment()
        {
            for (const char* name : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"}) {
                unsetenv(name);
            }
        }
    } environment(proxyUrl);

    // Created after the variables are set, so the test holds whether a client reads them when it
    // is constructed or when it sends.
    eng::HttpClient client;
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        eng::HttpRequest request;
        request.url = "http://" + host + ":" + std::to_string(server.port()) + "/direct";
        Outcome outcome;
        eng::HttpRequestHandle handle = client.send(request, recordInto(outcome));
        ASSERT_TRUE(pumpUntil(client, [&] { return outcome.called; })) << host;
        EXPECT_EQ(outcome.response.body, "path=/direct") << host;
    }
    EXPECT_TRUE(proxy.requests().empty());
}
