#pragma once

#include <map>
#include <string>
#include <vector>

namespace content::check {

/// The routes of a stage map file, for checks that need them without a
/// battle (the stage loader itself is checked in pack_stages_test).
struct StageMapFile {
    bool read = false;
    std::map<int, std::vector<int>> routes;  // route number -> node tags
};

/// One line of a decoration file, split at ','.
using DecorationLine = std::vector<std::string>;

StageMapFile readStageMap(int mapId);
std::vector<DecorationLine> readDecorations(int mapId);

/// The 25 map ids of the campaign.
std::vector<int> campaignMapIds();

}  // namespace content::check
