/*
 * Runs towers against zombies and keeps a log of the shots. SetUp() adds slow bullets to the
 * projectile kit's rows and opens that kit's floor on the finished tables. run() advances the app
 * in fixed steps and scans the bullet pool after each one, where a new serial in a slot means a
 * new shot; the counting helpers then read the log by bullet or by target. Units are posed by
 * writing their fields directly, which leaves a test in control of what a tower finds.
 */
#include "tests/game/battle/sim/towerTestKit.h"

#include "engine/scene/node.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKnodeUnit.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/sim/DKunit.h"
#include "game/battle/sim/sDamager.h"
#include "tests/game/battle/sim/bulletTestKit.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace towertest {

test::TableBuilder towerRows()
{
    test::TableBuilder t = test::towerTable();
    t.add({{"id", "101"}, {"bulletID", "11"}, {"range", "148"}, {"atk_rate", "1"}});
    t.add({{"id", "102"},
           {"bulletID", "11"},
           {"atk_rate", "2"},
           {"burst", "3"},
           {"burstrate", "0.2"}});
    // Here bulletID names a unit, row 9101 of unitRows(), while tower 401's 5 is the mine from the
    // projectile kit.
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

test::TableBuilder unitRows()
{
    test::TableBuilder t = test::unitTable();
    t.add({{"id", "1"}});
    t.add({{"id", "1000"}});
    t.add({{"id", "9000"}, {"TypeEx", "200"}, {"Immune", "0"}});
    t.add({{"id", "9101"}, {"TypeEx", "200"}, {"Immune", "0"}, {"spd", "60"}});
    return t;
}

TowerTest::TowerTest() = default;
TowerTest::~TowerTest() = default;

void TowerTest::SetUp()
{
    // -1 marks an empty slot. Serials start at 0, so a zero fill would hide the first shot.
    serials.fill(-1);
    const eng::Color4B grey{90, 90, 90, 255};
    EXPECT_TRUE(test::writeSolidPng(assets, "ui/tower_anc.png", 40, 40, grey));
    EXPECT_TRUE(test::writeSolidPng(assets, "ui/tower_range.png", 200, 200, grey));
    EXPECT_TRUE(test::writeSolidPng(assets, "ui/build_bar1.png", 40, 6, grey));
    EXPECT_TRUE(test::writeSolidPng(assets, "ui/build_bar1b.png", 44, 10, grey));
    test::TableBuilder bullets = bullettest::bulletRows();
    // At velocity 1, against 600 for rows 1 and 2, a bullet hardly moves and so is still in the
    // pool when the step's scan comes.
    bullets.add({{"id", "11"}, {"velocity", "1"}, {"boomAni", "_splat1"}});
    bullets.add({{"id", "12"}, {"velocity", "1"}, {"boomAni", "_splat1"}});
    assets.table("bullets", bullets);
    assets.table("tower", towerRows());
    assets.table("unit", unitRows());
    assets.table("item",
                 test::itemTable().add({{"id", "8001"}, {"spawnType", "0"}, {"exType", "20"}}));
    floor = std::make_unique<test::BattleFloor>(assets.path(), bullettest::projectileFloor(99));
    ASSERT_NE(floor->pool(), nullptr);
    app = &floor->app();
    stage = floor->stage();
    map = floor->map();
    pool = floor->pool();
    unitLayer = floor->unitLayer();
}

void TowerTest::TearDown()
{
    // The map and unit pool can be null here, when SetUp() stopped at its assertion or
    // useUnitPool() was not called. Towers and units are deactivated while the floor still stands.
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

void TowerTest::useUnitPool()
{
    units = DKnodeUnit::create(sReport{});
    ASSERT_NE(units.get(), nullptr);
    stage->addChild(units.get(), 6);
    // From here on layer 0 is the unit pool, in place of the plain unit layer.
    DKnodeBullet::setLayer(0, units.get());
    app->step(0);
}

DKtower* TowerTest::mountAt(eng::Vec2 pos, const sReport& owner)
{
    DKtower* tower = DKtower::create(0, pos, owner);
    EXPECT_NE(tower, nullptr);
    // Using -y as the z order draws lower mounts in front: y 100 gives -100, above the -200 of y
    // 200.
    map->addChild(tower, static_cast<int>(-pos.y), TAG_MOUNT);
    return tower;
}

DKtower* TowerTest::towerAt(eng::Vec2 pos, int towerId)
{
    DKtower* tower = mountAt(pos);
    tower->activate(towerId);
    return tower;
}

DKunit* TowerTest::zombieAt(eng::Vec2 pos, float remaining)
{
    DKunit* unit = DKunit::create(kZombie, pos, sReport{});
    EXPECT_NE(unit, nullptr);
    unitLayer->addChild(unit);
    unit->spawnId = nextSpawnId++;
    // The unit is put straight into its walking state without activate(), so it needs no route.
    // The caller chooses the remaining distance.
    unit->state = DKunit::kStateWalk;
    unit->remaining = remaining;
    unit->immune = 0;
    unit->setVisible(true);
    unit->updateGP();
    return unit;
}

void TowerTest::kill(DKunit* unit) { unit->state = DKunit::kStateDead; }

void TowerTest::moveUnit(DKunit* unit, eng::Vec2 pos)
{
    unit->setPosition(pos);
    // Must follow the position change, just as in zombieAt().
    unit->updateGP();
}

void TowerTest::run(float seconds)
{
    // The quotient may fall just short of a whole number; 59.99 plus a half still casts to 60,
    // where a bare cast would lose a step.
    const int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) {
        app->step(kStep);
        // Moved on before the scan, so a shot carries the time at the end of the step that fired
        // it.
        now += kStep;
        logShots();
    }
}

void TowerTest::logShots()
{
    for (int i = 0; i < DKnodeBullet::kPoolSize; ++i) {
        DKbullet* b = pool->getBulletAt(i);
        const int serial = b ? b->getSerial() : -1;
        // A slot going from serial 4 to 9 counts as one new shot even if it was never seen empty
        // between, while an unchanged serial is the same bullet still in flight. Only bullets
        // active at the end of a step are seen.
        if (serial >= 0 && serial != serials[static_cast<std::size_t>(i)]) {
            shots.push_back(
                Shot{now, b->getTag(), b->getTarget(), b->getStartPos(), b->getTargetPos(), b});
        }
        // Stored even when it is -1, so the slot is known to be empty again.
        serials[static_cast<std::size_t>(i)] = serial;
    }
}

int TowerTest::shotsOf(int bulletId) const
{
    int n = 0;
    for (const Shot& s : shots) {
        n += s.bulletId == bulletId;
    }
    return n;
}

int TowerTest::shotsAt(const DKtargetable* target) const
{
    int n = 0;
    for (const Shot& s : shots) {
        // Only addresses are compared, so the count does not touch the target.
        n += s.target == target;
    }
    return n;
}

void TowerTest::disable(DKtower* tower, float seconds)
{
    sDamager d;
    // With atkType 111 the power is the length of the outage in seconds, and it reaches the tower
    // through damage() like a hit.
    d.power = seconds;
    d.atkType = 111;
    tower->damage(&d);
}

}  // namespace towertest
