/*
 * Sets up and drives the fixture shared by tests that talk to the event server. The server answers
 * with the reply that setReply stored, while runUntil moves the HTTP client and the app forward
 * together until a test's condition holds. The server settings and the log sink are global, so the
 * constructor installs them and TearDown takes them away again.
 */
#include "tests/game/online/eventWindowKit.h"

#include <chrono>
#include <cstdint>
#include <utility>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/online/dkEventServer.h"
#include "tests/support/game_singletons.h"

namespace test {

EventServerTest::EventServerTest()
    : server([this](const HttpTestServer::Request&) {
          std::lock_guard lock(replyMutex);
          return reply;
      })
{
    assets.addTable("desc_ui_kr", "key\ttext\nError_code_used\tThat code has been used\n");
    startApp(assets.root(), eng::Size{1280, 720});
    app->platform().setLanguage(eng::Language::Korean);
    // One plain picture of 120 by 60 pixels at 4 bytes each, 28,800 bytes in all. It is cached
    // under both button names, so a lookup there needs no image file.
    const std::vector<std::uint8_t> pixels(120 * 60 * 4, 255);
    for (const char* name : {"ui/btn1_yes.png", "ui/btn1_no.png"}) {
        eng::TextureCache::get()->addTexture(name, eng::Texture::createFromPixels(120, 60, pixels));
    }
    useServer(server.url(""));
    dkSetOnlineLogSinkForTests([this](const std::string& line) { logLines.push_back(line); });
}

void EventServerTest::TearDown()
{
    // The sink holds a pointer to this fixture and has to go before the fixture does; the settings
    // would otherwise carry over into the next test.
    dkSetOnlineLogSinkForTests({});
    dkSetEventServerConfigForTests(std::nullopt);
    MenuFixture::TearDown();
}

void EventServerTest::useServer(const std::string& address)
{
    dkSetEventServerConfigForTests(sEventServerConfig{address, kRequestKey, kReplyKey});
}

void EventServerTest::setReply(int status, std::string body)
{
    std::lock_guard lock(replyMutex);
    reply = HttpTestServer::Reply{status, std::move(body)};
}

bool EventServerTest::runUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first frame, so one that already holds returns at once
    // without stepping the app.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Waiting briefly for the network keeps the loop from spinning while a reply is on its
        // way.
        client.waitForActivity(0.005);
        client.pump();
        app->step(1.0f / 60.0f);
    }
    return true;
}

std::string EventServerTest::popText(const eng::Node* pop)
{
    const auto* msg = dynamic_cast<const DKmsgPop*>(pop);
    if (!msg || !msg->getWindow()) {
        return "<none>";
    }
    // The first text among the window's direct children is taken as the message; deeper nodes are
    // not searched.
    for (eng::Node* child : msg->getWindow()->getChildren()) {
        if (auto* text = dynamic_cast<eng::Text*>(child)) {
            return text->getString();
        }
    }
    return "<no label>";
}

std::vector<std::string> EventServerTest::popTexts(const eng::Node& parent)
{
    std::vector<std::string> out;
    for (eng::Node* child : parent.getChildren()) {
        if (dynamic_cast<DKmsgPop*>(child)) {
            out.push_back(popText(child));
        }
    }
    return out;
}

bool EventServerTest::logsHoldAKey() const
{
    for (const std::string& line : logLines) {
        if (line.find(kRequestKey) != std::string::npos ||
            line.find(kReplyKey) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace test
