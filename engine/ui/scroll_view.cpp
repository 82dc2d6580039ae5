/*
 * Scrolls by moving one inner panel inside the view, with every position set here clamped so that
 * the inner panel keeps covering the view. Touches on the view itself and touches passed on from
 * widgets inside it share the same tracking state, which turns a touch into a drag once it passes
 * the threshold. Jumps and glides set the position on request, and a new one first stops any glide
 * still running. Listeners hear about drags only; jumps, glides and direct positioning dispatch no
 * event.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/render/draw_list.h"
#include "engine/touch/touch.h"
#include "engine/ui/ui_drawing.h"

namespace eng {

namespace {

// Marks the glide among the inner container's actions so stopAutoScroll can find it. Another
// action run on that container with this tag could be stopped in its place.
constexpr int kAutoScrollTag = 0x5C011;
constexpr float kScrollBarWidth = 6;
constexpr Color4B kScrollBarColor{128, 128, 128, 160};

}  // namespace

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create()
{
    return createAutoreleased(new ScrollView, [](ScrollView& v) { return v.init(); });
}

bool ScrollView::init()
{
    if (!Panel::init()) {
        return false;
    }
    m_inner = Panel::create();
    if (!m_inner) {
        return false;
    }
    // Calls the base version on purpose: this class's addChild would add the inner container to
    // itself.
    Node::addChild(m_inner, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::addChild(Node* child) { m_inner->addChild(child); }

void ScrollView::addChild(Node* child, int localZOrder) { m_inner->addChild(child, localZOrder); }

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    m_inner->addChild(child, localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    // The inner container cannot be removed this way, since nearly every other method uses it
    // without a null check.
    if (child && child != m_inner) {
        m_inner->removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    m_inner->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setContentSize(const Size& size)
{
    Panel::setContentSize(size);
    // The inner container does not exist until init has created it. Afterwards, passing its own
    // size back grows it if the view became larger, never shrinks it, and returns a vertical view
    // to its top.
    if (m_inner) {
        setInnerContainerSize(m_inner->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size view = getContentSize();
    const Size inner{std::max(size.width, view.width), std::max(size.height, view.height)};
    m_inner->setContentSize(inner);
    Vec2 position = m_inner->getPosition();
    if (m_direction == Direction::Vertical || m_direction == Direction::Both) {
        // Changing the height would otherwise shift what is seen at the top. A view 100 high with
        // an inner height of 300 gets y = -200, which lines up both top edges. x is kept, apart
        // from clamping.
        position.y = view.height - inner.height;
    }
    m_inner->setPosition(clampPosition(position));
}

const Size& ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    m_inner->setPosition(clampPosition(position));
}

const Vec2& ScrollView::getInnerContainerPosition() const { return m_inner->getPosition(); }

float ScrollView::getMinX() const
{
    // Capped at 0 so that the lower bound never exceeds the upper one, which std::clamp requires.
    return std::min(0.0f, getContentSize().width - m_inner->getContentSize().width);
}

float ScrollView::getMinY() const
{
    return std::min(0.0f, getContentSize().height - m_inner->getContentSize().height);
}

Vec2 ScrollView::clampPosition(Vec2 position) const
{
    // NaN would pass through std::clamp unchanged. Non-finite values fall back to the left end and
    // the top.
    if (!std::isfinite(position.x)) {
        position.x = 0;
    }
    if (!std::isfinite(position.y)) {
        position.y = getMinY();
    }
    return Vec2{std::clamp(position.x, getMinX(), 0.0f), std::clamp(position.y, getMinY(), 0.0f)};
}

void ScrollView::jumpToTop()
{
    // A glide left running would overwrite the new position on its next step; the other jumps stop
    // it for the same reason.
    stopAutoScroll();
    setInnerContainerPosition(Vec2{m_inner->getPositionX(), getMinY()});
}

void ScrollView::jumpToBottom()
{
    stopAutoScroll();
    setInnerContainerPosition(Vec2{m_inner->getPositionX(), 0});
}

void ScrollView::jumpToLeft()
{
    stopAutoScroll();
    setInnerContainerPosition(Vec2{0, m_inner->getPositionY()});
}

void ScrollView::jumpToRight()
{
    stopAutoScroll();
    setInnerContainerPosition(Vec2{getMinX(), m_inner->getPositionY()});
}

void ScrollView::jumpToPercentVertical(float percent)
{
    stopAutoScroll();
    const float p = std::clamp(std::isfinite(percent) ? percent : 0.0f, 0.0f, 100.0f);
    // Runs opposite to the horizontal case because the top is at the lower bound: with getMinY()
    // at -200, 0 gives -200, 25 gives -150 and 100 gives 0.
    setInnerContainerPosition(Vec2{m_inner->getPositionX(), getMinY() * (1 - p / 100)});
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    stopAutoScroll();
    const float p = std::clamp(std::isfinite(percent) ? percent : 0.0f, 0.0f, 100.0f);
    // With getMinX() at -200, 25 percent gives x = -50.
    setInnerContainerPosition(Vec2{getMinX() * p / 100, m_inner->getPositionY()});
}

void ScrollView::glideTo(Vec2 target, float seconds, bool attenuated)
{
    stopAutoScroll();
    // Clamped here because the action sets positions on the inner container directly, without
    // going through clampPosition.
    target = clampPosition(target);
    if (seconds <= 0) {
        m_inner->setPosition(target);
        return;
    }
    ActionInterval* move = MoveTo::create(seconds, target);
    // Easing out slows the glide towards its end; the bare move keeps a constant speed.
    Action* action = attenuated ? static_cast<Action*>(easeOut(move, 2.0f)) : move;
    // The tag goes on the outer action, the one that is actually run, or stopAutoScroll would not
    // find it.
    action->setTag(kAutoScrollTag);
    m_inner->runAction(action);
}

void ScrollView::scrollToTop(float seconds, bool attenuated)
{
    glideTo(Vec2{m_inner->getPositionX(), getMinY()}, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated)
{
    glideTo(Vec2{m_inner->getPositionX(), 0}, seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated)
{
    glideTo(Vec2{0, m_inner->getPositionY()}, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated)
{
    glideTo(Vec2{getMinX(), m_inner->getPositionY()}, seconds, attenuated);
}

void ScrollView::stopAutoScroll() { m_inner->stopActionByTag(kAutoScrollTag); }

void ScrollView::beginTracking(const Vec2& point)
{
    m_tracking = true;
    m_dragging = false;
    // The start point measures the drag threshold, the last point each later step. A running glide
    // is left alone until the touch becomes a drag.
    m_trackStart = point;
    m_trackLast = point;
}

bool ScrollView::trackTo(const Vec2& point)
{
    if (!m_tracking || m_direction == Direction::None) {
        return false;
    }
    if (!m_dragging) {
        const Vec2 moved = point - m_trackStart;
        float along = 0;
        switch (m_direction) {
            case Direction::Vertical:
                along = std::fabs(moved.y);
                break;
            case Direction::Horizontal:
                along = std::fabs(moved.x);
                break;
            default:
                // With both directions open, the straight-line distance counts, so a move of (6,
                // 8) reaches the threshold of 10.
                along = moved.length();
                break;
        }
        if (along < kDragThreshold) {
            return false;
        }
        m_dragging = true;
        stopAutoScroll();
    }
    // Until the drag starts, m_trackLast stays at the start point, so the first step includes the
    // distance spent on the threshold. A touch that goes up by 6 and then to 12 scrolls nothing at
    // first, then 12 at once.
    const Vec2 delta = point - m_trackLast;
    m_trackLast = point;
    moveInnerBy(delta);
    return true;
}

void ScrollView::moveInnerBy(Vec2 delta)
{
    if (m_direction == Direction::Vertical) {
        delta.x = 0;
    } else if (m_direction == Direction::Horizontal) {
        delta.y = 0;
    }
    const Vec2 before = m_inner->getPosition();
    const Vec2 after = clampPosition(before + delta);
    // Pushing further against an edge changes nothing and sends no event.
    if (after == before) {
        return;
    }
    m_inner->setPosition(after);
    EventType edge = EventType::Scrolling;
    // Exact comparison works because clamping returns the bound itself. Each step sends one event:
    // arriving at an edge replaces Scrolling, and if a diagonal step reaches two edges, the
    // vertical one is reported. Moving the content up reveals the bottom.
    if (delta.y > 0 && after.y == 0 && before.y != 0) {
        edge = EventType::ScrollToBottom;
    } else if (delta.y < 0 && after.y == getMinY() && before.y != getMinY()) {
        edge = EventType::ScrollToTop;
    } else if (delta.x > 0 && after.x == 0 && before.x != 0) {
        edge = EventType::ScrollToLeft;
    } else if (delta.x < 0 && after.x == getMinX() && before.x != getMinX()) {
        edge = EventType::ScrollToRight;
    }
    dispatchScrollEvent(edge);
}

void ScrollView::dispatchScrollEvent(EventType type)
{
    // Runs a copy, so a listener that replaces itself does not destroy the function being
    // executed.
    const EventCallback callback = m_eventCallback;
    if (callback) {
        callback(*this, type);
    }
}

bool ScrollView::onTouchBegan(Touch& touch)
{
    const Vec2 point = touch.getLocation();
    if (!canClaimTouchAt(point)) {
        return false;
    }
    beginTracking(point);
    return Panel::onTouchBegan(touch);
}

void ScrollView::onTouchMoved(Touch& touch)
{
    trackTo(touch.getLocation());
    Panel::onTouchMoved(touch);
}

void ScrollView::onTouchEnded(Touch& touch)
{
    m_tracking = false;
    m_dragging = false;
    Panel::onTouchEnded(touch);
}

void ScrollView::onTouchCancelled(Touch& touch)
{
    m_tracking = false;
    m_dragging = false;
    Panel::onTouchCancelled(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget& sender, Touch& touch)
{
    if (!isTouchEnabled() || !isEnabled()) {
        return;
    }
    switch (type) {
        case TouchEventType::Began:
            beginTracking(touch.getLocation());
            break;
        case TouchEventType::Moved: {
            const bool wasDragging = m_dragging;
            // m_dragging is read before trackTo can set it, so the sender is cancelled on the move
            // that crosses the threshold and not again on later moves of the same drag.
            if (trackTo(touch.getLocation()) && !wasDragging) {
                sender.cancelTouch();
            }
            break;
        }
        case TouchEventType::Ended:
        case TouchEventType::Cancelled:
            m_tracking = false;
            m_dragging = false;
            break;
    }
}

void ScrollView::visit(DrawList& list, const AffineTransform& parentToWorld)
{
    // The bars are drawn after the panel and its children so that they lie on top.
    Panel::visit(list, parentToWorld);
    if (!m_scrollBarEnabled || !isVisible()) {
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const Size view = getContentSize();
    const Size inner = m_inner->getContentSize();
    if ((m_direction == Direction::Vertical || m_direction == Direction::Both) &&
        inner.height > view.height) {
        // The bar takes the same share of the view as the view takes of the content: 100 high over
        // 400 gives a length of 25 and a travel of 75.
        const float length = view.height * view.height / inner.height;
        const float travel = view.height - length;
        const float minY = getMinY();
        // This is 1 at the top and 0 at the bottom. As y counts upwards, the bar then starts at 75
        // for the top and at 0 for the bottom in that example.
        const float fromTop = minY < 0 ? m_inner->getPositionY() / minY : 0;
        const float y = travel * fromTop;
        detail::drawFlatRect(list, toWorld,
                             Rect{view.width - kScrollBarWidth, y, kScrollBarWidth, length},
                             kScrollBarColor);
    }
    if ((m_direction == Direction::Horizontal || m_direction == Direction::Both) &&
        inner.width > view.width) {
        const float length = view.width * view.width / inner.width;
        const float travel = view.width - length;
        const float minX = getMinX();
        const float x = minX < 0 ? travel * m_inner->getPositionX() / minX : 0;
        detail::drawFlatRect(list, toWorld, Rect{x, 0, length, kScrollBarWidth}, kScrollBarColor);
    }
}

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copyProperties(const Widget& source)
{
    Panel::copyProperties(source);
    const auto& view = static_cast<const ScrollView&>(source);
    m_direction = view.m_direction;
    m_scrollBarEnabled = view.m_scrollBarEnabled;
    // The order matters: resizing reads m_direction and moves a vertical view to its top, and the
    // position is clamped against the new size, so it has to come last.
    setInnerContainerSize(view.getInnerContainerSize());
    setInnerContainerPosition(view.getInnerContainerPosition());
}

void ScrollView::cloneChildrenFrom(const Widget& source)
{
    // Copies go from one inner container to the other, since this view already got its own from
    // init. Children that are not widgets are skipped; z-order and tag are kept.
    for (Node* child : static_cast<const ScrollView&>(source).m_inner->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* copy = widget->clone()) {
                m_inner->addChild(copy, widget->getLocalZOrder(), widget->getTag());
            }
        }
    }
}

}  // namespace eng
