/*
 * Runs the game headless for the content checks and drives it by taps. A session is an app over
 * the pack plus a root scene that its director runs; the helpers find windows in that scene, tap
 * them and advance the app's clock so the game can react. Order matters: the world map has to be
 * reached from the title before a mission can be started from it.
 */
#include "tools/content/check/game_session.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/headless/headless_platform.h"
#include "engine/director/director.h"
#include "engine/render/offscreen_picture.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/menus/DKcartoonShow.h"
#include "game/menus/DKstartSetup.h"
#include "game/menus/DKtitleMenu.h"
#include "game/shell/dkDesignSize.h"
#include "tests/support/game_singletons.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

// The mapped corners come out swapped when a node is mirrored, so the lower value becomes the
// origin: x values of 300 and 200 give origin 200 and width 100.
eng::Rect worldRect(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    const eng::Vec2 a = node.convertToWorldSpace({0, 0});
    const eng::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void GameSession::SetUp()
{
    test::resetGameSingletons();
    app = std::make_unique<test::HeadlessApp>(eng::Size{1280, 720}, packRoot());
    root = HelloWorld::create();
    ASSERT_NE(root, nullptr);
    app->director().runWithScene(root);
    app->step(0);
}

void GameSession::restartIn(eng::Size frame, eng::Language language)
{
    // Cleared first, since it points into the scene the old app runs.
    root = nullptr;
    app.reset();
    test::resetGameSingletons();
    app = std::make_unique<test::HeadlessApp>(frame, packRoot());
    app->platform().setLanguage(language);
    app->director().setDesignSize(kDesignSize);
    root = HelloWorld::create();
    ASSERT_NE(root, nullptr);
    app->director().runWithScene(root);
    app->step(0);
}

void GameSession::TearDown()
{
    app.reset();
    test::resetGameSingletons();
}

DKgame* GameSession::battle() const
{
    for (eng::Node* child : root->getChildren()) {
        if (auto* game = dynamic_cast<DKgame*>(child)) {
            return game;
        }
    }
    return nullptr;
}

void GameSession::tapWidget(eng::Widget* widget)
{
    // A failed ASSERT leaves only this helper and the calling test runs on.
    ASSERT_NE(widget, nullptr);
    const eng::Size size = widget->getContentSize();
    test::tap(1, widget->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
}

void GameSession::tapNode(const eng::Node* node)
{
    ASSERT_NE(node, nullptr);
    // A position is given in the parent's space, so the parent has to convert it.
    ASSERT_NE(node->getParent(), nullptr);
    test::tap(1, node->getParent()->convertToWorldSpace(node->getPosition()));
}

void GameSession::closeStartWindows(DKgame* game, eng::Vec2 tapAt,
                                    const std::function<void(eng::Node*)>& firstShown)
{
    // Looked up afresh each round, because another window may hold the tag once one closes. After
    // 40 rounds the loop gives up without failing, so the caller checks that the tag is gone.
    for (int i = 0; i < 40 && game->getChildByTag(TAG_TIP_WINDOW); ++i) {
        eng::Node* opened = game->getChildByTag(TAG_TIP_WINDOW);
        if (i == 0 && firstShown) {
            firstShown(opened);
        }
        if (auto* tip = dynamic_cast<DKtipWindow*>(opened)) {
            tapWidget(tip->getRoot()->findChildByTag(65535));
        } else {
            test::tap(1, tapAt);
        }
        app->advance(1.0f);
    }
}

void GameSession::reachWorldMap()
{
    app->advance(0.5f);
    DKtitleMenu* title = shown<DKtitleMenu>();
    ASSERT_NE(title, nullptr);
    tapWidget(title->getRoot()->findChildByTag(65638));
    app->advance(0.6f);
    tapWidget(title->getRoot()->findChildByName("Button_profile2"));
    app->advance(0.6f);
    tapWidget(title->getRoot()->findChildByName("Button_start"));
    app->advance(3.0f);
    ASSERT_NE(shown<DKmapmenu>(), nullptr) << "the loader never handed over to the world map";
}

void GameSession::startSelectedMission()
{
    ASSERT_NE(shown<DKmapmenu>(), nullptr);
    tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(100));
    app->advance(1.0f);
    const eng::Size window = app->director().getVisibleSize();
    // Without a cartoon the loop is skipped; otherwise it taps once a second, 60 times at most,
    // until the window is gone.
    for (int i = 0; i < 60 && subWindow<DKcartoonShow>(); ++i) {
        test::tap(1, {window.width * 0.5f, window.height * 0.5f});
        app->advance(1.0f);
    }
    app->advance(1.0f);
    DKstartSetup* setup = subWindow<DKstartSetup>();
    ASSERT_NE(setup, nullptr);
    tapWidget(setup->getRoot()->findChildByTag(DKstartSetup::TAG_SETUP_START));
    app->advance(1.0f);
}

void GameSession::savePicture(const std::string& fileName)
{
    auto shot = test::renderScene(app->director(), eng::Color4B::Black);
    const std::string path = test::reviewPicturePath(fileName);
    // A picture that cannot be written fails the test but does not stop it.
    EXPECT_TRUE(shot->savePng(path)) << path;
}

}  // namespace content::check
