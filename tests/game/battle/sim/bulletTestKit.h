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
#include "game/battle/map/DKNode.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKtargetable.h"
#include "game/battle/sim/sDamager.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/battle_floor.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace bullettest {

constexpr float kFrame = 1.0f / 60;

/// Bullet ids of the test table.
enum : int {
    kHoming = 1,        // projType 100, 600 units/s, stays where it lands
    kHomingJitter = 2,  // projType 100, impact displaced at random
    kDot = 3,           // travelling, burns its target: 1 s, 7 ticks
    kSplash = 4,        // effect at the target, splash radius 50
    kMine = 5,          // mine, trigger radius 30, splash 40
    kRotated = 6,       // projType 101
    kTravel = 7,        // travelling animation, single target
    kDotSplash = 8,     // travelling, burns everything within 50: 2 s, 4 ticks
};

/// A damageable stand-in for a unit: records every hit it takes, with the
/// test clock's time.
class FakeUnit : public eng::Node, public DKtargetable {
public:
    [[nodiscard]] static FakeUnit* create(eng::Vec2 pos, const double* clock)
    {
        return eng::createAutoreleased(new FakeUnit, [&](FakeUnit& u) {
            u.setPosition(pos);
            u.clock = clock;
            return u.init();
        });
    }

    // DKtargetable
    void damage(sDamager* d) override
    {
        powers.push_back(d ? d->power : -1.0f);
        times.push_back(clock ? *clock : 0.0);
    }
    int getSpawnId() override { return spawnId; }
    eng::Vec2 getDmgPosition(int kind) override
    {
        const float h = (kind == 100 || kind == 103) ? height : 0.0f;
        return getPosition() + eng::Vec2{0, h};
    }
    int isImmune(int) override { return immune; }
    float getRadius() override { return 0; }

    int spawnId = 7;
    int immune = 0;
    float height = 0;
    const double* clock = nullptr;
    std::vector<float> powers;
    std::vector<double> times;
};

/// "rwbullets": bones "root" and "bull"; every flight, effect, mine and
/// impact movement the test table names. 60 frames make one second.
inline eng::ArmatureDescription rwbulletsDescription()
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription root;
    root.name = "root";
    eng::ArmatureDisplayDescription body;
    body.name = "rw_body.png";
    body.width = 4;
    body.height = 4;
    root.displays = {body};
    eng::ArmatureBoneDescription bull;
    bull.name = "bull";
    bull.parent = "root";
    bull.rest = {3, 5, 0, 1, 1};
    eng::ArmatureDisplayDescription skin;
    skin.name = "bull1.png";
    skin.width = 4;
    skin.height = 4;
    bull.displays = {skin};
    d.bones = {root, bull};
    const auto movement = [](const char* name, int frames, bool loop) {
        eng::ArmatureMovementDescription m;
        m.name = name;
        m.frames = frames;
        m.loop = loop;
        eng::ArmatureKeyFrame first;
        first.frame = 0;
        eng::ArmatureKeyFrame last;
        last.frame = frames;
        m.timelines = {{"root", {first, last}}};
        return m;
    };
    d.movements = {movement("bullet2", 10, true), movement("bullet1_p", 10, true),
                   movement("bullet3", 10, true), movement("bullet_d1", 10, true),
                   movement("fly", 30, false),    movement("fx", 12, false),
                   movement("mine", 30, false),   movement("mine_1", 10, true),
                   movement("mine_2", 10, true),  movement("splat1", 12, false),
                   movement("burn", 10, true)};
    return d;
}

inline test::TableBuilder bulletRows()
{
    test::TableBuilder t = test::bulletTable();
    t.add({{"id", "1"}, {"velocity", "600"}, {"boomAni", "_splat1"}, {"filename", "bull1"}});
    t.add({{"id", "2"}, {"velocity", "600"}, {"boomAni", "splat1"}});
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

/// A battle stage for projectiles: the bullet pool mounted on a stage node,
/// a plain unit layer as layer 0, a map with 100 x 100 cells, the test
/// bullet table and the "rwbullets" armature. Time is stepped by `frames`
/// and read from `now`.
class BulletTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dkWriteTableArchive(assets.file("dat/bullets.zip"), bulletRows().text()));
        test::BattleFloorOptions options;
        options.armatures = {{"bullet/rwbullets.ExportJson",
                              eng::writeArmatureJson(rwbulletsDescription())}};
        options.mapZ = 3;
        options.unitLayerZ = 6;
        options.seed = 1234;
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
        map.reset();
        unitLayer.reset();
        stage.reset();
        pool.reset();
        floor.reset();
    }

    void frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i) {
            app->step(dt);
            now += dt;
        }
    }
    /// Steps until `done` holds or `limit` frames have passed; false on the limit.
    template <class F>
    bool frameUntil(F done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            frames(1);
        }
        return done();
    }
    /// A fake unit in the unit layer, registered in its grid cell.
    FakeUnit* unitAt(eng::Vec2 pos)
    {
        FakeUnit* unit = FakeUnit::create(pos, &now);
        unitLayer->addChild(unit);
        map->enterGrid(unit, map->gridPosOf(pos));
        return unit;
    }
    /// A path node of the map at `pos`.
    eng::Node* pathNode(int tag, eng::Vec2 pos)
    {
        eng::Node* node = eng::Node::create();
        node->setPosition(pos);
        map->addChild(node, 0, tag);
        return node;
    }
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> out;
        for (const auto& box : app->platform().getMessageBoxes()) {
            out.push_back(box.title + ": " + box.text);
        }
        return out;
    }

    test::TempAssetDir assets;
    std::unique_ptr<test::BattleFloor> floor;
    test::HeadlessApp* app = nullptr;
    eng::RefPtr<eng::Node> stage;
    eng::RefPtr<RWmapNode> map;
    eng::RefPtr<DKnodeBullet> pool;
    eng::RefPtr<eng::Node> unitLayer;
    double now = 0;
};

}  // namespace bullettest
