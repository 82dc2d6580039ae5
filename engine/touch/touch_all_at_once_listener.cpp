/*
 * Passes a batch of touches to the callback chosen by the event's phase, and does nothing when
 * none is set for it.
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
    // A local copy, so the callback may replace itself through its setter while it runs.
    const Callback callback =
        callbackFor(event.phase, m_onBegan, m_onMoved, m_onEnded, m_onCancelled);
    if (callback) {
        callback(touches, event);
    }
}

}  // namespace eng
