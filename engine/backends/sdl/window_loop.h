#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class Application;
class Director;
class TextInputSink;

namespace sdl2 {

class InputTranslator;
class Window;

/// Per-frame hooks of the app around the engine's frame.
struct WindowLoopHooks {
    /// After the frame's events, before its step; false ends the run.
    std::function<bool(std::uint64_t frame)> beforeStep;
    /// After the frame is drawn.
    std::function<void(std::uint64_t frame)> afterDraw;
};

/// Runs frames in real time at the director's animation interval until the
/// window is closed, `maxFrames` frames have run (0: no limit) or a hook
/// ends it. Each frame: window events (touches, text, background and
/// foreground call-backs of `application`, resizes that become the frame
/// size, the full-screen key), then the engine's frame, then drawing, which stops while the
/// director's frame loop is stopped. Returns the number of frames run.
std::uint64_t runWindowLoop(Application& application, Window& window, Director& director,
                            InputTranslator& input, const TextInputSink* text,
                            std::uint64_t maxFrames, const WindowLoopHooks& hooks);

}  // namespace sdl2
}  // namespace eng
