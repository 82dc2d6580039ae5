#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/game/online/eventTestKit.h"
#include "tests/support/http_test_server.h"
#include "tests/support/menu_fixture.h"

namespace eng {
class Node;
}  // namespace eng

namespace test {

/// The menu base with the game's data on a small asset root (one Korean UI
/// text, so translations can be seen), a live HTTP client, a local event
/// server whose reply the test sets, the tests' own keys, and the online
/// log lines collected.
class EventServerTest : public MenuFixture {
protected:
    EventServerTest();
    void TearDown() override;

    void useServer(const std::string& address);
    void setReply(int status, std::string body);

    /// Frames of 1/60 s with the HTTP client pumped, until `done` or a
    /// deadline that only stops a broken test from hanging.
    bool runUntil(const std::function<bool()>& done);

    /// The text of a message pop, or "<none>".
    static std::string popText(const eng::Node* pop);
    /// The texts of every message pop among `parent`'s children, in order.
    static std::vector<std::string> popTexts(const eng::Node& parent);

    bool logsHoldAKey() const;

    std::mutex replyMutex;
    HttpTestServer::Reply reply;  // guarded by replyMutex
    HttpTestServer server;
    DataAssets assets;
    eng::HttpClient client;
    std::vector<std::string> logLines;
};

}  // namespace test
