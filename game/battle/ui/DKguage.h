#pragma once

#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/sprites/sprite.h"

/// A horizontal bar (unit health): anchored at its left end, it shows the
/// given fraction of its picture's width.
class DKguage : public eng::Sprite {
public:
    /// `image` is a sprite-frame name when `fromSpriteFrame` is set, otherwise
    /// an image file. Autoreleased; nullptr when the picture cannot be loaded.
    [[nodiscard]] static DKguage* create(const char* image, eng::Vec2 pos, bool fromSpriteFrame);

    ~DKguage() override;

    bool init(const char* image, eng::Vec2 pos, bool fromSpriteFrame);

    /// Shows `fraction` of the full width, shrinking towards the left end.
    /// Not clamped: callers pass 0..1.
    void setGuage(float fraction);
    /// The width of the full gauge, whatever fraction it shows.
    float getFullWidth() const { return _fullRect.size.width; }

protected:
    DKguage() = default;

    using eng::Node::init;

private:
    eng::Rect _fullRect;  // texture rectangle as loaded
};
