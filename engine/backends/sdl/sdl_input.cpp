#include "engine/backends/sdl/sdl_input.h"

#include <cmath>
#include <optional>

#include <SDL.h>

#include "engine/app/text_input_sink.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/touch/touch_dispatcher.h"

namespace eng::sdl2 {

namespace {

TouchPoint point(int id, float x, float y) { return {id, {x, y}}; }

// The left button acts as one finger of its own.
TouchPoint mousePoint(int x, int y)
{
    return point(InputTranslator::kMouseId, static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

InputTranslator::InputTranslator(TouchDispatcher& touches, TextInputSink* text, Size viewSize,
                                 KeyDispatcher* keys)
    : m_touches(touches), m_text(text), m_keys(keys), m_viewSize(viewSize)
{
}

WindowSignal InputTranslator::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_QUIT:
            return WindowSignal::Quit;
        case SDL_APP_DIDENTERBACKGROUND:
            return enterBackground();
        case SDL_APP_WILLENTERFOREGROUND:
            return enterForeground();
        case SDL_WINDOWEVENT:
            return handleWindowEvent(event);
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !m_mouseDown) {
                m_pinch.end(m_touches);
                m_mouseDown = true;
                const TouchPoint p = mousePoint(event.button.x, event.button.y);
                m_touches.handleTouchesBegan({&p, 1});
            }
            return WindowSignal::None;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Held or not: the hover waits while the button is down and
                // picks up where the mouse rests once it is let go.
                m_touches.setHoverLocation(
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            }
            if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown) {
                const TouchPoint p = mousePoint(event.motion.x, event.motion.y);
                m_touches.handleTouchesMoved({&p, 1});
            } else if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Moving the cursor away ends a wheel pinch; the next notch starts one here.
                m_pinch.end(m_touches);
            }
            return WindowSignal::None;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                m_mouseDown) {
                m_mouseDown = false;
                const TouchPoint p = mousePoint(event.button.x, event.button.y);
                m_touches.handleTouchesEnded({&p, 1});
            }
            return WindowSignal::None;
        case SDL_MOUSEWHEEL: {
            // A pinch on top of a held button or real fingers would confuse the gesture.
            if (event.wheel.which == SDL_TOUCH_MOUSEID || m_mouseDown ||
                m_touches.getActiveTouchCount() > (m_pinch.isActive() ? 2u : 0u)) {
                return WindowSignal::None;
            }
            float notches = event.wheel.preciseY;
            if (!std::isfinite(notches) || notches == 0) {
                notches = static_cast<float>(event.wheel.y);
            }
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            m_pinch.onWheel(
                m_touches,
                {static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)},
                notches);
            return WindowSignal::None;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event);
            return WindowSignal::None;
        case SDL_TEXTINPUT:
            if (m_text && m_text->isAcceptingText()) {
                m_text->insertText(event.text.text);
            }
            return WindowSignal::None;
        case SDL_KEYDOWN:
            return handleKey(event);
        default:
            return WindowSignal::None;
    }
}

WindowSignal InputTranslator::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return WindowSignal::Quit;
        // Only minimising counts: SDL hides and shows a window by itself, for
        // example while it sets up the renderer.
        case SDL_WINDOWEVENT_MINIMIZED:
            return enterBackground();
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return enterForeground();
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (event.window.data1 > 0 && event.window.data2 > 0) {
                m_viewSize = {static_cast<float>(event.window.data1),
                              static_cast<float>(event.window.data2)};
                return WindowSignal::Resized;
            }
            return WindowSignal::None;
        // Another display may have another pixel density; the drawing reads
        // the renderer's pixels every frame, the layout the window's size.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return WindowSignal::Resized;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelAll();
            return WindowSignal::None;
        case SDL_WINDOWEVENT_LEAVE:
            m_touches.clearHoverLocation();
            return WindowSignal::None;
        default:
            return WindowSignal::None;
    }
}

// The app and the window both say it goes to the background and back; each
// change is signalled once, whichever says it first.
WindowSignal InputTranslator::enterBackground()
{
    if (m_inBackground) {
        return WindowSignal::None;
    }
    m_inBackground = true;
    cancelAll();
    return WindowSignal::EnterBackground;
}

WindowSignal InputTranslator::enterForeground()
{
    if (!m_inBackground) {
        return WindowSignal::None;
    }
    m_inBackground = false;
    return WindowSignal::EnterForeground;
}

void InputTranslator::handleFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // Fingers SDL makes up from the mouse: the mouse is already touch 0.
    if (finger.touchId == SDL_MOUSE_TOUCHID || !std::isfinite(finger.x) ||
        !std::isfinite(finger.y)) {
        return;
    }
    // Just a finger landing may claim a slot; motion and lift must find the one it already has.
    const int id = idForFinger(finger.fingerId, event.type == SDL_FINGERDOWN);
    if (id < 0) {
        return;
    }
    // Normalised positions are scaled to the view: x 0.5 in a view 800 wide is 400.
    const TouchPoint p = point(id, finger.x * m_viewSize.width, finger.y * m_viewSize.height);
    if (event.type == SDL_FINGERDOWN) {
        m_pinch.end(m_touches);
        m_touches.handleTouchesBegan({&p, 1});
    } else if (event.type == SDL_FINGERMOTION) {
        m_touches.handleTouchesMoved({&p, 1});
    } else {
        // Ids start at 1 because 0 is the mouse, so the slot index is id - 1. The slot is freed
        // before the dispatcher is told, and the local id still names the touch that ends.
        m_fingerDown[static_cast<std::size_t>(id - 1)] = false;
        m_touches.handleTouchesEnded({&p, 1});
    }
}

WindowSignal InputTranslator::handleKey(const SDL_Event& event)
{
    const SDL_Keysym& key = event.key.keysym;
    if (m_text && m_text->isAcceptingText()) {
        switch (key.sym) {
            case SDLK_BACKSPACE:
                m_text->deleteBackward();
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                if (event.key.repeat == 0) {
                    m_text->pressReturn();
                }
                break;
            case SDLK_ESCAPE:
                // Never typed text: the way out of the window the box is in,
                // or a dialog with a field could not be dismissed by key.
                if (m_keys && event.key.repeat == 0) {
                    m_keys->dispatchKey(KeyCode::Escape);
                }
                break;
            default:
                break;
        }
        return WindowSignal::None;
    }
    const bool alt = (key.mod & KMOD_ALT) != 0;
    if (event.key.repeat == 0 &&
        (key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)))) {
        return WindowSignal::ToggleFullscreen;
    }
    std::optional<KeyCode> code;
    bool repeats = true;
    switch (key.sym) {
        case SDLK_ESCAPE:
            code = KeyCode::Escape;
            repeats = false;
            break;
        case SDLK_SPACE:
            code = KeyCode::Space;
            repeats = false;
            break;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            code = KeyCode::Plus;
            break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            code = KeyCode::Minus;
            break;
        case SDLK_LEFT:
            code = KeyCode::Left;
            break;
        case SDLK_RIGHT:
            code = KeyCode::Right;
            break;
        case SDLK_UP:
            code = KeyCode::Up;
            break;
        case SDLK_DOWN:
            code = KeyCode::Down;
            break;
        default:
            break;
    }
    if (code && m_keys && (repeats || event.key.repeat == 0)) {
        m_keys->dispatchKey(*code);
    }
    return WindowSignal::None;
}

// Finds the touch id of a finger that is down, or claims the lowest free slot when allocate is
// set. With ids 1, 2 and 3 in use, lifting the second frees id 2, and the next finger to land gets
// 2 while the others keep theirs.
int InputTranslator::idForFinger(std::int64_t finger, bool allocate)
{
    for (std::size_t i = 0; i < m_fingers.size(); ++i) {
        if (m_fingerDown[i] && m_fingers[i] == finger) {
            // A landing reported for a finger that is already down yields -1, so the touch does
            // not begin twice.
            return allocate ? -1 : static_cast<int>(i) + 1;
        }
    }
    // The finger was not tracked when it landed, or cancelAll has dropped it, so its motion and
    // lift are ignored.
    if (!allocate) {
        return -1;
    }
    for (std::size_t i = 0; i < m_fingers.size(); ++i) {
        if (!m_fingerDown[i]) {
            m_fingerDown[i] = true;
            m_fingers[i] = finger;
            return static_cast<int>(i) + 1;
        }
    }
    return -1;  // more fingers than we track: ignored until one lifts
}

void InputTranslator::endFrame()
{
    m_pinch.endFrame(m_touches);
    // Windows open and close under a mouse that does not move.
    m_touches.refreshHover();
}

// Ends every held touch as cancelled and forgets the button and finger slots. What is still
// physically down stays silent until it is pressed again. The ids left in m_fingers do no harm, as
// a slot counts only while its flag is set.
void InputTranslator::cancelAll()
{
    m_pinch.cancel(m_touches);
    m_touches.cancelAllTouches();
    m_mouseDown = false;
    m_fingerDown.fill(false);
}

}  // namespace eng::sdl2
