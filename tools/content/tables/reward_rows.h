#pragma once

#include <vector>

namespace content {

/// One row of the stage reward table: Zcoin base rewards by difficulty.
struct RewardRow {
    int mapId;
    int easy;
    int normal;
    int hard;
};

/// The 25 stages in progression order, then the filler row the game's reader
/// needs (it insists on at least 26 data rows).
std::vector<RewardRow> rewardRows();

}  // namespace content
