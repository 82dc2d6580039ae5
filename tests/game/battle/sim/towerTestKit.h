#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_json.h"
#include "engine/platform/random48.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKnodeUnit.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/sim/DKunit.h"
#include "game/battle/sim/sDamager.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "game/progress/DKplayerdata.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/game/battle/sim/bulletTestKit.h"
#include "tests/support/battle_floor.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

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

inline test::TableBuilder towerRows()
{
    test::TableBuilder t = test::towerTable();
    t.add({{"id", "101"}, {"bulletID", "11"}, {"range", "148"}, {"atk_rate", "1"}});
    t.add({{"id", "102"},
           {"bulletID", "11"},
           {"atk_rate", "2"},
           {"burst", "3"},
           {"burstrate", "0.2"}});
    t.add({{"id", "301"}, {"bulletID", "9101"}, {"range", "120"}, {"atk_rate", "2"}});
    t.add({{"id", "401"},
           {"bulletID", "5"},
           {"range", "150"},
           {"atk_rate", "1"},
           {"burst", "2"},
           {"burstrate", "0.1"}});
    t.add({{"id", "901"}, {"bulletID", "101401"}, {"range", "170"}, {"atk_rate", "0.5"}});
    t.add({{"id", "902"}, {"bulletID", "102401"}, {"range", "175"}, {"atk_rate", "0.5"}});
    return t;
}

inline test::TableBuilder unitRows()
{
    test::TableBuilder t = test::unitTable();
    t.add({{"id", "1"}});
    t.add({{"id", "1000"}});
    t.add({{"id", "9000"}, {"TypeEx", "200"}, {"Immune", "0"}});
    t.add({{"id", "9101"}, {"TypeEx", "200"}, {"Immune", "0"}, {"spd", "60"}});
    return t;
}

/// Towers on a map with 100 x 100 cells, over the bullet pool of the
/// projectile tests and, when asked for, a unit pool as the unit layer.
/// No tower armatures are loaded, so towers shoot from their own position.
class TowerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        serials.fill(-1);
        const eng::Color4B grey{90, 90, 90, 255};
        EXPECT_TRUE(test::writeSolidPng(assets, "ui/tower_anc.png", 40, 40, grey));
        EXPECT_TRUE(test::writeSolidPng(assets, "ui/tower_range.png", 200, 200, grey));
        EXPECT_TRUE(test::writeSolidPng(assets, "ui/build_bar1.png", 40, 6, grey));
        EXPECT_TRUE(test::writeSolidPng(assets, "ui/build_bar1b.png", 44, 10, grey));
        test::TableBuilder bullets = bullettest::bulletRows();
        bullets.add({{"id", "11"}, {"velocity", "1"}, {"boomAni", "_splat1"}});
        bullets.add({{"id", "12"}, {"velocity", "1"}, {"boomAni", "_splat1"}});
        assets.table("bullets", bullets);
        assets.table("tower", towerRows());
        assets.table("unit", unitRows());
        assets.table("item",
              test::itemTable().add({{"id", "8001"}, {"spawnType", "0"}, {"exType", "20"}}));
        test::BattleFloorOptions options;
        options.armatures = {{"bullet/rwbullets.ExportJson",
                              eng::writeArmatureJson(bullettest::rwbulletsDescription())}};
        options.mapZ = 3;
        options.unitLayerZ = 6;
        options.seed = 99;
        floor = std::make_unique<test::BattleFloor>(assets.path(), options);
        ASSERT_NE(floor->pool(), nullptr);
        app = &floor->app();
        stage = floor->stage();
        map = floor->map();
        pool = floor->pool();
        unitLayer = floor->unitLayer();
    }
    void TearDown() override
    {
        if (map) {
            for (eng::Node* child : map->getChildren()) {
                if (auto* tower = dynamic_cast<DKtower*>(child)) {
                    tower->deactivate();
                }
            }
        }
        if (units) {
            units->deactivateAll();
        }
        map.reset();
        units.reset();
        unitLayer.reset();
        stage.reset();
        pool.reset();
        floor.reset();
    }


    /// Replaces the plain unit layer by a unit pool (for soldiers).
    void useUnitPool()
    {
        units = DKnodeUnit::create(sReport{});
        ASSERT_NE(units.get(), nullptr);
        stage->addChild(units.get(), 6);
        DKnodeBullet::setLayer(0, units.get());
        app->step(0);
    }

    /// An empty mount point on the map, in game mode.
    DKtower* mountAt(eng::Vec2 pos, const sReport& owner = {})
    {
        DKtower* tower = DKtower::create(0, pos, owner);
        EXPECT_NE(tower, nullptr);
        map->addChild(tower, static_cast<int>(-pos.y), TAG_MOUNT);
        return tower;
    }
    /// A tower of `towerId`, active at once (no build bar).
    DKtower* towerAt(eng::Vec2 pos, int towerId)
    {
        DKtower* tower = mountAt(pos);
        tower->activate(towerId);
        return tower;
    }

    /// A zombie standing at `pos` with `remaining` route distance left,
    /// registered in its grid cell. It is never activated, so it keeps still.
    DKunit* zombieAt(eng::Vec2 pos, float remaining)
    {
        DKunit* unit = DKunit::create(kZombie, pos, sReport{});
        EXPECT_NE(unit, nullptr);
        unitLayer->addChild(unit);
        unit->spawnId = nextSpawnId++;
        unit->state = DKunit::kStateWalk;
        unit->remaining = remaining;
        unit->immune = 0;
        unit->setVisible(true);
        unit->updateGP();
        return unit;
    }
    void kill(DKunit* unit) { unit->state = DKunit::kStateDead; }
    void moveUnit(DKunit* unit, eng::Vec2 pos)
    {
        unit->setPosition(pos);
        unit->updateGP();
    }

    /// Steps `seconds` in steps of kStep, logging every launch.
    void run(float seconds)
    {
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i) {
            app->step(kStep);
            now += kStep;
            logShots();
        }
    }
    void logShots()
    {
        for (int i = 0; i < DKnodeBullet::kPoolSize; ++i) {
            DKbullet* b = pool->getBulletAt(i);
            const int serial = b ? b->getSerial() : -1;
            if (serial >= 0 && serial != serials[static_cast<std::size_t>(i)]) {
                shots.push_back(
                    Shot{now, b->getTag(), b->getTarget(), b->getStartPos(), b->getTargetPos(), b});
            }
            serials[static_cast<std::size_t>(i)] = serial;
        }
    }
    int shotsOf(int bulletId) const
    {
        int n = 0;
        for (const Shot& s : shots) {
            n += s.bulletId == bulletId;
        }
        return n;
    }
    int shotsAt(const DKtargetable* target) const
    {
        int n = 0;
        for (const Shot& s : shots) {
            n += s.target == target;
        }
        return n;
    }
    static void disable(DKtower* tower, float seconds)
    {
        sDamager d;
        d.power = seconds;
        d.atkType = 111;
        tower->damage(&d);
    }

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
