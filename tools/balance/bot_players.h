#pragma once

#include <memory>
#include <vector>

#include "engine/math/vec2.h"
#include "tools/balance/stage_run.h"

class DKgame;
class DKtower;
class RWmapNode;

namespace balance {

class BotSession;

/// A mount point as the bots see it: how much of each route's road lies
/// within a tower's reach of it.
struct MountView {
    DKtower* tower = nullptr;
    std::vector<float> cover;  // road length within reach, per route
    float total = 0;
    /// Where along each route the covered road starts (0 at the route's
    /// start, 1 at the camp); 2 when the route is out of reach.
    std::vector<float> firstCovered;
};

/// What a bot knows of the battle in front of it.
struct BattleView {
    DKgame* game = nullptr;
    RWmapNode* map = nullptr;
    std::vector<MountView> mounts;
    int routes = 0;
    /// Highest level of gun, molotov, barracks and mine towers this stage.
    int caps[4] = {};
};

BattleView lookAt(DKgame* game);

/// One player of the balance report. `decide` runs every half second of
/// game time between the first wave's call and the result; it acts through
/// the session's taps and drags only.
class BotPlayer {
public:
    virtual ~BotPlayer() = default;
    /// Before the first wave: the opening builds.
    virtual void opening(BotSession& session, BattleView& view, RunResult& run) = 0;
    virtual void decide(BotSession& session, BattleView& view, RunResult& run) = 0;
};

std::unique_ptr<BotPlayer> makePlayer(Player player);

/// Zombies on the field now (alive, on a route), and their positions in map
/// coordinates.
std::vector<eng::Vec2> zombiesOnField(DKgame* game);

}  // namespace balance
