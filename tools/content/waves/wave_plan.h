#pragma once

#include <string>
#include <vector>

namespace content {

struct CampaignStage;
struct StageLayout;

struct Spawn {
    int unitId;  // or an event code >= 20000
    int tick;  // 1/25 s from the wave's start
    int lane;
};

struct Horde {
    int route;
    std::vector<Spawn> spawns;  // ascending ticks
};

/// What the balance model expected of one wave; kept for the report.
struct WaveBalance {
    float goldBefore;  // gold spent or spendable when the wave starts
    float capacity;  // threat the player's defence can absorb
    float threat;  // threat actually sent
    float weightedThreat;  // the same with the boss at its model weight
    int zombies;
};

struct PlannedWave {
    std::vector<Horde> hordes;  // at most one per route
    WaveBalance balance;
};

/// The wave file of one stage and difficulty.
struct StageWaves {
    int level;  // map id x 100 + difficulty
    std::string desc;
    int startGold;
    int levelCaps[4];
    std::vector<PlannedWave> waves;
};

/// Threat of one zombie: effective hit points scaled by speed and by what its
/// ability adds. The unit of every budget below.
float zombieThreat(int unitId);

/// Plans the waves of a stage at a difficulty from the balance model (see
/// the comments in the implementation).
StageWaves planStageWaves(const CampaignStage& stage, int difficulty, const StageLayout& layout);

/// One line per wave of every stage and difficulty: gold, capacity, threat
/// and their ratio. For tuning, not part of the pack.
std::vector<std::string> describeBalance();

}  // namespace content
