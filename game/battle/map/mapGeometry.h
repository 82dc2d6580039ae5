#pragma once

#include <cmath>

#include "engine/math/vec2.h"

/// Direction of the vector (dx, dy) in degrees: 0 is up, 90 is right. The
/// constant is the game's own value of pi, so angles match the recorded data.
inline float dkDirectionAngle(float dx, float dy)
{
    return static_cast<float>(std::atan2(dx, dy) * 180.0f / 3.14159265);
}

/// The point of the segment a–b nearest to p; a degenerate segment gives a.
inline eng::Vec2 dkNearestPointOnSegment(eng::Vec2 a, eng::Vec2 b, eng::Vec2 p)
{
    const eng::Vec2 ab = b - a;
    const float lengthSq = ab.lengthSquared();
    if (!(lengthSq > 0.0f)) {
        return a;
    }
    const float t = ab.dot(p - a) / lengthSq;
    if (t < 0.0f) {
        return a;
    }
    if (t > 1.0f) {
        return b;
    }
    return a + ab * t;
}
