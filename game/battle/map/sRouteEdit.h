#pragma once

#include <vector>

#include "game/battle/map/sWayPoint.h"

class RWmapNode;

/// One route: the path-node tags zombies walk, in order, and the way points
/// built from them. Units keep a pointer to `wayPoints` while walking, so the
/// vector is rebuilt in place, never replaced.
struct sRouteEdit {
    /// Rebuilds `wayPoints` and `totalLength` from `nodeTags`. A tag that names
    /// no map child is reported in a message box and left out.
    void UpdateRoute();
    /// Position of the first occurrence of `tag` in `nodeTags`, or -1.
    int isIncludeNode(int tag) const;
    /// A way-point index of `step` kept inside the route for code that looks
    /// one point ahead: max(0, min(N - 2, step)); -1 when the route is empty.
    int clampWayIndex(int step) const;
    /// Empties both lists and zeroes the length and lane counter.
    void clear(int number);

    std::vector<int> nodeTags;
    int routeNo = 0;
    std::vector<sWayPoint> wayPoints;
    float totalLength = 0;
    int nextLane = 0;  // 0..4, advanced by units that join without a lane
    /// The map that holds this route; its children are the route's nodes.
    /// Null means the current map.
    RWmapNode* owner = nullptr;
};
