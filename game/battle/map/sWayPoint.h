#pragma once

#include "engine/math/vec2.h"

namespace eng {
class Node;
}

/// One point of a route, in map coordinates. `angle` and `dir` describe the
/// segment arriving here; for the first point they copy the second segment's.
struct sWayPoint {
    /// Registers `obj` at this point's path node on the current map.
    void enterPos(eng::Node* obj) const;
    void exitPos(eng::Node* obj) const;

    int nodeTag = 0;
    float x = 0;
    float y = 0;
    float remaining = 0;  // route distance from here to the last point
    float segLength = 0;  // from the previous point; 0 for the first
    float angle = 0;      // degrees, 0 up, 90 right
    eng::Vec2 dir;        // unit vector
};
