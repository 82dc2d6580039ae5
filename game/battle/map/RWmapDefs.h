#pragma once

/// Tags of map children. Tags up to 49999 are path-node ids; everything above
/// is a fixed object that is not part of the path graph.
inline constexpr int TAG_AUTO_NODE = 40000;  // stage files only: "give me the next free id"
inline constexpr int TAG_MOUNT = 50000;
inline constexpr int TAG_BASECAMP = 50001;
inline constexpr int TAG_OBSTACLE = 50002;
inline constexpr int MAX_PATH_NODE_TAG = 49999;

/// The coarse unit grid over the stage picture.
inline constexpr int MAP_COLS = 9;
inline constexpr int MAP_ROWS = 5;
inline constexpr int MAX_ROUTES = 10;

inline constexpr bool isPathNodeTag(int tag) { return tag <= MAX_PATH_NODE_TAG; }
