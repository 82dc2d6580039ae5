/*
 * Drives the game in real time: wait for the pacer, empty the SDL event queue, settle the view
 * size, run the engine's step, draw, count. Events go first, so a step already works with the
 * input and size of its own frame. The director and the input translator need the same view size,
 * so both are told together wherever it changes.
 */
#include "engine/backends/sdl/window_loop.h"

#include <SDL.h>

#include "engine/app/application.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/frame_step.h"
#include "engine/app/text_input_sink.h"
#include "engine/backends/sdl/sdl_input.h"
#include "engine/backends/sdl/sdl_window.h"
#include "engine/director/director.h"

namespace eng::sdl2 {

std::uint64_t runWindowLoop(Application& application, Window& window, Director& director,
                            InputTranslator& input, const TextInputSink* text,
                            std::uint64_t maxFrames, const WindowLoopHooks& hooks)
{
    // The interval is read once, so a new one set on the director during the run does not reach
    // this pacer.
    FramePacer pacer(director.getAnimationInterval());
    std::uint64_t frame = 0;
    bool running = true;
    while (running) {
        const double dt = pacer.waitForNextFrame();
        SDL_Event event;
        while (running && SDL_PollEvent(&event)) {
            switch (input.handleEvent(event)) {
                case WindowSignal::Quit:
                    // Ends the polling too; the check after it leaves before the step, so this
                    // frame is not counted.
                    running = false;
                    break;
                case WindowSignal::EnterBackground:
                    application.didEnterBackground();
                    break;
                case WindowSignal::EnterForeground:
                    application.willEnterForeground();
                    break;
                case WindowSignal::Resized:
                    director.setFrameSize(window.getSize());
                    input.setViewSize(window.getSize());
                    break;
                case WindowSignal::ToggleFullscreen:
                    // The resize that follows lays the scene out again.
                    window.setFullscreen(!window.isFullscreen());
                    break;
                case WindowSignal::None:
                    break;
            }
        }
        if (!running) {
            break;
        }
        // A window manager (or none, under Xvfb) may change the size without
        // a resize event, for example when full screen is granted.
        const Size now = window.getSize();
        // Does nothing once a resize event has brought the director up to date. A zero width or
        // height is not passed on, as it would shrink the visible size to nothing.
        if (now.width > 0 && now.height > 0 &&
            (now.width != director.getFrameSize().width ||
             now.height != director.getFrameSize().height)) {
            director.setFrameSize(now);
            input.setViewSize(now);
        }
        input.endFrame();
        window.setTextInputActive(text && text->isAcceptingText());
        if (hooks.beforeStep && !hooks.beforeStep(frame)) {
            break;
        }
        stepFrame(director, static_cast<float>(dt));
        // While animation is stopped, events, hooks and the frame count still go on.
        if (director.isAnimating()) {
            window.drawFrame(director);
        }
        if (hooks.afterDraw) {
            hooks.afterDraw(frame);
        }
        ++frame;
        // With maxFrames 3, frames 0, 1 and 2 run and 3 is returned.
        if (maxFrames != 0 && frame >= maxFrames) {
            break;
        }
    }
    return frame;
}

}  // namespace eng::sdl2
