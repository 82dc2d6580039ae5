/*
 * Covers the battle's unit pool, which hands out units built in advance. A spawn request names a
 * unit id, and the row behind that id leads to one of four groups: zombies, the single boss,
 * soldiers or heroes. A hidden unit is free, so deactivate() is what returns it to its group. Full
 * groups refuse with null, except that a repeated hero spawn moves the hero already out.
 */
#include "game/battle/sim/DKnodeUnit.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKunitBoss.h"
#include "game/battle/sim/DKunitNpc.h"
#include "tests/game/battle/sim/unitTestKit.h"

namespace {

constexpr int kZombie = 1001;
constexpr int kBoss = 4041;
// A second boss id shows that the limit belongs to the boss slot and not to one id.
constexpr int kOtherBoss = 4100;
constexpr int kSoldier = 9001;
constexpr int kHero = 9401;

/// The unit fixture with the build ids of the pools (1000, 9000), a boss and
/// a hero, and the battle's unit pool in the scene.
class DKnodeUnitTest : public unittest::UnitTest {
protected:
    void SetUp() override
    {
        // The rows are written before the base SetUp runs, so they are in place when the fixture
        // starts. Rows with Immune 0 end up in zombie or boss slots, and rows with Immune 1 in
        // soldier or hero slots; the hero's row differs from the soldier's by its TypeEx of 100.
        assets.table("unit", test::unitTable()
                                 .add({{"id", "1000"}, {"Immune", "0"}})
                                 .add({{"id", "1001"}, {"Immune", "0"}})
                                 .add({{"id", "4041"}, {"Immune", "0"}, {"hp", "500"}})
                                 .add({{"id", "4100"}, {"Immune", "0"}})
                                 .add({{"id", "9000"}, {"Immune", "1"}})
                                 .add({{"id", "9001"}, {"Immune", "1"}})
                                 .add({{"id", "9401"}, {"Immune", "1"}, {"TypeEx", "100"}}));
        unittest::UnitTest::SetUp();
        units = DKnodeUnit::create(sReport(owner.get(), &unittest::Owner::onUnit));
        ASSERT_NE(units.get(), nullptr);
        app->scene().addChild(units.get(), 6);
        // A step of zero seconds runs the scene with the new pool without moving battle time
        // forward.
        app->step(0);
    }
    void TearDown() override
    {
        // The units report to the fixture's owner, so they are put to rest and released before the
        // base class takes its own objects down.
        units->deactivateAll();
        units->removeFromParent();
        units.reset();
        unittest::UnitTest::TearDown();
    }
    DKunit* spawn(int id, eng::Vec2 pos = {200, 100})
    {
        return units->spawnUnit(id, pos, DKunit::sInit{});
    }

    eng::RefPtr<DKnodeUnit> units;
};

}  // namespace

TEST_F(DKnodeUnitTest, BuildsEveryPoolHiddenAndTagged)
{
    EXPECT_EQ(DKnodeUnit::current(), units.get());
    for (int i = 0; i < DKnodeUnit::kEnemyCount; ++i) {
        DKunit* u = units->getEnemyAt(i);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->getParent(), units.get());
        EXPECT_EQ(u->getTag(), i);
        EXPECT_FALSE(u->isVisible());
        EXPECT_EQ(u->report.target, owner.get());
    }
    ASSERT_NE(units->getBoss(), nullptr);
    EXPECT_EQ(units->getBoss()->getTag(), DKnodeUnit::kBossTag);
    EXPECT_FALSE(units->getBoss()->isVisible());
    for (int i = 0; i < DKnodeUnit::kNpcCount; ++i) {
        ASSERT_NE(units->getNpcAt(i), nullptr);
        EXPECT_EQ(units->getNpcAt(i)->getTag(), i);
        EXPECT_FALSE(units->getNpcAt(i)->isVisible());
    }
    for (int i = 0; i < DKnodeUnit::kHeroCount; ++i) {
        ASSERT_NE(units->getHero(i), nullptr);
        EXPECT_EQ(units->getHero(i)->getTag(), DKnodeUnit::kHeroTag);
    }
    // These are the first indices past the enemy and hero slots; the getters answer with null.
    EXPECT_EQ(units->getEnemyAt(60), nullptr);
    EXPECT_EQ(units->getHero(4), nullptr);
}

TEST_F(DKnodeUnitTest, TheSixtyFirstZombieIsDroppedAndAFreedOneIsNextInLine)
{
    std::vector<DKunit*> out;
    for (int i = 0; i < DKnodeUnit::kEnemyCount; ++i) {
        DKunit* u = spawn(kZombie);
        ASSERT_NE(u, nullptr) << i;
        // The cursor starts at slot 0 and moves on past busy units, so a fresh pool fills in index
        // order.
        EXPECT_EQ(u, units->getEnemyAt(i));
        EXPECT_TRUE(u->isVisible());
        EXPECT_EQ(u->def->id, kZombie);
        out.push_back(u);
    }
    EXPECT_EQ(spawn(kZombie), nullptr);
    EXPECT_TRUE(boxes().empty());  // dropped silently

    out[12]->deactivate();
    // Slot 12 is the one free slot. Finding it does not occupy it, so the spawn below still
    // receives the same unit.
    EXPECT_EQ(units->getEnemy(false), out[12]);
    EXPECT_EQ(units->getEnemyCursor(), 12);
    EXPECT_EQ(spawn(kZombie), out[12]);
    EXPECT_EQ(spawn(kZombie), nullptr);
}

TEST_F(DKnodeUnitTest, OneBossAtATime)
{
    DKunit* boss = spawn(kBoss);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss, static_cast<DKunit*>(units->getBoss()));
    EXPECT_EQ(spawn(kBoss), nullptr);
    EXPECT_EQ(spawn(kOtherBoss), nullptr);
    boss->deactivate();
    // The same object serves the other boss id once it is free.
    EXPECT_EQ(spawn(kOtherBoss), boss);
    // Bosses never take a zombie slot.
    EXPECT_FALSE(units->getEnemyAt(0)->isVisible());
}

TEST_F(DKnodeUnitTest, TheHeroReusesItsSlotAndDefendersHaveTheirOwnPool)
{
    DKunit* hero = spawn(kHero, {100, 100});
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero, static_cast<DKunit*>(units->getHero(0)));
    const int first = hero->getSpawnId();
    // A second hero spawn moves the same object, as a new activation.
    EXPECT_EQ(spawn(kHero, {300, 150}), hero);
    EXPECT_EQ(hero->getPosition(), (eng::Vec2{300, 150}));
    // The pointer is the same after a respawn, so code that remembers a unit needs the spawn id to
    // tell the two activations apart.
    EXPECT_NE(hero->getSpawnId(), first);

    std::set<DKunit*> soldiers;
    for (int i = 0; i < DKnodeUnit::kNpcCount; ++i) {
        DKunit* s = spawn(kSoldier);
        ASSERT_NE(s, nullptr) << i;
        EXPECT_EQ(s, static_cast<DKunit*>(units->getNpcAt(i)));
        soldiers.insert(s);
    }
    // The hero spawned earlier took no soldier slot: twenty different soldiers still fit.
    EXPECT_EQ(soldiers.size(), 20u);
    EXPECT_EQ(spawn(kSoldier), nullptr);
    EXPECT_EQ(spawn(4242), nullptr);  // no such unit
}

TEST_F(DKnodeUnitTest, DeactivateAllFreesEveryUnit)
{
    spawn(kZombie);
    spawn(kBoss);
    spawn(kSoldier);
    spawn(kHero);
    units->deactivateAll();
    // The zombies are checked over the whole group; for the others slot 0 is enough, since the
    // single spawn of each kind went there.
    for (int i = 0; i < DKnodeUnit::kEnemyCount; ++i) {
        EXPECT_FALSE(units->getEnemyAt(i)->isVisible());
    }
    EXPECT_FALSE(units->getBoss()->isVisible());
    EXPECT_FALSE(units->getNpcAt(0)->isVisible());
    EXPECT_FALSE(units->getHero(0)->isVisible());
}

TEST_F(DKnodeUnitTest, TheLayerTableForgetsAUnitPoolThatDies)
{
    eng::RefPtr<DKnodeBullet> bullets = DKnodeBullet::create(sReport{});
    ASSERT_NE(bullets.get(), nullptr);
    DKnodeBullet::setLayer(0, units.get());
    EXPECT_EQ(DKnodeBullet::getLayer(0), units.get());
    // Both the scene's reference and the fixture's must go before the pool is destroyed and can
    // leave the layer table.
    units->removeFromParent();
    units.reset();
    EXPECT_EQ(DKnodeUnit::current(), nullptr);
    // Entry 0 falls back to the bullet pool node, so later lookups do not reach a destroyed unit
    // pool.
    EXPECT_EQ(DKnodeBullet::getLayer(0), bullets.get());
    // TearDown() uses units without a null check, so a new pool has to stand in for the destroyed
    // one.
    units = DKnodeUnit::create(sReport{});
}
