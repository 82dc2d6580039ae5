// One battle on the generated pack, played headless from the mission set-up:
// stage 11 loads, a gun tower goes up, the waves run until the battle has
// its result, a restart plays it again, and leaving returns to the world
// map, without a single message box on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/director/director.h"
#include "engine/render/offscreen_picture.h"
#include "engine/ui/widget.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/sim/DKwaveMgr.h"
#include "game/battle/ui/DKbtn.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKresult.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/menus/DKcartoonShow.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKstartSetup.h"
#include "game/menus/DKtitleMenu.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKtitle.h"
#include "game/shell/HelloWorld.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

class BattleSmoke : public content::check::GameSession {
protected:
    /// A new profile on the world map, then the mission set-up of the first
    /// location (after its intro cartoon) and its start button.
    void startStage()
    {
        reachWorldMap();
        startSelectedMission();
    }

    /// Starts the waves, and again whenever the button comes back, until the
    /// battle opens its result window.
    DKresult* playToResult(DKgame* game)
    {
        DKuiMain* hud = game->getUiMain();
        EXPECT_NE(hud, nullptr);
        if (!hud || !hud->getStartBtn()) {
            return nullptr;
        }
        tapNode(hud->getStartBtn());
        app->advance(1.0f, kStep);
        EXPECT_EQ(game->getWaveMgr()->getCount(), 1);
        bool midPicture = false;
        for (int s = 0; s < 1200 && !game->getChildByTag(DKgame::kResultTag); ++s) {
            app->advance(1.0f, kStep);
            if (!midPicture && RWmapNode::current()->getNumOfActiveUnit() > 3) {
                picture("5_zombies");
                midPicture = true;
            }
        }
        auto* result = dynamic_cast<DKresult*>(game->getChildByTag(DKgame::kResultTag));
        EXPECT_NE(result, nullptr) << "no result after " << game->getWaveMgr()->getCount()
                                   << " waves; base " << DKplayerdata::ref().baseHp;
        EXPECT_TRUE(gGameOver);
        app->advance(3.0f);
        return result;
    }

    void picture(const std::string& name) { savePicture("battle_" + name + ".png"); }
};

}  // namespace

TEST_F(BattleSmoke, Stage11FromTheMissionSetupToTheResultRestartedAndBack)
{
    startStage();
    DKgame* game = battle();
    ASSERT_NE(game, nullptr) << "START in the mission set-up opened no battle";
    EXPECT_EQ(game->getCurStage(), 11);
    EXPECT_NE(game->getTowerCamp(), nullptr);
    EXPECT_NE(game->getPcUnit(0), nullptr) << "no hero";
    closeStartWindows(game);
    EXPECT_EQ(game->getChildByTag(TAG_TIP_WINDOW), nullptr);
    picture("1_stage11");

    // A gun tower on the first mount point, through its build menu.
    RWmapNode* map = RWmapNode::current();
    ASSERT_NE(map, nullptr);
    DKtower* mount = dynamic_cast<DKtower*>(map->getChildByTag(TAG_MOUNT));
    ASSERT_NE(mount, nullptr);
    const int goldBefore = DKplayerdata::ref().gold;
    tapNode(mount);
    app->advance(0.5f);
    DKuiBuildTower* menu = nullptr;
    for (eng::Node* child : DKgame::getOverlayNode()->getChildren()) {
        menu = menu ? menu : dynamic_cast<DKuiBuildTower*>(child);
    }
    ASSERT_NE(menu, nullptr) << "the mount point opened no build menu";
    picture("2_build_menu");
    eng::Node* gun = menu->getBtnLayer()->getChildByTag(101);
    ASSERT_NE(gun, nullptr);
    for (int i = 0; i < 2 && mount->getState() == DKtower::kStateEmpty; ++i) {
        tapNode(gun);  // a second tap confirms where the menu asks for it
        app->advance(0.3f);
    }
    app->advance(3.0f);
    EXPECT_EQ(mount->getState(), DKtower::kStateActive);
    EXPECT_LT(DKplayerdata::ref().gold, goldBefore);
    picture("3_tower_built");

    DKresult* result = playToResult(game);
    ASSERT_NE(result, nullptr);
    picture("6_result");

    // Restart: the same stage afresh, played to its result once more.
    tapWidget(result->getRoot()->findChildByTag(1001));
    app->advance(1.0f);
    ASSERT_EQ(battle(), game);
    EXPECT_EQ(game->getChildByTag(DKgame::kResultTag), nullptr);
    EXPECT_FALSE(gGameOver);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(game->getWaveMgr()->getCount(), 0);
    EXPECT_FLOAT_EQ(DKplayerdata::ref().baseHp, DKplayerdata::ref().baseHpMax);
    result = playToResult(game);
    ASSERT_NE(result, nullptr);

    // Leaving returns to the world map.
    tapWidget(result->getRoot()->findChildByTag(65535));
    app->advance(1.0f);
    EXPECT_EQ(battle(), nullptr);
    EXPECT_NE(shown<DKmapmenu>(), nullptr);
    EXPECT_EQ(RWmapNode::current(), nullptr);

    EXPECT_EQ(app->messageBoxCount(), 0u);
    for (const auto& box : app->platform().getMessageBoxes()) {
        ADD_FAILURE() << box.title << ": " << box.text;
    }
}
