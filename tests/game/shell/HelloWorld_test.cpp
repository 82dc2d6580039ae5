/*
 * Checks the game's root scene from its first frame on: the logo picture, the title layer that
 * follows it, and the scene's answers to tagged senders. A case starts a headless app over a
 * temporary asset folder, makes the scene the running one and then moves time by hand, so the
 * state between two frames can be examined. The fixture owns the app but holds the scene as a bare
 * pointer, which is good only while that app runs.
 */
#include "game/shell/HelloWorld.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/backends/headless/headless_platform.h"
#include "engine/director/director.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/sprites/sprite.h"
#include "game/data/DKgamedata.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKtitleMenu.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/DKtitle.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"

namespace {

class HelloWorldTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetGameSingletons(); }
    void TearDown() override
    {
        // The app goes first, so the scene is taken down while the singletons it may use still
        // exist.
        app.reset();
        test::resetGameSingletons();
    }
    /// Runs a fresh root scene on a window of `frame`; the logo frame has not run yet.
    void run(eng::Size frame)
    {
        // Written before the app starts and the scene is created, so the picture is there whenever
        // the scene loads it.
        ASSERT_TRUE(test::writeSolidPng(assets, "ui/com_logo.png", 16, 16, eng::Color4B{255, 0, 0, 255}));
        app = std::make_unique<test::HeadlessApp>(frame, assets.path());
        app->platform().setEchoMessageBoxes(false);
        root = HelloWorld::create();
        ASSERT_NE(root, nullptr);
        // The app already runs an empty scene of its own. This one replaces it, so app->scene() no
        // longer names the running scene afterwards.
        app->director().runWithScene(root);
        app->step(0);  // the scene takes over
    }
    // Takes the first direct child that is a sprite for the logo, so it relies on the root holding
    // no other sprite. Null is how the tests recognise that the logo has gone.
    eng::Sprite* logo() const
    {
        for (eng::Node* child : root->getChildren()) {
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) {
                return sprite;
            }
        }
        return nullptr;
    }
    static eng::Node* sender(int tag)
    {
        eng::Node* node = eng::Node::create();
        node->setTag(tag);
        return node;
    }

    test::TempAssetDir assets;
    std::unique_ptr<test::HeadlessApp> app;
    HelloWorld* root = nullptr;
};

}  // namespace

TEST_F(HelloWorldTest, TheLogoShowsCentredForAFrameBeforeTheTitleOpens)
{
    run({1920, 1080});
    EXPECT_EQ(eng::Director::get()->getVisibleSize(), (eng::Size{1920, 1080}));
    ASSERT_NE(logo(), nullptr);
    // Half of 1920 x 1080, which is (960, 540).
    EXPECT_EQ(logo()->getPosition(), (eng::Vec2{960, 540}));
    // Above the order 1000 that the title takes further down.
    EXPECT_EQ(logo()->getLocalZOrder(), 1002);
    EXPECT_EQ(root->getTitle(), nullptr);
    EXPECT_FALSE(eng::Director::get()->isDisplayStats());

    // No logo time was set, so a single frame is enough to swap the logo for the title.
    app->step(1.0f / 60.0f);
    EXPECT_EQ(logo(), nullptr);
    ASSERT_NE(root->getTitle(), nullptr);
    EXPECT_EQ(root->getTitle()->getParent(), root);
    EXPECT_EQ(root->getTitle()->getLocalZOrder(), 1000);
    EXPECT_EQ(root->getTitle()->getTag(), TAG_TITLE);
    EXPECT_EQ(root->getTitle()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<DKtitleMenu*>(root->getTitle()->getChildren().front()), nullptr);
}

TEST_F(HelloWorldTest, ReturningFromABattleReusesTheTitleLayerAndShowsTheWorldMap)
{
    run({1280, 720});
    app->step(1.0f / 60.0f);
    DKtitle* title = root->getTitle();
    ASSERT_NE(title, nullptr);

    root->onSubProc(sender(TAG_START_BATTLE));  // no battle yet: nothing changes
    root->onSubProc(sender(4711));
    EXPECT_EQ(root->getTitle(), title);

    root->onSubProc(sender(TAG_BATTLE_END));
    // The same pointer proves that the layer was reused and not built anew.
    EXPECT_EQ(root->getTitle(), title);
    EXPECT_NE(dynamic_cast<DKmapmenu*>(title->getChildByTag(TAG_MAP_MENU_NODE)), nullptr);
}

TEST_F(HelloWorldTest, ABattleEndBeforeAnyTitleCreatesOneShowingTheWorldMap)
{
    run({1280, 720});
    // No timed frame has run since the scene took over, so the logo has not yet given way to a
    // title.
    root->onSubProc(sender(TAG_BATTLE_END));
    DKtitle* title = root->getTitle();
    ASSERT_NE(title, nullptr);
    // A title made on this path gets order 1, against 1000 when it follows the logo.
    EXPECT_EQ(title->getLocalZOrder(), 1);
    EXPECT_NE(title->getChildByTag(TAG_MAP_MENU_NODE), nullptr);
}

TEST_F(HelloWorldTest, AMissingLogoPictureStillLeadsToTheTitle)
{
    // The same steps as run(), but without writing the picture, so the asset folder stays empty.
    app = std::make_unique<test::HeadlessApp>(eng::Size{1280, 720}, assets.path());
    app->platform().setEchoMessageBoxes(false);
    root = HelloWorld::create();
    ASSERT_NE(root, nullptr);
    app->director().runWithScene(root);
    app->step(0);
    app->step(1.0f / 60.0f);
    EXPECT_NE(root->getTitle(), nullptr);
}

// The shipped game shows the logo for a while; a tap or a key cuts it short,
// and that tap reaches nothing else.
TEST_F(HelloWorldTest, ALongerLogoEndsOnTimeOrAtATapOrAKey)
{
    run({1280, 720});
    root->setLogoTime(1.5f);
    // 1.4 s makes 84 frames of 1/60 s, short of the 1.5 s wait; the 12 frames of the next 0.2 s
    // bring the total to 1.6 s and pass it.
    app->advance(1.4f);
    EXPECT_NE(logo(), nullptr);
    EXPECT_EQ(root->getTitle(), nullptr);
    app->advance(0.2f);
    EXPECT_EQ(logo(), nullptr);
    EXPECT_NE(root->getTitle(), nullptr);

    // Called by hand to get a fresh app and fresh singletons within one case. The framework calls
    // it once more at the end, which works because it may be repeated.
    TearDown();
    run({1280, 720});
    root->setLogoTime(1.5f);
    app->step(1.0f / 60.0f);
    test::tap(1, {640, 360});
    EXPECT_FALSE(root->isLogoUp());
    EXPECT_EQ(logo(), nullptr);
    EXPECT_NE(root->getTitle(), nullptr);

    TearDown();
    run({1280, 720});
    root->setLogoTime(1.5f);
    app->step(1.0f / 60.0f);
    app->director().getKeyDispatcher().dispatchKey(eng::KeyCode::Space);
    EXPECT_NE(root->getTitle(), nullptr);
    app->advance(2.0f);  // the old wait is gone with the logo
    EXPECT_NE(root->getTitle(), nullptr);
}
