#pragma once

#include <span>

namespace eng {

class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// What one delivery is about. Handed to every call-back of that delivery;
/// valid only during the call.
struct TouchEvent {
    /// The phase the listener is told about. A claimant whose node was paused
    /// or left the scene hears `Cancelled` where the finger reported `Ended`.
    TouchPhase phase = TouchPhase::Began;
    /// Every touch the backend reported together in this delivery, in report order.
    std::span<Touch* const> touches;
};

}  // namespace eng
