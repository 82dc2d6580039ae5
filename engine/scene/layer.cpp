/*
 * Gives a node the size of the window and connects it to the touch dispatcher. A listener exists
 * only between `registerTouchListener` and `unregisterTouchListener`, and `m_touchListener` being
 * set is the sign of it. Entering the scene, enabling touch and changing the mode lead to the
 * first; leaving, disabling and destruction lead to the second. The listener's call-backs forward
 * to the `onTouch...` methods, whose base versions do nothing and claim nothing.
 */
#include "engine/scene/layer.h"

#include "engine/director/director.h"
#include "engine/touch/touch_all_at_once_listener.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/touch/touch_one_by_one_listener.h"

namespace eng {

Layer::Layer() = default;

Layer::~Layer()
{
    unregisterTouchListener();
}

Layer* Layer::create()
{
    return createAutoreleased(new Layer, [](Layer& l) { return l.init(); });
}

bool Layer::init()
{
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Without a director there is no view to measure, and the layer keeps the content size it has.
    if (Director* director = Director::get()) {
        setContentSize(director->getVisibleSize());
    }
    return true;
}

// Exact comparison works because `init` and `onViewResized` copy the view size into the content
// size without arithmetic. A layer given another size by hand no longer counts as covering.
bool Layer::coversView(const Size& viewSize) const
{
    return getContentSize().width == viewSize.width && getContentSize().height == viewSize.height;
}

void Layer::onViewResized(const Size& oldSize, const Size& newSize)
{
    if (!coversView(oldSize)) {
        Node::onViewResized(oldSize, newSize);
        return;
    }
    setContentSize(newSize);
    const Vec2 shift{(newSize.width - oldSize.width) * 0.5f,
                     (newSize.height - oldSize.height) * 0.5f};
    // Must run before the base call below, which lets child layers take the new size; after that
    // they would no longer match `oldSize` and would be shifted as well. Going from 800x600 to
    // 1000x600 moves the other children by (100, 0).
    for (Node* child : getChildren()) {
        const auto* layer = dynamic_cast<const Layer*>(child);
        if (!layer || !layer->coversView(oldSize)) {
            child->setPosition(child->getPosition() + shift);
        }
    }
    Node::onViewResized(oldSize, newSize);
}

void Layer::onEnter()
{
    Node::onEnter();
    if (m_touchEnabled) {
        registerTouchListener();
    }
}

void Layer::onExit()
{
    unregisterTouchListener();
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    // A layer outside the running scene only keeps the flag; `onEnter` registers it later.
    if (enabled && isRunning()) {
        registerTouchListener();
    } else if (!enabled) {
        unregisterTouchListener();
    }
}

void Layer::setTouchMode(TouchMode mode)
{
    if (mode == m_touchMode) {
        return;
    }
    m_touchMode = mode;
    // The listener's class depends on the mode, so a registered one has to be replaced. Otherwise
    // the next registration picks up the new mode.
    if (m_touchListener) {
        unregisterTouchListener();
        registerTouchListener();
    }
}

void Layer::setSwallowsTouches(bool swallow)
{
    m_swallowsTouches = swallow;
    // Only the one-by-one listener has this setting, and the kind check is what makes the cast
    // valid. In other cases the stored value waits for the next registration.
    if (m_touchListener && m_touchListener->getKind() == TouchListener::Kind::OneByOne) {
        static_cast<TouchOneByOneListener&>(*m_touchListener).setSwallowTouches(swallow);
    }
}

void Layer::registerTouchListener()
{
    Director* director = Director::get();
    // Repeated calls are expected: a child's `onEnter` may enable touch on this layer, which
    // already counts as running, before `onEnter` here registers too.
    if (m_touchListener || !director) {
        return;
    }
    // The call-backs capture the layer raw: the listener lives no longer than
    // its registration, which the layer ends in onExit or its destructor.
    if (m_touchMode == TouchMode::OneByOne) {
        TouchOneByOneListener* listener = TouchOneByOneListener::create();
        listener->setSwallowTouches(m_swallowsTouches);
        listener->setOnTouchBegan([this](Touch& t, const TouchEvent& e) { return onTouchBegan(t, e); });
        listener->setOnTouchMoved([this](Touch& t, const TouchEvent& e) { onTouchMoved(t, e); });
        listener->setOnTouchEnded([this](Touch& t, const TouchEvent& e) { onTouchEnded(t, e); });
        listener->setOnTouchCancelled(
            [this](Touch& t, const TouchEvent& e) { onTouchCancelled(t, e); });
        m_touchListener = listener;
    } else {
        TouchAllAtOnceListener* listener = TouchAllAtOnceListener::create();
        using Touches = std::span<Touch* const>;
        listener->setOnTouchesBegan([this](Touches t, const TouchEvent& e) { onTouchesBegan(t, e); });
        listener->setOnTouchesMoved([this](Touches t, const TouchEvent& e) { onTouchesMoved(t, e); });
        listener->setOnTouchesEnded([this](Touches t, const TouchEvent& e) { onTouchesEnded(t, e); });
        listener->setOnTouchesCancelled(
            [this](Touches t, const TouchEvent& e) { onTouchesCancelled(t, e); });
        m_touchListener = listener;
    }
    director->getTouchDispatcher().addListenerWithSceneGraphPriority(m_touchListener.get(), this);
}

void Layer::unregisterTouchListener()
{
    if (!m_touchListener) {
        return;
    }
    // The member is emptied before the dispatcher is called, so a nested call returns at once,
    // while the local reference keeps the listener alive until it is removed.
    RefPtr<TouchListener> listener = std::move(m_touchListener);
    m_touchListener.reset();
    if (Director* director = Director::get()) {
        director->getTouchDispatcher().removeListener(listener.get());
    }
}

bool Layer::onTouchBegan(Touch&, const TouchEvent&)
{
    return false;
}

void Layer::onTouchMoved(Touch&, const TouchEvent&) {}

void Layer::onTouchEnded(Touch&, const TouchEvent&) {}

void Layer::onTouchCancelled(Touch&, const TouchEvent&) {}

void Layer::onTouchesBegan(std::span<Touch* const>, const TouchEvent&) {}

void Layer::onTouchesMoved(std::span<Touch* const>, const TouchEvent&) {}

void Layer::onTouchesEnded(std::span<Touch* const>, const TouchEvent&) {}

void Layer::onTouchesCancelled(std::span<Touch* const>, const TouchEvent&) {}

}  // namespace eng
