#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_description.h"
#include "engine/math/vec2.h"
#include "game/battle/sim/DKunit.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/game/battle/sim/zombieKit.h"
#include "tests/support/battle_floor.h"

namespace eng {
class Node;
}  // namespace eng

class DKnodeBullet;
class RWmapNode;
struct sUnitdef;
struct sWayPoint;

namespace actortest {

// Sixty steps make one second; seconds() counts with the same rate, so the two must change
// together.
inline constexpr float kFrame = 1.0f / 60;

using test::key;

/// "zom1": a 20 x 40 body on the origin (radius 9) with every movement a unit,
/// a defender or a boss plays; attacks strike ("atk") at frame 15 of 30.
eng::ArmatureDescription figure();

/// "rwbullets" with the movements of the fixture's bullets.
eng::ArmatureDescription bullets();

/// Unit ids of the fixture.
enum : int {
    // These numbers repeat the ids in the tables that ActorAssets writes and must stay in step
    // with them. kDropMerc is a row of the item table, the others are rows of the unit table.
    kWalker = 1000,      // melee zombie, spd 60, hp 100
    kSlowWalker = 1001,  // spd 20
    kShielded = 1002,    // Immune 2: immune to the defenders' class 1
    kRunner = 1003,      // Immune -1: defenders may hit it but not hold it
    // The four boss rows are alike in everything but the id, so tests can tell the bosses apart by
    // nothing else in the table.
    kBoss1 = 4041,
    kBoss2 = 4042,
    kBoss3 = 4043,
    kBossOther = 4050,
    kSoldier = 9101,    // plain defender, holds 2, no spawn drop
    kGuard = 9103,      // TypeEx 200, spd 10
    kRifleman = 9104,   // shoots bullet 20, atkRange 150
    kMerc = 9201,       // TypeEx 200, 2 s of life
    kEngineer = 9202,   // lays 2 mines (bullet 21) every 2 s
    kBarricade = 9301,  // TypeEx 210
    kDropMerc = 1101,   // item: drops a kMerc
    kHero = 9401,       // TypeEx 100
};

/// Tables and pictures of the defender and boss tests.
class ActorAssets : public test::TableAssetDir {
public:
    ActorAssets();
};

using Owner = test::UnitStateRecorder;

/// A battle floor: a map with 100 x 100 cells and route 0 over linked path
/// nodes 1, 2, ... at `routePoints`, a unit layer (also the bullet pool's
/// layer 0), the bullet pool, fresh game data and a seeded random source.
class ActorTest : public ::testing::Test {
protected:
    ActorTest();
    ~ActorTest() override;
    void SetUp() override;
    void TearDown() override;

    /// Linked path nodes 1, 2, ... at `points`, as route 0.
    void buildRoute(const std::vector<eng::Vec2>& points);
    const std::vector<sWayPoint>* route();

    template <class T = DKunit>
    T* make(int unitId)
    {
        T* unit = T::create(unitId, {0, 0}, sReport(owner.get(), &Owner::onUnit));
        EXPECT_NE(unit, nullptr);
        addToLayer(unit);
        unit->deactivate();
        units.push_back(unit);
        return unit;
    }
    /// A zombie on route 0, `along` units past its start.
    template <class T = DKunit>
    T* zombie(int unitId, float along = 0)
    {
        T* unit = make<T>(unitId);
        DKunit::sInit init;
        init.wayPoints = route();
        unit->activate(def(unitId), {-along, 0}, init);
        return unit;
    }
    static sUnitdef* def(int unitId);
    void frames(int n);
    void seconds(float s);
    std::vector<std::string> boxes() const;

    ActorAssets assets;
    std::unique_ptr<test::BattleFloor> floor;
    test::HeadlessApp* app = nullptr;
    eng::RefPtr<eng::Node> stage;
    eng::RefPtr<RWmapNode> map;
    eng::RefPtr<eng::Node> layer;
    eng::RefPtr<DKnodeBullet> pool;
    eng::RefPtr<Owner> owner;
    std::vector<DKunit*> units;  // children of `layer`

private:
    void addToLayer(DKunit* unit);
};

}  // namespace actortest
