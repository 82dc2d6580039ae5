#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/net/http_client.h"
#include "engine/scene/scene.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/online/dkEventServer.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/game/online/eventTestKit.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/http_test_server.h"
#include "tests/support/report_recorder.h"

namespace test {

/// A headless app with the game's data on a small asset root (one Korean UI
/// text, so translations can be seen), a live HTTP client, a local event
/// server whose reply the test sets, the tests' own keys, and the online
/// log lines collected.
class EventServerTest : public ::testing::Test {
protected:
    EventServerTest()
        : server([this](const HttpTestServer::Request&) {
              std::lock_guard lock(replyMutex);
              return reply;
          })
    {
        resetGameSingletons();
        assets.addTable("desc_ui_kr", "key\ttext\nError_code_used\tThat code has been used\n");
        app = std::make_unique<HeadlessApp>(eng::Size{1280, 720}, assets.root());
        app->platform().setEchoMessageBoxes(false);
        app->platform().setLanguage(eng::Language::Korean);
        const std::vector<std::uint8_t> pixels(120 * 60 * 4, 255);
        for (const char* name : {"ui/btn1_yes.png", "ui/btn1_no.png"}) {
            eng::TextureCache::get()->addTexture(name,
                                                 eng::Texture::createFromPixels(120, 60, pixels));
        }
        useServer(server.url(""));
        dkSetOnlineLogSinkForTests([this](const std::string& line) { logLines.push_back(line); });
        owner = ReportRecorder::create();
        app->scene().addChild(owner);
    }
    ~EventServerTest() override
    {
        dkSetOnlineLogSinkForTests({});
        dkSetEventServerConfigForTests(std::nullopt);
        app.reset();
        resetGameSingletons();
    }

    void useServer(const std::string& address)
    {
        dkSetEventServerConfigForTests(sEventServerConfig{address, kRequestKey, kReplyKey});
    }
    void setReply(int status, std::string body)
    {
        std::lock_guard lock(replyMutex);
        reply = HttpTestServer::Reply{status, std::move(body)};
    }

    /// Frames of 1/60 s with the HTTP client pumped, until `done` or a
    /// deadline that only stops a broken test from hanging.
    bool runUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            client.waitForActivity(0.005);
            client.pump();
            app->step(1.0f / 60.0f);
        }
        return true;
    }

    /// The text of a message pop, or "<none>".
    static std::string popText(const eng::Node* pop)
    {
        const auto* msg = dynamic_cast<const DKmsgPop*>(pop);
        if (!msg || !msg->getWindow()) {
            return "<none>";
        }
        for (eng::Node* child : msg->getWindow()->getChildren()) {
            if (auto* text = dynamic_cast<eng::Text*>(child)) {
                return text->getString();
            }
        }
        return "<no label>";
    }
    /// The texts of every message pop among `parent`'s children, in order.
    static std::vector<std::string> popTexts(const eng::Node& parent)
    {
        std::vector<std::string> out;
        for (eng::Node* child : parent.getChildren()) {
            if (dynamic_cast<DKmsgPop*>(child)) {
                out.push_back(popText(child));
            }
        }
        return out;
    }

    bool logsHoldAKey() const
    {
        for (const std::string& line : logLines) {
            if (line.find(kRequestKey) != std::string::npos ||
                line.find(kReplyKey) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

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
