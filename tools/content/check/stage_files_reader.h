#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace content::check {

struct MapObject {
    int tag;
    float x;
    float y;
};

/// A stage map file read the way the stage loader reads it.
struct StageMapFile {
    bool read = false;
    std::vector<std::string> lines;
    std::vector<MapObject> objects;
    std::map<int, std::vector<int>> routes;  // route number -> node tags
    std::vector<std::pair<int, int>> links;  // one-way
    std::vector<std::string> errors;  // lines the loader would stop at or reject

    const MapObject* find(int tag) const;
    bool linked(int a, int b) const;
    /// The game's end-point rule: fewer than two links, or a neighbour with fewer.
    bool isEndPoint(int tag) const;
    int linkCount(int tag) const;
};

/// One line of a decoration file, split at ','.
using DecorationLine = std::vector<std::string>;

StageMapFile readStageMap(int mapId);
std::vector<DecorationLine> readDecorations(int mapId);

/// The 25 map ids of the campaign.
std::vector<int> campaignMapIds();

}  // namespace content::check
