/*
 * Describes an axis-aligned rectangle by origin and size, deriving its edges on demand.
 */
#pragma once

#include <algorithm>

#include "engine/math/size.h"
#include "engine/math/vec2.h"

namespace eng {

/// Origin at the bottom-left corner (scene space) unless a caller says otherwise.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    static constexpr Rect zero() { return {}; }

    constexpr float getMinX() const { return origin.x; }
    // Edges are not reordered for a negative size: the maximum then lies below the minimum, and
    // containsPoint is false for any point.
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    /// Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const
    {
        // Two rectangles are apart when one ends before the other begins on either axis. The
        // comparisons are strict, so touching edges count as intersecting.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    /// The smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const
    {
        // An empty rectangle still counts as a point: zero() joined with (10, 10, 5, 5) gives (0,
        // 0, 15, 15).
        const float minX = std::min(getMinX(), r.getMinX());
        const float minY = std::min(getMinY(), r.getMinY());
        const float maxX = std::max(getMaxX(), r.getMaxX());
        const float maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
