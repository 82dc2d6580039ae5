#pragma once

#include "engine/math/rect.h"
#include "engine/math/vec2.h"

namespace eng {

/// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Ignores the translation.
    constexpr Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;

    /// `*this` applied after `inner`: (this ∘ inner)(p) = this(inner(p)).
    constexpr AffineTransform operator*(const AffineTransform& in) const
    {
        return {a * in.a + c * in.b,         b * in.a + d * in.b,
                a * in.c + c * in.d,         b * in.c + d * in.d,
                a * in.tx + c * in.ty + tx,  b * in.tx + d * in.ty + ty};
    }
    /// A singular transform inverts to the identity rather than to infinities.
    AffineTransform inverted() const;
    constexpr bool operator==(const AffineTransform&) const = default;
};

}  // namespace eng
