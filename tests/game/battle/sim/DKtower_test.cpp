/*
 * Drives a tower through its life on a simulated battle map: an empty mount is built on, shoots,
 * keeps soldiers or lays mines, gets disabled, takes a hero, is upgraded and sold. A test places a
 * tower and units, moves time on with run(), then reads the tower's state and the shots list,
 * which holds time, bullet, target and origin. The tower counts in 0.1 s ticks, so a run() often
 * stops just before or just after the tick that matters. Hero boosts go into the global player
 * data before mount(), and armature data goes into the cache before the mount is made.
 */
#include "game/battle/sim/DKtower.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/formats/armature_description.h"
#include "engine/formats/armature_json.h"
#include "engine/progress/progress_timer.h"
#include "engine/sprites/sprite.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKtowerCcs.h"
#include "game/battle/sim/DKunitNpc.h"
#include "game/battle/ui/DKbtn.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/dkBuildMenuCodes.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKccsSpr.h"
#include "game/data/sTowerdef.h"
#include "tests/game/battle/sim/bulletTestKit.h"
#include "tests/game/battle/sim/towerTestKit.h"
#include "tests/support/report_recorder.h"

namespace {

using towertest::kStep;

// Straight-line distance, used to check that mines land in a ring around the rally point.
float dist(eng::Vec2 a, eng::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Looks at direct children only. Bars hang from getBarParent(), which is the tower or its
// armature, so the caller must pass the node that would carry the bar.
int barsOn(const eng::Node* node)
{
    int n = 0;
    for (const eng::Node* child : node->getChildren()) {
        // The comparison gives a bool, which adds 1 for a progress timer and 0 for any other
        // child.
        n += dynamic_cast<const eng::ProgressTimer*>(child) != nullptr;
    }
    return n;
}

// Adds a list of placed units to the shared tower fixture, so that a test running many cases
// against one tower can empty the map between them.
class DKtowerTest : public towertest::TowerTest {
protected:
    // Clears only units made through place(); those made directly with zombieAt() are not in the
    // list and stay on the map.
    void clearUnits()
    {
        for (DKunit* unit : placed) {
            // The unit leaves the grid first, while its cell in gp can still be read. Target
            // search goes through the grid, so an entry left behind would become a candidate in
            // the next case.
            map->exitGrid(unit, unit->gp);
            unit->removeFromParent();
        }
        // The pointers do not own the units, so the list is emptied at once and a later call
        // cannot touch units already removed.
        placed.clear();
    }
    // remaining is the route length left to the base: a smaller value means nearer the base and a
    // more urgent target.
    DKunit* place(eng::Vec2 pos, float remaining)
    {
        DKunit* unit = zombieAt(pos, remaining);
        placed.push_back(unit);
        return unit;
    }

    std::vector<DKunit*> placed;
};

}  // namespace

TEST_F(DKtowerTest, SelectsTheUnitNearestTheBaseInsideTheStrictRange)
{
    // Range 148 + the unbuffed addend 1: the reach is 149. The tower's grid
    // rectangle is columns 3..5, rows 1..3.
    const eng::Vec2 at{450, 250};
    DKtower* tower = towerAt(at, towertest::kGun);
    // With a reach of 149 the circle spans x 301 to 599 and y 101 to 399, which is how the
    // rectangle below comes to columns 3..5 and rows 1..3.
    EXPECT_FLOAT_EQ(tower->getCurRange(), 149.0f);
    EXPECT_EQ(tower->getGridMin(), (sGPoint{3, 1}));
    EXPECT_EQ(tower->getGridMax(), (sGPoint{5, 3}));

    // kDead units are killed after placing, and kImmune units get an immunity that shuts out the
    // gun. Both stay at their positions in reach.
    enum Mark { kPlain, kDead, kImmune };
    struct Unit {
        eng::Vec2 offset;
        float remaining;
        Mark mark;
    };
    struct Case {
        const char* name;
        std::vector<Unit> units;
        int expected;  // index into units, -1 for none
    };
    // Offsets are relative to the tower. The units to be rejected have the smaller remaining, so a
    // missing filter changes the answer: at offset 149 the unit with 10 left loses to the one with
    // 400, while at 148.9 it wins. In the column tie, x is 390 against 510, hence column 3 against
    // column 5.
    const std::vector<Case> cases = {
        {"smallest remaining wins", {{{100, 0}, 300, kPlain}, {{0, 50}, 200, kPlain}}, 1},
        {"exactly at the reach is out", {{{149, 0}, 10, kPlain}, {{-100, 0}, 400, kPlain}}, 1},
        {"just inside the reach", {{{148.9f, 0}, 10, kPlain}, {{-100, 0}, 400, kPlain}}, 0},
        {"dead and immune are skipped",
         {{{10, 0}, 5, kDead}, {{20, 0}, 6, kImmune}, {{30, 0}, 900, kPlain}},
         2},
        // Column 3 is met before column 5 although its unit was placed later.
        {"ties go to the lower column", {{{60, 0}, 250, kPlain}, {{-60, 0}, 250, kPlain}}, 1},
        {"ties in one cell go to list order",
         {{{10, 10}, 250, kPlain}, {{20, 20}, 250, kPlain}},
         0},
        {"too far along the route is never chosen", {{{10, 0}, 105000.0f, kPlain}}, -1},
        {"no unit", {}, -1},
    };
    // The cases share one tower and no time passes between them, so a result depends only on the
    // units placed for that case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DKunit*> units;
        for (const Unit& u : c.units) {
            DKunit* unit = place(at + u.offset, u.remaining);
            if (u.mark == kDead) {
                kill(unit);
            } else if (u.mark == kImmune) {
                unit->immune = 2;  // hit only by tower type 2
            }
            // Units are stored in table order, whatever their mark, so that expected can index
            // them.
            units.push_back(unit);
        }
        // The sign is tested before the cast, because -1 turned into size_t would index far
        // outside the vector.
        DKunit* expected = c.expected >= 0 ? units[static_cast<std::size_t>(c.expected)] : nullptr;
        EXPECT_EQ(tower->selectTargetfromGP(at), expected);
        clearUnits();
    }
}

TEST_F(DKtowerTest, FirstShotComesAfterThreeQuartersOfTheIntervalThenEveryInterval)
{
    DKtower* tower = towerAt({450, 250}, towertest::kGun);
    DKunit* zombie = zombieAt({500, 250}, 300);
    place({700, 250}, 10);  // out of reach: never shot although nearer the base
    run(3.5f);
    // Seven ticks bring the count to 0.25 + 0.7 = 0.95, short of the 1 s interval; the eighth
    // passes it at 0.8 s. Shots follow at about 0.8, 1.8 and 2.8 s, and the fourth would come at
    // 3.8 s, after the run ends.
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[0].time, 0.8, 0.03);  // 0.25 s counted at activation, then 0.1 s ticks
    EXPECT_NEAR(shots[1].time - shots[0].time, 1.0, 0.03);
    EXPECT_NEAR(shots[2].time - shots[1].time, 1.0, 0.03);
    for (const auto& shot : shots) {
        EXPECT_EQ(shot.bulletId, towertest::kSlowShot);
        EXPECT_EQ(shot.target, static_cast<DKtargetable*>(zombie));
        EXPECT_EQ(shot.from, tower->getPosition());  // no armature: the tower is the muzzle
    }
    EXPECT_EQ(tower->getTarget().unit, zombie);
}

TEST_F(DKtowerTest, BurstSpreadsItsShotsAndReplacesATargetThatDiesMidVolley)
{
    towerAt({450, 250}, towertest::kBurstGun);
    DKunit* first = zombieAt({480, 250}, 100);
    // In reach from the start, but with 200 left it loses to the first unit's 100 until that one
    // dies.
    DKunit* second = zombieAt({420, 250}, 200);
    run(1.52f);  // the volley starts at 1.5 s: 0.5 s counted, then 15 ticks
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].target, static_cast<DKtargetable*>(first));
    // The kill falls between the first shot at 1.5 s and the second at about 1.7 s, so the volley
    // has to find a new target while it is under way.
    kill(first);
    // Ends near 2.12 s: late enough for the shots at about 1.7 and 1.9 s, too early for another
    // volley.
    run(0.6f);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[1].time - shots[0].time, 0.2, 0.03);
    EXPECT_NEAR(shots[2].time - shots[1].time, 0.2, 0.03);
    EXPECT_EQ(shots[1].target, static_cast<DKtargetable*>(second));
    EXPECT_EQ(shots[2].target, static_cast<DKtargetable*>(second));
}

TEST_F(DKtowerTest, AnEmptyRangeNeverFiresAndKeepsItsLookAroundTimerShort)
{
    DKtower* tower = towerAt({450, 250}, towertest::kGun);
    float longest = 0;
    // Samples the timer after each 0.1 s over ten seconds, since a single reading at the end could
    // miss a long wait in between.
    for (int i = 0; i < 100; ++i) {
        run(0.1f);
        longest = std::max(longest, tower->getDisableLeft());
    }
    EXPECT_TRUE(shots.empty());
    // getDisableLeft() also serves as the look-around timer of an active tower. The bound shows
    // that it is renewed in short spans and does not pile up over ten idle seconds.
    EXPECT_LE(longest, 1.1f);
    EXPECT_EQ(tower->getTarget().unit, nullptr);
}

TEST_F(DKtowerTest, BuildBarActivatesTheTowerAfterOnePointTwoSeconds)
{
    DKtower* tower = mountAt({450, 250});
    EXPECT_EQ(tower->getState(), DKtower::kStateEmpty);
    EXPECT_EQ(tower->getTowerDef()->id, 101);  // an empty mount holds tower 101
    EXPECT_FALSE(tower->isActivated());
    tower->BuildProgress(towertest::kBurstGun);
    // The running build is found as a child tagged with the id of the tower being built.
    ASSERT_NE(tower->getChildByTag(towertest::kBurstGun), nullptr);
    // Stops at 1.1 s, just short of the 1.2 s build time; the next run reaches 1.3 s, just past
    // it.
    run(1.1f);
    EXPECT_EQ(tower->getTickSelector(), nullptr);
    run(0.2f);
    EXPECT_EQ(tower->getState(), DKtower::kStateActive);
    EXPECT_EQ(tower->getTowerDef()->id, towertest::kBurstGun);
    // The stored selector and the scheduler entry are checked separately, because a disabled tower
    // keeps the first while it loses the second.
    EXPECT_EQ(tower->getTickSelector(), &DKtower::onTimer);
    EXPECT_TRUE(tower->isScheduled(&DKtower::onTimer));
    EXPECT_EQ(barsOn(tower), 0);
    // The sprite is the picture of the empty mount: hidden once a tower stands there and shown
    // again after a sale.
    EXPECT_FALSE(tower->getSprite()->isVisible());

    // Once the battle is over a completed build schedules nothing.
    DKtower* late = mountAt({150, 150});
    // Set before the build starts. The bar still runs to its end and the state still becomes
    // active; only the ticking is withheld.
    gGameOver = true;
    late->BuildProgress(towertest::kGun);
    run(1.3f);
    EXPECT_EQ(late->getState(), DKtower::kStateActive);
    EXPECT_EQ(late->getTickSelector(), nullptr);
    EXPECT_FALSE(late->isScheduled(&DKtower::onTimer));
}

TEST_F(DKtowerTest, TapsShortenTheDisableAndTheRecoveryFreezesTouch)
{
    DKtower* tower = towerAt({450, 250}, towertest::kGun);
    // A target stands in reach all the time, so the lack of shots further down can only come from
    // the disable.
    zombieAt({480, 250}, 100);
    disable(tower, 3.0f);
    EXPECT_EQ(tower->getState(), DKtower::kStateDisabled);
    EXPECT_FALSE(tower->isScheduled(&DKtower::onTimer));
    EXPECT_EQ(tower->getTickSelector(), &DKtower::onTimer);  // remembered
    auto* bar = dynamic_cast<eng::ProgressTimer*>(tower->getChildByTag(DKtower::kDisableBarTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);

    run(1.0f);
    // The bar shows time left over total time: 2 of 3 seconds is 66.7 percent.
    EXPECT_NEAR(bar->getPercentage(), 66.7f, 2.0f);
    for (int i = 0; i < 5; ++i) {
        tower->reportTouch({0, 0});
    }
    // After one second 2 s are left, and the five taps bring that to 1 s, so a tap takes off 0.2
    // s.
    EXPECT_NEAR(tower->getDisableLeft(), 1.0f, 0.06f);
    // Leaves about 0.1 s of the disable, so the tower must still be off; the next 0.2 s carry it
    // over the end.
    run(0.9f);
    EXPECT_EQ(tower->getState(), DKtower::kStateDisabled);
    EXPECT_TRUE(shots.empty());
    run(0.2f);
    EXPECT_EQ(tower->getState(), DKtower::kStateActive);
    EXPECT_TRUE(tower->isScheduled(&DKtower::onTimer));
    EXPECT_FALSE(tower->isScheduled(&DKtower::onTimerDisabled));
    EXPECT_EQ(tower->getChildByTag(DKtower::kDisableBarTag), nullptr);
    EXPECT_FALSE(tower->isTouchEnabled());  // the tap that ended it opens no menu
    // Touch comes back within this second, and the gun also has time to shoot again.
    run(1.0f);
    EXPECT_TRUE(tower->isTouchEnabled());
    EXPECT_FALSE(shots.empty());
}

TEST_F(DKtowerTest, ADisableDuringADisableRestartsItsTime)
{
    DKtower* tower = towerAt({450, 250}, towertest::kGun);
    disable(tower, 2.0f);
    run(1.5f);
    disable(tower, 2.0f);
    EXPECT_FLOAT_EQ(tower->getDisableTotal(), 2.0f);
    // The second disable replaces the 0.5 s still left from the first: the result is 2.0, not 2.5.
    EXPECT_FLOAT_EQ(tower->getDisableLeft(), 2.0f);
    // By now 3.4 s have passed since the first disable, well beyond its own end at 2 s, so only
    // the restarted time can be holding the tower.
    run(1.9f);
    EXPECT_EQ(tower->getState(), DKtower::kStateDisabled);
    run(0.2f);
    EXPECT_EQ(tower->getState(), DKtower::kStateActive);
}

TEST_F(DKtowerTest, SellingWhileDisabledLeavesNoTimerAndNoBar)
{
    DKtower* tower = towerAt({450, 250}, towertest::kGun);
    disable(tower, 5.0f);
    tower->deactivate();
    EXPECT_EQ(tower->getState(), DKtower::kStateEmpty);
    EXPECT_FALSE(tower->isScheduled(&DKtower::onTimerDisabled));
    EXPECT_FALSE(tower->isScheduled(&DKtower::onTimer));
    EXPECT_EQ(tower->getTickSelector(), nullptr);
    EXPECT_EQ(barsOn(tower), 0);
    EXPECT_TRUE(tower->getSprite()->isVisible());
    // Runs past the 5 s of the disable, to show that no leftover timer wakes the sold tower.
    run(6.0f);
    EXPECT_EQ(tower->getState(), DKtower::kStateEmpty);

    // A build interrupted by the stage end does not finish on the empty mount.
    tower->BuildProgress(towertest::kGun);
    run(0.5f);
    tower->deactivate();
    // Reaches 1.5 s after the build began, beyond the 1.2 s at which it would have finished.
    run(1.0f);
    EXPECT_EQ(tower->getState(), DKtower::kStateEmpty);
    EXPECT_EQ(tower->getTickSelector(), nullptr);
}

TEST_F(DKtowerTest, HeroMountRefusalsAndBuff)
{
    DKplayerdata::ref().heroBuff.exfire = towertest::kHeroShot;
    DKplayerdata::ref().heroBuff.firerate_ex = 2.0f;
    DKplayerdata::ref().heroBuff.range_ex = 30.0f;
    DKplayerdata::ref().heroBuff.power_ex = 1.5f;

    DKtower* empty = mountAt({150, 150});
    EXPECT_FALSE(empty->isMountable());
    EXPECT_FALSE(empty->mount(9401));

    DKtower* barracks = towerAt({150, 350}, towertest::kBarracks);
    // A built barracks does not count as activated, and it refuses a hero just as the empty mount
    // does.
    EXPECT_FALSE(barracks->isActivated());
    EXPECT_FALSE(barracks->isMountable());
    EXPECT_FALSE(barracks->mount(9401));

    DKtower* gun = towerAt({450, 250}, towertest::kGun);
    EXPECT_TRUE(gun->isMountable());
    EXPECT_TRUE(gun->mount(9401));
    EXPECT_EQ(gun->getHeroId(), 9401);
    EXPECT_FALSE(gun->isMountable());
    // An occupied tower turns the second hero away and keeps the first; the hero has to leave
    // through mount(0) before another can come.
    EXPECT_FALSE(gun->mount(9402));
    EXPECT_EQ(gun->getHeroId(), 9401);
    EXPECT_FLOAT_EQ(gun->getCurRange(), 178.0f);  // range + range_ex, no unbuffed 1.0
    // The circle's scale follows the range at 50 units per 1.0 of scale: 178 / 50 = 3.56.
    EXPECT_FLOAT_EQ(gun->getRangeSpr()->getScale(), 3.56f);

    // Id 0 takes the hero off. The hero's bullet goes, the fire-rate factor returns to 1 and the
    // range to 148 + 1 = 149.
    EXPECT_TRUE(gun->mount(0));
    EXPECT_EQ(gun->getHeroId(), 0);
    EXPECT_EQ(gun->getHeroBulletId(), 0);
    EXPECT_FLOAT_EQ(gun->getBuff()->fireRateMul, 1.0f);
    EXPECT_FLOAT_EQ(gun->getCurRange(), 149.0f);
    EXPECT_TRUE(gun->isMountable());
}

TEST_F(DKtowerTest, AMountedHeroShootsAtOnceThenEveryTwoSecondsAndBoostsTheTower)
{
    DKplayerdata::ref().heroBuff.exfire = towertest::kHeroShot;
    DKplayerdata::ref().heroBuff.firerate_ex = 2.0f;
    DKplayerdata::ref().heroBuff.range_ex = 1.0f;
    DKplayerdata::ref().heroBuff.power_ex = 1.5f;
    DKtower* gun = towerAt({450, 250}, towertest::kGun);
    DKunit* zombie = zombieAt({480, 250}, 100);
    run(0.32f);  // the tower has its target now
    ASSERT_TRUE(gun->mount(9401));
    // Ends at 4.52 s, which leaves room for hero shots at about 0.4, 2.4 and 4.4 s and for no
    // fourth.
    run(4.2f);
    std::vector<double> heroTimes;
    std::vector<double> gunTimes;
    for (const auto& shot : shots) {
        EXPECT_EQ(shot.target, static_cast<DKtargetable*>(zombie));
        if (shot.bulletId == towertest::kHeroShot) {
            heroTimes.push_back(shot.time);
            EXPECT_EQ(shot.bullet->getDamager().kind, 0);  // the hero's shot has no boost
        } else {
            gunTimes.push_back(shot.time);
            // At 0.32 s the gun had counted only 0.25 + 0.3 = 0.55 of its 1 s, so no shot left
            // before the hero came and all the gun's shots must carry the boost.
            EXPECT_EQ(shot.bullet->getDamager().kind, 1);
            EXPECT_FLOAT_EQ(shot.bullet->getDamager().power, 15.0f);  // 10 x power_ex
        }
    }
    ASSERT_EQ(heroTimes.size(), 3u);
    EXPECT_NEAR(heroTimes[0], 0.4, 0.03);  // the next tick
    EXPECT_NEAR(heroTimes[1] - heroTimes[0], 2.0, 0.03);
    EXPECT_NEAR(heroTimes[2] - heroTimes[1], 2.0, 0.03);
    ASSERT_GE(gunTimes.size(), 2u);
    // atk_rate 1 / firerate 2 (a tick more when the summed 0.1 s ticks fall
    // just short of 0.5).
    EXPECT_GT(gunTimes[1] - gunTimes[0], 0.47);
    // The two bounds admit five or six ticks, 0.5 or 0.6 s, plus the length of a frame.
    EXPECT_LT(gunTimes[1] - gunTimes[0], 0.63);
}

TEST_F(DKtowerTest, StandingPatternFlipsOnEveryCall)
{
    DKtower* tower = towerAt({450, 250}, towertest::kGun);
    tower->setRallyPoint({200, 100});
    EXPECT_EQ(tower->getRallySide(), 0);
    eng::Vec2 a;
    eng::Vec2 b;
    // The call flips the side from 0 to 1 before it reads the places. Side 1 gives the rally point
    // plus (15, -4) and minus the same; side 0 gives (-4, 18) and (4, -18). Callers therefore get
    // alternating pairs, and calling it just to look changes the next result.
    tower->getNpcRallyPos(a, b);
    EXPECT_EQ(a, (eng::Vec2{215, 96}));
    EXPECT_EQ(b, (eng::Vec2{185, 104}));
    tower->getNpcRallyPos(a, b);
    EXPECT_EQ(a, (eng::Vec2{196, 118}));
    EXPECT_EQ(b, (eng::Vec2{204, 82}));
    tower->getNpcRallyPos(a, b);
    EXPECT_EQ(a, (eng::Vec2{215, 96}));
}

TEST_F(DKtowerTest, BarracksKeepsTwoSoldiersAndRespawnsADeadOneAfterItsRate)
{
    useUnitPool();
    const eng::Vec2 rally{300, 150};
    DKtower* barracks = mountAt({400, 250});
    barracks->setRallyPoint(rally);
    barracks->activate(towertest::kBarracks);
    EXPECT_EQ(barracks->getTickSelector(), &DKtower::onTimerRally);
    run(0.3f);
    // Copied out of the slots, so both still name the original soldiers after a slot has been
    // refilled.
    const DKtarget first = barracks->getSoldier(0);
    const DKtarget second = barracks->getSoldier(1);
    ASSERT_TRUE(first.isTargetLive());
    ASSERT_TRUE(second.isTargetLive());
    EXPECT_EQ(first.unit->def->id, towertest::kSoldier);
    // Each spawn flips the side: soldier 0 takes side 1's first place,
    // soldier 1 side 0's second place.
    auto* npc0 = dynamic_cast<DKunitNpc*>(first.unit);
    auto* npc1 = dynamic_cast<DKunitNpc*>(second.unit);
    ASSERT_NE(npc0, nullptr);
    ASSERT_NE(npc1, nullptr);
    EXPECT_EQ(npc0->getHomePos(), (eng::Vec2{315, 146}));
    EXPECT_EQ(npc1->getHomePos(), (eng::Vec2{304, 132}));

    // A new rally point sends both to the next pattern.
    barracks->setRallyPoint({250, 200});
    EXPECT_EQ(barracks->getRallyPos(), (eng::Vec2{250, 200}));
    // The two spawns left the side at 0, so this move flips it to 1 again: 250 + 15 and 200 - 4
    // for the first soldier, the mirrored place for the second.
    EXPECT_EQ(npc0->getHomePos(), (eng::Vec2{265, 196}));
    EXPECT_EQ(npc1->getHomePos(), (eng::Vec2{235, 204}));

    run(3.0f);  // while both live the respawn timer stands still, at 0
    EXPECT_FLOAT_EQ(barracks->getFireElapsed(), 0.0f);
    sDamager lethal;
    lethal.power = 1.0e6f;
    first.unit->damage(&lethal);
    ASSERT_FALSE(first.isTargetLive());
    // The respawn count starts from 0 at the death. At 1.9 s the slot is still empty; the further
    // 0.3 s pass the respawn time of about 2 s.
    run(1.9f);
    EXPECT_FALSE(barracks->getSoldier(0).isTargetLive());
    run(0.3f);
    const DKtarget replaced = barracks->getSoldier(0);
    ASSERT_TRUE(replaced.isTargetLive());
    EXPECT_NE(replaced.unit, first.unit);
    EXPECT_EQ(barracks->getSoldier(1).unit, second.unit);
    EXPECT_FLOAT_EQ(barracks->getFireElapsed(), 0.0f);

    // Selling sends the soldiers back to the pool.
    barracks->deactivate();
    EXPECT_FALSE(replaced.isTargetLive());
    EXPECT_FALSE(second.isTargetLive());
}

TEST_F(DKtowerTest, MineTowerReArmsByItsRulesAndMovingTheRallyPointBlowsTheMines)
{
    const eng::Vec2 rally{300, 150};
    DKtower* mines = mountAt({400, 250});
    mines->setRallyPoint(rally);
    mines->activate(towertest::kMineTower);
    EXPECT_EQ(mines->getTickSelector(), &DKtower::onTimerMine);
    EXPECT_TRUE(mines->isMineTower());
    run(1.0f);  // first batch after 0.6 s: 0.4 s counted at activation
    ASSERT_EQ(shotsOf(bullettest::kMine), 2);
    EXPECT_NEAR(shots[0].time, 0.6, 0.03);
    EXPECT_NEAR(shots[1].time - shots[0].time, 0.1, 0.03);
    for (const auto& shot : shots) {
        // Mines land in a ring 8 to 26 units from the rally point; the extra 0.01 allows for float
        // rounding.
        EXPECT_LE(dist(shot.to, rally), 26.01f);
        EXPECT_GE(dist(shot.to, rally), 7.99f);
    }
    EXPECT_EQ(mines->getMineCount(), 2);

    // Two mines out, no more than a batch: another batch 3 intervals later.
    run(2.4f);
    EXPECT_EQ(shotsOf(bullettest::kMine), 2);
    run(0.5f);
    ASSERT_EQ(shotsOf(bullettest::kMine), 4);
    EXPECT_NEAR(shots[2].time - shots[0].time, 3.05, 0.08);
    // Four out is more than a batch: no third one while they lie.
    run(5.0f);
    EXPECT_EQ(shotsOf(bullettest::kMine), 4);
    EXPECT_EQ(mines->getMineCount(), 4);

    const eng::Vec2 moved{200, 300};
    mines->setRallyPoint(moved);
    // The count drops to 0 at once, while the old mines get a moment to leave their armed state
    // before they are checked.
    EXPECT_EQ(mines->getMineCount(), 0);
    run(0.32f);
    for (const auto& shot : shots) {
        EXPECT_NE(shot.bullet->getState(), DKbullet::kStateMineArmed);
    }
    run(1.2f);
    ASSERT_EQ(shotsOf(bullettest::kMine), 6);
    EXPECT_LE(dist(shots[4].to, moved), 26.01f);
    EXPECT_LE(dist(shots[5].to, moved), 26.01f);

    // Selling takes the lying mines back.
    run(1.0f);
    DKbullet* lying = shots[5].bullet;
    ASSERT_TRUE(lying->isVisible());
    mines->deactivate();
    EXPECT_FALSE(lying->isVisible());
}

TEST_F(DKtowerTest, AHeroOnAMineTowerPicksItsOwnTargetsForEveryShot)
{
    DKplayerdata::ref().heroBuff.exfire = towertest::kHeroShot;
    DKplayerdata::ref().heroBuff.firerate_ex = 1.0f;
    DKplayerdata::ref().heroBuff.range_ex = 1.0f;
    DKplayerdata::ref().heroBuff.power_ex = 1.0f;
    DKtower* mines = mountAt({450, 250});
    mines->setRallyPoint({400, 150});
    mines->activate(towertest::kMineTower);
    // The three units have 100, 300 and 400 left, so the order of targets is fixed: when the first
    // walks out of range the second is next, and after its death the third.
    DKunit* near = zombieAt({480, 250}, 100);
    DKunit* other = zombieAt({420, 260}, 300);
    DKunit* third = zombieAt({440, 230}, 400);
    ASSERT_TRUE(mines->mount(9401));
    run(0.12f);
    ASSERT_EQ(shotsOf(towertest::kHeroShot), 1);
    moveUnit(near, {900, 450});  // leaves the range
    // Hero shots come at about 0.1, 2.1 and 4.1 s, and the runs end just after them. The 2 s
    // spacing is the same as with firerate_ex 2 in the test above, so that factor speeds up the
    // tower, not the hero.
    run(2.0f);
    kill(other);
    run(2.05f);
    std::vector<const DKtargetable*> targets;
    for (const auto& shot : shots) {
        if (shot.bulletId == towertest::kHeroShot) {
            targets.push_back(shot.target);
        }
    }
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0], static_cast<DKtargetable*>(near));
    EXPECT_EQ(targets[1], static_cast<DKtargetable*>(other));
    EXPECT_EQ(targets[2], static_cast<DKtargetable*>(third));
}

namespace {

/// The battle's map-object handler as a tower sees it: the sender's state at
/// every report, -1 for a sender that is not a tower.
int towerState(eng::Ref* sender)
{
    auto* tower = dynamic_cast<DKtower*>(sender);
    return tower ? tower->getState() : -1;
}

/// Chooses `code` in a build menu opened for `tower`, as a click on its button would.
void choose(DKtower* tower, int code)
{
    // An empty mount still holds a definition, tower 101, so the menu is given null for it instead
    // of that definition.
    const bool built = tower->getState() != DKtower::kStateEmpty;
    DKuiBuildTower* menu = DKuiBuildTower::create(
        built ? tower->getTowerDef() : nullptr, tower->getBuff(), tower->getPosition(),
        tower->isMountable(), sReport(tower, &DKtower::onTowerMenu));
    ASSERT_NE(menu, nullptr);
    // The menu is never added to a scene, so this reference keeps it alive while onBtn() runs.
    const eng::RefPtr<DKuiBuildTower> hold(menu);
    DKbtn* button = DKbtn::create("tower_anc.png", code, {0, 0}, sReport{}, true, 0);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->getTouchState(), DKnodeTouch::kTouchIdle);  // a finished click
    menu->onBtn(button);
}

}  // namespace

TEST_F(DKtowerTest, MenuChoicesAreReportedToTheOwnerWithTheStateOfTheDecision)
{
    eng::RefPtr<test::ReportRecorder> owner(test::ReportRecorder::create());
    // The state is noted inside the report itself, which is the only way to see states that last
    // no longer than the call.
    owner->note = towerState;
    DKplayerdata::ref().gold = 1000;
    DKtower* tower = mountAt({450, 250}, owner->report());

    choose(tower, towertest::kGun);
    EXPECT_EQ(owner->notes, (std::vector<int>{DKtower::kStateBuilding}));
    // The gold is taken when the choice is made, not when the bar ends: 1000 less the gun's 120.
    EXPECT_EQ(DKplayerdata::ref().gold, 880);
    run(1.3f);
    EXPECT_EQ(tower->getState(), DKtower::kStateActive);

    choose(tower, kBuildHero);
    EXPECT_EQ(owner->notes.back(), DKtower::kStateHeroRequest);
    EXPECT_EQ(tower->getState(), DKtower::kStateActive);  // restored right after

    // An upgrade keeps shooting with the old definition during its bar.
    DKunit* zombie = zombieAt({480, 250}, 100);
    choose(tower, towertest::kBurstGun);
    EXPECT_EQ(owner->notes.back(), DKtower::kStateBuilding);
    EXPECT_EQ(tower->getTowerDef()->id, towertest::kGun);
    run(1.3f);
    EXPECT_EQ(tower->getTowerDef()->id, towertest::kBurstGun);
    EXPECT_EQ(tower->getState(), DKtower::kStateActive);
    EXPECT_GE(shotsAt(zombie), 1);
    EXPECT_EQ(tower->getTarget().unit, zombie);  // an upgrade keeps the target

    choose(tower, kBuildSell);
    EXPECT_EQ(owner->notes.back(), DKtower::kStateSold);
    EXPECT_EQ(tower->getState(), DKtower::kStateEmpty);
    EXPECT_EQ(tower->getTickSelector(), nullptr);
    // Build, hero request, upgrade and sale make four reports; a build bar that finishes adds
    // none.
    EXPECT_EQ(owner->notes.size(), 4u);
}

namespace {

// A bone with a rest position relative to its parent and no rotation or scaling, enough to find
// the muzzle.
eng::ArmatureBoneDescription ccsBone(const char* name, const char* parent, float x, float y)
{
    eng::ArmatureBoneDescription b;
    b.name = name;
    b.parent = parent;
    b.rest = {x, y, 0, 1, 1};
    b.display = -1;
    return b;
}

eng::ArmatureMovementDescription ccsMove(const char* name)
{
    eng::ArmatureMovementDescription m;
    m.name = name;
    m.frames = 10;
    return m;
}

/// The tower body, a gun with its muzzle 30 above the pivot, and the flash.
void addTowerArmatures(eng::ArmatureDataCache& cache)
{
    eng::ArmatureDescription turret;
    turret.bones = {ccsBone("root", "", 0, 0)};
    turret.movements = {ccsMove("turret")};
    eng::ArmatureDescription gun;
    gun.bones = {ccsBone("root", "", 0, 0), ccsBone("muzzle", "root", 0, 30),
                 ccsBone("char_root", "root", 0, 10)};
    // One movement for each direction name the tower armature knows, so whichever way the gun
    // turns there is a movement to play.
    for (const char* dir : DKtowerCcs::kDirAni) {
        gun.movements.push_back(ccsMove(dir));
    }
    eng::ArmatureDescription flash;
    flash.bones = {ccsBone("root", "", 0, 0)};
    flash.movements = {ccsMove("null"), ccsMove("flash1")};
    // A failed ASSERT leaves only this helper, not the test that called it; the caller then stops
    // at its own check for the armature.
    ASSERT_TRUE(
        cache.addArmatureFromMemory("towerccs/turret.ExportJson", eng::writeArmatureJson(turret)));
    ASSERT_TRUE(
        cache.addArmatureFromMemory("towerccs/gun1.ExportJson", eng::writeArmatureJson(gun)));
    ASSERT_TRUE(cache.addArmatureFromMemory("eff_flash/muzzleflash.ExportJson",
                                            eng::writeArmatureJson(flash)));
}

}  // namespace

TEST_F(DKtowerTest, TheArmatureShootsFromItsMuzzleAndComesBackCleanAfterADisabledSale)
{
    addTowerArmatures(floor->armatures());
    DKtower* tower = mountAt({450, 250});
    DKtowerCcs* ccs = tower->getCcs();
    ASSERT_NE(ccs, nullptr);
    EXPECT_EQ(ccs->getParent(), unitLayer.get());
    // The depth is the mount's y negated, so a tower lower on the map is drawn over one further
    // up.
    EXPECT_EQ(ccs->getLocalZOrder(), -250);
    EXPECT_FALSE(ccs->isVisible());
    EXPECT_EQ(tower->getBarParent(), tower);

    tower->activate(towertest::kGun);
    EXPECT_TRUE(ccs->isVisible());
    EXPECT_FALSE(tower->getSprite()->isVisible());
    EXPECT_EQ(tower->getBarParent(), ccs);
    zombieAt({450, 350}, 100);  // straight north
    run(1.0f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].from.x, 450.0f, 0.01f);
    // The mount's y of 250 plus the muzzle bone's 30 gives 280; without an armature the shot would
    // start at 250.
    EXPECT_NEAR(shots[0].from.y, 280.0f, 0.01f);

    disable(tower, 5.0f);
    EXPECT_EQ(ccs->getColor(), (eng::Color3B{88, 88, 88}));
    EXPECT_NE(ccs->getChildByTag(DKtower::kDisableBarTag), nullptr);
    // Sold in the middle of the disable, with the grey tint and the bar still on the armature. The
    // same armature serves the next tower, so both must be gone after the new activate().
    tower->deactivate();
    EXPECT_FALSE(ccs->isVisible());
    EXPECT_EQ(tower->getBarParent(), tower);
    tower->activate(towertest::kGun);
    EXPECT_EQ(ccs->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(barsOn(ccs), 0);
}

namespace {
// Read before any fixture sets the flag: the game starts with it.
const bool kRangeFlagAtStart = gShowTowerRange;
}  // namespace

TEST_F(DKtowerTest, RangeCirclesAreOffByDefaultAndShownOnlyWhenTheFlagAsks)
{
    EXPECT_FALSE(kRangeFlagAtStart);
    // Set by hand because the fixture changes the flag; the default is judged from the copy taken
    // at start.
    gShowTowerRange = false;
    DKtower* quiet = towerAt({450, 250}, towertest::kGun);
    EXPECT_FALSE(quiet->getRangeSpr()->isVisible());
    gShowTowerRange = true;
    DKtower* shown = towerAt({150, 350}, towertest::kGun);
    EXPECT_TRUE(shown->getRangeSpr()->isVisible());
}

// Leaving the scene takes a touch node's children off; a tower that comes
// back still has its range circle and rally flag, and uses them.
TEST_F(DKtowerTest, ATowerThatLeavesTheSceneAndComesBackKeepsItsRangeAndRallyPictures)
{
    eng::ArmatureDescription flag;
    eng::ArmatureBoneDescription pole;
    pole.name = "pole";
    flag.bones.push_back(pole);
    for (const char* name : {"loop", "flash"}) {
        eng::ArmatureMovementDescription m;
        m.name = name;
        m.frames = 10;
        eng::ArmatureKeyFrame last;
        last.frame = 10;
        // Two keys, at the start and at frame 10, make the pole's timeline cover the whole
        // movement.
        m.timelines = {{"pole", {eng::ArmatureKeyFrame{}, last}}};
        flag.movements.push_back(m);
    }
    ASSERT_TRUE(eng::ArmatureDataCache::get()->addArmatureFromMemory(
        "ui/rw_rallypoint.ExportJson", eng::writeArmatureJson(flag)));
    DKtower* tower = mountAt({400, 200});
    // Removing the tower drops its parent's reference, so this one keeps it alive until it is
    // added again.
    const eng::RefPtr<DKtower> keep(tower);
    tower->removeFromParent();
    // A step of zero length lets a frame pass with the tower out of the scene, without moving any
    // timer on.
    app->step(0);
    map->addChild(tower, -200, TAG_MOUNT);
    app->step(0);
    ASSERT_NE(tower->getRangeSpr(), nullptr);
    ASSERT_NE(tower->getRallySpr(), nullptr);
    EXPECT_EQ(tower->getRangeSpr()->getParent(), tower);
    EXPECT_EQ(tower->getRallySpr()->getParent(), tower);
    tower->activate(301);
    // From here on the pictures are used, not just checked for being there: the circle is resized,
    // the flag is moved and shown, and a second of play runs over both.
    tower->updateRangeSpr();
    tower->setRallyPoint({420, 150});
    tower->showRallyPoint(false);
    EXPECT_TRUE(tower->getRallySpr()->isVisible());
    run(1.0f);
}

// An id the tower table does not have is reported and changes nothing: an
// empty mount point stays empty, a built tower keeps its kind and shooting.
TEST_F(DKtowerTest, AnUnknownTowerIdLeavesTheMountPointAsItWas)
{
    // Empties the list first, so that the count of 2 further down stands for exactly the two
    // unknown ids.
    app->platform().clearMessageBoxes();
    DKtower* empty = mountAt({150, 350});
    empty->activate(4242);
    EXPECT_EQ(empty->getState(), DKtower::kStateEmpty);
    EXPECT_FALSE(empty->isActivated());
    DKtower* gun = towerAt({450, 250}, towertest::kGun);
    gun->activate(4243);
    EXPECT_EQ(gun->getState(), DKtower::kStateActive);
    ASSERT_NE(gun->getTowerDef(), nullptr);
    EXPECT_EQ(gun->getTowerDef()->id, towertest::kGun);
    EXPECT_EQ(app->messageBoxCount(), 2u);
    zombieAt({500, 250}, 300);
    run(2.0f);
    // Shots at about 0.8 and 1.8 s, the normal rhythm of the gun: the refused id took away neither
    // its tick nor its definition.
    EXPECT_EQ(shotsOf(towertest::kSlowShot), 2);
}

// A hero whose buff row is missing has a fire-rate factor of 0: the tower
// shoots at its table rate instead of dividing by it.
TEST_F(DKtowerTest, AHeroFireRateOfZeroKeepsTheTableRate)
{
    // Without a hero bullet, the shots recorded are the tower's own and their spacing can be
    // compared directly.
    DKplayerdata::ref().heroBuff.exfire = 0;
    DKplayerdata::ref().heroBuff.firerate_ex = 0.0f;
    DKtower* gun = towerAt({450, 250}, towertest::kGun);
    ASSERT_TRUE(gun->mount(9401));
    zombieAt({500, 250}, 300);
    run(3.5f);
    EXPECT_EQ(shotsOf(towertest::kSlowShot), 3);  // 0.8 s, then every 1 s
    // Starts at 1 because a shot is compared with the one before it; with fewer than two shots the
    // loop does not run.
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_NEAR(shots[i].time - shots[i - 1].time, 1.0, 0.03);
    }
}
