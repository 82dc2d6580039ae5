/*
 * Plays a two-finger gesture from wheel notches: the first notch puts the fingers down, later ones
 * move them, and a run of quiet frames lifts them. The state between calls is whether the gesture
 * is down, its centre and its spread, from which both points are rebuilt for every phase. Without
 * a regular endFrame call the fingers stay down until end or cancel.
 */
#include "engine/backends/sdl/wheel_pinch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/touch/touch_dispatcher.h"

namespace eng::sdl2 {

void WheelPinch::onWheel(TouchDispatcher& touches, Vec2 cursor, float notches)
{
    // A NaN would stick in m_spread through every later multiplication, and a zero would keep a
    // resting gesture alive.
    if (!std::isfinite(notches) || notches == 0) {
        return;
    }
    if (!m_active) {
        m_active = true;
        m_centre = cursor;
        m_spread = kStartSpread;
        // The fingers land at the start spread, so a first single notch reports Began at 100 and
        // then Moved at about 110.
        report(touches, TouchPhase::Began);
    }
    m_idleFrames = 0;
    // Capped so one flick of a free-spinning wheel cannot overflow the spread.
    const float clamped = std::clamp(notches, -20.0f, 20.0f);
    m_spread = std::clamp(m_spread * std::pow(kSpreadPerNotch, clamped), kMinSpread, kMaxSpread);
    report(touches, TouchPhase::Moved);
}

void WheelPinch::endFrame(TouchDispatcher& touches)
{
    if (m_active && ++m_idleFrames >= kIdleFrames) {
        end(touches);
    }
}

void WheelPinch::end(TouchDispatcher& touches)
{
    if (m_active) {
        report(touches, TouchPhase::Ended);
        m_active = false;
    }
}

void WheelPinch::cancel(TouchDispatcher& touches)
{
    if (m_active) {
        report(touches, TouchPhase::Cancelled);
        m_active = false;
    }
}

void WheelPinch::report(TouchDispatcher& touches, TouchPhase phase)
{
    // At spread 110 around x 100 the fingers sit at x 45 and 155.
    const float half = m_spread * 0.5f;
    const std::array<TouchPoint, 2> points = {
        TouchPoint{kFirstId, {m_centre.x - half, m_centre.y}},
        TouchPoint{kSecondId, {m_centre.x + half, m_centre.y}},
    };
    switch (phase) {
        case TouchPhase::Began:
            touches.handleTouchesBegan(points);
            break;
        case TouchPhase::Moved:
            touches.handleTouchesMoved(points);
            break;
        case TouchPhase::Ended:
            touches.handleTouchesEnded(points);
            break;
        case TouchPhase::Cancelled:
            touches.handleTouchesCancelled(points);
            break;
    }
}

}  // namespace eng::sdl2
