/*
 * Puts defenders and zombies on a straight route and lets the simulation run, checking how
 * defenders hold, chase, give up, lay mines, mount towers and leave. Most tests follow one
 * pattern: activate a defender at a home point, place zombies by their distance along the route,
 * step frames, then read state, target and hold list. Time is counted in frames of 1/60 s, so
 * checks are set shortly before and after a deadline. Positions matter as much as time, because
 * searching, chasing and landing are each bounded by a distance.
 */
#include "game/battle/sim/DKunitNpc.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/sRouteEdit.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKmountable.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKnodeUnit.h"
#include "game/battle/sim/DKspWeaponMgr.h"
#include "game/battle/sim/DKunitCcs.h"
#include "game/battle/sim/dkSerialCounter.h"
#include "tests/game/battle/sim/actorTestKit.h"

namespace {

using namespace actortest;

/// A mount point that accepts or refuses the hero and records the calls.
class FakeMount : public DKmountable {
public:
    [[nodiscard]] static FakeMount* create(eng::Vec2 pos, bool accepts)
    {
        return eng::createAutoreleased(new FakeMount, [&](FakeMount& m) {
            // Set before init, so the mount has its answer from the start.
            m.accept = accepts;
            m.setPosition(pos);
            return m.init(eng::Size{40, 40}, sReport{}, 0);
        });
    }
    // DKmountable
    bool mount(int heroId) override
    {
        calls.push_back(heroId);
        // Hero id 0 means that the hero leaves, which succeeds even on a mount that refuses
        // heroes. Both kinds of call are recorded, so a test can check their order.
        return heroId == 0 || accept;
    }
    bool isMountable() override { return accept; }
    bool isActivated() override { return true; }
    eng::Vec2 getMountPosition() override { return getPosition(); }
    // DKtargetable
    void damage(sDamager*) override {}
    int getSpawnId() override { return 0; }
    eng::Vec2 getDmgPosition(int) override { return getPosition(); }
    int isImmune(int) override { return 0; }
    float getRadius() override { return 0; }

    bool accept = true;
    std::vector<int> calls;
};

class DKunitNpcTest : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        // The nodes lie 200 apart on y 100. A zombie placed at distance 140 therefore starts at x
        // 240.
        buildRoute({{100, 100}, {300, 100}, {500, 100}, {700, 100}, {900, 100}});
    }
    /// A defender activated at `home`; soldiers without the spawn drop are
    /// sent there, as the barracks does, so that their search tick starts.
    DKunitNpc* defender(int unitId, eng::Vec2 home)
    {
        DKunitNpc* unit = make<DKunitNpc>(unitId);
        unit->activate(def(unitId), home, DKunit::sInit{});
        // Units in this id range get the extra walk to their own home; the others start searching
        // after their spawn drop.
        if (unitId >= 9100 && unitId <= 9199) {
            unit->gotoPos(home);
        }
        return unit;
    }
    /// Steps until `done` holds; false after `limit` frames.
    template <class F>
    bool frameUntil(F done, int limit = 600)
    {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // it is read once more after the last step.
        for (int i = 0; i < limit && !done(); ++i) {
            frames(1);
        }
        return done();
    }
};

}  // namespace

TEST_F(DKunitNpcTest, HoldsAtMostItsLimitAndTheRestWalkOn)
{
    DKunitNpc* soldier = defender(kSoldier, {300, 130});
    // The three start at x 240, 230 and 220, all heading towards the soldier, who can hold two.
    DKunit* first = zombie(kWalker, 140);
    DKunit* second = zombie(kWalker, 130);
    DKunit* third = zombie(kWalker, 120);
    seconds(1.0f);
    ASSERT_EQ(soldier->getHoldList().size(), 2u);
    EXPECT_EQ(soldier->getMaxHold(), 2);
    EXPECT_EQ(first->state, DKunit::kStateFight);
    EXPECT_EQ(second->state, DKunit::kStateFight);
    EXPECT_EQ(first->target, soldier);
    EXPECT_EQ(third->state, DKunit::kStateWalk);
    // -1 is the mark for having no target, so the third zombie was not engaged even for the
    // moment.
    EXPECT_EQ(third->targetSpawnId, -1);
    // The held ones are fought, the nearest to the base first.
    EXPECT_EQ(soldier->state, DKunit::kStateFight);
    // Which of the two held zombies is fought at this moment is left open.
    EXPECT_TRUE(soldier->target == first || soldier->target == second);
    seconds(2.0f);
    // At 60 units a second, three seconds take the third zombie from x 220 to about 400, well past
    // the soldier. Had it been held, it would have stayed short of 330.
    EXPECT_GT(third->getPositionX(), 330.0f);
    EXPECT_EQ(first->state, DKunit::kStateFight);
    // A melee soldier strikes from where the fight holds it.
    EXPECT_LT(std::min(first->stat.hp, second->stat.hp), 100.0f);
}

TEST_F(DKunitNpcTest, ImmuneZombiesAreNeitherHeldNorAttackedAndRunnersOnlyAttacked)
{
    DKunitNpc* guard = defender(kGuard, {300, 130});
    DKunit* shielded = zombie(kShielded, 140);
    DKunit* runner = zombie(kRunner, 130);
    bool attackedRunner = false;
    // The guard is watched on each of 90 frames (1.5 s), since a wrong target or hold could come
    // and go between two later checks.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        EXPECT_NE(guard->target, shielded);
        EXPECT_TRUE(guard->getHoldList().empty());
        // Remembers that the runner was a target at some time; it may be out of reach again when
        // the loop ends.
        attackedRunner = attackedRunner || guard->target == runner;
    }
    EXPECT_TRUE(attackedRunner);
    EXPECT_EQ(shielded->targetSpawnId, -1);
    EXPECT_EQ(shielded->state, DKunit::kStateWalk);
    EXPECT_EQ(runner->targetSpawnId, -1);  // it never stops for the guard
}

TEST_F(DKunitNpcTest, AGuardTooFarFromHomeWalksBackInsteadOfChasing)
{
    DKunitNpc* guard = defender(kGuard, {300, 130});
    DKunit* walker = zombie(kSlowWalker, 140);
    seconds(0.6f);  // the spawn drop
    // Stops what is left of the guard's movement, so that nothing carries it away from the
    // position set next.
    guard->stopAllActions();
    guard->setPosition({300, 256});  // 126 from home
    // The guard stands 256 - 130 = 126 from home, just past its leash, so the call sends it home
    // and sets no target.
    guard->gotoAttack(walker);
    EXPECT_EQ(guard->target, nullptr);
    EXPECT_EQ(guard->getHomePos().x, 300.0f);
    EXPECT_EQ(guard->getHomePos().y, 130.0f);
    seconds(1.0f);
    // One second at 10 units brings it from y 256 to about 246.
    EXPECT_LT(guard->getPositionY(), 250.0f);  // heading home at 10 units/s
    EXPECT_NE(guard->target, walker);

    // Within the leash the same call starts the chase.
    DKunitNpc* near = defender(kGuard, {600, 160});
    seconds(0.6f);
    // At x 660 this zombie is about 85 from the second guard, who stands at home and so may chase.
    DKunit* far = zombie(kSlowWalker, 560);
    near->gotoAttack(far);
    EXPECT_EQ(near->target, far);
    EXPECT_EQ(near->state, DKunit::kStateWalk);
    // The full three seconds are granted when the chase starts.
    EXPECT_FLOAT_EQ(near->getChaseTime(), 3.0f);
}

TEST_F(DKunitNpcTest, AChaseGivesUpAfterThreeSeconds)
{
    DKunitNpc* guard = defender(kGuard, {150, 130});
    DKunit* runaway = zombie(kWalker, 140);  // at x 240, walking away at 60
    ASSERT_TRUE(frameUntil([&] { return guard->target == runaway; }));
    EXPECT_EQ(guard->state, DKunit::kStateWalk);
    const eng::Vec2 start = guard->getPosition();
    // The checks at 2.9 s and 3.1 s enclose the three-second limit.
    seconds(2.9f);
    EXPECT_EQ(guard->target, runaway);
    EXPECT_GT(guard->getPositionX(), start.x + 20);  // it did run after it
    seconds(0.2f);
    EXPECT_EQ(guard->target, nullptr);
    // The zombie was followed but never caught, so it still walks.
    EXPECT_EQ(runaway->state, DKunit::kStateWalk);
    // Then it goes home.
    seconds(5.0f);
    EXPECT_NEAR(guard->getPositionX(), 150.0f, 1.0f);
    EXPECT_NEAR(guard->getPositionY(), 130.0f, 1.0f);
}

TEST_F(DKunitNpcTest, TimedReinforcementLeavesWhenItsTimeRunsOutEvenMidFight)
{
    DKunitNpc* merc = defender(kMerc, {300, 130});
    zombie(kSlowWalker, 150);
    bool fought = false;
    // The loop stops 0.3 s before the time-out at 2.2 s, so the mercenary must still be on the
    // field afterwards.
    for (int i = 0; i < 114; ++i) {  // 1.9 s
        frames(1);
        fought = fought || merc->state == DKunit::kStateFight;
    }
    EXPECT_TRUE(fought);
    EXPECT_NE(merc->state, DKunit::kStateInactive);
    // 1.9 + 1.6 = 3.5 s, which is beyond the time-out and its fade, together 3.2 s.
    seconds(1.6f);  // time-out at 2.2 s, then one second of fading
    EXPECT_EQ(merc->state, DKunit::kStateInactive);
    EXPECT_FALSE(merc->isVisible());
    EXPECT_EQ(merc->spawnId, -1);
}

TEST_F(DKunitNpcTest, MineLayerWaitsUntilAllItsMinesAreGone)
{
    DKunitNpc* engineer = defender(kEngineer, {300, 130});
    seconds(2.3f);
    ASSERT_EQ(engineer->getMines().size(), 2u);
    // Bullets come from a pool and are used again, so the serial and not the pointer tells an old
    // mine from a new one.
    std::vector<int> serials;
    for (const sBulletRef& mine : engineer->getMines()) {
        ASSERT_TRUE(mine.isLive());
        serials.push_back(mine.serial);
    }
    seconds(2.0f);  // the 4 s look finds both still armed
    ASSERT_EQ(engineer->getMines().size(), 2u);
    EXPECT_EQ(engineer->getMines()[0].serial, serials[0]);

    engineer->getMines()[0].bullet->deactivate();
    seconds(2.0f);  // one left: no new set
    // The spent mine has been dropped from the list, and the one still armed holds back the next
    // set.
    ASSERT_EQ(engineer->getMines().size(), 1u);
    engineer->getMines()[0].bullet->deactivate();
    seconds(2.0f);
    ASSERT_EQ(engineer->getMines().size(), 2u);
    for (const sBulletRef& mine : engineer->getMines()) {
        EXPECT_TRUE(mine.isLive());
        // A new serial proves that the mine was laid afresh, even if it reuses the same pooled
        // bullet.
        EXPECT_TRUE(std::find(serials.begin(), serials.end(), mine.serial) == serials.end());
    }

    // Gone from the field, it lays nothing more.
    for (const sBulletRef& mine : engineer->getMines()) {
        mine.bullet->deactivate();
    }
    engineer->deactivate();
    seconds(5.0f);
    // The whole pool is searched, not the engineer's own list, so a mine laid after the
    // deactivation would be found wherever it was kept.
    for (int i = 0; i < DKnodeBullet::kPoolSize; ++i) {
        EXPECT_FALSE(pool->getBulletAt(i)->isVisible()) << i;
    }
}

// Deactivated in the middle of laying its set (one mine out, the next due
// 0.15 s later), a mine layer lays no more: the sequence on its health bar
// stops with it.
TEST_F(DKunitNpcTest, AMineLayerDeactivatedPartWayThroughItsSetLaysNoMore)
{
    DKunitNpc* engineer = defender(kEngineer, {300, 130});
    // Peeking reads the next serial without using it up, so a change means that a bullet was
    // fired.
    const int before = DKbullet::serials().peek();
    // Stops on the very frame the first mine appears; the 600 frames only keep a failure from
    // looping for ever.
    for (int i = 0; i < 600 && DKbullet::serials().peek() == before; ++i) {
        frames(1);
    }
    ASSERT_EQ(DKbullet::serials().peek(), before + 1) << "the first mine of the set";
    ASSERT_EQ(engineer->getMines().size(), 1u);
    engineer->deactivate();
    // Three seconds are far longer than the 0.15 s to the second mine.
    seconds(3.0f);
    EXPECT_EQ(DKbullet::serials().peek(), before + 1);
}

TEST_F(DKunitNpcTest, RangedDefendersSearchAsFarAsTheyShoot)
{
    // The long route from the set-up would add nodes of its own to the search, so it is cleared
    // first.
    map->reset();
    // Two linked nodes 10 apart; home 130 from the nearer, 140 from the other.
    sRouteEdit* r = map->getRoute(0);
    r->nodeTags = {1, 2};
    for (int tag : {1, 2}) {
        eng::Node* node = eng::Node::create();
        node->setPosition({tag == 1 ? 100.0f : 110.0f, 100});
        map->addChild(node, 0, tag);
    }
    map->link_Node(1, 2);
    // The way points are worked out again only after both nodes exist and are linked.
    r->UpdateRoute();

    DKunitNpc* soldier = defender(kSoldier, {240, 100});
    DKunitNpc* rifleman = defender(kRifleman, {240, 100});
    seconds(0.1f);
    // The soldier's reach of 125 is less than the 130 to the nearer node, yet one node is found;
    // the rifleman's 150 takes in the second one at 140 too.
    EXPECT_EQ(soldier->getSearchNodes().size(), 1u);   // 125
    EXPECT_EQ(rifleman->getSearchNodes().size(), 2u);  // 150
}

TEST_F(DKunitNpcTest, StationaryUnitsStandOnTheirSideAndCannotBeStunned)
{
    DKunitNpc* barricade = defender(kBarricade, {300, 100});
    EXPECT_EQ(barricade->side, 2);
    // Lets the spawn drop finish before a zombie comes near.
    seconds(0.6f);
    DKunit* walker = zombie(kSlowWalker, 150);
    ASSERT_TRUE(frameUntil([&] { return barricade->state == DKunit::kStateFight; }));
    EXPECT_EQ(barricade->target, walker);
    // The stun is ignored outright: the barricade goes on fighting the same zombie.
    barricade->stun(2.0f);
    EXPECT_EQ(barricade->state, DKunit::kStateFight);
    EXPECT_EQ(walker->target, barricade);
}

TEST_F(DKunitNpcTest, StunOnlyInterruptsAFight)
{
    DKunitNpc* soldier = defender(kSoldier, {300, 130});
    seconds(0.2f);
    // The soldier is standing at home, not fighting, so the stun has no effect.
    soldier->stun(1.0f);
    EXPECT_EQ(soldier->state, DKunit::kStateArrived);
    zombie(kSlowWalker, 150);
    ASSERT_TRUE(frameUntil([&] { return soldier->state == DKunit::kStateFight; }));
    soldier->stun(0.5f);
    EXPECT_EQ(soldier->state, DKunit::kStateStun);
    // A stunned unit refuses to begin an attack, even on the target it already has.
    EXPECT_EQ(soldier->beginAttack(soldier->target), 0);
    seconds(1.0f);
    // The zombie is still in reach when the stun ends, so the fight is taken up again.
    EXPECT_EQ(soldier->state, DKunit::kStateFight);
}

TEST_F(DKunitNpcTest, HeroWalksToAMountAndHidesOnIt)
{
    // These mounts are not added to the scene; the pointers here keep them alive for the whole
    // test.
    eng::RefPtr<FakeMount> refusing = FakeMount::create({500, 300}, false);
    eng::RefPtr<FakeMount> tower = FakeMount::create({400, 200}, true);
    eng::RefPtr<FakeMount> other = FakeMount::create({200, 200}, true);
    DKunitNpc* hero = defender(kHero, {300, 200});
    EXPECT_EQ(hero->side, 3);

    // A mount that is not mountable is turned down before the walk, so its mount call is never
    // made.
    hero->gotoMount(refusing.get());
    EXPECT_EQ(hero->getMount(), nullptr);
    EXPECT_TRUE(refusing->calls.empty());

    hero->gotoMount(tower.get());
    // The mount is noted when the hero sets out, but it is called only on arrival.
    EXPECT_EQ(hero->getMount(), tower.get());
    // The walk takes 100 / 90 = 1.1 s.
    seconds(1.5f);  // 100 units at 90 per second
    EXPECT_EQ(tower->calls, std::vector<int>{kHero});
    EXPECT_FALSE(hero->ccs->isVisible());
    EXPECT_NEAR(hero->getPositionX(), 400.0f, 0.01f);

    // Moving on unmounts the first tower.
    hero->gotoMount(other.get());
    EXPECT_EQ(tower->calls, (std::vector<int>{kHero, 0}));
    EXPECT_TRUE(hero->ccs->isVisible());
    // From x 400 back to x 200 is 200 units, or 2.2 s.
    seconds(2.5f);
    EXPECT_EQ(other->calls, std::vector<int>{kHero});
    EXPECT_EQ(hero->getMount(), other.get());
    EXPECT_FALSE(hero->ccs->isVisible());

    // Sent off its tower (the tower was sold), it shows again.
    hero->gotoPos({230, 200});
    EXPECT_TRUE(hero->ccs->isVisible());
}

TEST_F(DKunitNpcTest, AReinforcementLandsOnTheNearestPathAndDefendsIt)
{
    // This is a pool of units; it hides the fixture's bullet pool of the same name.
    eng::RefPtr<DKnodeUnit> pool = DKnodeUnit::create(sReport(owner.get(), &Owner::onUnit));
    ASSERT_NE(pool.get(), nullptr);
    stage->addChild(pool.get(), 2);
    // Collects the pool's units that are in use, so the test can count landings without knowing
    // which slot was taken.
    const auto active = [&] {
        std::vector<DKunitNpc*> out;
        for (int i = 0; i < DKnodeUnit::kNpcCount; ++i) {
            DKunitNpc* npc = pool->getNpcAt(i);
            if (npc && npc->state != DKunit::kStateInactive) {
                out.push_back(npc);
            }
        }
        return out;
    };
    DKspWeaponMgr weapons;
    // -1 reports that nothing was dropped; a successful drop returns 30 instead.
    EXPECT_EQ(weapons.FireSPWep(kDropMerc, {400, 261}, nullptr), -1.0f);  // 161 from the path
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(weapons.FireSPWep(kDropMerc, {400, 260}, nullptr), 30.0f);  // exactly 160
    ASSERT_EQ(active().size(), 1u);
    DKunitNpc* merc = active()[0];
    // The drop lands straight below the chosen point, at the nearest spot on the path, and that
    // spot becomes its home.
    EXPECT_EQ(merc->getHomePos().x, 400.0f);
    EXPECT_EQ(merc->getHomePos().y, 100.0f);

    // It searches around where it landed, not where its pool slot stood.
    DKunit* walker = zombie(kSlowWalker, 150);
    ASSERT_TRUE(frameUntil([&] { return merc->target == walker; }, 120));
    pool->deactivateAll();
}
