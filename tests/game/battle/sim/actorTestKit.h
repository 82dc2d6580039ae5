#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_description.h"
#include "engine/formats/armature_json.h"
#include "engine/platform/random48.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/sRouteEdit.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKunit.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/battle_floor.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace actortest {

inline constexpr float kFrame = 1.0f / 60;

inline eng::ArmatureKeyFrame key(int frame, std::string event = {})
{
    eng::ArmatureKeyFrame k;
    k.frame = frame;
    k.event = std::move(event);
    return k;
}

/// "zom1": a 20 x 40 body on the origin (radius 9) with every movement a unit,
/// a defender or a boss plays; attacks strike ("atk") at frame 15 of 30.
inline eng::ArmatureDescription figure()
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription root;
    root.name = "root";
    eng::ArmatureDisplayDescription body;
    body.name = "zom_body.png";
    body.width = 20;
    body.height = 40;
    body.anchor = {0.5f, 0};
    root.displays = {body};
    d.bones = {root};
    auto move = [](const char* name, int frames, bool loop, int atkFrame) {
        eng::ArmatureMovementDescription m;
        m.name = name;
        m.frames = frames;
        m.loop = loop;
        m.timelines = {
            {"root", atkFrame > 0 ? std::vector<eng::ArmatureKeyFrame>{key(0), key(atkFrame, "atk"),
                                                                       key(frames)}
                                  : std::vector<eng::ArmatureKeyFrame>{key(0), key(frames)}}};
        return m;
    };
    d.movements = {move("walk", 30, true, 0),           move("stand", 30, true, 0),
                   move("attack", 30, false, 15),       move("attack_r", 30, false, 15),
                   move("attack2", 30, false, 15),      move("blink_in", 12, false, 0),
                   move("blink_out", 12, false, 0),     move("in_sunken", 12, false, 0),
                   move("out_sunken", 12, false, 0),    move("walk_sunken", 30, true, 0),
                   move("attack_sunken", 30, false, 15)};
    return d;
}

/// "rwbullets" with the movements of the fixture's bullets.
inline eng::ArmatureDescription bullets()
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription root;
    root.name = "root";
    eng::ArmatureBoneDescription bull;
    bull.name = "bull";
    bull.parent = "root";
    d.bones = {root, bull};
    auto move = [](const char* name, int frames, bool loop) {
        eng::ArmatureMovementDescription m;
        m.name = name;
        m.frames = frames;
        m.loop = loop;
        m.timelines = {{"root", {key(0), key(frames)}}};
        return m;
    };
    d.movements = {move("bullet2", 10, true), move("mine", 30, false), move("mine_1", 10, true),
                   move("mine_2", 10, true), move("splat1", 12, false)};
    return d;
}

/// Unit ids of the fixture.
enum : int {
    kWalker = 1000,      // melee zombie, spd 60, hp 100
    kSlowWalker = 1001,  // spd 20
    kShielded = 1002,    // Immune 2: immune to the defenders' class 1
    kRunner = 1003,      // Immune -1: defenders may hit it but not hold it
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
    ActorAssets()
    {
        const eng::Color4B grey{90, 90, 90, 255};
        for (const char* picture : {"ui/en_test.png", "ui/icon_hp.png", "ui/icon_spd.png",
                                    "ui/icon_stun.png", "ui/hp_bar1b.png", "ui/zom_body.png"}) {
            EXPECT_TRUE(test::writeSolidPng(*this, picture, 8, 8, grey));
        }
        EXPECT_TRUE(test::writeSolidPng(*this, "ui/hp_bar1.png", 32, 5, grey));
        table("unit",
              test::unitTable()
                  .add({{"id", "1000"}, {"spd", "60"}, {"hp", "100"}, {"Immune", "0"}})
                  .add({{"id", "1001"}, {"spd", "20"}, {"hp", "100"}, {"Immune", "0"}})
                  .add({{"id", "1002"}, {"spd", "60"}, {"hp", "100"}, {"Immune", "2"}})
                  .add({{"id", "1003"}, {"spd", "60"}, {"hp", "100"}, {"Immune", "-1"}})
                  .add({{"id", "4041"},
                        {"TypeEx", "31"},
                        {"Immune", "0"},
                        {"spd", "14"},
                        {"hp", "1000"}})
                  .add({{"id", "4042"},
                        {"TypeEx", "31"},
                        {"Immune", "0"},
                        {"spd", "14"},
                        {"hp", "1000"}})
                  .add({{"id", "4043"},
                        {"TypeEx", "31"},
                        {"Immune", "0"},
                        {"spd", "14"},
                        {"hp", "1000"}})
                  .add({{"id", "4050"},
                        {"TypeEx", "31"},
                        {"Immune", "0"},
                        {"spd", "14"},
                        {"hp", "1000"}})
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
        table("bullets", test::bulletTable()
                             .add({{"id", "20"}, {"velocity", "600"}, {"filename", "bullet2"}})
                             .add({{"id", "21"},
                                   {"projType", "202"},
                                   {"atkTypeEx", "30"},
                                   {"splash_rad", "40"},
                                   {"filename", "mine"}})
                             .add({{"id", "151"}, {"atkType", "111"}, {"atkTypeEx", "300"}})
                             .add({{"id", "200"}, {"name", "release"}}));
        table(
            "item",
            test::itemTable().add(
                {{"id", "1101"}, {"spawnType", "20000"}, {"spawnId", "9201"}, {"cooltime", "30"}}));
    }

};

/// Remembers the state of every unit report.
class Owner : public eng::Ref {
public:
    void onUnit(eng::Ref* sender)
    {
        auto* unit = dynamic_cast<DKunit*>(sender);
        states.push_back(unit ? unit->state : -1);
    }
    std::vector<int> states;
};

/// A battle floor: a map with 100 x 100 cells and route 0 over linked path
/// nodes 1, 2, ... at `routePoints`, a unit layer (also the bullet pool's
/// layer 0), the bullet pool, fresh game data and a seeded random source.
class ActorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::BattleFloorOptions options;
        options.armatures = {{"unitccs/zom1.ExportJson", eng::writeArmatureJson(figure())},
                             {"bullet/rwbullets.ExportJson", eng::writeArmatureJson(bullets())}};
        options.seed = 4242;
        floor = std::make_unique<test::BattleFloor>(assets.path(), options);
        ASSERT_NE(floor->pool(), nullptr);
        app = &floor->app();
        stage = floor->stage();
        map = floor->map();
        layer = floor->unitLayer();
        pool = floor->pool();
        owner = new Owner;
        owner->autorelease();
    }
    void TearDown() override
    {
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

    /// Linked path nodes 1, 2, ... at `points`, as route 0.
    void buildRoute(const std::vector<eng::Vec2>& points)
    {
        sRouteEdit* route = map->getRoute(0);
        route->nodeTags.clear();
        int tag = 1;
        for (const eng::Vec2& p : points) {
            eng::Node* node = eng::Node::create();
            node->setPosition(p);
            map->addChild(node, 0, tag);
            route->nodeTags.push_back(tag);
            if (tag > 1) {
                map->link_Node(tag - 1, tag);
            }
            ++tag;
        }
        route->UpdateRoute();
    }
    const std::vector<sWayPoint>* route() { return &map->getRoute(0)->wayPoints; }

    template <class T = DKunit>
    T* make(int unitId)
    {
        T* unit = T::create(unitId, {0, 0}, sReport(owner.get(), &Owner::onUnit));
        EXPECT_NE(unit, nullptr);
        layer->addChild(unit);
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
    static sUnitdef* def(int unitId) { return DKgamedata::ref().getUnitDef(unitId); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            app->step(kFrame);
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> out;
        for (const auto& box : app->platform().getMessageBoxes()) {
            out.push_back(box.title + ": " + box.text);
        }
        return out;
    }

    ActorAssets assets;
    std::unique_ptr<test::BattleFloor> floor;
    test::HeadlessApp* app = nullptr;
    eng::RefPtr<eng::Node> stage;
    eng::RefPtr<RWmapNode> map;
    eng::RefPtr<eng::Node> layer;
    eng::RefPtr<DKnodeBullet> pool;
    eng::RefPtr<Owner> owner;
    std::vector<DKunit*> units;  // children of `layer`
};

}  // namespace actortest
