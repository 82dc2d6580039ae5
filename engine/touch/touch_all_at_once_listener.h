#pragma once

#include <functional>
#include <span>

#include "engine/touch/touch_listener.h"

namespace eng {

class Touch;
struct TouchEvent;

/// Sees, in one call per phase, every touch of a report that no one-by-one
/// listener swallowed. Such listeners are served after all one-by-one
/// listeners. A touch whose "began" the listener did not see never reaches it
/// later, so it always gets whole gestures. Nothing is claimed or swallowed.
class TouchAllAtOnceListener : public TouchListener {
public:
    using Callback = std::function<void(std::span<Touch* const>, const TouchEvent&)>;

    /// Autoreleased.
    [[nodiscard]] static TouchAllAtOnceListener* create();

    ~TouchAllAtOnceListener() override;

    void setOnTouchesBegan(Callback callback) { m_onBegan = std::move(callback); }
    void setOnTouchesMoved(Callback callback) { m_onMoved = std::move(callback); }
    void setOnTouchesEnded(Callback callback) { m_onEnded = std::move(callback); }
    void setOnTouchesCancelled(Callback callback) { m_onCancelled = std::move(callback); }

private:
    friend class TouchDispatcher;

    TouchAllAtOnceListener();

    void deliver(std::span<Touch* const> touches, const TouchEvent& event);

    Callback m_onBegan;
    Callback m_onMoved;
    Callback m_onEnded;
    Callback m_onCancelled;
};

}  // namespace eng
