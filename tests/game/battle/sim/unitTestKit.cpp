/*
 * Builds the world the unit tests run in: table rows, one armature and a headless battle floor
 * with a straight route. The assets are written when the fixture is constructed, so SetUp can hand
 * their path to the floor, which owns the app that the stepping helpers drive. Units are created
 * with the recorder as their owner, put on the unit layer and deactivated; the spawn helpers then
 * activate them on a route or at a fixed point.
 */
#include "tests/game/battle/sim/unitTestKit.h"

#include "engine/formats/armature_json.h"
#include "engine/scene/node.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/sRouteEdit.h"
#include "game/battle/sim/DKunit.h"
#include "game/data/DKgamedata.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/support/headless_app.h"

namespace unittest {

eng::ArmatureDescription unitFigure()
{
    using test::movement;
    return test::zombieFigure({movement("walk", 30, true), movement("stand", 30, true),
                               movement("attack", 30, false, 15, "atk"),
                               movement("attack2", 30, false, 15, "atk"),
                               movement("spawn", 30, false), movement("blink_in", 12, false),
                               movement("blink_out", 12, false), movement("in_sunken", 12, false),
                               movement("out_sunken", 12, false), movement("walk_sunken", 30, true),
                               movement("attack_sunken", 30, false, 15, "atk")});
}

UnitAssets::UnitAssets()
{
    test::writeZombiePictures(*this);
    // The bulletId values 30, 31 and 32 name rows of the bullets table below, and the spawner of
    // 1002 names unit 1000, so these ids must change together.
    table("unit", test::unitTable()
                      .add({{"id", "1000"}, {"spd", "60"}, {"hp", "100"}, {"Immune", "0"}})
                      .add({{"id", "1001"}, {"Immune", "0"}, {"bulletId", "30"}})
                      .add({{"id", "1002"}, {"Immune", "0"}, {"spawner", "2,1000,1000,0,0"}})
                      .add({{"id", "1003"}, {"Immune", "0"}, {"spawner", "-3,2,2,0,0"}})
                      .add({{"id", "1004"}, {"Immune", "0"}, {"spawner", "-2,2,0,0,0"}})
                      .add({{"id", "1005"}, {"Immune", "0"}, {"bulletId", "31"}})
                      .add({{"id", "1006"}, {"Immune", "0"}, {"bulletId", "32"}, {"atk", "4"}})
                      .add({{"id", "9001"}, {"Immune", "1"}, {"TypeEx", "0"}})
                      .add({{"id", "9002"}, {"Immune", "1"}, {"TypeEx", "210"}}));
    table(
        "bullets",
        test::bulletTable()
            .add({{"id", "30"}, {"atkType", "101"}, {"atkTypeEx", "300"}})
            .add({{"id", "31"}, {"atkType", "111"}, {"atkTypeEx", "400"}})
            .add({{"id", "32"}, {"velocity", "600"}, {"boomAni", "_splat1"}, {"filename", "bull1"}})
            .add({{"id", "200"}, {"name", "release"}}));
}

UnitTest::UnitTest() = default;
UnitTest::~UnitTest() = default;

void UnitTest::SetUp()
{
    test::BattleFloorOptions options;
    options.armatures = {{"unitccs/zom1.ExportJson", eng::writeArmatureJson(unitFigure())}};
    options.animations = true;
    options.bulletPool = false;
    floor = std::make_unique<test::BattleFloor>(assets.path(), options);
    app = &floor->app();
    map = floor->map();
    layer = floor->unitLayer();
    // Four points from tag 1 on give the path nodes tags 1 to 4.
    buildRoute(0, {{100, 100}, {300, 100}, {500, 100}, {700, 100}}, 1);
    owner = new Owner;
    // The RefPtr keeps the recorder for the test; autorelease gives up the reference that came
    // with new.
    owner->autorelease();
}

void UnitTest::TearDown()
{
    // Units and path nodes go while the floor still lives, and the two references are dropped
    // before it, so neither keeps a node beyond the floor.
    layer->removeAllChildren();
    map->removeAllChildren();
    map = nullptr;
    layer = nullptr;
    floor.reset();
}

// Only the tag list is cleared: nodes of an earlier build stay on the map. After SetUp has used
// tags 1 to 4, a further route needs a firstTag of 5 or more to keep tags distinct.
sRouteEdit* UnitTest::buildRoute(int routeNo, const std::vector<eng::Vec2>& points, int firstTag)
{
    sRouteEdit* route = map->getRoute(routeNo);
    route->nodeTags.clear();
    int tag = firstTag;
    for (const eng::Vec2& p : points) {
        eng::Node* node = eng::Node::create();
        node->setPosition(p);
        map->addChild(node, 0, tag);
        route->nodeTags.push_back(tag++);
    }
    // Comes last, when every node is on the map and its tag is in the list.
    route->UpdateRoute();
    return route;
}

// The pointer leads into the route held by the map, not to a copy, so rebuilding that route
// changes what it shows.
const std::vector<sWayPoint>* UnitTest::route(int routeNo)
{
    return &map->getRoute(routeNo)->wayPoints;
}

DKunit* UnitTest::makeUnit(int unitId)
{
    // The owner must exist by now, so units can be made only after SetUp.
    DKunit* unit = DKunit::create(unitId, {0, 0}, sReport(owner.get(), &Owner::onUnit));
    EXPECT_NE(unit, nullptr);
    layer->addChild(unit);
    unit->deactivate();
    return unit;
}

DKunit* UnitTest::spawnOnRoute(int unitId, eng::Vec2 arg)
{
    DKunit* unit = makeUnit(unitId);
    DKunit::sInit init;
    // With way points set, arg is an offset along and across the route; spawnAt leaves them unset
    // and passes a position instead.
    init.wayPoints = route();
    unit->activate(def(unitId), arg, init);
    return unit;
}

DKunit* UnitTest::spawnAt(int unitId, eng::Vec2 pos)
{
    DKunit* unit = makeUnit(unitId);
    unit->activate(def(unitId), pos, DKunit::sInit{});
    return unit;
}

sUnitdef* UnitTest::def(int unitId) { return DKgamedata::ref().getUnitDef(unitId); }

void UnitTest::frames(int n)
{
    for (int i = 0; i < n; ++i) {
        // Sixty of these steps make one second.
        app->step(kFrame);
    }
}

void UnitTest::seconds(float s) { app->advance(s); }

std::vector<std::string> UnitTest::boxes() const { return app->messageBoxLines(); }

}  // namespace unittest
