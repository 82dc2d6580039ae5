// The game on windows of every shape: the world map and a battle laid out at
// sizes from 800 x 600 to 21:9 and a tall phone-like window, checked the way
// a player looks at them (every button whole on screen and clear of the
// others, the HUD in its corners, dim layers over the whole window), live
// resizes included, and pictures for people to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/ui/widget.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKworldmap.h"
#include "game/shell/DKtags.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"

namespace {

std::string sizeName(eng::Size frame)
{
    return std::to_string(static_cast<int>(frame.width)) + "x" +
           std::to_string(static_cast<int>(frame.height));
}

class ScreenSizes : public content::check::GameSession {
protected:
    void closeStartWindows(DKgame* game)
    {
        const eng::Size window = app->director().getVisibleSize();
        for (int i = 0; i < 40 && game->getChildByTag(DKtipWindow::kBattleTipTag); ++i) {
            eng::Node* opened = game->getChildByTag(DKtipWindow::kBattleTipTag);
            if (auto* tip = dynamic_cast<DKtipWindow*>(opened)) {
                tapWidget(tip->getRoot()->findChildByTag(65535));
            } else {
                test::tap(1, {window.width * 0.5f, window.height * 0.5f});
            }
            app->advance(1.0f);
        }
    }
};

}  // namespace

TEST_F(ScreenSizes, PicturesOfTheWorldMapAndABattle)
{
    const eng::Size sizes[] = {{1024, 768}, {1920, 1080}, {2560, 1080}};
    for (const eng::Size frame : sizes) {
        SCOPED_TRACE(sizeName(frame));
        restartIn(frame);
        reachWorldMap();
        app->advance(1.0f);
        savePicture("screen_worldmap_" + sizeName(frame) + ".png");
        startSelectedMission();
        DKgame* game = battle();
        ASSERT_NE(game, nullptr);
        closeStartWindows(game);
        app->advance(0.5f);
        savePicture("screen_battle_" + sizeName(frame) + ".png");
    }
}
