#include "game/battle/map/PanZoomLayer.h"

#include <algorithm>

#include "engine/director/director.h"

namespace {

// Below this the two fingers of the previous frame are on one spot, and the
// zoom ratio would be 0 / 0.
constexpr float kMinPinchDistance = 1e-3f;

struct PinchPoints {
    eng::Vec2 current;
    eng::Vec2 previous;
};

PinchPoints pinchPoints(const eng::Touch& touch)
{
    const eng::Vec2 current = touch.getLocation();
    // A finger that has not moved yet has no previous location.
    const bool neverMoved = touch.getPreviousLocationInView() == eng::Vec2{};
    return {current, neverMoved ? current : touch.getPreviousLocation()};
}

}  // namespace

PanZoomLayer* PanZoomLayer::create()
{
    return eng::createAutoreleased(new PanZoomLayer, [](PanZoomLayer& l) { return l.init(); });
}

PanZoomLayer::~PanZoomLayer() = default;

void PanZoomLayer::onViewResized(const eng::Size& oldSize, const eng::Size& newSize)
{
    eng::Node::onViewResized(oldSize, newSize);
    setContentSize(newSize);
    setPosition(getPosition());
}

bool PanZoomLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    setAnchorPoint({0, 0});
    setTouchMode(TouchMode::AllAtOnce);
    touches.clear();
    maxScale = 2.5f;
    minScale = 1.0f;
    holding = false;
    return true;
}

void PanZoomLayer::onEnter()
{
    eng::Layer::onEnter();
    setTouchEnabled(true);
}

void PanZoomLayer::onExit()
{
    eng::Layer::onExit();
    // A finger left in the list would count towards drag or pinch when the layer enters again.
    touches.clear();
}

void PanZoomLayer::setPosition(const eng::Vec2& pos)
{
    eng::Layer::setPosition(pos);
    if (panBounds == eng::Rect::zero()) {
        return;
    }
    const float s = getScale();
    const eng::Size c = getContentSize();
    const eng::Rect& b = panBounds;
    // The bounds are the stage's extent negated: the layer's position may run
    // from where the stage's far edge meets the window's to where its near
    // edge does. A window wider (or taller) than the zoomed stage sees all of
    // it along that axis, centred.
    auto clampAxis = [](float at, float low, float high) {
        return low <= high ? std::clamp(at, low, high) : (low + high) * 0.5f;
    };
    const eng::Vec2 p{clampAxis(pos.x, b.getMinX() * s + c.width, b.getMaxX() * s),
                      clampAxis(pos.y, b.getMinY() * s + c.height, b.getMaxY() * s)};
    if (p != pos) {
        eng::Layer::setPosition(p);
    }
}

void PanZoomLayer::setScale(float s)
{
    eng::Layer::setScale(std::clamp(s, minScale, maxScale));
    // The limits depend on the scale, so the old position may now be outside them.
    setPosition(getPosition());
}

void PanZoomLayer::onTouchesBegan(std::span<eng::Touch* const> began, const eng::TouchEvent&)
{
    if (holding) {
        return;
    }
    for (eng::Touch* touch : began) {
        touches.emplace_back(touch);
    }
}

void PanZoomLayer::onTouchesMoved(std::span<eng::Touch* const> moved, const eng::TouchEvent&)
{
    if (holding) {
        return;
    }
    if (touches.size() == 1) {
        drag(moved);
    } else if (touches.size() >= 2) {
        pinch();
    }
}

void PanZoomLayer::onTouchesEnded(std::span<eng::Touch* const> ended, const eng::TouchEvent&)
{
    if (!holding) {
        forget(ended);
    }
}

void PanZoomLayer::onTouchesCancelled(std::span<eng::Touch* const> cancelled,
                                      const eng::TouchEvent&)
{
    if (!holding) {
        forget(cancelled);
    }
}

void PanZoomLayer::forget(std::span<eng::Touch* const> ended)
{
    for (const eng::Touch* touch : ended) {
        touches.erase(std::remove(touches.begin(), touches.end(), touch), touches.end());
    }
}

void PanZoomLayer::drag(std::span<eng::Touch* const> moved)
{
    const eng::Touch* tracked = touches.front().get();
    // Only a move of the tracked finger carries a fresh delta; a finger that
    // went down while the layer was held is not followed.
    if (std::find(moved.begin(), moved.end(), tracked) == moved.end()) {
        return;
    }
    setPosition(getPosition() + (tracked->getLocation() - tracked->getPreviousLocation()));
}

void PanZoomLayer::pinch()
{
    const PinchPoints a = pinchPoints(*touches[0]);
    // Only the two oldest tracked fingers count; a third stays in the list but is ignored until
    // one of them lifts.
    const PinchPoints b = pinchPoints(*touches[1]);
    const eng::Vec2 curMid = (a.current + b.current) * 0.5f;
    const eng::Vec2 prevMid = (a.previous + b.previous) * 0.5f;

    const float prevDistance = a.previous.distance(b.previous);
    if (prevDistance >= kMinPinchDistance) {
        const float old = getScale();
        setScale(old * a.current.distance(b.current) / prevDistance);
        // Read back because setScale() clamps: fingers going from 100 to 300 apart ask for 3.0 at
        // scale 1, and get 2.5 with the default limits.
        const float now = getScale();
        if (now != old) {
            // Keep the point under the fingers where it is.
            const eng::Vec2 p = convertToNodeSpaceAR(curMid);
            setPosition(getPosition() - p * (now - old));
        }
    }
    if (prevMid != curMid) {
        // Two fingers moving together pan the layer, even when the scale did not change.
        setPosition(getPosition() + curMid - prevMid);
    }
}
