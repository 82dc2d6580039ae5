#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/shell/sReport.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/battle_floor.h"

namespace eng {
class Node;
}  // namespace eng

class DKbullet;
class DKnodeUnit;
class DKtargetable;
class DKtower;
class DKunit;
class RWmapNode;

namespace towertest {

/// Ticks of 0.1 s land between two steps, never on one.
constexpr float kStep = 0.02f;

/// Ids of the test tables.
enum : int {
    kSlowShot = 11,    // homing at 1 unit/s: stays in flight for the whole test
    kHeroShot = 12,    // the hero's extra shot, also slow
    kGun = 101,        // range 148 (+1 unbuffed), 1 s between single shots
    kBurstGun = 102,   // three shots 0.2 s apart every 2 s
    kBarracks = 301,   // soldiers 9101, respawn after 2 s
    kMineTower = 401,  // two mines (bullet 5) a batch, 1 s interval
    kCamp = 901,       // gun 101 and mine tower 401
    kZombie = 1,
    kSoldier = 9101,
};

/// One shot seen leaving the bullet pool.
struct Shot {
    double time = 0;
    int bulletId = 0;
    DKtargetable* target = nullptr;
    eng::Vec2 from;
    eng::Vec2 to;
    DKbullet* bullet = nullptr;
};

/// The test tower table (the ids above).
test::TableBuilder towerRows();
/// The test unit table: the zombie and the soldiers.
test::TableBuilder unitRows();

/// Towers on a map with 100 x 100 cells, over the bullet pool of the
/// projectile tests and, when asked for, a unit pool as the unit layer.
/// No tower armatures are loaded, so towers shoot from their own position.
class TowerTest : public ::testing::Test {
protected:
    TowerTest();
    ~TowerTest() override;
    void SetUp() override;
    void TearDown() override;

    /// Replaces the plain unit layer by a unit pool (for soldiers).
    void useUnitPool();

    /// An empty mount point on the map, in game mode.
    DKtower* mountAt(eng::Vec2 pos, const sReport& owner = {});
    /// A tower of `towerId`, active at once (no build bar).
    DKtower* towerAt(eng::Vec2 pos, int towerId);

    /// A zombie standing at `pos` with `remaining` route distance left,
    /// registered in its grid cell. It is never activated, so it keeps still.
    DKunit* zombieAt(eng::Vec2 pos, float remaining);
    void kill(DKunit* unit);
    void moveUnit(DKunit* unit, eng::Vec2 pos);

    /// Steps `seconds` in steps of kStep, logging every launch.
    void run(float seconds);
    void logShots();
    int shotsOf(int bulletId) const;
    int shotsAt(const DKtargetable* target) const;
    static void disable(DKtower* tower, float seconds);

    test::TableAssetDir assets;
    std::unique_ptr<test::BattleFloor> floor;
    test::HeadlessApp* app = nullptr;
    eng::RefPtr<eng::Node> stage;
    eng::RefPtr<RWmapNode> map;
    eng::RefPtr<DKnodeBullet> pool;
    eng::RefPtr<eng::Node> unitLayer;
    eng::RefPtr<DKnodeUnit> units;
    std::array<int, DKnodeBullet::kPoolSize> serials{};
    std::vector<Shot> shots;
    int nextSpawnId = 500;
    double now = 0;
};

}  // namespace towertest
