/*
 * Makes a node of a given size, with or without a picture, answer touches and report them to an
 * owner. A touch listener and a hover handler exist only between `onEnter` and `onExit`, and they
 * lead to the `onTouch…` methods and to `setHoverLook`. `_touchState` follows the one touch the
 * node has accepted, and the owner can tell from it what a report is about. By default only a
 * release that passes as a click is reported; with `reportTouchDown` on, presses, moves and
 * cancels are reported too.
 */
#include "game/battle/ui/DKnodeTouch.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/director/director.h"
#include "engine/sprites/sprite.h"
#include "engine/touch/touch.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/touch/touch_one_by_one_listener.h"
#include "game/shell/dkSprite.h"

namespace {

// The hover copy's opacity: about 30 %, as the layout buttons glow.
constexpr std::uint8_t kHoverGlowOpacity = 77;

}  // namespace

DKnodeTouch* DKnodeTouch::create(const char* image, eng::Vec2 pos, const sReport& report,
                                 int priority)
{
    return eng::createAutoreleased(
        new DKnodeTouch, [&](DKnodeTouch& n) { return n.init(image, pos, report, priority); });
}

DKnodeTouch* DKnodeTouch::create(eng::Size size, const sReport& report, int priority)
{
    return eng::createAutoreleased(new DKnodeTouch,
                                   [&](DKnodeTouch& n) { return n.init(size, report, priority); });
}

DKnodeTouch::DKnodeTouch() = default;

// The listener's call-backs hold a raw pointer to this node, so the listener must be gone before
// the node is.
DKnodeTouch::~DKnodeTouch() { unregisterListener(); }

bool DKnodeTouch::init(const char* image, eng::Vec2 pos, const sReport& report, int priority)
{
    eng::Sprite* sprite = image ? dkCreateSprite(image, {}, {0.5f, 0.5f}) : nullptr;
    // The touch area is the picture's bounding box. With no picture the node is still made, but
    // its area has no size.
    const eng::Size size = sprite ? sprite->getBoundingBox().size : eng::Size{};
    if (!init(size, report, priority)) {
        return false;
    }
    if (sprite) {
        addChild(sprite);
        _pSpr = sprite;
    }
    setPosition(pos);
    return true;
}

bool DKnodeTouch::init(eng::Size size, const sReport& report, int priority)
{
    if (!eng::Node::init()) {
        return false;
    }
    _report = report;
    _priority = priority;
    _touchState = kTouchIdle;
    _touchSize = size;
    _reportTouchDown = false;
    // Read when the listener is registered; a change made while one is registered shows only after
    // the next registration.
    _swallow = true;
    _touchEnabled = true;
    _dragEnabled = false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// Visibility and touch are switched together. Showing the node turns touch on even after
// `enableTouch(false)`, so a node that is to be visible but dead needs that call after this one.
void DKnodeTouch::setVisible(bool visible)
{
    eng::Node::setVisible(visible);
    enableTouch(visible);
}

void DKnodeTouch::setColor(const eng::Color3B& color)
{
    eng::Node::setColor(color);
    if (_pSpr) {
        _pSpr->setColor(color);
    }
}

void DKnodeTouch::onEnter()
{
    eng::Node::onEnter();
    registerListener();
}

void DKnodeTouch::onExit()
{
    // Must come before the children go: it puts out the glows, and that step works on the copies
    // and their pictures while they are still attached.
    unregisterListener();
    eng::Node::onExit();
    // The children are dropped along with the pointers to them, so a node that enters a scene
    // again registers its listener but has no picture until one is added.
    removeAllChildren();
    _pSpr = nullptr;
    _hoverCopies.clear();
}

// The same tests as `onTouchBegan`, plus visibility up the whole parent chain, since a node may
// itself be visible under a hidden parent. A node that is being pressed answers no.
bool DKnodeTouch::wouldTakeTouchAt(eng::Vec2 scenePoint) const
{
    if (!_touchEnabled || _touchState != kTouchIdle) {
        return false;
    }
    for (const eng::Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return containsTouchLocation(convertToNodeSpaceAR(scenePoint));
}

void DKnodeTouch::setHoverLook(bool hovered)
{
    // Each picture drawn a second time over itself, added at a third: the
    // same brightening the layout buttons show under the mouse. A copy of the
    // frame alone would sit under the icon a button draws over it and show
    // nothing there.
    if (hovered) {
        const std::vector<eng::Node*> children = getChildren();  // copies join the list
        for (eng::Node* child : children) {
            auto* picture = dynamic_cast<eng::Sprite*>(child);
            if (!picture || !picture->getSpriteFrame()) {
                continue;
            }
            // Both halves of each pair are compared: a picture that has its glow gets no second
            // one, and a glow, being a sprite child too, is not taken for a picture on the next
            // hover.
            const bool known = std::any_of(
                _hoverCopies.begin(), _hoverCopies.end(), [picture](const HoverCopy& c) {
                    return c.picture.get() == picture || c.glow.get() == picture;
                });
            if (known) {
                continue;
            }
            eng::Sprite* glow = eng::Sprite::createWithSpriteFrame(picture->getSpriteFrame());
            if (!glow) {
                continue;
            }
            glow->setBlendFunc(eng::BlendFunc::Additive);
            glow->setOpacity(kHoverGlowOpacity);
            addChild(glow, picture->getLocalZOrder());
            // The pair holds references, so both sprites stay valid here even after one has been
            // removed from the node.
            _hoverCopies.push_back(
                {eng::RefPtr<eng::Sprite>(picture), eng::RefPtr<eng::Sprite>(glow)});
        }
    }
    for (const HoverCopy& copy : _hoverCopies) {
        eng::Sprite& picture = *copy.picture;
        eng::Sprite& glow = *copy.glow;
        // Either sprite may have been removed or moved to another parent since the pair was made.
        // Such a pair is only hidden, because reordering is meant for this node's own children.
        const bool mine = picture.getParent() == this && glow.getParent() == this;
        if (mine && hovered) {
            // Just after its picture in drawing order, even if that moved.
            reorderChild(&glow, picture.getLocalZOrder());
            // The picture may have changed its frame, place, scale or colour since the last hover,
            // so the copy is brought up to date each time the look is switched on.
            if (picture.getSpriteFrame()) {
                glow.setSpriteFrame(picture.getSpriteFrame());
            }
            glow.setAnchorPoint(picture.getAnchorPoint());
            glow.setPosition(picture.getPosition());
            glow.setScaleX(picture.getScaleX());
            glow.setScaleY(picture.getScaleY());
            glow.setColor(picture.getColor());
        }
        glow.setVisible(mine && hovered && picture.isVisible());
    }
}

// Gives nullptr until the first hover has made the copy, and also for a node created from a size
// alone.
eng::Sprite* DKnodeTouch::getHoverGlow() const
{
    for (const HoverCopy& copy : _hoverCopies) {
        if (copy.picture.get() == _pSpr) {
            return copy.glow.get();
        }
    }
    return nullptr;
}

void DKnodeTouch::registerListener()
{
    eng::Director* director = eng::Director::get();
    // A second call while registered changes nothing, so one node does not get two listeners and
    // report a touch twice.
    if (_pListener || !director) {
        return;
    }
    // The call-backs capture the node raw (the listener never outlives its
    // registration) and hold it for the call, since an owner may drop it
    // from inside its report.
    eng::TouchOneByOneListener* listener = eng::TouchOneByOneListener::create();
    listener->setSwallowTouches(_swallow);
    listener->setOnTouchBegan([this](eng::Touch& t, const eng::TouchEvent& e) {
        const eng::RefPtr<DKnodeTouch> hold(this);
        return onTouchBegan(t, e);
    });
    listener->setOnTouchMoved([this](eng::Touch& t, const eng::TouchEvent& e) {
        const eng::RefPtr<DKnodeTouch> hold(this);
        onTouchMoved(t, e);
    });
    listener->setOnTouchEnded([this](eng::Touch& t, const eng::TouchEvent& e) {
        const eng::RefPtr<DKnodeTouch> hold(this);
        onTouchEnded(t, e);
    });
    listener->setOnTouchCancelled([this](eng::Touch& t, const eng::TouchEvent& e) {
        const eng::RefPtr<DKnodeTouch> hold(this);
        onTouchCancelled(t, e);
    });
    _pListener = listener;
    eng::TouchDispatcher& dispatcher = director->getTouchDispatcher();
    // Under a resting mouse it answers as a press would find it, and lights up.
    eng::HoverHandler hover{[this](const eng::Vec2& p) { return wouldTakeTouchAt(p); },
                            [this](bool hovered, const eng::Vec2&) { setHoverLook(hovered); }};
    // Zero means the node's place in the scene graph decides who hears a touch first; another
    // value sets a fixed order. The hover handler is given the listener only in the fixed case.
    if (_priority != 0) {
        dispatcher.addListenerWithFixedPriority(listener, _priority);
        dispatcher.setHoverHandler(this, listener, std::move(hover));
    } else {
        dispatcher.addListenerWithSceneGraphPriority(listener, this);
        dispatcher.setHoverHandler(this, std::move(hover));
    }
}

void DKnodeTouch::unregisterListener()
{
    if (!_pListener) {
        return;
    }
    // Taking the listener out of the member keeps it alive until the dispatcher has let go of it,
    // while a nested call already finds nothing to do.
    const eng::RefPtr<eng::TouchOneByOneListener> listener = std::move(_pListener);
    _pListener.reset();
    if (eng::Director* director = eng::Director::get()) {
        director->getTouchDispatcher().removeHoverHandler(this);
        director->getTouchDispatcher().removeListener(listener.get());
    }
    // With the hover handler removed, the glow has to be put out here or it would stay lit.
    setHoverLook(false);
}

// Drops the current touch from the node's side. The owner gets one report in state
// `kTouchCancelling`, and the reference keeps the node alive if it is released during that call.
void DKnodeTouch::cancelThisTouch()
{
    const eng::RefPtr<DKnodeTouch> hold(this);
    _touchState = kTouchCancelling;
    reportTouch(getPosition());
    _touchState = kTouchIdle;
    // A new listener has not claimed the touch, so its later moves and its end do not reach the
    // node. If the report took the node off the scene, `onExit` has cleared the listener and none
    // is registered again.
    if (_pListener) {
        unregisterListener();
        registerListener();
    }
}

bool DKnodeTouch::onTouchBegan(eng::Touch& touch, const eng::TouchEvent&)
{
    // Any state but idle means a touch is already being followed, so a second finger is refused.
    if (!_touchEnabled || _touchState != kTouchIdle) {
        return false;
    }
    const eng::Vec2 local = convertTouchToNodeSpaceAR(touch);
    if (!containsTouchLocation(local)) {
        return false;
    }
    _touchState = kTouchPressed;
    // The press and the release are both given to the checker in view coordinates, so a node that
    // moves in between does not affect the comparison.
    _clickChecker.setDown(touch.getLocationInView());
    if (_reportTouchDown) {
        reportTouch(local);
    }
    return true;
}

void DKnodeTouch::onTouchMoved(eng::Touch& touch, const eng::TouchEvent&)
{
    if (!_touchEnabled) {
        return;
    }
    if (_reportTouchDown) {
        // Without touch-down reports the state stays `kTouchPressed` however far the finger moves.
        _touchState = kTouchMoving;
        onTouchMove(touch);
        reportTouch(convertTouchToNodeSpaceAR(touch));
    }
    if (_dragEnabled) {
        // The node's anchor goes right under the finger; the offset at which it was grabbed is not
        // kept. This comes after the report, so the owner still sees the previous position.
        setPosition(TouchToPos(touch, getParent()));
    }
}

void DKnodeTouch::onTouchEnded(eng::Touch& touch, const eng::TouchEvent&)
{
    // Reset before the enabled check, so a node disabled during a press can take touches again
    // once enabled. The release is therefore reported in state `kTouchIdle`.
    _touchState = kTouchIdle;
    if (!_touchEnabled) {
        return;
    }
    const eng::Vec2 local = convertTouchToNodeSpaceAR(touch);
    // An owner that was told of the press is told of the release wherever it happens; otherwise
    // the release counts only if the checker accepts it as a click.
    if (_reportTouchDown || _clickChecker.CheckClick(touch.getLocationInView())) {
        reportTouch(local);
    }
}

void DKnodeTouch::onTouchCancelled(eng::Touch& touch, const eng::TouchEvent&)
{
    // This state lasts only for the report, so an owner has to read it during the call.
    _touchState = kTouchCancelled;
    if (_reportTouchDown) {
        reportTouch(convertTouchToNodeSpaceAR(touch));
    }
    _touchState = kTouchIdle;
}

void DKnodeTouch::onTouchMove(eng::Touch&) {}

// The point is not passed on: the owner receives the node as sender and asks it for the state.
void DKnodeTouch::reportTouch(eng::Vec2) { _report.call(this); }

void DKnodeTouch::reportTouchDown(bool on) { _reportTouchDown = on; }

void DKnodeTouch::enableDrag(bool on) { _dragEnabled = on; }

void DKnodeTouch::toggleTouch() { enableTouch(!_touchEnabled); }

// Only the flag changes and the listener stays registered. Turned off during a press, it silences
// the moves and the release.
void DKnodeTouch::enableTouch(bool on) { _touchEnabled = on; }

eng::Rect DKnodeTouch::rect() const
{
    // Centred on zero because the points tested are relative to the anchor, which is the middle: a
    // size of 100 × 60 covers −50 to 50 across and −30 to 30 up.
    return {-_touchSize.width / 2, -_touchSize.height / 2, _touchSize.width, _touchSize.height};
}

bool DKnodeTouch::containsTouchLocation(eng::Vec2 local) const
{
    return rect().containsPoint(local);
}

eng::Vec2 DKnodeTouch::TouchToPos(const eng::Touch& touch, const eng::Node* parent) const
{
    // A position is given in the parent's coordinates, so the touch is converted there; without a
    // parent the node's own space is used.
    return (parent ? parent : this)->convertTouchToNodeSpace(touch);
}
