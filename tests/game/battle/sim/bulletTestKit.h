#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_description.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/battle/sim/DKtargetable.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/battle_floor.h"

class DKnodeBullet;
class RWmapNode;
struct sDamager;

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
    [[nodiscard]] static FakeUnit* create(eng::Vec2 pos, const double* clock);

    // DKtargetable
    void damage(sDamager* d) override;
    int getSpawnId() override { return spawnId; }
    eng::Vec2 getDmgPosition(int kind) override;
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
eng::ArmatureDescription rwbulletsDescription();

/// What the projectile tests stand on: the "rwbullets" armature, the map at
/// z 3 and the unit layer at z 6 over the bullet pool, and the generator
/// seeded with `seed`.
test::BattleFloorOptions projectileFloor(std::int64_t seed);

/// The test bullet table (the ids above).
test::TableBuilder bulletRows();

/// A battle stage for projectiles: the bullet pool mounted on a stage node,
/// a plain unit layer as layer 0, a map with 100 x 100 cells, the test
/// bullet table and the "rwbullets" armature. Time is stepped by `frames`
/// and read from `now`.
class BulletTest : public ::testing::Test {
protected:
    BulletTest();
    ~BulletTest() override;
    void SetUp() override;
    void TearDown() override;

    void frames(int n, float dt = kFrame);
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
    FakeUnit* unitAt(eng::Vec2 pos);
    /// A path node of the map at `pos`.
    eng::Node* pathNode(int tag, eng::Vec2 pos);
    std::vector<std::string> boxes() const;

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
