#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/scene/layer.h"
#include "engine/touch/touch.h"

/// The battle camera: holds the stage picture, pans it with one finger and
/// pinch-zooms it with two, and keeps the scaled picture over the whole
/// window, or centred along an axis where the window sees all of it (the
/// widest zooms on a window of another shape than the stage). Anchor (0, 0), so the position is the lower-left corner; the
/// content size is the window's. Every move of the layer goes through the
/// clamping `setPosition`.
class PanZoomLayer : public eng::Layer {
public:
    /// Autoreleased; nullptr if init fails.
    [[nodiscard]] static PanZoomLayer* create();

    ~PanZoomLayer() override;

    // eng::Node
    bool init() override;
    using eng::Layer::setPosition;
    /// Moves the layer, then pulls it back inside the pan bounds (none when
    /// the bounds are the zero rectangle).
    void setPosition(const eng::Vec2& pos) override;
    using eng::Layer::setScale;
    /// Clamps to [min, max] and re-applies the bounds at the new scale.
    void setScale(float s) override;
    /// Touch handling starts when the layer enters the scene.
    void onEnter() override;
    /// Forgets the touches in progress.
    void onExit() override;
    /// Takes the new window as its content size and re-applies the bounds;
    /// the stage picture it holds is not moved (its owner fits it again).
    void onViewResized(const eng::Size& oldSize, const eng::Size& newSize) override;

    // eng::Layer
    void onTouchesBegan(std::span<eng::Touch* const> touches,
                        const eng::TouchEvent& event) override;
    void onTouchesMoved(std::span<eng::Touch* const> touches,
                        const eng::TouchEvent& event) override;
    void onTouchesEnded(std::span<eng::Touch* const> touches,
                        const eng::TouchEvent& event) override;
    void onTouchesCancelled(std::span<eng::Touch* const> touches,
                            const eng::TouchEvent& event) override;

    /// Limits of panning in layer units; the zero rectangle means none.
    void SetPanBoundsRect(const eng::Rect& rect) { panBounds = rect; }
    /// Plain accessors: the current scale is not re-clamped.
    void SetMaxScale(float s) { maxScale = s; }
    void SetMinScale(float s) { minScale = s; }
    float GetMaxScale() const { return maxScale; }
    float GetMinScale() const { return minScale; }
    /// While held, every touch call is ignored, and touches that begin are never tracked.
    void Holding() { holding = true; }
    void UnHolding() { holding = false; }
    bool isHolding() const { return holding; }
    /// Touches being tracked, in the order they began.
    std::size_t getTouchCount() const { return touches.size(); }

protected:
    PanZoomLayer() = default;

private:
    void forget(std::span<eng::Touch* const> ended);
    void drag(std::span<eng::Touch* const> moved);
    void pinch();

    std::vector<eng::RefPtr<eng::Touch>> touches;
    eng::Rect panBounds;
    float maxScale = 2.5f;
    float minScale = 1.0f;
    bool holding = false;
};
