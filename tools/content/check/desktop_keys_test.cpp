// The desktop keys on the pack, through the SDL backend's own translation
// of SDL key events: Escape closes the top window, pauses a battle and
// resumes it, Space starts the next wave, + and - zoom the camera, the
// arrows move it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backends/sdl/sdl_input.h"
#include "engine/director/director.h"
#include "engine/ui/widget.h"
#include "game/battle/map/PanZoomLayer.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKwaveMgr.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKpause.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKtutorialShow.h"
#include "game/menus/DKcartoonShow.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKoption.h"
#include "game/menus/DKshop.h"
#include "game/menus/DKstartSetup.h"
#include "game/shell/DKtags.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"

namespace {

using content::check::childOf;

class DesktopKeys : public content::check::GameSession {
protected:
    void press(SDL_Keycode sym)
    {
        if (!input) {
            input = std::make_unique<eng::sdl2::InputTranslator>(
                app->director().getTouchDispatcher(), nullptr, app->director().getFrameSize(),
                &app->director().getKeyDispatcher());
        }
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        input->handleEvent(event);
        app->advance(0.5f);
    }

    DKpause* pauseWindow(DKgame& game) const { return childOf<DKpause>(game); }

    std::unique_ptr<eng::sdl2::InputTranslator> input;
};

}  // namespace

TEST_F(DesktopKeys, EscapeSpaceZoomAndPanWorkTheGame)
{
    reachWorldMap();
    // Escape closes the window on top (the shop) and leaves the map menu.
    tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(101));
    app->advance(1.0f);
    ASSERT_NE(subWindow<DKshop>(), nullptr);
    press(SDLK_ESCAPE);
    app->advance(0.5f);
    EXPECT_EQ(subWindow<DKshop>(), nullptr);
    EXPECT_NE(shown<DKmapmenu>(), nullptr);

    startSelectedMission();
    DKgame* game = battle();
    ASSERT_NE(game, nullptr);
    // The start tip closes with Escape as with its close button.
    for (int i = 0; i < 10 && game->getChildByTag(TAG_TIP_WINDOW); ++i) {
        if (dynamic_cast<DKtipWindow*>(game->getChildByTag(TAG_TIP_WINDOW))) {
            press(SDLK_ESCAPE);
        } else {
            test::tap(1, {100, 100});
            app->advance(1.0f);
        }
    }
    ASSERT_EQ(game->getChildByTag(TAG_TIP_WINDOW), nullptr);

    // Escape pauses, and again resumes; Space meanwhile starts nothing.
    press(SDLK_ESCAPE);
    ASSERT_NE(pauseWindow(*game), nullptr);
    press(SDLK_SPACE);
    EXPECT_EQ(game->getWaveMgr()->getCount(), 0);
    press(SDLK_ESCAPE);
    EXPECT_EQ(pauseWindow(*game), nullptr);

    press(SDLK_SPACE);
    EXPECT_EQ(game->getWaveMgr()->getCount(), 1);

    PanZoomLayer* camera = game->getPanZoom();
    const float before = camera->getScale();
    press(SDLK_EQUALS);
    EXPECT_GT(camera->getScale(), before);
    const eng::Vec2 at = camera->getPosition();
    press(SDLK_RIGHT);
    press(SDLK_UP);
    EXPECT_NE(camera->getPosition(), at) << "the arrows move a zoomed view";
    for (int i = 0; i < 8; ++i) {
        press(SDLK_MINUS);
    }
    EXPECT_FLOAT_EQ(camera->getScale(), camera->GetMinScale());
}

// Windows without a close button: each has its own way out, and Escape
// takes it (the options window as a tap beside it, the cartoon as SKIP, the
// battle's start windows and the basic controls as their last tap, a
// question as its "no").
TEST_F(DesktopKeys, EscapeIsEveryWindowsWayOut)
{
    reachWorldMap();
    tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(150));
    app->advance(1.0f);
    ASSERT_NE(subWindow<DKoption>(), nullptr);
    press(SDLK_ESCAPE);
    EXPECT_EQ(subWindow<DKoption>(), nullptr);
    ASSERT_NE(shown<DKmapmenu>(), nullptr) << "one press closes one window";

    tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(100));
    app->advance(1.0f);
    ASSERT_NE(subWindow<DKcartoonShow>(), nullptr);
    press(SDLK_ESCAPE);
    app->advance(1.0f);
    EXPECT_EQ(subWindow<DKcartoonShow>(), nullptr);
    DKstartSetup* setup = subWindow<DKstartSetup>();
    ASSERT_NE(setup, nullptr) << "skipped into the mission set-up";
    tapWidget(setup->getRoot()->findChildByTag(DKstartSetup::TAG_SETUP_START));
    app->advance(1.0f);

    DKgame* game = battle();
    ASSERT_NE(game, nullptr);
    // A new profile's first battle opens its start windows (new towers, the
    // tutorial): Escape alone gets through them.
    int presses = 0;
    for (; presses < 10 && game->getChildByTag(TAG_TIP_WINDOW); ++presses) {
        press(SDLK_ESCAPE);
        app->advance(0.5f);
    }
    EXPECT_GT(presses, 0);
    ASSERT_EQ(game->getChildByTag(TAG_TIP_WINDOW), nullptr);
    EXPECT_EQ(pauseWindow(*game), nullptr) << "closing the start windows does not pause";

    // A question over the pause window: Escape answers no, the pause stays.
    press(SDLK_ESCAPE);
    DKpause* pause = pauseWindow(*game);
    ASSERT_NE(pause, nullptr);
    eng::Node* restart = pause->getChildByTag(TAG_BATTLE_RESTART);
    for (eng::Node* child : pause->getChildren()) {
        if (!restart) {
            restart = child->getChildByTag(TAG_BATTLE_RESTART);
        }
    }
    ASSERT_NE(restart, nullptr);
    tapNode(restart);
    app->advance(0.5f);
    ASSERT_NE(childOf<DKmsgBox>(*pause), nullptr);
    press(SDLK_ESCAPE);
    app->advance(1.0f);
    EXPECT_EQ(childOf<DKmsgBox>(*pause), nullptr);
    ASSERT_EQ(pauseWindow(*game), pause);
    EXPECT_EQ(game->getWaveMgr()->getCount(), 0) << "not restarted";

    // The basic controls from the pause window: Escape ends them, back in the
    // pause window, and the next Escape resumes the battle.
    eng::Node* controls = nullptr;
    for (eng::Node* child : pause->getChildren()) {
        if (!controls) {
            controls = child->getChildByTag(TAG_BATTLE_CONTROLS);
        }
    }
    ASSERT_NE(controls, nullptr);
    tapNode(controls);
    app->advance(0.5f);
    ASSERT_NE(childOf<DKtutorialShow>(*game), nullptr);
    press(SDLK_ESCAPE);
    app->advance(0.5f);
    EXPECT_EQ(childOf<DKtutorialShow>(*game), nullptr);
    ASSERT_NE(pauseWindow(*game), nullptr);
    press(SDLK_ESCAPE);
    app->advance(0.5f);
    EXPECT_EQ(pauseWindow(*game), nullptr);
    press(SDLK_SPACE);
    EXPECT_EQ(game->getWaveMgr()->getCount(), 1) << "the battle runs again";
}
