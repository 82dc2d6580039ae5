/*
 * Holds one call-back per touch phase and runs the one that matches the event. TouchDispatcher
 * calls deliver with the touches this listener may see, after checking that the listener is still
 * registered and enabled.
 */
#include "engine/touch/touch_all_at_once_listener.h"

#include "engine/core/ref_ptr.h"
#include "engine/touch/touch_event.h"

namespace eng {

TouchAllAtOnceListener::TouchAllAtOnceListener() : TouchListener(Kind::AllAtOnce) {}

TouchAllAtOnceListener::~TouchAllAtOnceListener() = default;

TouchAllAtOnceListener* TouchAllAtOnceListener::create()
{
    return createAutoreleased(new TouchAllAtOnceListener, [](TouchAllAtOnceListener&) { return true; });
}

void TouchAllAtOnceListener::deliver(std::span<Touch* const> touches, const TouchEvent& event)
{
    // Stays empty if nothing was set for the phase; the test before the call is needed because
    // calling an empty std::function throws.
    Callback callback;
    switch (event.phase) {
        case TouchPhase::Began:
            callback = m_onBegan;
            break;
        case TouchPhase::Moved:
            callback = m_onMoved;
            break;
        case TouchPhase::Ended:
            callback = m_onEnded;
            break;
        case TouchPhase::Cancelled:
            callback = m_onCancelled;
            break;
    }
    // Copied above, so a call-back that replaces itself finishes as it started.
    if (callback) {
        callback(touches, event);
    }
}

}  // namespace eng
