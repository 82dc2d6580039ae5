/*
 * Checks how the link code window offers its single visible field, waits for the saved-games
 * client and reports a link that failed. Tests open it on the fixture's owner and press button 0
 * to send or 1 to decline. A client exists only where a test creates one, and its answer arrives
 * while frames() pumps it.
 */
#include "game/online/DKlinkCodeWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/local_saved_games.h"
#include "engine/ui/button.h"
#include "tests/game/online/eventWindowKit.h"
#include "tests/support/touch_input.h"

namespace {

class DKlinkCodeWindowTest : public test::EventServerTest {
protected:
    void open()
    {
        window = DKlinkCodeWindow::create(toOwner());
        ASSERT_NE(window, nullptr);
        owner->addChild(window, 40, 85135);
        app->advance(0.4f);
    }
    void press(int index)
    {
        const eng::Button* button = window->getButtons().at(static_cast<std::size_t>(index));
        const eng::Size size = button->getContentSize();
        test::tap(7, button->convertToWorldSpace(eng::Vec2{size.width * 0.5f, size.height * 0.5f}));
    }
    /// Frames with the saved-games client pumped, as the app runs them.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Pumped before the step, so what the client delivers is already there when the frame
            // runs. Without a client the frames still pass.
            if (services) {
                services->pump();
            }
            app->step(1.0f / 60.0f);
        }
    }
    bool windowOpen() const { return owner->getChildByTag(85135) != nullptr; }

    // Null until a test creates it, and the "no cloud service" message depends on that.
    std::unique_ptr<eng::LocalSavedGames> services;
    DKlinkCodeWindow* window = nullptr;  // a child of the owner while open
};

}  // namespace

TEST_F(DKlinkCodeWindowTest, OnlyTheCodeFieldIsOfferedAndNoClosesWithOneReport)
{
    open();
    EXPECT_FALSE(window->getIdBox()->isVisible());
    EXPECT_FALSE(window->getIdBox()->isTouchEnabled());
    ASSERT_NE(window->getCodeBox(), nullptr);
    EXPECT_TRUE(window->getCodeBox()->isVisible());
    press(1);
    app->advance(1.5f);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(owner->tags, std::vector<int>{85135});
}

TEST_F(DKlinkCodeWindowTest, WithoutTheCloudServerEveryRequestEndsInOneFailureMessage)
{
    services = std::make_unique<eng::LocalSavedGames>(app->writableDir());
    open();
    press(0);
    // Waiting: the controls are frozen and the window listens to the client.
    EXPECT_NE(window->getChildByTag(DKlinkCodeWindow::kMsgPopTag), nullptr);
    EXPECT_EQ(services->getListener(), window);
    EXPECT_FALSE(window->getCodeBox()->isTouchEnabled());
    frames(6);
    EXPECT_EQ(window->getChildByTag(DKlinkCodeWindow::kMsgPopTag), nullptr);
    EXPECT_EQ(popTexts(*window),
              std::vector<std::string>{"Link failed\nlinking needs the cloud server"});
    // The window stops listening once it has its answer, so the client holds no pointer to it when
    // the next tap closes it.
    EXPECT_EQ(services->getListener(), nullptr);
    EXPECT_TRUE(windowOpen());

    test::tap(8, {640, 360});
    app->advance(1.5f);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(owner->tags, std::vector<int>{85135});
}

TEST_F(DKlinkCodeWindowTest, WithNoServicesAtAllTheMessageSaysSo)
{
    open();
    press(0);
    // There is no client to wait for, so the message stands right after the press, with no frames
    // run.
    EXPECT_EQ(popTexts(*window), std::vector<std::string>{"Link failed\nno cloud service"});
}
