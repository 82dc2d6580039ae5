#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/panel.h"

namespace eng {

/// A clipping panel that shows part of a larger inner container and scrolls
/// it by dragging or on request. Children added to the view go into the inner
/// container, which is the view's only child.
///
/// The inner container is anchored at its bottom-left and is never smaller
/// than the view. Its x lies in [view width − inner width, 0] and its y in
/// [view height − inner height, 0]: y at the lower bound shows the top.
///
/// A drag that starts on a widget inside the view becomes a scroll once it
/// has moved `kDragThreshold` along the scroll direction; that widget then
/// hears Cancelled.
class ScrollView : public Panel {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    /// Codes passed to scroll listeners unchanged.
    enum class EventType {
        ScrollToTop = 0,
        ScrollToBottom = 1,
        ScrollToLeft = 2,
        ScrollToRight = 3,
        Scrolling = 4
    };
    using EventCallback = std::function<void(ScrollView& sender, EventType type)>;

    static constexpr float kDragThreshold = 10;

    /// Vertical, clipping, touch-enabled. Autoreleased.
    [[nodiscard]] static ScrollView* create();

    ~ScrollView() override;

    // eng::Node
    bool init() override;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setContentSize(const Size& size) override;
    void visit(DrawList& list, const AffineTransform& parentToWorld) override;

    // eng::Widget
    std::string_view getDescription() const override { return "ScrollView"; }

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }

    Panel* getInnerContainer() const { return m_inner; }
    /// Grown to the view's size where smaller. A vertical view then shows its top.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    /// Clamped to the ranges above.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    /// 0 shows the top, 100 the bottom.
    void jumpToPercentVertical(float percent);
    /// 0 shows the left end, 100 the right end.
    void jumpToPercentHorizontal(float percent);

    /// Glides over `seconds`; without attenuation at constant speed.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void stopAutoScroll();

    void setScrollBarEnabled(bool enabled) { m_scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return m_scrollBarEnabled; }

    /// Replaces the scroll listener; called last, so it may remove the view.
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

protected:
    ScrollView();

    // eng::Widget
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void cloneChildrenFrom(const Widget& source) override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void interceptTouchEvent(TouchEventType type, Widget& sender, Touch& touch) override;

private:
    float getMinX() const;
    float getMinY() const;
    Vec2 clampPosition(Vec2 position) const;
    void glideTo(Vec2 target, float seconds, bool attenuated);
    void beginTracking(const Vec2& point);
    /// True once the drag scrolls.
    bool trackTo(const Vec2& point);
    void moveInnerBy(Vec2 delta);
    void dispatchScrollEvent(EventType type);

    Panel* m_inner = nullptr;  // this view's child for its whole life
    EventCallback m_eventCallback;
    Direction m_direction = Direction::Vertical;
    Vec2 m_trackStart;
    Vec2 m_trackLast;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_scrollBarEnabled = true;
};

}  // namespace eng
