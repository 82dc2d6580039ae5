// Pictures for people to judge the finished screens by, in English and in
// Korean: the profile panel, the world map, the options, the upgrade tree,
// a battle, the ring menu at the lowest mount point, and the result after a
// victory and after a defeat. They go to <build>/pictures/review_<lang>_*.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/director/director.h"
#include "engine/render/offscreen_picture.h"
#include "engine/ui/widget.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/ui/DKresult.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKoption.h"
#include "game/menus/DKtitleMenu.h"
#include "game/menus/DKupgradeSelect.h"
#include "game/menus/DKupgradeTower.h"
#include "game/progress/DKplayerdata.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

// Time step handed to advance while a battle is played out, so a second of game time is taken in
// thirtieths.
constexpr float kStep = 1.0f / 30.0f;

// Fixture that runs the game in the language given as the test parameter. It fills the app and
// root that GameSession's helpers work on, and adds helpers to save a frame, to prepare a profile
// and to play a battle to its end.
class ReviewPictures : public GameSession, public ::testing::WithParamInterface<eng::Language> {
protected:
    void SetUp() override
    {
        // The singletons outlive a test, so they are reset before the app is built; otherwise the
        // second language would start from what the first one left.
        test::resetGameSingletons();
        app = std::make_unique<test::HeadlessApp>(eng::Size{1280, 720}, packRoot());
        // The language has to be set before HelloWorld::create, so that whatever the scene builds
        // while it is created already sees it.
        app->platform().setLanguage(GetParam());
        root = HelloWorld::create();
        ASSERT_NE(root, nullptr);
        app->director().runWithScene(root);
        app->step(0);
    }

    void picture(const std::string& name)
    {
        // Two levels above the pack's folder: a pack at build/a/b puts the pictures in
        // build/pictures. The ASSERT below ends only this helper, so after a failed shot the test
        // still goes on to the next screen.
        const std::filesystem::path folder =
            std::filesystem::path(packRoot()).parent_path().parent_path() / "pictures";
        std::filesystem::create_directories(folder);
        // The language code in the name keeps the two runs from writing over each other's
        // pictures.
        const char* lang = GetParam() == eng::Language::Korean ? "kr" : "en";
        auto shot = test::renderScene(app->director(), eng::Color4B::Black);
        ASSERT_TRUE(shot);
        const std::string path =
            (folder / (std::string("review_") + lang + "_" + name + ".png")).string();
        EXPECT_TRUE(shot->savePng(path)) << path;
    }

    // A played profile in slot 3, so the panel shows a slot with progress.
    static void writePlayedProfile()
    {
        DKplayerdata& profile = DKplayerdata::ref();
        // save() takes no slot number, so slot 3 has to be loaded first for the changes to land
        // there. Loading slot 1 at the end moves the shared profile off slot 3 again.
        ASSERT_TRUE(profile.load(3));
        profile.zstar = 14;
        for (const int map : {11, 12, 13, 14, 15}) {
            profile.setStageClearData(map, 3);
        }
        ASSERT_TRUE(profile.save());
        ASSERT_TRUE(profile.load(1));
    }

    // Starts the waves and waits for the result window. It returns null when the HUD or its start
    // button is absent or when no result appears in time, so callers must check it.
    DKresult* playToResult(DKgame* game)
    {
        DKuiMain* hud = game->getUiMain();
        if (!hud || !hud->getStartBtn()) {
            return nullptr;
        }
        tapNode(hud->getStartBtn());
        // Plays a second at a time and stops once the result is there, giving up after 1200
        // seconds of game time.
        for (int s = 0; s < 1200 && !game->getChildByTag(DKgame::kResultTag); ++s) {
            app->advance(1.0f, kStep);
        }
        app->advance(4.0f);
        return dynamic_cast<DKresult*>(game->getChildByTag(DKgame::kResultTag));
    }
};

}  // namespace

// One long session in which each step starts from the screen the previous one left, so the windows
// must be closed again in the order shown.
TEST_P(ReviewPictures, EveryFinishedScreen)
{
    writePlayedProfile();
    app->advance(0.5f);
    DKtitleMenu* title = shown<DKtitleMenu>();
    ASSERT_NE(title, nullptr);
    // The title was built in SetUp, before slot 3 was written, so its slot buttons are refreshed
    // to show the new progress.
    title->updateProfileSlotBtns();
    tapWidget(title->getRoot()->findChildByTag(65638));
    app->advance(0.6f);
    picture("1_profile_panel");
    tapWidget(title->getRoot()->findChildByName("Button_profile_close"));
    app->advance(0.6f);

    reachWorldMap();
    app->advance(1.0f);
    picture("2_world_map");

    DKmapmenu* menu = shown<DKmapmenu>();
    tapWidget(menu->getRoot()->findChildByTag(150));
    app->advance(0.5f);
    ASSERT_NE(subWindow<DKoption>(), nullptr);
    picture("3_options");
    // The options window is closed by a tap near the window's corner, not by a close button as the
    // upgrade windows are.
    test::tap(1, {20, 20});
    app->advance(0.5f);

    // Set before the upgrade window opens, and in the profile that reachWorldMap put in play, not
    // in the one written to slot 3.
    DKplayerdata::ref().zstarFree = 6;
    tapWidget(menu->getRoot()->findChildByTag(102));
    app->advance(0.8f);
    DKupgradeSelect* select = subWindow<DKupgradeSelect>();
    ASSERT_NE(select, nullptr);
    tapWidget(select->getRoot()->findChildByTag(101));
    app->advance(0.8f);
    DKupgradeTower* tree = nullptr;
    for (eng::Node* child : select->getChildren()) {
        tree = tree ? tree : dynamic_cast<DKupgradeTower*>(child);
    }
    ASSERT_NE(tree, nullptr);
    tapWidget(tree->getRoot()->findChildByTag(101));
    app->advance(0.5f);
    picture("4_upgrade_tree");
    // The tree is a child of the selection window, so it is closed first and its parent after it.
    tapWidget(tree->getRoot()->findChildByTag(65535));
    app->advance(0.8f);
    tapWidget(select->getRoot()->findChildByTag(65535));
    app->advance(0.8f);

    startSelectedMission();
    DKgame* game = battle();
    ASSERT_NE(game, nullptr);
    closeStartWindows(game);
    picture("5_battle");

    // The ring menu of the lowest mount point, near the weapon buttons.
    RWmapNode* map = RWmapNode::current();
    ASSERT_NE(map, nullptr);
    DKtower* lowest = nullptr;
    // Higher than any position on screen, so the first empty mount found always replaces it. The
    // smallest y wins because y grows upwards.
    float lowestY = 1e9f;
    for (eng::Node* child : map->getChildren()) {
        auto* mount = dynamic_cast<DKtower*>(child);
        if (mount && mount->getState() == DKtower::kStateEmpty) {
            const float y = map->convertToWorldSpace(mount->getPosition()).y;
            if (y < lowestY) {
                lowestY = y;
                lowest = mount;
            }
        }
    }
    ASSERT_NE(lowest, nullptr);
    tapNode(lowest);
    app->advance(0.5f);
    picture("6_ring_menu_bottom_mount");
    test::tap(1, {640, 700});  // away from the ring: it closes
    app->advance(0.5f);

    // Gun towers on the mount points, so the battle is won.
    for (eng::Node* child : map->getChildren()) {
        auto* mount = dynamic_cast<DKtower*>(child);
        // Gold is read afresh for each mount, so building goes on until less than 80 is left;
        // mounts that already hold a tower are passed over.
        if (!mount || mount->getState() != DKtower::kStateEmpty || DKplayerdata::ref().gold < 80) {
            continue;
        }
        tapNode(mount);
        app->advance(0.5f);
        DKuiBuildTower* ring = nullptr;
        for (eng::Node* node : DKgame::getOverlayNode()->getChildren()) {
            ring = ring ? ring : dynamic_cast<DKuiBuildTower*>(node);
        }
        if (!ring || !ring->getBtnLayer()->getChildByTag(101)) {
            continue;
        }
        // At most two taps on the button, the second one skipped if the first has already changed
        // the mount's state.
        for (int i = 0; i < 2 && mount->getState() == DKtower::kStateEmpty; ++i) {
            tapNode(ring->getBtnLayer()->getChildByTag(101));
            app->advance(0.3f);
        }
        app->advance(2.0f);
    }
    DKresult* result = playToResult(game);
    ASSERT_NE(result, nullptr);
    picture("7_result_victory");

    // A defeat: the camp has one hit point left when the waves start.
    tapWidget(result->getRoot()->findChildByTag(1001));
    app->advance(1.0f);
    // Set after the restart has had its second to run and before playToResult starts the waves.
    // The same game pointer is used again, so the button tagged 1001 must restart the battle
    // without replacing the DKgame.
    DKplayerdata::ref().baseHp = 0.5f;
    result = playToResult(game);
    ASSERT_NE(result, nullptr);
    picture("8_result_defeat");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ReviewPictures,
                         ::testing::Values(eng::Language::English, eng::Language::Korean),
                         [](const auto& language) {
                             // GoogleTest needs a distinct name for each parameter, so a third
                             // language would need its own name here and its own code in
                             // picture().
                             return language.param == eng::Language::Korean ? "Korean" : "English";
                         });

}  // namespace content::check
