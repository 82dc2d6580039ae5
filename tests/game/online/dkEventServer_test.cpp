/*
 * Runs the event server client against a local HTTP server whose answer each test chooses. check()
 * sends the supporters' query, pumps frames until the reply callback has run, and passes the
 * response to dkReadSupportReply, whose effects are then read from the sSupportInfo singleton.
 * That singleton keeps its state from one check to the next, so a test with several independent
 * cases has to reset it in between. The remaining tests cover the form of the requests, the
 * addresses that may be contacted and the configuration used when no test settings are in place.
 */
#include "game/online/dkEventServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/http_response.h"
#include "game/online/sSupportInfo.h"
#include "tests/game/online/eventWindowKit.h"
#include "tests/support/game_singletons.h"

namespace {

class dkEventServerTest : public test::EventServerTest {
protected:
    /// Runs one supporters' check to its reply; what dkReadSupportReply said.
    bool check()
    {
        bool replied = false;
        bool show = false;
        eng::HttpRequestHandle handle;
        // The callback writes to locals of this call, so runUntil has to wait here for the reply
        // before they go out of scope.
        EXPECT_TRUE(dkSendSupportCheck(
            [&](eng::HttpClient&, const eng::HttpResponse* response) {
                replied = true;
                show = dkReadSupportReply(response);
            },
            handle));
        EXPECT_TRUE(runUntil([&] { return replied; }));
        return show;
    }
};

}  // namespace

TEST_F(dkEventServerTest, ARedemptionIsSentOnceWhenTheServerDropsAKeptConnection)
{
    // A server that keeps connections open and closes one unanswered the
    // moment it is used again, as servers do with idle connections.
    test::HttpTestServer keeping([](const test::HttpTestServer::Request& request) {
        test::HttpTestServer::Reply reply{200, "Error_code_used"};
        reply.keepAlive = true;
        // The first request on a connection is answered and a later one on the same connection is
        // closed without a reply. A redemption sent over the connection that check() left open
        // would therefore be lost, and the client could not tell whether the code had been used
        // up.
        reply.drop = request.reusedConnection;
        return reply;
    });
    useServer(keeping.url(""));
    EXPECT_TRUE(check());  // leaves its connection open for reuse

    bool replied = false;
    eng::HttpRequestHandle handle;
    ASSERT_TRUE(dkSendEventRequest(
        dkMakeEventCodeRequest("val1=00&val2=11"),
        [&](eng::HttpClient&, const eng::HttpResponse* response) {
            replied = true;
            ASSERT_NE(response, nullptr);
            EXPECT_EQ(response->body, "Error_code_used");
        },
        handle));
    ASSERT_TRUE(runUntil([&] { return replied; }));
    int redemptions = 0;
    // The server has recorded the support check as well, so requests are told apart by their
    // target. The comparison adds 1 for a redemption and 0 for anything else, and a redemption
    // must also have arrived on a fresh connection.
    for (const auto& request : keeping.requests()) {
        redemptions += request.target == "/rw_event/event.php";
        EXPECT_FALSE(request.target == "/rw_event/event.php" && request.reusedConnection);
    }
    EXPECT_EQ(redemptions, 1);
}

TEST_F(dkEventServerTest, SupportCheckIsOnePostOfTheAppName)
{
    setReply(200, "");
    EXPECT_TRUE(check());
    const std::vector<test::HttpTestServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/rw_event/support_check.php");
    EXPECT_EQ(requests[0].body, "appname=rotwatch");
    EXPECT_EQ(requests[0].header("content-type"),
              "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_TRUE(sSupportInfo::ref().supportChecked);
    // std::find compares whole lines, so the log text has to match exactly and not merely contain
    // these words.
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "POST evt completed"), logLines.end());
    EXPECT_NE(
        std::find(logLines.begin(), logLines.end(), "onCheckHttpEventComp - response code: 200"),
        logLines.end());
}

TEST_F(dkEventServerTest, SupportRepliesFillTheListAndTheEventFlag)
{
    struct Case {
        const char* what;
        int status;
        std::string body;
        bool shown;
        std::vector<std::string> lines;
        bool eventEnabled;
    };
    // The marker switches the event on only as the last line, with or without a line break after
    // it. Anywhere else it stays in the list as an ordinary line and the flag remains off.
    const Case cases[] = {
        {"marker alone", 200, "__EVT", true, {}, true},
        {"names and marker", 200, "Ann\nBob\n__EVT\n", true, {"Ann", "Bob"}, true},
        {"marker not last", 200, "Ann\n__EVT\nBob", true, {"Ann", "__EVT", "Bob"}, false},
        {"read to the zero byte", 200, std::string("Ann\n__EVT\0Bob", 13), true, {"Ann"}, true},
        {"server error", 500, "Ann\n__EVT", false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A list that is already filled is not read again, so every case needs fresh singletons to
        // have its own reply parsed.
        test::resetGameSingletons();
        setReply(c.status, c.body);
        EXPECT_EQ(check(), c.shown);
        EXPECT_TRUE(sSupportInfo::ref().supportChecked);
        EXPECT_EQ(sSupportInfo::ref().sponserLines, c.lines);
        EXPECT_EQ(sSupportInfo::ref().eventEnabled, c.eventEnabled);
    }
}

TEST_F(dkEventServerTest, AFilledListIsNotReadAgain)
{
    setReply(200, "Ann\nBob");
    EXPECT_TRUE(check());
    // The second reply differs in its names and in the marker, so reading it would show in the
    // list or in the flag.
    setReply(200, "Cid\n__EVT");
    EXPECT_TRUE(check());
    EXPECT_EQ(sSupportInfo::ref().sponserLines, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_FALSE(sSupportInfo::ref().eventEnabled);
}

TEST_F(dkEventServerTest, NoResponseCountsAsChecked)
{
    // A null response still sets supportChecked, so code that waits for the check to finish does
    // not wait for ever; the false result says there is nothing to show.
    EXPECT_FALSE(dkReadSupportReply(nullptr));
    EXPECT_TRUE(sSupportInfo::ref().supportChecked);
    EXPECT_TRUE(sSupportInfo::ref().sponserLines.empty());
}

TEST_F(dkEventServerTest, OnlyHttpsOrThisMachineIsContacted)
{
    struct Case {
        const char* address;
        bool allowed;
    };
    // Plain http passes only for this machine, and the whole host has to match:
    // 127.0.0.1.example.com begins with the loopback address but is another host. The ftp case has
    // the right host and fails on its scheme.
    const Case cases[] = {
        {"https://events.example.com", true}, {"https://events.example.com:8443/", true},
        {"http://127.0.0.1:8087", true},      {"http://localhost:8087", true},
        {"http://events.example.com", false}, {"http://127.0.0.1.example.com", false},
        {"ftp://127.0.0.1", false},           {"", false},
    };
    for (const Case& c : cases) {
        useServer(c.address);
        EXPECT_EQ(dkIsEventServerAllowed(), c.allowed) << c.address;
    }

    useServer("http://events.example.com");
    eng::HttpRequestHandle handle;
    bool called = false;
    // A refused address is turned away before anything is queued, so the pending count stays 0 and
    // pumping the client does not run the callback.
    EXPECT_FALSE(dkSendSupportCheck(
        [&](eng::HttpClient&, const eng::HttpResponse*) { called = true; }, handle));
    EXPECT_TRUE(sSupportInfo::ref().supportChecked);  // nothing will answer
    EXPECT_EQ(client.getPendingCount(), 0u);
    client.pump();
    EXPECT_FALSE(called);
}

TEST_F(dkEventServerTest, TheBuildsSettingsAreTheDefault)
{
    // The fixture has put its own server and keys in place; clearing them brings back the build's
    // configuration, which has to be done before the reference below is taken.
    dkSetEventServerConfigForTests(std::nullopt);
    const sEventServerConfig& config = dkEventServerConfig();
    // AES-128 takes keys of exactly 16 bytes.
    EXPECT_EQ(config.requestKey.size(), 16u);
    EXPECT_EQ(config.replyKey.size(), 16u);
    EXPECT_FALSE(config.server.empty());
    EXPECT_EQ(dkMakeSupportCheckRequest().url, config.server + "/rw_event/support_check.php");
    EXPECT_EQ(dkMakeEventCodeRequest("val1=00&val2=11").tag, "POST evt code");
}
