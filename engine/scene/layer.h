#pragma once

#include <span>

#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {

class Touch;
class TouchListener;
struct TouchEvent;

/// A full-window node that can take touches. Its content size is the visible
/// size at creation and it ignores its anchor for placement, so position
/// (0, 0) covers the window.
///
/// Touch is off until `setTouchEnabled(true)`. While on and the layer is in
/// the running scene, a listener bound to the layer (scene-graph order, so
/// the layer's own children with z >= 0 are served before it) calls the
/// virtual call-backs of the current mode. Leaving the scene, switching touch
/// off or changing the mode drops the touches in progress without a call.
class Layer : public Node {
public:
    enum class TouchMode { OneByOne, AllAtOnce };

    /// Autoreleased; nullptr if init fails.
    [[nodiscard]] static Layer* create();

    ~Layer() override;

    // eng::Node
    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// A layer that covered the old view (content size equal to it) takes
    /// the new size, and its children that are not such full-window layers
    /// move by half the change, so content centred on the window stays
    /// centred. Other layers only pass the call on. Layers that pin content
    /// to the window's edges override this.
    void onViewResized(const Size& oldSize, const Size& newSize) override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// One-by-one by default.
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    /// One-by-one mode only; on by default: a touch the layer claims reaches
    /// no listener after it.
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return m_swallowsTouches; }

    /// One-by-one mode. Returns true to claim the touch; only claimed touches
    /// reach the other three. The base claims nothing.
    virtual bool onTouchBegan(Touch& touch, const TouchEvent& event);
    virtual void onTouchMoved(Touch& touch, const TouchEvent& event);
    virtual void onTouchEnded(Touch& touch, const TouchEvent& event);
    virtual void onTouchCancelled(Touch& touch, const TouchEvent& event);

    /// All-at-once mode: the touches of one report that no one-by-one
    /// listener swallowed, for gestures whose start the layer saw.
    virtual void onTouchesBegan(std::span<Touch* const> touches, const TouchEvent& event);
    virtual void onTouchesMoved(std::span<Touch* const> touches, const TouchEvent& event);
    virtual void onTouchesEnded(std::span<Touch* const> touches, const TouchEvent& event);
    virtual void onTouchesCancelled(std::span<Touch* const> touches, const TouchEvent& event);

protected:
    Layer();

    /// True when the layer covered a view of `viewSize`.
    bool coversView(const Size& viewSize) const;

private:
    void registerTouchListener();
    void unregisterTouchListener();

    RefPtr<TouchListener> m_touchListener;  // set while registered
    TouchMode m_touchMode = TouchMode::OneByOne;
    bool m_touchEnabled = false;
    bool m_swallowsTouches = true;
};

}  // namespace eng
