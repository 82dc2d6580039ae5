#pragma once

#include <vector>

namespace content {

/// A point of a road shape, in fractions of the stage picture (y up).
struct ShapePoint {
    float x;
    float y;
};

/// One route's own road: from its entry to the trunk control point it joins.
struct ShapeBranch {
    std::vector<ShapePoint> controls;  // the join point is not repeated
    int joinControl;  // index into RoadShape::trunk
};

/// The roads of a stage before they are cut into nodes: the trunk runs from
/// the point where routes 0 and 1 meet to the camp (which sits just beyond
/// its end); route r walks branch r and then the trunk from its join. A
/// stage uses as many branches as it has routes.
struct RoadShape {
    std::vector<ShapePoint> trunk;
    std::vector<ShapeBranch> branches;
};

/// The shape of a campaign stage's roads; every stage has its own.
RoadShape roadShapeOf(int mapId);

}  // namespace content
