/*
 * Implements the AffineTransform operations that are not inline: the bounds of a mapped rectangle
 * and the inverse.
 */
#include "engine/math/affine_transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

Rect AffineTransform::apply(const Rect& r) const
{
    // Rotation, shear or a negative scale can make any corner the extreme one, so all four are
    // mapped.
    const Vec2 p0 = apply(Vec2{r.getMinX(), r.getMinY()});
    const Vec2 p1 = apply(Vec2{r.getMaxX(), r.getMinY()});
    const Vec2 p2 = apply(Vec2{r.getMinX(), r.getMaxY()});
    const Vec2 p3 = apply(Vec2{r.getMaxX(), r.getMaxY()});
    const float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    const float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    const float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const
{
    const float det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        return identity();
    }
    const float inv = 1.0f / det;
    // The last two terms undo the translation through the inverted matrix: a pure move by (5, 0)
    // inverts to (-5, 0).
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace eng
