#include "engine/touch/touch_one_by_one_listener.h"

#include "engine/core/ref_ptr.h"
#include "engine/touch/touch_event.h"

namespace eng {

TouchOneByOneListener::TouchOneByOneListener() : TouchListener(Kind::OneByOne) {}

TouchOneByOneListener::~TouchOneByOneListener() = default;

TouchOneByOneListener* TouchOneByOneListener::create()
{
    return createAutoreleased(new TouchOneByOneListener, [](TouchOneByOneListener&) { return true; });
}

bool TouchOneByOneListener::began(Touch& touch, const TouchEvent& event)
{
    // Copied, so a call-back that replaces itself finishes as it started.
    const BeganCallback callback = m_onBegan;
    // An empty call-back short-circuits to false, so the touch stays unclaimed.
    return callback && callback(touch, event);
}

void TouchOneByOneListener::deliver(Touch& touch, const TouchEvent& event)
{
    // A touch begins through began(), which may claim it; nothing more is said here.
    const Callback callback =
        callbackFor(event.phase, Callback{}, m_onMoved, m_onEnded, m_onCancelled);
    if (callback) {
        callback(touch, event);
    }
}

}  // namespace eng
