/*
 * Feeds hand-written server replies to the saved-games readers and checks what they accept, what
 * they drop and what they cut short. The first test passes each body to all four readers, so a
 * reply meant for one is also shown to be refused by the others. The second looks at the values
 * that come out of accepted replies, and the third at how the text of an error is chosen. The
 * replies are plain strings, so no server or connection is needed.
 */
#include "engine/services/saved_games_replies.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/net/http_response.h"

namespace {

namespace replies = eng::saved_games_replies;

// Thirty-two lowercase hexadecimal digits; the table below shows that capitals or a shorter text
// are refused.
const std::string kToken = "0123456789abcdef0123456789abcdef";

// What the server may answer, well-formed or not; each reader takes only
// what keeps its limits.
TEST(SavedGamesReplies, EachReaderRefusesWhatIsNotItsShape)
{
    // One expected flag for each reader, in the order in which the loop below calls them.
    struct Case {
        const char* what;
        std::string body;
        bool token, names, snapshot, linkCode;
    };
    // The over-the-cap row uses the fewest whole Base64 groups that exceed the limit: with a cap
    // of 10 bytes, 10 / 3 + 1 = 4 groups decode to 12 bytes. The escapes inside raw strings reach
    // the JSON parser as written, so it is the parser that turns them into control characters.
    const Case cases[] = {
        {"not JSON", "<html>", false, false, false, false},
        {"not an object", "[1,2]", false, false, false, false},
        {"empty object", "{}", false, false, false, false},
        {"token", R"({"token":")" + kToken + R"("})", true, false, false, false},
        {"token of capitals", R"({"token":"0123456789ABCDEF0123456789ABCDEF"})", false, false,
         false, false},
        {"token too short", R"({"token":"0123"})", false, false, false, false},
        {"token a number", R"({"token":1})", false, false, false, false},
        {"names", R"({"snapshots":[{"name":"a"}]})", false, true, false, false},
        {"names not a list", R"({"snapshots":{"name":"a"}})", false, false, false, false},
        {"snapshot", R"({"name":"a","data":"AAEC","time":5,"device":"pc"})", false, false, true,
         false},
        {"snapshot with bad Base64", R"({"name":"a","data":"AAE"})", false, false, false, false},
        {"snapshot without data", R"({"name":"a"})", false, false, false, false},
        {"snapshot data not text", R"({"name":"a","data":[1]})", false, false, false, false},
        {"snapshot over the cap",
         R"({"name":"a","data":")" + std::string((replies::kMaxDataBytes / 3 + 1) * 4, 'A') +
             R"("})",
         false, false, false, false},
        {"link code", R"({"code":"ABCD-EFGH","expires":100})", false, false, false, true},
        {"link code empty", R"({"code":""})", false, false, false, false},
        {"link code only control characters", R"({"code":"\u0001\u0002"})", false, false, false,
         false},
        {"link code too long", R"({"code":"ABCDEFGHIJKLMNOPQ"})", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(replies::readToken(c.body).has_value(), c.token);
        EXPECT_EQ(replies::readSnapshotNames(c.body).has_value(), c.names);
        EXPECT_EQ(replies::readSnapshot(c.body).has_value(), c.snapshot);
        EXPECT_EQ(replies::readLinkCode(c.body).has_value(), c.linkCode);
    }
}

TEST(SavedGamesReplies, WhatIsKeptIsCleanAndWithinItsLimits)
{
    // Bad entries are dropped one at a time and do not spoil the list: of six entries only the
    // first has a name that is kept.
    const auto names = replies::readSnapshotNames(
        R"({"snapshots":[{"name":"rotwatch_backup"},{"name":"../x"},{"name":".hidden"},{"name":3},"x",{"name":"a b"}]})");
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, std::vector<std::string>{"rotwatch_backup"});

    const auto game =
        replies::readSnapshot(R"({"name":"a\u0007b","data":"AAEC","time":1767225600,"device":")" +
                              std::string(200, 'd') + R"(\n"})");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->name, "ab");
    // Each Base64 letter carries six bits, so "AAEC" stands for 0, 0, 4, 2 and decodes to the
    // bytes 0, 1, 2.
    EXPECT_EQ(game->data, (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(game->lastModified, 1767225600);
    EXPECT_EQ(game->deviceName, std::string(replies::kMaxDeviceNameLength, 'd'));
    // A time that is no signed 64-bit number means nothing.
    EXPECT_EQ(replies::readSnapshot(R"({"name":"a","data":"","time":18446744073709551615})")
                  ->lastModified,
              0);

    // The tab is taken out of the code, and an expiry that is text counts as 0 without costing the
    // whole reply.
    const auto link = replies::readLinkCode(R"({"code":"AB\tCD","expires":"soon"})");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->code, "ABCD");
    EXPECT_EQ(link->expires, 0);
}

TEST(SavedGamesReplies, AnErrorIsTheServersWordsOrTheStatus)
{
    eng::HttpResponse response;
    EXPECT_EQ(replies::errorOf(nullptr), "the cloud server cannot be reached");
    // With no status code set, the transport's own message is used, minus its line ending.
    response.errorBuffer = "Could not connect\r\n";
    EXPECT_EQ(replies::errorOf(&response), "Could not connect");
    response.responseCode = 401;
    response.body = R"({"error":"unknown token\u0000"})";
    EXPECT_EQ(replies::errorOf(&response), "unknown token");
    // errorBuffer is still filled from above, yet it is not used once a status code is there; a
    // body without usable error text gives the status.
    for (const char* body : {R"({"error":"\u0001"})", R"({"error":5})", "oops", ""}) {
        response.body = body;
        EXPECT_EQ(replies::errorOf(&response), "HTTP status 401") << body;
    }
    response.body = R"({"error":")" + std::string(500, 'e') + R"("})";
    EXPECT_EQ(replies::errorOf(&response).size(), replies::kMaxErrorLength);
}

}  // namespace
