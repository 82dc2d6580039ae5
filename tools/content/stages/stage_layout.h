#pragma once

#include <string>
#include <vector>

namespace content {

/// Size of every stage picture, in the map's own units. The decoration file's
/// y axis runs down from the top of a canvas of exactly this height.
inline constexpr int kStageWidth = 1336;
inline constexpr int kStageHeight = 1002;

struct MapPoint {
    float x = 0;
    float y = 0;  // up from the picture's lower edge
};

struct PathNode {
    int tag;  // 1..999
    MapPoint pos;
};

/// A picture laid over the stage; `pos` is its lower-left corner in map units.
struct Decoration {
    int id;  // -1 always shown; otherwise hidden until the route opens
    std::string picture;  // file in stg/
    MapPoint pos;
    int z;  // < 0: sorted among units; >= 0: painted on the stage picture
};

/// A passage that opens during the battle: the link between two path nodes
/// that defenders may use only afterwards, and the spot where it blows open.
struct RouteOpening {
    int route;  // the route that runs through the passage
    int tagA;
    int tagB;
    MapPoint blast;
};

/// The geometry of one stage: everything its map and decoration files hold,
/// kept as data so that the stage picture can be painted from the same roads.
struct StageLayout {
    int mapId = 0;
    int area = 0;
    std::vector<PathNode> nodes;
    std::vector<std::vector<int>> routes;  // node tags in walking order
    std::vector<std::pair<int, int>> links;  // both directions listed
    std::vector<MapPoint> mounts;
    MapPoint camp;
    std::vector<MapPoint> obstacles;  // markers of scale kObstacleScale
    std::vector<Decoration> decorations;
    std::vector<RouteOpening> openings;  // at most one

    const PathNode* findNode(int tag) const;
    /// Walking length of a route in map units.
    float routeLength(int route) const;
};

inline constexpr float kObstacleScale = 2.0f;

/// The layout of a campaign stage, the same on every run.
StageLayout makeStageLayout(int mapId);

}  // namespace content
