#pragma once

#include <array>
#include <cstdint>

#include "engine/backends/sdl/wheel_pinch.h"
#include "engine/math/size.h"

union SDL_Event;

namespace eng {

class KeyDispatcher;
class TextInputSink;
class TouchDispatcher;

namespace sdl2 {

/// What a window event means for the application.
enum class WindowSignal { None, Quit, EnterBackground, EnterForeground, Resized, ToggleFullscreen };

/// Turns SDL events into touches, key presses, text input and application
/// signals.
///
/// Keys: while an edit box takes text, Backspace and Return go to it and
/// only Escape (the way out of its window) still goes to the dispatcher. Otherwise F11 and Alt+Return ask for full screen, and
/// Escape, Space, + and - (main row or keypad, = counting as +) and the
/// arrow keys go to the key dispatcher; held arrows and +/- repeat, the
/// others do not.
///
/// Touch ids: the left mouse button is touch 0; real fingers get 1 to 9 in
/// the order they land (lowest free id first), so a gesture keeps its id;
/// the wheel's pinch uses `WheelPinch::kFirstId` and `kSecondId`. Locations
/// are window pixels with a top-left origin. Mouse events that SDL makes up
/// from fingers are ignored, so a finger is never reported twice. The mouse's
/// place is also the touch dispatcher's hover, asked again every frame, and
/// dropped when the mouse leaves the window.
class InputTranslator {
public:
    static constexpr int kMouseId = 0;
    static constexpr int kMaxFingers = 9;

    /// All borrowed; `text` may be null (typing goes nowhere), `keys` too
    /// (key presses go nowhere).
    InputTranslator(TouchDispatcher& touches, TextInputSink* text, Size viewSize,
                    KeyDispatcher* keys = nullptr);

    /// Finger coordinates arrive normalised, so the view size maps them.
    void setViewSize(Size viewSize) { m_viewSize = viewSize; }
    Size getViewSize() const { return m_viewSize; }

    WindowSignal handleEvent(const SDL_Event& event);
    /// Once per frame, after the frame's events.
    void endFrame();
    /// Cancels everything that is down (focus lost, going to the background).
    void cancelAll();
    bool isInBackground() const { return m_inBackground; }

private:
    WindowSignal handleWindowEvent(const SDL_Event& event);
    WindowSignal enterBackground();
    WindowSignal enterForeground();
    void handleFinger(const SDL_Event& event);
    WindowSignal handleKey(const SDL_Event& event);
    int idForFinger(std::int64_t finger, bool allocate);

    TouchDispatcher& m_touches;
    TextInputSink* m_text;
    KeyDispatcher* m_keys;
    Size m_viewSize;
    WheelPinch m_pinch;
    std::array<std::int64_t, kMaxFingers> m_fingers{};  // SDL finger id per touch id - 1
    std::array<bool, kMaxFingers> m_fingerDown{};
    bool m_mouseDown = false;
    bool m_inBackground = false;
};

}  // namespace sdl2
}  // namespace eng
