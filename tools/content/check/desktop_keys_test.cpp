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
#include "game/battle/ui/DKpause.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKshop.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"

namespace {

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

    DKpause* pauseWindow(DKgame& game) const
    {
        for (eng::Node* child : game.getChildren()) {
            if (auto* pause = dynamic_cast<DKpause*>(child)) {
                return pause;
            }
        }
        return nullptr;
    }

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
    for (int i = 0; i < 10 && game->getChildByTag(DKtipWindow::kBattleTipTag); ++i) {
        if (dynamic_cast<DKtipWindow*>(game->getChildByTag(DKtipWindow::kBattleTipTag))) {
            press(SDLK_ESCAPE);
        } else {
            test::tap(1, {100, 100});
            app->advance(1.0f);
        }
    }
    ASSERT_EQ(game->getChildByTag(DKtipWindow::kBattleTipTag), nullptr);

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
    press(SDLK_MINUS);
    press(SDLK_MINUS);
    EXPECT_FLOAT_EQ(camera->getScale(), camera->GetMinScale());
}
