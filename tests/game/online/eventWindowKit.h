#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_audio.h"
#include "engine/net/http_client.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/game/online/eventTestKit.h"
#include "tests/support/headless_app.h"
#include "tests/support/http_test_server.h"
#include "tests/support/report_recorder.h"

namespace eng {
class Node;
}  // namespace eng

namespace test {

/// A headless app with the game's data on a small asset root (one Korean UI
/// text, so translations can be seen), a live HTTP client, a local event
/// server whose reply the test sets, the tests' own keys, and the online
/// log lines collected.
class EventServerTest : public ::testing::Test {
protected:
    EventServerTest();
    ~EventServerTest() override;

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
    std::unique_ptr<HeadlessApp> app;
    eng::headless::HeadlessAudio audio;
    eng::HttpClient client;
    std::vector<std::string> logLines;
    ReportRecorder* owner = nullptr;  // a child of the scene
};

}  // namespace test
