/*
 * Runs the window loop against SDL's dummy video driver and checks its frame count, its
 * application callbacks and the pixels it leaves in the window. Tests steer it through hooks:
 * beforeStep pushes SDL events or ends the run, and afterDraw samples the director. Events pushed
 * in one frame take effect in the next, which fixes the expected sequences. SDL video has to be
 * set up before the window is created and outlive it.
 */
#include "engine/backends/sdl/window_loop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/app/application.h"
#include "engine/app/edit_box_text_input.h"
#include "engine/backends/sdl/sdl_input.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/backends/sdl/sdl_window.h"
#include "engine/director/director.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"

namespace {

// Logs the callbacks in order and also stops and restarts the director, as a real application
// would. That is what makes the pause visible in isAnimating.
struct RecordingApplication : eng::Application {
    std::vector<std::string> calls;
    bool didFinishLaunching() override
    {
        calls.push_back("launch");
        return true;
    }
    void didEnterBackground() override
    {
        calls.push_back("background");
        eng::Director::get()->stopAnimation();
    }
    void willEnterForeground() override
    {
        calls.push_back("foreground");
        eng::Director::get()->startAnimation();
    }
};

void pushWindowEvent(SDL_Window* window, Uint8 what, int data1 = 0, int data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&event);
}

// SDL's dummy video driver gives a real window and renderer without a
// display; asked for here so the tests never open a window on a desktop.
void useDummyVideo()
{
    // Has to run before SdlVideo is constructed, because SDL picks its driver when video starts.
    // The final 1 replaces a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

}  // namespace

TEST(WindowLoop, RunsFramesAndTurnsWindowEventsIntoCallBacksUntilClosed)
{
    useDummyVideo();
    test::HeadlessApp app({640, 360});
    eng::sdl2::SdlVideo video;
    ASSERT_TRUE(video.isValid()) << video.getError();
    eng::sdl2::Window window("Rotwatch", {640, 360}, {});
    ASSERT_TRUE(window.isValid()) << window.getError();
    EXPECT_STREQ(SDL_GetWindowTitle(window.getNativeWindow()), "Rotwatch");
    EXPECT_EQ(window.getSize(), (eng::Size{640, 360}));
    app.scene().addChild(eng::LayerColor::create(eng::Color4B{200, 30, 30, 255}));

    RecordingApplication application;
    eng::EditBoxTextInput text;
    eng::sdl2::InputTranslator input(app.director().getTouchDispatcher(), &text, window.getSize());
    const std::uint64_t framesBefore = app.director().getTotalFrames();
    std::vector<bool> animating;
    eng::sdl2::WindowLoopHooks hooks;
    // Frames count from 0. The minimise pushed in frame 1 is handled in frame 2, the restore
    // pushed in frame 2 is handled in frame 3, and the quit pushed in frame 4 ends the loop before
    // a sixth frame. The hook runs in the background too, otherwise the restore could not be
    // pushed.
    hooks.beforeStep = [&](std::uint64_t frame) {
        if (frame == 1) {
            pushWindowEvent(window.getNativeWindow(), SDL_WINDOWEVENT_MINIMIZED);
        } else if (frame == 2) {
            pushWindowEvent(window.getNativeWindow(), SDL_WINDOWEVENT_RESTORED);
            pushWindowEvent(window.getNativeWindow(), SDL_WINDOWEVENT_SIZE_CHANGED, 800, 450);
        } else if (frame == 4) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return true;
    };
    hooks.afterDraw = [&](std::uint64_t) { animating.push_back(app.director().isAnimating()); };

    const std::uint64_t frames =
        eng::sdl2::runWindowLoop(application, window, app.director(), input, &text, 100, hooks);
    EXPECT_EQ(frames, 5u);
    // No "launch" here: the loop leaves didFinishLaunching to its caller.
    EXPECT_EQ(application.calls, (std::vector<std::string>{"background", "foreground"}));
    // One sample per frame, 0 to 4. Just frame 2 was in the background, so the director advanced
    // by 5 - 1 = 4.
    EXPECT_EQ(animating, (std::vector<bool>{true, true, false, true, true}));
    // The frame in the background did not step the director.
    EXPECT_EQ(app.director().getTotalFrames() - framesBefore, 4u);

    // The dummy driver's window is a plain surface, so the drawn scene can be read back.
    SDL_Surface* shown = SDL_GetWindowSurface(window.getNativeWindow());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(SDL_LockSurface(shown), 0);
    Uint32 pixel = 0;
    const int x = shown->w / 2;
    const int y = shown->h / 2;
    // Rows are pitch bytes apart, which may exceed width times pixel size, so the offset is
    // counted in bytes. SDL_GetRGB then decodes the value by the surface's own format.
    SDL_memcpy(&pixel,
               static_cast<const Uint8*>(shown->pixels) + y * shown->pitch +
                   x * shown->format->BytesPerPixel,
               sizeof pixel);
    SDL_UnlockSurface(shown);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, shown->format, &r, &g, &b);
    // The layer is opaque, so its colour arrives unblended.
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 30);
    EXPECT_EQ(b, 30);
}

TEST(WindowLoop, StopsAfterTheFrameLimitOrWhenAHookSaysSo)
{
    useDummyVideo();
    test::HeadlessApp app({320, 200});
    eng::sdl2::SdlVideo video;
    eng::sdl2::Window window("Rotwatch", {320, 200}, {});
    ASSERT_TRUE(window.isValid()) << window.getError();
    RecordingApplication application;
    eng::sdl2::InputTranslator input(app.director().getTouchDispatcher(), nullptr,
                                     window.getSize());
    EXPECT_EQ(eng::sdl2::runWindowLoop(application, window, app.director(), input, nullptr, 3, {}),
              3u);
    eng::sdl2::WindowLoopHooks hooks;
    // Frames 0 and 1 pass and frame 2 is refused before it counts, giving 2. The limit of 0 leaves
    // stopping to the hook, and the count starts afresh although the window was used by the run
    // above.
    hooks.beforeStep = [](std::uint64_t frame) { return frame < 2; };
    EXPECT_EQ(
        eng::sdl2::runWindowLoop(application, window, app.director(), input, nullptr, 0, hooks),
        2u);
}
