#pragma once

#include "engine/math/vec2.h"
#include "engine/touch/touch_event.h"

namespace eng {

class TouchDispatcher;

namespace sdl2 {

/// Turns mouse-wheel notches into a two-finger pinch around the cursor, so a
/// desktop player can zoom where a phone player would spread two fingers.
/// The two synthetic fingers sit level with the cursor, one each side; every
/// notch away from the player spreads them, every notch towards the player
/// closes them. The gesture lifts after a short pause of the wheel.
class WheelPinch {
public:
    /// Ids no real finger or the mouse uses.
    static constexpr int kFirstId = 100;
    static constexpr int kSecondId = 101;
    /// Distance between the fingers when the gesture starts (view pixels).
    static constexpr float kStartSpread = 100;
    static constexpr float kSpreadPerNotch = 1.1f;
    static constexpr float kMinSpread = 20;
    static constexpr float kMaxSpread = 4000;
    /// Frames without a notch after which the fingers lift.
    static constexpr int kIdleFrames = 15;

    /// `notches` > 0 is away from the player (zoom in). `cursor` in view pixels.
    void onWheel(TouchDispatcher& touches, Vec2 cursor, float notches);
    /// Called once per frame; lifts the fingers when the wheel has rested.
    void endFrame(TouchDispatcher& touches);
    /// Lifts the fingers now, if they are down.
    void end(TouchDispatcher& touches);
    /// Drops the fingers as cancelled (focus lost).
    void cancel(TouchDispatcher& touches);
    bool isActive() const { return m_active; }
    float getSpread() const { return m_spread; }

private:
    void report(TouchDispatcher& touches, TouchPhase phase);

    Vec2 m_centre;
    float m_spread = kStartSpread;
    int m_idleFrames = 0;
    bool m_active = false;
};

}  // namespace sdl2
}  // namespace eng
