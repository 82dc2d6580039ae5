#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {

class Touch;
class TouchOneByOneListener;
struct TouchEvent;

/// Base of the layout widgets: a node that can be found by name or tag,
/// cloned with its subtree, and touched.
///
/// Touch: while touch-enabled and in the running scene, the widget listens in
/// scene-graph order and swallows what it claims. It claims a touch only when
/// it and every ancestor are visible, it is enabled and touch-enabled, and the
/// point lies inside its content rectangle and inside every clipping ancestor.
/// Its listener hears Began, Moved, then Ended for a release inside or
/// Cancelled for a release outside, a cancelled finger or a drag taken over by
/// a scroll view. The listener is called last in each step, so it may remove
/// or destroy the widget.
///
/// Pictures and text that make up a widget (its renderers) are not children:
/// `getChildren()` holds only what the layout or the game added.
class Widget : public Node {
public:
    enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };
    using TouchCallback = std::function<void(Widget& sender, TouchEventType type)>;

    /// An empty widget (a plain container). Autoreleased.
    [[nodiscard]] static Widget* create();

    ~Widget() override;

    // eng::Node
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawList& list, const AffineTransform& parentToWorld) override;
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

    /// The kind's name: "Widget", "Button", "Label", "ImageView", ... Kind
    /// checks may test substrings, so no kind's name contains another's.
    virtual std::string_view getDescription() const { return "Widget"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// A disabled widget claims no touch and shows its disabled look.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// Not bright is the pressed look.
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    /// True while a claimed finger is down inside the widget.
    bool isHighlighted() const { return m_highlighted; }
    /// True while the mouse rests over it with no button down and a tap there
    /// would be this widget's (desktop; see TouchDispatcher's hover).
    bool isHovered() const { return m_hovered; }
    /// On by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }

    /// Replaces the listener; an empty function removes it.
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }

    /// Children and what they draw outside the content rectangle are cut off.
    void setClippingEnabled(bool enabled) { m_clippingEnabled = enabled; }
    bool isClippingEnabled() const { return m_clippingEnabled; }

    /// `worldPoint` (scene space) lies inside the content rectangle.
    bool hitTest(const Vec2& worldPoint) const;
    /// Every claim rule above holds for `worldPoint`.
    bool canClaimTouchAt(const Vec2& worldPoint) const;

    /// Depth first in child order, this widget excluded; the first hit or nullptr.
    Widget* findChildByName(std::string_view name) const;
    Widget* findChildByTag(int tag) const;

    /// An autoreleased copy with the widget children cloned too (names, tags,
    /// anchors, placement, looks and flags). Listeners and non-widget
    /// children are not copied.
    [[nodiscard]] Widget* clone() const;

    /// Gives up the touch in progress: the listener hears Cancelled now and
    /// nothing more of that finger.
    void cancelTouch();

protected:
    Widget();

    // eng::Node
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

    /// A fresh, initialised widget of the same kind.
    virtual Widget* createCloneInstance() const;
    /// Copies this kind's state from `source`; overrides call the base first.
    virtual void copyProperties(const Widget& source);
    /// Clones `source`'s widget children into this widget.
    virtual void cloneChildrenFrom(const Widget& source);

    // Touch steps; the base applies the claim rules and the event order.
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);
    /// A descendant's touch step, heard by each widget ancestor before the
    /// descendant acts on it (scroll views take over drags here).
    virtual void interceptTouchEvent(TouchEventType type, Widget& sender, Touch& touch);

    virtual void onPressStateChanged() {}
    virtual void onHoverChanged() {}
    virtual void onEnabledChanged() {}
    virtual void onBrightChanged() {}
    /// Colour or opacity changed: kinds re-tint their renderers.
    virtual void onDisplayColorChanged() {}

    /// Calls the listener; callers must not touch the widget afterwards.
    void dispatchTouchEvent(TouchEventType type);

    /// Pictures and text drawn in content space, in the order added, between
    /// children with negative z and the others. They enter and leave the scene
    /// with the widget, so their actions run.
    void addRenderer(Node* renderer);
    void removeRenderer(Node* renderer);

private:
    void updateListenerRegistration();
    void propagateTouchEvent(TouchEventType type, Touch& touch);
    void setHighlighted(bool highlighted);
    void setHovered(bool hovered);

    std::vector<RefPtr<Node>> m_renderers;
    RefPtr<TouchOneByOneListener> m_listener;  // registered while touch-enabled and running
    TouchCallback m_touchCallback;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_hovered = false;
    bool m_swallowTouches = true;
    bool m_clippingEnabled = false;
    bool m_touchActive = false;  // a claimed finger is down and still ours
};

}  // namespace eng
