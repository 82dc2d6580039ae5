/*
 * Runs the shared behaviour of the layout widgets: drawing and lifetime of renderers, touch and
 * hover handling, lookup below a widget, and cloning. Entering or leaving the scene and toggling
 * touch all end in updateListenerRegistration, which connects the widget to the touch dispatcher
 * or disconnects it. A claimed touch passes through the onTouch steps, each telling the widget
 * ancestors first and the widget's own listener last. m_touchActive ties these steps together:
 * once something clears it, the rest of that finger still reaches the ancestors but no longer the
 * listener.
 */
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/touch/touch.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/touch/touch_one_by_one_listener.h"

namespace eng {

namespace {

// The first widget below `parent`, depth first in child order, that `matches`;
// children that are plain nodes are passed over with everything under them.
template <class Matches>
Widget* findWidgetBelow(const Node& parent, const Matches& matches)
{
    for (Node* child : parent.getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget) {
            continue;
        }
        // Tested before descending, so a matching widget wins over matches among its own
        // descendants and over later siblings.
        if (matches(*widget)) {
            return widget;
        }
        if (Widget* found = findWidgetBelow(*widget, matches)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Widget::Widget() = default;

Widget::~Widget()
{
    // The dispatcher's callbacks hold a raw this, so a widget destroyed while still registered has
    // to withdraw them here.
    if (m_listener && m_listener->isRegistered()) {
        if (Director* director = Director::get()) {
            director->getTouchDispatcher().removeHoverHandler(this);
            director->getTouchDispatcher().removeListener(m_listener.get());
        }
    }
}

Widget* Widget::create()
{
    return createAutoreleased(new Widget, [](Widget& w) { return w.init(); });
}

bool Widget::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2{0.5f, 0.5f});
    return true;
}

void Widget::onEnter()
{
    Node::onEnter();
    for (const auto& renderer : m_renderers) {
        // addRenderer enters a renderer itself when the widget is already running; the check keeps
        // such a one from entering twice.
        if (!renderer->isRunning()) {
            renderer->onEnter();
        }
    }
    updateListenerRegistration();
}

void Widget::onExit()
{
    for (const auto& renderer : m_renderers) {
        if (renderer->isRunning()) {
            renderer->onExit();
        }
    }
    // Has to come before updateListenerRegistration, which reads isRunning() to decide that the
    // listener must go.
    Node::onExit();
    // The touch is dropped silently here: the listener hears no Cancelled when the widget leaves
    // the scene.
    m_touchActive = false;
    setHighlighted(false);
    updateListenerRegistration();
}

void Widget::cleanup()
{
    for (const auto& renderer : m_renderers) {
        renderer->cleanup();
    }
    Node::cleanup();
}

void Widget::visit(DrawList& list, const AffineTransform& parentToWorld)
{
    if (!m_clippingEnabled || !isVisible()) {
        Node::visit(list, parentToWorld);
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // The clip needs this node's own transform, while Node::visit below still takes the parent's.
    // Everything visited before popClip is cut, renderers included.
    list.pushClip(toWorld.apply(Rect{Vec2{}, getContentSize()}));
    Node::visit(list, parentToWorld);
    list.popClip();
}

void Widget::setColor(const Color3B& color)
{
    Node::setColor(color);
    onDisplayColorChanged();
}

void Widget::setOpacity(std::uint8_t opacity)
{
    // Stored first, so the hook reads the new value when it re-tints.
    Node::setOpacity(opacity);
    onDisplayColorChanged();
}

void Widget::addRenderer(Node* renderer)
{
    if (!renderer) {
        return;
    }
    m_renderers.emplace_back(renderer);
    if (isRunning() && !renderer->isRunning()) {
        renderer->onEnter();
    }
}

void Widget::removeRenderer(Node* renderer)
{
    auto it = std::find(m_renderers.begin(), m_renderers.end(), renderer);
    if (it == m_renderers.end()) {
        return;
    }
    // The list may own the last reference; without this hold, erase could free the renderer before
    // onExit and cleanup run on it.
    RefPtr<Node> hold(renderer);
    m_renderers.erase(it);
    if (renderer->isRunning()) {
        renderer->onExit();
    }
    renderer->cleanup();
}

void Widget::draw(DrawList& list, const AffineTransform& nodeToWorld)
{
    // Iterates over a copy that also holds references, so a renderer list changed during a visit
    // neither breaks the loop nor frees the renderer being drawn.
    const auto renderers = m_renderers;
    for (const auto& renderer : renderers) {
        renderer->visit(list, nodeToWorld);
    }
}

void Widget::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (!enabled) {
        // Clears the touch without telling the listener; call cancelTouch first where it must hear
        // Cancelled.
        m_touchActive = false;
        setHighlighted(false);
    }
    updateListenerRegistration();
}

void Widget::setEnabled(bool enabled)
{
    if (m_enabled == enabled) {
        return;
    }
    // The listener stays registered while disabled; canClaimTouchAt does the refusing. The hook
    // runs last, when the pressed and hovered states are already reset.
    m_enabled = enabled;
    if (!enabled) {
        m_touchActive = false;
        setHighlighted(false);
        setHovered(false);
    }
    onEnabledChanged();
}

void Widget::setBright(bool bright)
{
    if (m_bright != bright) {
        m_bright = bright;
        onBrightChanged();
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    m_swallowTouches = swallow;
    if (m_listener) {
        m_listener->setSwallowTouches(swallow);
    }
}

void Widget::setHighlighted(bool highlighted)
{
    if (m_highlighted != highlighted) {
        m_highlighted = highlighted;
        onPressStateChanged();
    }
}

void Widget::setHovered(bool hovered)
{
    if (m_hovered != hovered) {
        m_hovered = hovered;
        onHoverChanged();
    }
}

void Widget::updateListenerRegistration()
{
    Director* director = Director::get();
    if (!director) {
        return;
    }
    TouchDispatcher& dispatcher = director->getTouchDispatcher();
    // Safe to call repeatedly: the outcome depends only on these two conditions and on whether a
    // listener exists, so a second call with nothing changed does no more work.
    const bool wanted = m_touchEnabled && isRunning();
    if (!wanted) {
        if (m_listener) {
            dispatcher.removeHoverHandler(this);
            dispatcher.removeListener(m_listener.get());
            m_listener = nullptr;
        }
        setHovered(false);
        return;
    }
    if (m_listener) {
        return;
    }
    m_listener = TouchOneByOneListener::create();
    // A new listener must be given the stored flag, since setSwallowTouches may have been called
    // before one existed.
    m_listener->setSwallowTouches(m_swallowTouches);
    // Raw captures: the listener dies with this widget, which unregisters it.
    m_listener->setOnTouchBegan(
        [this](Touch& touch, const TouchEvent&) { return onTouchBegan(touch); });
    m_listener->setOnTouchMoved([this](Touch& touch, const TouchEvent&) { onTouchMoved(touch); });
    m_listener->setOnTouchEnded([this](Touch& touch, const TouchEvent&) { onTouchEnded(touch); });
    m_listener->setOnTouchCancelled(
        [this](Touch& touch, const TouchEvent&) { onTouchCancelled(touch); });
    dispatcher.addListenerWithSceneGraphPriority(m_listener.get(), this);
    dispatcher.setHoverHandler(
        this, HoverHandler{[this](const Vec2& point) { return canClaimTouchAt(point); },
                           [this](bool hovered, const Vec2&) { setHovered(hovered); }});
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // A widget scaled to nothing (for example a box still popping open) has
    // no area; its inverse transform would map every point somewhere inside.
    const AffineTransform toWorld = getNodeToWorldTransform();
    // The determinant is the area scale: a uniform scale of 0.0005 gives 0.00000025 and is
    // refused, while 0.01 gives 0.0001 and goes on to the rectangle test.
    if (std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < 1e-6f) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect{Vec2{}, getContentSize()}.containsPoint(local);
}

bool Widget::canClaimTouchAt(const Vec2& worldPoint) const
{
    if (!m_enabled || !m_touchEnabled || !isVisible() || !hitTest(worldPoint)) {
        return false;
    }
    // Plain nodes count for visibility only, clipping widgets also for their rectangle: a button
    // scrolled outside its clipping list cannot be tapped. An ancestor being disabled does not
    // block its descendants.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && widget->isClippingEnabled() && !widget->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch& touch)
{
    if (!canClaimTouchAt(touch.getLocation())) {
        return false;
    }
    m_touchActive = true;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::Began, touch);
    // An ancestor may have called cancelTouch while intercepting, and then Began is not sent. The
    // touch still counts as claimed.
    if (m_touchActive) {
        dispatchTouchEvent(TouchEventType::Began);
    }
    return true;
}

void Widget::onTouchMoved(Touch& touch)
{
    // Sent even after this widget gave up the touch, so an ancestor that took over the drag keeps
    // receiving its moves.
    propagateTouchEvent(TouchEventType::Moved, touch);
    if (!m_touchActive) {
        return;
    }
    // The pressed look follows the finger: it goes off when the finger slides out and returns when
    // it slides back in.
    setHighlighted(hitTest(touch.getLocation()));
    dispatchTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch& touch)
{
    propagateTouchEvent(TouchEventType::Ended, touch);
    if (!m_touchActive) {
        return;
    }
    // State is settled before the listener runs, because the widget may not exist afterwards.
    m_touchActive = false;
    setHighlighted(false);
    // On a 100 by 40 widget, a release at local (50, 20) reports Ended and one at (120, 20)
    // reports Cancelled.
    dispatchTouchEvent(hitTest(touch.getLocation()) ? TouchEventType::Ended
                                                    : TouchEventType::Cancelled);
}

void Widget::onTouchCancelled(Touch& touch)
{
    propagateTouchEvent(TouchEventType::Cancelled, touch);
    if (!m_touchActive) {
        return;
    }
    m_touchActive = false;
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::Cancelled);
}

void Widget::cancelTouch()
{
    // Makes a second call harmless: Cancelled is sent once per claimed touch.
    if (!m_touchActive) {
        return;
    }
    m_touchActive = false;
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::Cancelled);
}

void Widget::interceptTouchEvent(TouchEventType, Widget&, Touch&) {}

void Widget::propagateTouchEvent(TouchEventType type, Touch& touch)
{
    // Held, so an ancestor's reaction cannot free the ones after it.
    std::vector<RefPtr<Widget>> ancestors;
    // Collects the nearest ancestor first. Plain nodes are skipped but the climb continues past
    // them, unlike the downward search, which stops there.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            ancestors.emplace_back(widget);
        }
    }
    RefPtr<Widget> self(this);
    for (const auto& ancestor : ancestors) {
        ancestor->interceptTouchEvent(type, *this, touch);
    }
}

void Widget::dispatchTouchEvent(TouchEventType type)
{
    // A copy: the call may replace the listener or destroy this widget.
    const TouchCallback callback = m_touchCallback;
    // Calling an empty std::function would throw.
    if (callback) {
        callback(*this, type);
    }
}

Widget* Widget::findChildByName(std::string_view name) const
{
    return findWidgetBelow(*this, [name](const Widget& widget) { return widget.getName() == name; });
}

Widget* Widget::findChildByTag(int tag) const
{
    return findWidgetBelow(*this, [tag](const Widget& widget) { return widget.getTag() == tag; });
}

Widget* Widget::clone() const
{
    Widget* copy = createCloneInstance();
    if (!copy) {
        return nullptr;
    }
    copy->copyProperties(*this);
    copy->cloneChildrenFrom(*this);
    return copy;
}

// A kind that does not override this is cloned as a plain Widget.
Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copyProperties(const Widget& source)
{
    setName(source.getName());
    setTag(source.getTag());
    setIgnoreAnchorPointForPosition(source.isIgnoreAnchorPointForPosition());
    setAnchorPoint(source.getAnchorPoint());
    // Setters are used instead of fields so that overrides and change hooks run on the copy; a
    // source that is not bright, for example, triggers onBrightChanged there.
    setContentSize(source.getContentSize());
    setPosition(source.getPosition());
    setScale(source.getScaleX(), source.getScaleY());
    setRotation(source.getRotation());
    setSkewX(source.getSkewX());
    setSkewY(source.getSkewY());
    setVisible(source.isVisible());
    setColor(source.getColor());
    setOpacity(source.getOpacity());
    setLocalZOrder(source.getLocalZOrder());
    setUserData(source.getUserData());
    // The fresh copy is not running yet, so this only stores the flag; the listener is created
    // when the copy enters a scene.
    setTouchEnabled(source.isTouchEnabled());
    setEnabled(source.isEnabled());
    setBright(source.isBright());
    setSwallowTouches(source.isSwallowTouches());
    setClippingEnabled(source.isClippingEnabled());
}

void Widget::cloneChildrenFrom(const Widget& source)
{
    for (Node* child : source.getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            // clone calls back into cloneChildrenFrom, which copies the whole subtree. A widget
            // below a plain node is not reached, and a child whose clone is null is left out with
            // its descendants.
            if (Widget* copy = widget->clone()) {
                addChild(copy, widget->getLocalZOrder(), widget->getTag());
            }
        }
    }
}

}  // namespace eng
