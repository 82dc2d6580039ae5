#include "tests/game/battle/sim/bulletTestKit.h"

#include "engine/formats/armature_json.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/sDamager.h"
#include "game/data/dkTableWriter.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace bullettest {

FakeUnit* FakeUnit::create(eng::Vec2 pos, const double* clock)
{
    return eng::createAutoreleased(new FakeUnit, [&](FakeUnit& u) {
        u.setPosition(pos);
        u.clock = clock;
        return u.init();
    });
}

void FakeUnit::damage(sDamager* d)
{
    // A hit without a damager is stored as power -1 instead of being dropped. Both lists grow on
    // every call, so one index means the same hit in each.
    powers.push_back(d ? d->power : -1.0f);
    times.push_back(clock ? *clock : 0.0);
}

eng::Vec2 FakeUnit::getDmgPosition(int kind)
{
    // Kinds 100 and 103 aim at the raised point, others at the unit's own position. With height 30
    // at (10, 20), kind 100 gives (10, 50) and kind 101 gives (10, 20).
    const float h = (kind == 100 || kind == 103) ? height : 0.0f;
    return getPosition() + eng::Vec2{0, h};
}

eng::ArmatureDescription rwbulletsDescription()
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription root;
    root.name = "root";
    root.displays = {test::spriteDisplay("rw_body.png", 4, 4)};
    eng::ArmatureBoneDescription bull;
    bull.name = "bull";
    bull.parent = "root";
    bull.rest = {3, 5, 0, 1, 1};
    bull.displays = {test::spriteDisplay("bull1.png", 4, 4)};
    d.bones = {root, bull};
    using test::movement;
    d.movements = {movement("bullet2", 10, true), movement("bullet1_p", 10, true),
                   movement("bullet3", 10, true), movement("bullet_d1", 10, true),
                   movement("fly", 30, false),    movement("fx", 12, false),
                   movement("mine", 30, false),   movement("mine_1", 10, true),
                   movement("mine_2", 10, true),  movement("splat1", 12, false),
                   movement("burn", 10, true)};
    return d;
}

test::BattleFloorOptions projectileFloor(std::int64_t seed)
{
    test::BattleFloorOptions options;
    options.armatures = {
        {"bullet/rwbullets.ExportJson", eng::writeArmatureJson(rwbulletsDescription())}};
    options.mapZ = 3;
    options.unitLayerZ = 6;
    options.seed = seed;
    return options;
}

test::TableBuilder bulletRows()
{
    test::TableBuilder t = test::bulletTable();
    t.add({{"id", "1"}, {"velocity", "600"}, {"boomAni", "_splat1"}, {"filename", "bull1"}});
    t.add({{"id", "2"}, {"velocity", "600"}, {"boomAni", "splat1"}});
    // In atkTypeEx the hundreds are seconds and the rest is the tick count: 107 burns for 1 s in 7
    // ticks, and row 8's 204 for 2 s in 4 ticks.
    t.add({{"id", "3"},
           {"projType", "300"},
           {"atkType", "3"},
           {"atkTypeEx", "107"},
           {"damage", "2"},
           {"boomAni", "_burn"},
           {"filename", "fly"}});
    t.add({{"id", "4"},
           {"projType", "204"},
           {"splash_rad", "50"},
           {"damage", "9"},
           {"boomAni", "_splat1"},
           {"filename", "fx"}});
    // For a mine, atkTypeEx is the trigger radius instead. A unit 35 away does not set it off, but
    // lies within the splash of 40.
    t.add({{"id", "5"},
           {"projType", "202"},
           {"atkTypeEx", "30"},
           {"splash_rad", "40"},
           {"damage", "20"},
           {"boomAni", "_splat1"},
           {"filename", "mine"}});
    t.add({{"id", "6"}, {"projType", "101"}, {"boomAni", "_splat1"}});
    t.add({{"id", "7"}, {"projType", "300"}, {"boomAni", "_splat1"}, {"filename", "fly"}});
    t.add({{"id", "8"},
           {"projType", "300"},
           {"atkType", "3"},
           {"atkTypeEx", "204"},
           {"splash_rad", "50"},
           {"boomAni", "_burn"},
           {"filename", "fly"}});
    return t;
}

BulletTest::BulletTest() = default;
BulletTest::~BulletTest() = default;

void BulletTest::SetUp()
{
    // The table has to be on disk before the floor is opened on this directory.
    ASSERT_TRUE(dkWriteTableArchive(assets.file("dat/bullets.zip"), bulletRows().text()));
    floor = std::make_unique<test::BattleFloor>(assets.path(), projectileFloor(1234));
    ASSERT_NE(floor->pool(), nullptr);
    app = &floor->app();
    stage = floor->stage();
    map = floor->map();
    pool = floor->pool();
    unitLayer = floor->unitLayer();
}

void BulletTest::TearDown()
{
    map.reset();
    unitLayer.reset();
    stage.reset();
    pool.reset();
    floor.reset();
}

void BulletTest::frames(int n, float dt)
{
    for (int i = 0; i < n; ++i) {
        app->step(dt);
        // The clock moves after the step, so a hit during a step is stamped with the time at which
        // that step began; one in the very first frame reads 0.
        now += dt;
    }
}

FakeUnit* BulletTest::unitAt(eng::Vec2 pos)
{
    FakeUnit* unit = FakeUnit::create(pos, &now);
    unitLayer->addChild(unit);
    // A fake unit does not register itself, so moving it later with setPosition() alone leaves it
    // listed in this cell.
    map->enterGrid(unit, map->gridPosOf(pos));
    return unit;
}

eng::Node* BulletTest::pathNode(int tag, eng::Vec2 pos)
{
    eng::Node* node = eng::Node::create();
    node->setPosition(pos);
    map->addChild(node, 0, tag);
    return node;
}

std::vector<std::string> BulletTest::boxes() const { return app->messageBoxLines(); }

}  // namespace bullettest
