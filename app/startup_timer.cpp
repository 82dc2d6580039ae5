/*
 * Drives a start-up run as a small state machine. It waits until the start button can be found,
 * prints the elapsed time and taps the button, then waits for the world map screen and prints
 * again. Both times count from the same process start, so the second includes the first.
 */
#include "app/startup_timer.h"

#include <cstdio>

#include "app/frame_hooks.h"

#include "engine/director/director.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/widget.h"
#include "game/menus/DKtitleMenu.h"
#include "game/menus/DKworldmap.h"
#include "game/shell/DKtitle.h"
#include "game/shell/HelloWorld.h"

namespace rotwatch {

namespace {

// Null at any missing link: another scene running, no title yet, or a title that does not find a
// T.
template <class T>
T* shownInTitle(eng::Director& director)
{
    auto* root = dynamic_cast<HelloWorld*>(director.getRunningScene());
    DKtitle* title = root ? root->getTitle() : nullptr;
    return title ? title->findScreen<T>() : nullptr;
}

// The press and release go through the touch dispatcher, so the widget's centre is turned from
// scene into window coordinates first.
void tapCentreOf(eng::Director& director, eng::Widget& widget)
{
    const eng::Size size = widget.getContentSize();
    const eng::Vec2 scene = widget.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    const eng::TouchPoint point{0, director.convertToUI(scene)};
    director.getTouchDispatcher().handleTouchesBegan({&point, 1});
    director.getTouchDispatcher().handleTouchesEnded({&point, 1});
}

}  // namespace

StartupTimer::StartupTimer(std::chrono::steady_clock::time_point processStart)
    : m_processStart(processStart)
{
}

void StartupTimer::afterStep(eng::Director& director)
{
    switch (m_state) {
        case State::WaitingForTitle: {
            DKtitleMenu* menu = shownInTitle<DKtitleMenu>(director);
            eng::Widget* start = menu && menu->getRoot()
                                     ? menu->getRoot()->findChildByName("Button_start")
                                     : nullptr;
            if (!start) {
                return;
            }
            std::printf("startup: %.1f ms to the title menu\n", millisecondsSince(m_processStart));
            std::fflush(stdout);
            // The figure is printed before the tap, so work the tap sets off is not in it. The
            // state changes right after, so the button is tapped once.
            tapCentreOf(director, *start);
            m_state = State::WaitingForWorldMap;
            return;
        }
        case State::WaitingForWorldMap:
            if (shownInTitle<DKworldmap>(director)) {
                std::printf("startup: %.1f ms to the loader's hand-over to the world map\n",
                            millisecondsSince(m_processStart));
                std::fflush(stdout);
                m_state = State::Done;
            }
            return;
        case State::Done:
            return;
    }
}

}  // namespace rotwatch
