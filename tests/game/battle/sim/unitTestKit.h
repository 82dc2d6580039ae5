#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_description.h"
#include "engine/math/vec2.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/game/battle/sim/zombieKit.h"
#include "tests/support/battle_floor.h"

namespace eng {
class Node;
}  // namespace eng

class DKunit;
class RWmapNode;
struct sRouteEdit;
struct sUnitdef;
struct sWayPoint;

namespace unittest {

// Length of one step of frames(): frames(30) is half a second of game time.
inline constexpr float kFrame = 1.0f / 60;

/// The unit figure "zom1": a 20 x 40 body standing on the origin, with every
/// movement a unit plays. Attacks carry one "atk" event each.
eng::ArmatureDescription unitFigure();

/// Unit ids of the fixture.
inline constexpr int kWalker = 1000;    // plain melee zombie, spd 60
inline constexpr int kBuffer = 1001;    // buff caster every 3 s
inline constexpr int kSpawner = 1002;   // releases units every 2 s
inline constexpr int kBlinker = 1003;   // teleports every 2 s, 2 way points ahead
inline constexpr int kBurrower = 1004;  // burrows every 2 s
inline constexpr int kDisabler = 1005;  // attacks towers every 4 s
inline constexpr int kShooter = 1006;   // ranged: shoots homing bullet 32
inline constexpr int kDefender = 9001;  // a player's unit
// Its table row differs from kDefender's only in TypeEx, 210 against 0.
inline constexpr int kStationary = 9002;

/// Tables, pictures and the armature every unit test uses.
class UnitAssets : public test::TableAssetDir {
public:
    UnitAssets();
};

using Owner = test::UnitStateRecorder;

/// A headless battle floor: a map of four path nodes on one straight route
/// ((100, 100) to (700, 100), 200 apart, 100 x 100 cells), a unit layer and
/// freshly loaded game data.
class UnitTest : public ::testing::Test {
protected:
    UnitTest();
    ~UnitTest() override;
    void SetUp() override;
    void TearDown() override;

    /// Path nodes tagged firstTag, firstTag + 1, ... at `points`, as route `routeNo`.
    sRouteEdit* buildRoute(int routeNo, const std::vector<eng::Vec2>& points, int firstTag);
    const std::vector<sWayPoint>* route(int routeNo = 0);

    DKunit* makeUnit(int unitId = kWalker);
    /// A unit of `unitId` on route 0, `late` units along it and on lane -`laneArg`.
    DKunit* spawnOnRoute(int unitId = kWalker, eng::Vec2 arg = {0, 0});
    DKunit* spawnAt(int unitId, eng::Vec2 pos);
    static sUnitdef* def(int unitId);
    void frames(int n);
    void seconds(float s);
    std::vector<std::string> boxes() const;

    UnitAssets assets;
    std::unique_ptr<test::BattleFloor> floor;
    test::HeadlessApp* app = nullptr;
    eng::RefPtr<RWmapNode> map;
    eng::RefPtr<eng::Node> layer;
    eng::RefPtr<Owner> owner;
};

}  // namespace unittest
