/*
 * Builds the world that defender and boss tests run in: generated armatures, data tables in an
 * asset directory and a battle floor opened on that directory. The tables are written when the
 * fixture is constructed, so they exist before SetUp() opens the floor. SetUp() copies the floor's
 * app and nodes into members that the helpers work through, and TearDown() lets go of them before
 * the floor itself. A test lays a route first, then activates zombies with a pointer to its way
 * points, and moves time on by stepping the app in fixed frames.
 */
#include "tests/game/battle/sim/actorTestKit.h"

#include "engine/formats/armature_json.h"
#include "engine/scene/node.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/sRouteEdit.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/data/DKgamedata.h"
#include "tests/support/headless_app.h"

namespace actortest {

eng::ArmatureDescription figure()
{
    using test::movement;
    return test::zombieFigure(
        {movement("walk", 30, true), movement("stand", 30, true),
         movement("attack", 30, false, 15, "atk"), movement("attack_r", 30, false, 15, "atk"),
         movement("attack2", 30, false, 15, "atk"), movement("blink_in", 12, false),
         movement("blink_out", 12, false), movement("in_sunken", 12, false),
         movement("out_sunken", 12, false), movement("walk_sunken", 30, true),
         movement("attack_sunken", 30, false, 15, "atk")});
}

eng::ArmatureDescription bullets()
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription root;
    root.name = "root";
    eng::ArmatureBoneDescription bull;
    bull.name = "bull";
    // The parent is given by name, so this must match root.name exactly.
    bull.parent = "root";
    d.bones = {root, bull};
    using test::movement;
    // bullet2 and mine are also the filename values of rows 20 and 21 in the bullets table below,
    // so a rename has to be made in both places.
    d.movements = {movement("bullet2", 10, true), movement("mine", 30, false),
                   movement("mine_1", 10, true), movement("mine_2", 10, true),
                   movement("splat1", 12, false)};
    return d;
}

ActorAssets::ActorAssets()
{
    test::writeZombiePictures(*this);
    // Apart from 9000, these ids are the ones named in the header's enum, and the two must stay in
    // step. Rows 1000 and 1001 differ only in spd, 60 against 20.
    table(
        "unit",
        test::unitTable()
            .add({{"id", "1000"}, {"spd", "60"}, {"hp", "100"}, {"Immune", "0"}})
            .add({{"id", "1001"}, {"spd", "20"}, {"hp", "100"}, {"Immune", "0"}})
            .add({{"id", "1002"}, {"spd", "60"}, {"hp", "100"}, {"Immune", "2"}})
            .add({{"id", "1003"}, {"spd", "60"}, {"hp", "100"}, {"Immune", "-1"}})
            .add({{"id", "4041"}, {"TypeEx", "31"}, {"Immune", "0"}, {"spd", "14"}, {"hp", "1000"}})
            .add({{"id", "4042"}, {"TypeEx", "31"}, {"Immune", "0"}, {"spd", "14"}, {"hp", "1000"}})
            .add({{"id", "4043"}, {"TypeEx", "31"}, {"Immune", "0"}, {"spd", "14"}, {"hp", "1000"}})
            .add({{"id", "4050"}, {"TypeEx", "31"}, {"Immune", "0"}, {"spd", "14"}, {"hp", "1000"}})
            .add({{"id", "9000"}, {"Immune", "1"}})
            .add({{"id", "9101"},
                  {"Immune", "1"},
                  {"spd", "60"},
                  {"hp", "300"},
                  {"n_zom_hold", "2"}})
            .add({{"id", "9103"},
                  {"Immune", "1"},
                  {"TypeEx", "200"},
                  {"spd", "10"},
                  {"hp", "300"},
                  {"n_zom_hold", "2"}})
            .add({{"id", "9104"},
                  {"Immune", "1"},
                  {"bulletId", "20"},
                  {"atkRange", "150"},
                  {"hp", "300"},
                  {"n_zom_hold", "1"}})
            .add({{"id", "9201"},
                  {"Immune", "1"},
                  {"TypeEx", "200"},
                  {"spd", "10"},
                  {"hp", "300"},
                  {"timeout", "2"}})
            .add({{"id", "9202"}, {"Immune", "1"}, {"hp", "300"}, {"spawner", "-4,2,2,21,0"}})
            .add({{"id", "9301"},
                  {"Immune", "1"},
                  {"TypeEx", "210"},
                  {"hp", "300"},
                  {"n_zom_hold", "3"}})
            .add({{"id", "9401"},
                  {"Immune", "1"},
                  {"TypeEx", "100"},
                  {"spd", "90"},
                  {"hp", "100"}}));
    // Other rows point in here by id: unit 9104 shoots row 20 through its bulletId, and the fourth
    // number of 9202's spawner picks row 21 for its mines.
    table("bullets", test::bulletTable()
                         .add({{"id", "20"}, {"velocity", "600"}, {"filename", "bullet2"}})
                         .add({{"id", "21"},
                               {"projType", "202"},
                               {"atkTypeEx", "30"},
                               {"splash_rad", "40"},
                               {"filename", "mine"}})
                         .add({{"id", "151"}, {"atkType", "111"}, {"atkTypeEx", "300"}})
                         .add({{"id", "200"}, {"name", "release"}}));
    // The spawnId leads to unit 9201, whose timeout of 2 gives the dropped unit two seconds of
    // life.
    table("item",
          test::itemTable().add(
              {{"id", "1101"}, {"spawnType", "20000"}, {"spawnId", "9201"}, {"cooltime", "30"}}));
}

ActorTest::ActorTest() = default;
ActorTest::~ActorTest() = default;

void ActorTest::SetUp()
{
    test::BattleFloorOptions options;
    options.armatures = {{"unitccs/zom1.ExportJson", eng::writeArmatureJson(figure())},
                         {"bullet/rwbullets.ExportJson", eng::writeArmatureJson(bullets())}};
    // A fixed seed makes random draws repeat from run to run.
    options.seed = 4242;
    floor = std::make_unique<test::BattleFloor>(assets.path(), options);
    // A failure here returns at once and the test body is skipped, but TearDown() still runs, so
    // it has to cope with members that were never filled.
    ASSERT_NE(floor->pool(), nullptr);
    app = &floor->app();
    stage = floor->stage();
    map = floor->map();
    layer = floor->unitLayer();
    pool = floor->pool();
    owner = new Owner;
    // This gives up the reference that came with new, leaving the RefPtr to keep the recorder
    // alive. Units made by make() report to it.
    owner->autorelease();
}

void ActorTest::TearDown()
{
    // The list holds plain pointers to children of the layer, so the units must be deactivated
    // while the floor still keeps that layer.
    for (DKunit* unit : units) {
        unit->deactivate();
    }
    units.clear();
    map = nullptr;
    stage = nullptr;
    layer = nullptr;
    pool = nullptr;
    owner = nullptr;
    floor.reset();
}

void ActorTest::buildRoute(const std::vector<eng::Vec2>& points)
{
    sRouteEdit* route = map->getRoute(0);
    // Only the tag list is emptied. Path nodes from an earlier call stay on the map under the same
    // tags, so one test should build one route.
    route->nodeTags.clear();
    int tag = 1;
    for (const eng::Vec2& p : points) {
        eng::Node* node = eng::Node::create();
        node->setPosition(p);
        map->addChild(node, 0, tag);
        route->nodeTags.push_back(tag);
        // Each node is linked to the one before it, which is already on the map; the first has
        // none. Three points give the links 1-2 and 2-3.
        if (tag > 1) {
            map->link_Node(tag - 1, tag);
        }
        ++tag;
    }
    // Runs last, once the nodes, links and tag list are complete.
    route->UpdateRoute();
}

// Returns the address of route 0's own list, not a copy, so its contents change when the route is
// rebuilt.
const std::vector<sWayPoint>* ActorTest::route() { return &map->getRoute(0)->wayPoints; }

void ActorTest::addToLayer(DKunit* unit) { layer->addChild(unit); }

sUnitdef* ActorTest::def(int unitId) { return DKgamedata::ref().getUnitDef(unitId); }

void ActorTest::frames(int n)
{
    for (int i = 0; i < n; ++i) {
        app->step(kFrame);
    }
}

// Adding a half before the cast rounds to the nearest frame: 0.33 s is 19.8 frames, which becomes
// 20.3 and then 20 steps. A plain cast would give 19.
void ActorTest::seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

std::vector<std::string> ActorTest::boxes() const { return app->messageBoxLines(); }

}  // namespace actortest
