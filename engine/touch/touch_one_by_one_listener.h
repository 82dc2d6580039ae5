#pragma once

#include <functional>

#include "engine/touch/touch_listener.h"

namespace eng {

class Touch;
struct TouchEvent;

/// Sees touches one at a time. Only a touch claimed in "began" reaches the
/// moved, ended and cancelled call-backs. A swallowing listener keeps a claimed
/// touch from every listener after it, all-at-once listeners included.
class TouchOneByOneListener : public TouchListener {
public:
    using BeganCallback = std::function<bool(Touch&, const TouchEvent&)>;
    using Callback = std::function<void(Touch&, const TouchEvent&)>;

    /// Autoreleased. Swallowing is off.
    [[nodiscard]] static TouchOneByOneListener* create();

    ~TouchOneByOneListener() override;

    /// Returns true to claim the touch. Without this call-back nothing is claimed.
    void setOnTouchBegan(BeganCallback callback) { m_onBegan = std::move(callback); }
    void setOnTouchMoved(Callback callback) { m_onMoved = std::move(callback); }
    void setOnTouchEnded(Callback callback) { m_onEnded = std::move(callback); }
    void setOnTouchCancelled(Callback callback) { m_onCancelled = std::move(callback); }

    /// Read when a touch is claimed; changing it later does not free touches
    /// already claimed.
    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }

private:
    friend class TouchDispatcher;

    TouchOneByOneListener();

    bool began(Touch& touch, const TouchEvent& event);
    void deliver(Touch& touch, const TouchEvent& event);

    BeganCallback m_onBegan;
    Callback m_onMoved;
    Callback m_onEnded;
    Callback m_onCancelled;
    bool m_swallowTouches = false;
};

}  // namespace eng
