/*
 * Tests the unit itself: how it is activated, walks its route, fights, takes damage, uses its
 * special actions and goes back to being inactive. A test activates a unit with a definition and a
 * placement, steps the clock and reads the public state, while the owner records the states the
 * unit reports. A unit takes its working values from the definition at activation, so definitions
 * are altered before the spawn and live values after it. Several tests aim at a change of plan in
 * the middle of an action, such as a stun, a second activation or a deactivation, where a leftover
 * timer or action would act on the wrong life.
 */
#include "game/battle/sim/DKunit.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/instant_actions.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/formats/armature_json.h"
#include "engine/platform/random48.h"
#include "engine/scene/scene.h"
#include "game/battle/map/DKNode.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/sRouteEdit.h"
#include "game/battle/sim/DKmountable.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKtarget.h"
#include "game/battle/sim/DKunitCcs.h"
#include "game/battle/sim/dkSerialCounter.h"
#include "game/battle/sim/sDamager.h"
#include "game/battle/ui/DKguage.h"
#include "game/data/sBulletdef.h"
#include "tests/game/battle/sim/bulletTestKit.h"
#include "tests/game/battle/sim/unitTestKit.h"

namespace {

using namespace unittest;

// With no armour piercing the target's own defence alone scales the hit. Without a bullet
// definition the unit falls back on its built-in times and factors.
sDamager hit(float power, int atkType, sBulletdef* bullet = nullptr)
{
    sDamager d;
    d.bulletDef = bullet;
    d.power = power;
    d.atkType = atkType;
    d.armorPiercing = 0.0f;
    return d;
}

bool registeredAt(const RWmapNode& map, int tag, const DKunit* unit)
{
    const DKNode* node = DKNode::of(map.getChildByTag(tag));
    // A tag with no route node counts as not registered.
    return node && node->getDNodes().contains(unit);
}

/// A mount point that is built (activated) or not.
class StubMount : public DKmountable {
public:
    static StubMount* create(bool activated)
    {
        return eng::createAutoreleased(new StubMount, [activated](StubMount& m) {
            // Set before init, so the mount is already built or unbuilt when it is initialised.
            m.activated = activated;
            return m.init(eng::Size{20, 20}, sReport{}, 0);
        });
    }
    // The stub turns down every hero; the tests need it only as a tower that a zombie may attack.
    bool mount(int) override { return false; }
    bool isMountable() override { return false; }
    bool isActivated() override { return activated; }
    eng::Vec2 getMountPosition() override { return getPosition(); }
    void damage(sDamager*) override {}
    int getSpawnId() override { return 0; }
    eng::Vec2 getDmgPosition(int) override { return getPosition(); }
    int isImmune(int) override { return 0; }
    float getRadius() override { return 0; }

    bool activated = false;
};

class DKunitTest : public UnitTest {
protected:
    void SetUp() override
    {
        UnitTest::SetUp();
        // A fixed seed makes the random draws the same on each run.
        eng::Random48::seed(11);
    }
};

}  // namespace

// Movement and life cycle

TEST_F(DKunitTest, RoutePlacementUsesLaneAndLateness)
{
    // Both offsets are taken away from the route start and its line: x is 100 + 5 = 105, and lane
    // -10 puts y at 100 + 10 = 110.
    DKunit* unit = spawnOnRoute(kWalker, {-5, 10});
    EXPECT_FLOAT_EQ(unit->lane, -10.0f);
    EXPECT_EQ(unit->getPosition(), (eng::Vec2{105, 110}));
    EXPECT_EQ(unit->getUnoffsetPosition(), (eng::Vec2{105, 100}));
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
    EXPECT_EQ(unit->wpIndex, 1);
    EXPECT_EQ(unit->legTarget, (eng::Vec2{300, 110}));
    // Counted from the way point behind, not from the unit: 700 - 100 = 600, without the 5 already
    // gained.
    EXPECT_FLOAT_EQ(unit->remaining, 600.0f);
    EXPECT_EQ(unit->side, 1);
    // A unit is registered at the node it is heading for, here the second one.
    EXPECT_TRUE(registeredAt(*map, 2, unit));
    EXPECT_TRUE(unit->ccs->flipped);  // the route runs right: angle 90

    const int first = unit->spawnId;
    EXPECT_GE(first, 0);
    DKunit::sInit init;
    init.wayPoints = route();
    // No deactivation comes between. The new spawn id is what makes references to the earlier life
    // go stale.
    unit->activate(def(kWalker), {0, 0}, init);  // still active: a new activation
    EXPECT_NE(unit->spawnId, first);
    EXPECT_EQ(unit->getPosition(), (eng::Vec2{100, 100}));
}

// The activation counter wraps to 0 after INT_MAX: it never overflows and
// never hands out -1, which marks an inactive unit, and a reference taken
// before the wrap tells the reused unit from the one it saw.
TEST_F(DKunitTest, TheSpawnIdWrapsToZeroAndNeverBecomesTheInactiveMark)
{
    DKunit::spawnIds().setNextForTests(INT_MAX);
    DKunit* unit = spawnOnRoute(kWalker, {0, 0});
    EXPECT_EQ(unit->spawnId, INT_MAX);
    // The reference keeps the pointer together with the id, so it can notice that the same object
    // has been used again.
    const DKtarget seen(unit, unit->spawnId);
    DKunit::sInit init;
    init.wayPoints = route();
    unit->deactivate();
    unit->activate(def(kWalker), {0, 0}, init);
    EXPECT_EQ(unit->spawnId, 0);
    EXPECT_FALSE(seen.isTargetLive());
    unit->activate(def(kWalker), {0, 0}, init);
    EXPECT_EQ(unit->spawnId, 1);
}

TEST_F(DKunitTest, UnitsJoiningByThemselvesTakeTheLanesInTurn)
{
    // Slot 7 normally holds the spawn animation. Giving it the walk name makes the unit jump to
    // its place instead.
    def(kWalker)->animTable[7] = kUnitAnimNames[1];  // no spawn animation: a jump
    std::vector<float> lanes;
    for (int i = 0; i < 6; ++i) {
        DKunit* unit = makeUnit();
        DKunit::sInit init;
        init.spawnAnim = true;
        init.startPos = {250, 300};
        unit->activate(def(kWalker), {300, 100}, init);
        EXPECT_EQ(unit->state, DKunit::kStateSpawnIn);
        // The unit is put down on way point 1, at (300, 100), so its first leg after landing leads
        // to way point 2.
        EXPECT_EQ(unit->wpIndex, 1);
        EXPECT_EQ(unit->getPosition(), (eng::Vec2{250, 300}));  // the jump starts here
        lanes.push_back(unit->lane);
        // Only the first unit is followed to its landing; the others are needed just for the lane
        // they are given.
        if (i == 0) {
            seconds(0.5f);
            EXPECT_EQ(unit->state, DKunit::kStateSpawnIn);
            // The jump ends between 0.5 s and 0.85 s.
            seconds(0.35f);
            EXPECT_EQ(unit->state, DKunit::kStateWalk);
            EXPECT_EQ(unit->wpIndex, 2);
            // Lane 9 lowers the landing point to y 91.
            EXPECT_NEAR(unit->getPositionY(), 100 - 9, 0.5f);
        }
    }
    // There are five lanes, so the sixth unit takes the first one again.
    EXPECT_EQ(lanes, (std::vector<float>{9, -18, 18, -9, 0, 9}));
}

TEST_F(DKunitTest, AUnitWithoutARouteNearbyStaysWhereItWasPut)
{
    sRouteEdit* r = map->getRoute(0);
    r->nodeTags.clear();
    // Clearing the tags is not enough: the update turns the empty list into a route without way
    // points.
    r->UpdateRoute();
    DKunit* unit = makeUnit();
    DKunit::sInit init;
    init.spawnAnim = true;
    init.startPos = {300, 200};
    unit->activate(def(kWalker), {300, 100}, init);
    EXPECT_EQ(boxes(), std::vector<std::string>{"ERROR: DKunit::Activate-AutoPath Not Found"});
    EXPECT_EQ(unit->wayPoints, nullptr);
    EXPECT_FALSE(unit->followRoute(1));
    seconds(1.0f);
    // It ends at the place asked for, not at the start of its jump.
    EXPECT_EQ(unit->getPosition(), (eng::Vec2{300, 100}));
}

TEST_F(DKunitTest, AtTheEndOfTheRouteItAttacksTheBaseAndStaysCounted)
{
    DKunit* unit = spawnOnRoute();
    // The route of 600 units takes 10 s at 60 units a second, so 9.5 s is still on the last leg
    // and 11.5 s is past its end.
    seconds(9.5f);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
    EXPECT_EQ(unit->wpIndex, 3);
    EXPECT_TRUE(owner->states.empty());
    seconds(2.0f);
    EXPECT_EQ(unit->state, DKunit::kStateAttackBase);
    EXPECT_TRUE(registeredAt(*map, 4, unit));
    EXPECT_FALSE(registeredAt(*map, 3, unit));
    // A unit at the base still counts as active, so the field is not taken to be empty while the
    // base is under attack.
    EXPECT_GT(map->getNumOfActiveUnit(), 0);
    // The unit crowds around the last way point, not on its lane.
    EXPECT_LT(std::fabs(unit->getPositionX() - 700), 46.0f);

    // Every strike frame of every base attack reports.
    const std::size_t strikes = owner->states.size();
    seconds(2.0f);
    EXPECT_GE(owner->states.size(), strikes + 3);
    for (int s : owner->states) {
        EXPECT_EQ(s, DKunit::kStateAttackBase);
    }
}

// Two route nodes on the same spot give a leg of length 0: its direction is
// (0, 0), not NaN, and a unit on a lane walks over it to the base.
TEST_F(DKunitTest, TwoRouteNodesOnTheSameSpotAreWalkedOver)
{
    buildRoute(0, {{100, 100}, {300, 100}, {300, 100}, {500, 100}}, 11);
    const std::vector<sWayPoint>& points = *route();
    ASSERT_EQ(points.size(), 4u);
    // The length belongs to the leg that ends at the way point, so the double node shows up at
    // index 2.
    EXPECT_FLOAT_EQ(points[2].segLength, 0.0f);
    EXPECT_TRUE(std::isfinite(points[2].dir.x) && std::isfinite(points[2].dir.y));
    EXPECT_TRUE(std::isfinite(points[2].angle));
    // 200 + 0 + 200: the empty leg adds nothing.
    EXPECT_FLOAT_EQ(points[0].remaining, 400.0f);
    DKunit* unit = spawnOnRoute(kWalker, {0, 10});
    // The walk needs about 6.7 s; twelve seconds bound the loop. Each frame is checked because a
    // NaN would spoil every later position.
    for (int i = 0; i < 60 * 12 && unit->state == DKunit::kStateWalk; ++i) {
        frames(1);
        ASSERT_TRUE(std::isfinite(unit->getPositionX()) && std::isfinite(unit->getPositionY()))
            << "frame " << i;
    }
    EXPECT_EQ(unit->state, DKunit::kStateAttackBase);
    EXPECT_LT(std::fabs(unit->getPositionX() - 500), 46.0f);
}

TEST_F(DKunitTest, ALargeLastStepSnapsToTheLegTarget)
{
    // The first leg is 197 long: 20 steps of 10 overshoot, 40 steps of 5 too.
    DKunit* fast = spawnOnRoute(kWalker, {-3, 0});
    // 600 / 60 = 10 units a frame. Twenty steps cover 200 of a 197-unit leg, and the unit is set
    // exactly on the target.
    fast->stat.spd = 600.0f;
    frames(20);
    EXPECT_EQ(fast->wpIndex, 2);
    EXPECT_EQ(fast->getPosition(), (eng::Vec2{300, 100}));

    DKunit* slow = spawnOnRoute(kWalker, {-3, 0});
    // At 5 units a frame the overshoot is kept instead: 103 + 40 * 5 = 303, and the next leg
    // starts from there.
    slow->stat.spd = 300.0f;
    frames(40);
    EXPECT_EQ(slow->wpIndex, 2);
    EXPECT_NEAR(slow->getPositionX(), 303.0f, 0.01f);
}

TEST_F(DKunitTest, AStunnedWalkerResumesItsLeg)
{
    DKunit* unit = spawnOnRoute();
    frames(30);
    const eng::Vec2 where = unit->getPosition();
    const float traveled = unit->traveled;
    unit->stun(1.0f);
    EXPECT_EQ(unit->state, DKunit::kStateStun);
    EXPECT_TRUE(unit->ccs->getAnimation()->isPaused());
    EXPECT_TRUE(unit->buffIcon->isVisible());
    // 0.75 s lies inside the stun of 1 s; the next wait takes the total to 1.25 s.
    seconds(0.75f);
    EXPECT_EQ(unit->getPosition(), where);
    EXPECT_FLOAT_EQ(unit->traveled, traveled);
    seconds(0.5f);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
    EXPECT_FALSE(unit->ccs->getAnimation()->isPaused());
    // Still on its first leg: the stun neither skips a way point nor starts the route again.
    EXPECT_EQ(unit->wpIndex, 1);
    EXPECT_GT(unit->traveled, traveled);
    EXPECT_GT(unit->getPositionX(), where.x);
}

TEST_F(DKunitTest, AStunDuringAStunStillEnds)
{
    DKunit* unit = spawnOnRoute();
    unit->stun(0.5f);
    // The second stun interrupts a unit that is already stunned. If it simply restored the state
    // it found, the unit would stay stunned for good.
    unit->stun(0.5f);
    seconds(0.8f);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
}

TEST_F(DKunitTest, AStunEndsSpecialActionsAndRechecksAFight)
{
    // These actions are dropped, not resumed: after the stun the unit goes back to its route.
    for (int special : {DKunit::kStateAttackTower, DKunit::kStateBuff, DKunit::kStateRelease}) {
        DKunit* unit = spawnOnRoute();
        unit->attackAction(special);
        EXPECT_EQ(unit->state, special);
        unit->stun(0.3f);
        seconds(0.6f);
        EXPECT_EQ(unit->state, DKunit::kStateWalk) << "special " << special;
    }

    DKunit* zombie = spawnOnRoute();
    DKunit* soldier = spawnAt(kDefender, zombie->getPosition() + eng::Vec2{20, 0});
    ASSERT_EQ(zombie->beginAttack(soldier), 1);
    zombie->stun(0.3f);
    // The target is checked again when the stun ends. Without that the zombie would return to a
    // fight with a unit that has left.
    soldier->deactivate();  // the soldier leaves while the zombie is stunned
    seconds(0.6f);
    EXPECT_EQ(zombie->state, DKunit::kStateWalk);
    EXPECT_EQ(zombie->target, nullptr);
    EXPECT_EQ(zombie->targetSpawnId, -1);
}

TEST_F(DKunitTest, TeleportLandsInsideTheRoute)
{
    struct Case {
        int step;
        int landing;
    };
    // Way points 0..3: the landing is clamped to 0..N - 2 so a last leg remains.
    for (const Case c : {Case{2, 2}, Case{1, 2}, Case{0, 1}, Case{-5, 0}}) {
        def(kBlinker)->spawner[2] = c.step;
        DKunit* unit = spawnOnRoute(kBlinker, {0, 6});
        unit->teleport_start();
        // A blinking unit borrows the dead state, so it does not count as walking or fighting
        // until it lands.
        EXPECT_EQ(unit->state, DKunit::kStateDead);
        // For the length of the blink the unit is registered at the refuge node and not on the
        // route.
        EXPECT_EQ(map->getRefugeNode()->getDNodes().size(), 1u);
        seconds(0.3f);
        // After 0.3 s the unit has been moved but is still hidden; it walks on only after about as
        // long again.
        EXPECT_EQ(unit->prevIndex, c.landing) << "step " << c.step;
        const sWayPoint& w = (*route())[static_cast<std::size_t>(c.landing)];
        // The lane is kept across the jump, here 6 above the way point.
        EXPECT_EQ(unit->getPosition(), (eng::Vec2{w.x, w.y + 6}));
        EXPECT_FALSE(unit->hpGauge->isVisible());
        seconds(0.3f);
        EXPECT_EQ(unit->state, DKunit::kStateWalk);
        EXPECT_EQ(unit->wpIndex, c.landing + 1);
        EXPECT_TRUE(unit->hpGauge->isVisible());
        EXPECT_TRUE(map->getRefugeNode()->getDNodes().empty());
        // Takes the unit off the field, so that the next case starts with nothing but its own
        // unit.
        unit->deactivate();
    }
}

TEST_F(DKunitTest, TeleportOnAOnePointRouteStaysOnIt)
{
    // With one way point the usual upper limit, N - 2, would be -1. The index must stay at 0 and
    // not go below the list.
    buildRoute(1, {{400, 300}}, 20);
    DKunit* unit = makeUnit(kBlinker);
    DKunit::sInit init;
    init.wayPoints = route(1);
    unit->activate(def(kBlinker), {0, 0}, init);
    unit->teleport_start();
    seconds(0.6f);
    EXPECT_EQ(unit->prevIndex, 0);
    EXPECT_EQ(unit->wpIndex, 0);
}

TEST_F(DKunitTest, TheBlinkTimerTeleportsOnlyWhileWalking)
{
    // The waits pass closely on either side of the two-second interval.
    DKunit* unit = spawnOnRoute(kBlinker);
    EXPECT_EQ(unit->specialInterval, 2.0f);
    seconds(1.9f);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
    seconds(0.2f);
    EXPECT_EQ(unit->state, DKunit::kStateDead);  // blinking
    seconds(0.6f);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
    // It landed on way point 2, so the last leg lies ahead.
    EXPECT_EQ(unit->wpIndex, 3);
}

TEST_F(DKunitTest, BurrowingTogglesImmunityHeightAndAnimations)
{
    DKunit* unit = spawnOnRoute(kBurrower);
    const float surface = unit->getDmgPosition(100).y;
    // The immunity and the lower height apply from the start of the change, before the unit can
    // walk again.
    unit->morph_start();
    EXPECT_EQ(unit->state, DKunit::kStateDead);
    EXPECT_EQ(unit->immune, 4);
    EXPECT_FLOAT_EQ(unit->heightFactor, 0.35f);
    seconds(0.3f);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
    EXPECT_STREQ(unit->ccs->getAnimName(1), "walk_sunken");
    // Heights are compared above the unit's feet. The route is level, so the y from before the
    // change can still serve as the base.
    EXPECT_NEAR(unit->getDmgPosition(100).y - unit->getPositionY(),
                (surface - unit->getPositionY()) * 0.35f, 0.5f);

    // The same call brings the unit up again and restores the immunity of its definition.
    unit->morph_start();
    EXPECT_EQ(unit->immune, def(kBurrower)->Immune);
    EXPECT_FLOAT_EQ(unit->heightFactor, 1.0f);
    seconds(0.3f);
    EXPECT_STREQ(unit->ccs->getAnimName(1), "walk");
}

TEST_F(DKunitTest, FreeWalksArriveAtTheDefinitionSpeed)
{
    DKunit* unit = spawnAt(kDefender, {100, 300});
    int after = 0;
    unit->gotoPos({160, 300}, eng::CallFunc::create([&after] { ++after; }));
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
    EXPECT_TRUE(unit->ccs->flipped);  // walking right is mirrored
    // 60 units divided by the speed is the time of the walk; the checks fall 0.1 s before and
    // after it.
    seconds(60.0f / def(kDefender)->stat.spd - 0.1f);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
    seconds(0.2f);
    EXPECT_EQ(unit->state, DKunit::kStateArrived);
    EXPECT_EQ(unit->getPosition(), (eng::Vec2{160, 300}));
    EXPECT_EQ(after, 1);
}

TEST_F(DKunitTest, DeactivationParksTheUnit)
{
    DKunit* unit = spawnOnRoute();
    seconds(0.5f);
    sDamager haste = hit(1, 101);
    unit->damage(&haste);  // leaves a speed reset pending
    unit->deactivate();
    EXPECT_EQ(unit->state, DKunit::kStateInactive);
    EXPECT_EQ(unit->spawnId, -1);
    EXPECT_FALSE(unit->isVisible());
    EXPECT_EQ(unit->getPosition(), (eng::Vec2{-600, -600}));
    // A speed reset left running would fire after the unit had been used again and change the new
    // unit's pace.
    EXPECT_FALSE(unit->isScheduled(&DKunit::onEndBuff));
    EXPECT_FALSE(unit->isScheduled(&DKunit::onTimer));
    EXPECT_EQ(map->getNumOfActiveUnit(), 0);
    // Every cell is searched, not just the last one the unit stood in, so an entry left behind
    // anywhere is found.
    for (int c = 0; c < MAP_COLS; ++c) {
        for (int r = 0; r < MAP_ROWS; ++r) {
            EXPECT_FALSE(map->getGrid(sGPoint(c, r)).contains(unit));
        }
    }
}

TEST_F(DKunitTest, TheMainTickRegistersTheCellAndDepth)
{
    DKunit* unit = spawnOnRoute(kWalker, {0, -50});  // lane 50: y 50
    // Gives the tick time to run. The unit is then at about x 115, in column 1.
    seconds(0.25f);
    EXPECT_EQ(unit->gp, sGPoint(1, 0));
    EXPECT_TRUE(map->getGrid(sGPoint(1, 0)).contains(unit));
    // A unit lower on the screen gets the higher order and is drawn in front of those above it.
    EXPECT_EQ(unit->getLocalZOrder(), static_cast<int>(-unit->getPositionY()));
    seconds(2.0f);  // x passes 200
    EXPECT_EQ(unit->gp, sGPoint(2, 0));
    EXPECT_FALSE(map->getGrid(sGPoint(1, 0)).contains(unit));
}

// Combat and damage

TEST_F(DKunitTest, ImmunityTable)
{
    struct Case {
        int immune;
        int attackClass;
        int result;
    };
    // Class 100 gets through every immunity tried here. Immunity 4 lets only its own class and
    // class 100 through, while 13 and -3 answer class 3 with 2 and not 1.
    const Case cases[] = {
        {0, 1, 0},  {0, 3, 0},  {7, 100, 0}, {13, 1, 0}, {13, 3, 2}, {13, 2, 1},  {13, 100, 0},
        {-3, 3, 2}, {-3, 1, 0}, {4, 4, 0},   {4, 1, 1},  {4, 3, 1},  {4, 100, 0},
    };
    DKunit* unit = spawnOnRoute();
    for (const Case& c : cases) {
        unit->immune = c.immune;
        EXPECT_EQ(unit->isImmune(c.attackClass), c.result)
            << "immune " << c.immune << " class " << c.attackClass;
    }
}

TEST_F(DKunitTest, DamageAfterDefence)
{
    DKunit* unit = spawnOnRoute();
    // The defence values are the share of damage that gets through, so 1.2 makes the unit weaker
    // against magic.
    unit->stat.p_def = 0.5f;
    unit->stat.m_def = 1.2f;
    sDamager physical = hit(10, 1);
    physical.armorPiercing = 0.1f;
    // Armour piercing is added to that share: 10 * (0.5 + 0.1) = 6, and for magic 10 * (1.2 + 0.1)
    // = 13.
    EXPECT_FLOAT_EQ(unit->calcDamage(&physical), 6.0f);
    sDamager magic = hit(10, 2);
    magic.armorPiercing = 0.1f;
    EXPECT_FLOAT_EQ(unit->calcDamage(&magic), 13.0f);
    // A heal is negative damage and passes by the defence unchanged.
    sDamager heal = hit(-5, 102);
    EXPECT_FLOAT_EQ(unit->calcDamage(&heal), -5.0f);

    // Added damage against burrowed units; the "none" type 0 changes nothing.
    sBulletdef digger;
    digger.init(1);
    digger.addDmgType = 4;
    digger.addDmgRate = 2.0f;
    sDamager dig = hit(10, 2, &digger);
    // The unit is not burrowed yet, so only its defence counts: 10 * 1.2 = 12. With immunity 4 the
    // added rate of 2 makes it 24.
    EXPECT_FLOAT_EQ(unit->calcDamage(&dig), 12.0f);
    unit->immune = 4;
    EXPECT_FLOAT_EQ(unit->calcDamage(&dig), 24.0f);
    sBulletdef plain;
    plain.init(2);
    unit->immune = 0;
    sDamager ordinary = hit(10, 2, &plain);
    EXPECT_FLOAT_EQ(unit->calcDamage(&ordinary), 12.0f);
}

TEST_F(DKunitTest, ArmourWearsAfterTheHit)
{
    DKunit* unit = spawnOnRoute();
    unit->stat.p_def = 0.5f;
    sDamager d = hit(10, 1);
    d.armorDamage = 0.3f;
    unit->damage(&d);
    // This hit still meets the old share of 0.5. The wear of 0.3 is added afterwards and first
    // tells in the next hit, 10 * 0.8 = 8.
    EXPECT_FLOAT_EQ(unit->lastDamage, 5.0f);
    EXPECT_FLOAT_EQ(unit->stat.p_def, 0.8f);
    unit->damage(&d);
    EXPECT_FLOAT_EQ(unit->lastDamage, 8.0f);
    // 100 - 5 - 8 = 87.
    EXPECT_FLOAT_EQ(unit->stat.hp, 87.0f);
}

TEST_F(DKunitTest, HealsStopAtTheMaximum)
{
    DKunit* unit = spawnOnRoute();
    sDamager blow = hit(30, 1);
    unit->damage(&blow);
    EXPECT_FLOAT_EQ(unit->stat.hp, 70.0f);
    // 70 + 50 would be 120, so the heal is cut at the unit's 100.
    sDamager heal = hit(-50, 102);
    unit->damage(&heal);
    EXPECT_FLOAT_EQ(unit->stat.hp, 100.0f);
    EXPECT_TRUE(unit->buffIcon->isVisible());

    // A unit whose maximum was raised (a boss on Hard) keeps it.
    unit->maxHp = 120.0f;
    unit->stat.hp = 120.0f;
    unit->damage(&blow);
    EXPECT_FLOAT_EQ(unit->stat.hp, 90.0f);
    unit->damage(&heal);
    EXPECT_FLOAT_EQ(unit->stat.hp, 120.0f);
}

TEST_F(DKunitTest, SpeedChangesLastTheirTimeAndSetTheWalkToTheirPace)
{
    DKunit* unit = spawnOnRoute();
    const float walk = unit->ccs->walkSpeed;
    // Without a bullet the change is 1.5 times the speed for one second, so 60 becomes 90.
    sDamager haste = hit(0, 101);
    unit->damage(&haste);
    EXPECT_FLOAT_EQ(unit->stat.spd, 90.0f);
    EXPECT_FLOAT_EQ(unit->ccs->walkSpeed, walk * 1.5f);
    seconds(0.9f);
    EXPECT_FLOAT_EQ(unit->stat.spd, 90.0f);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(unit->stat.spd, 60.0f);
    EXPECT_FLOAT_EQ(unit->ccs->walkSpeed, walk);

    sBulletdef glue;
    glue.init(3);
    // The bullet brings its own values: half speed for two seconds.
    glue.buffParam = 2.0f;
    glue.buffMul = 0.5f;
    sDamager slow = hit(0, 101, &glue);
    unit->damage(&slow);
    unit->damage(&slow);
    // Both are set from the definition each time: a second hit does not
    // compound, so the walk keeps step with the pace.
    EXPECT_FLOAT_EQ(unit->stat.spd, 30.0f);
    EXPECT_FLOAT_EQ(unit->ccs->walkSpeed, walk * 0.5f);
    EXPECT_EQ(unit->buffIcon->getColor(), (eng::Color3B{55, 78, 100}));
    seconds(2.1f);
    EXPECT_FLOAT_EQ(unit->stat.spd, 60.0f);
}

TEST_F(DKunitTest, StunHitsUseTheBulletTime)
{
    DKunit* unit = spawnOnRoute();
    // Without a bullet the stun ends somewhere between 1.5 s and 2 s.
    sDamager stun = hit(1, 11);
    unit->damage(&stun);
    EXPECT_EQ(unit->state, DKunit::kStateStun);
    seconds(1.5f);
    EXPECT_EQ(unit->state, DKunit::kStateStun);
    seconds(0.5f);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);

    sBulletdef bolt;
    bolt.init(4);
    // Here the extra value is the stun time in seconds, enclosed by the checks at 2.7 s and 3.3 s.
    bolt.atkTypeEx = 3;
    sDamager timed = hit(1, 11, &bolt);
    unit->damage(&timed);
    seconds(2.7f);
    EXPECT_EQ(unit->state, DKunit::kStateStun);
    seconds(0.6f);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
}

TEST_F(DKunitTest, CriticalHits)
{
    DKunit* unit = spawnOnRoute();
    sDamager doubled = hit(10, 1);
    doubled.critChance = 99;
    doubled.critMul = 2.0f;
    unit->damage(&doubled);
    EXPECT_FLOAT_EQ(unit->lastDamage, 20.0f);

    // A critical physical-5 hit adds the definition's hp times 5 without a bullet.
    sDamager strike = hit(1, 5);
    // This kind makes the hit critical without any critical chance being set.
    strike.kind = 4;
    unit->damage(&strike);
    // 1 + 100 * 5 = 501, far more than the unit has left, so the blow also kills and is marked as
    // a critical kill.
    EXPECT_FLOAT_EQ(unit->lastDamage, 1.0f + 100.0f * 5.0f);
    EXPECT_EQ(unit->state, DKunit::kStateDead);
    EXPECT_EQ(unit->critKill, 1);
}

TEST_F(DKunitTest, DeathReportsOnceAndDeactivatesAfterItsAnimation)
{
    DKunit* unit = spawnOnRoute();
    sDamager blow = hit(150, 1);
    unit->damage(&blow);
    // The report is made within the damage call, before the death animation has run.
    EXPECT_EQ(owner->states, std::vector<int>{DKunit::kStateDead});
    EXPECT_EQ(unit->critKill, 0);
    EXPECT_FALSE(unit->hpGauge->isVisible());
    EXPECT_FALSE(unit->ccs->isVisible());
    EXPECT_FALSE(registeredAt(*map, 2, unit));
    unit->damage(&blow);  // hits on a dying unit are ignored
    EXPECT_EQ(owner->states.size(), 1u);
    // No death animation is cached for this unit, so a few frames are enough to end its life.
    frames(3);
    EXPECT_EQ(unit->state, DKunit::kStateInactive);
    EXPECT_FALSE(unit->isVisible());
}

TEST_F(DKunitTest, LargeUnitsReportAfterTheirExplosions)
{
    // This type delays the report: it comes between 0.9 s and 1.2 s after the blow, and the unit
    // is inactive soon after.
    def(kWalker)->TypeEx = 31;
    DKunit* unit = spawnOnRoute();
    sDamager blow = hit(150, 1);
    unit->damage(&blow);
    EXPECT_TRUE(owner->states.empty());
    seconds(0.9f);
    EXPECT_TRUE(owner->states.empty());
    seconds(0.3f);
    EXPECT_EQ(owner->states, std::vector<int>{DKunit::kStateDead});
    frames(3);
    EXPECT_EQ(unit->state, DKunit::kStateInactive);
}

TEST_F(DKunitTest, ZombifyingKillsConvertAllButStationaryDefenders)
{
    sBulletdef bite;
    bite.init(5);
    // The extra value is the id of the unit that the victim turns into.
    bite.atkTypeEx = 1005;
    sDamager zombify = hit(500, 10, &bite);
    DKunit* soldier = spawnAt(kDefender, {300, 300});
    EXPECT_EQ(soldier->side, 3);
    soldier->damage(&zombify);
    EXPECT_EQ(soldier->convertId, 1005);
    DKunit* post = spawnAt(kStationary, {300, 300});
    post->damage(&zombify);
    EXPECT_EQ(post->state, DKunit::kStateDead);
    // 0 means no conversion: a stationary defender simply dies.
    EXPECT_EQ(post->convertId, 0);
}

TEST_F(DKunitTest, EngagingDefenders)
{
    DKunit* zombie = spawnOnRoute();
    const eng::Vec2 at = zombie->getPosition();
    DKunit* first = spawnAt(kDefender, at + eng::Vec2{20, 0});
    DKunit* second = spawnAt(kDefender, at + eng::Vec2{-20, 0});
    DKunit* far = spawnAt(kDefender, at + eng::Vec2{200, 0});
    // 0 is a refusal and 1 an engagement. At 200 units this defender is out of reach, while the
    // two at 20 are not.
    EXPECT_EQ(zombie->beginAttack(far), 0);
    EXPECT_EQ(zombie->beginAttack(first), 1);
    EXPECT_EQ(zombie->state, DKunit::kStateFight);
    EXPECT_EQ(zombie->target, first);
    EXPECT_TRUE(zombie->ccs->flipped);          // facing the defender on its right
    EXPECT_EQ(zombie->beginAttack(second), 0);  // already fighting

    DKunit* stunned = spawnOnRoute();
    stunned->stun(1.0f);
    // The same defender serves for each refusal below, so it is the zombie's condition that
    // decides.
    EXPECT_EQ(stunned->beginAttack(second), 0);
    DKunit* atBase = spawnOnRoute();
    atBase->attackAction(DKunit::kStateAttackBase);
    EXPECT_EQ(atBase->beginAttack(second), 0);
    DKunit* flyer = spawnOnRoute();
    flyer->immune = 13;
    // The zombie's immunity of 13 and the defender's 2 do not go together, so the two cannot
    // fight.
    second->immune = 2;
    EXPECT_EQ(flyer->beginAttack(second), 0);
    second->immune = 1;
    DKunit* walker = spawnOnRoute();
    DKunit* gone = spawnAt(kDefender, walker->getPosition());
    gone->deactivate();
    EXPECT_EQ(walker->beginAttack(gone), 0);
}

TEST_F(DKunitTest, StationaryDefendersBehindAreNotEngaged)
{
    DKunit* zombie = spawnOnRoute(kWalker, {-150, 0});  // at (250, 100), heading to (300, 100)
    DKunit* behind = spawnAt(kStationary, {220, 100});
    // Both posts stand 30 from the zombie, so distance cannot be the reason: the first is refused
    // because the zombie has already passed it.
    EXPECT_EQ(zombie->beginAttack(behind), 0);
    DKunit* ahead = spawnAt(kStationary, {280, 100});
    EXPECT_EQ(zombie->beginAttack(ahead), 1);
}

TEST_F(DKunitTest, MeleeStrikesDealAttackPerSecond)
{
    // Changed before the spawn, because the unit takes its values at activation. A strike deals
    // attack times interval: 4 * 0.5 = 2.
    def(kWalker)->stat.atk = 4.0f;
    def(kWalker)->atkInterval = 0.5f;
    DKunit* zombie = spawnOnRoute();
    DKunit* soldier = spawnAt(kDefender, zombie->getPosition() + eng::Vec2{20, 0});
    const float hp = soldier->stat.hp;
    ASSERT_EQ(zombie->beginAttack(soldier), 1);
    zombie->fireAttack();
    EXPECT_FLOAT_EQ(soldier->stat.hp, hp - 2.0f);

    // The attack animation strikes by itself and the fight ends when the target leaves.
    seconds(0.6f);
    EXPECT_FLOAT_EQ(soldier->stat.hp, hp - 4.0f);
    // Moving the soldier out of reach must end the fight by itself; nothing tells the zombie that
    // its target has gone.
    soldier->setPosition(zombie->getPosition() + eng::Vec2{300, 0});
    seconds(0.6f);
    EXPECT_EQ(zombie->state, DKunit::kStateWalk);
    EXPECT_EQ(zombie->target, nullptr);
}

TEST_F(DKunitTest, RangeTests)
{
    DKunit* zombie = spawnOnRoute();
    DKunit* soldier = spawnAt(kDefender, zombie->getPosition());
    // The ranges are measured between the edges of the units, so both radii are added. The checks
    // lie 0.01 on either side of each limit.
    const float r = zombie->getRadius() + soldier->getRadius();
    const eng::Vec2 at = zombie->getPosition();
    const float range = def(kWalker)->stat.atkRange;
    soldier->setPosition(at + eng::Vec2{range + r - 0.01f, 0});
    EXPECT_TRUE(zombie->isAttackHitRange(soldier, 0));
    soldier->setPosition(at + eng::Vec2{range + r + 0.01f, 0});
    EXPECT_FALSE(zombie->isAttackHitRange(soldier, 0));
    // With 1 as its second argument the test allows more distance than the strict one above.
    EXPECT_TRUE(zombie->isAttackHitRange(soldier, 1));
    EXPECT_TRUE(zombie->isInAttackRange(soldier));  // melee: 125 beyond the radii
    soldier->setPosition(at + eng::Vec2{125 + r + 0.01f, 0});
    EXPECT_FALSE(zombie->isInAttackRange(soldier));
    // Close combat allows one unit of gap between the edges.
    soldier->setPosition(at + eng::Vec2{r + 0.99f, 0});
    EXPECT_TRUE(zombie->isMeleeAttackRange(soldier));
    soldier->setPosition(at + eng::Vec2{r + 1.01f, 0});
    EXPECT_FALSE(zombie->isMeleeAttackRange(soldier));
}

TEST_F(DKunitTest, DamagePositions)
{
    DKunit* unit = spawnOnRoute();
    const eng::Vec2 p = unit->getPosition();
    const float h = unit->ccs->dmgHeight;
    // 100 and 103 give the full damage height, 101 half of it, and 0 the unit's own position.
    EXPECT_EQ(unit->getDmgPosition(100), (eng::Vec2{p.x, p.y + h}));
    EXPECT_EQ(unit->getDmgPosition(103), (eng::Vec2{p.x, p.y + h}));
    EXPECT_EQ(unit->getDmgPosition(101), (eng::Vec2{p.x, p.y + h / 2}));
    EXPECT_EQ(unit->getDmgPosition(0), p);
    EXPECT_FLOAT_EQ(unit->getRadius(), unit->ccs->radius);
}

TEST_F(DKunitTest, SpecialTimersComeFromTheDefinition)
{
    DKunit* buffer = spawnOnRoute(kBuffer);
    // The definition picks the function that the special timer calls, so the pointer shows which
    // ability was chosen.
    EXPECT_EQ(buffer->specialTick, static_cast<DKunit::TickFn>(&DKunit::onTimerBuff));
    EXPECT_FLOAT_EQ(buffer->specialInterval, 3.0f);
    DKunit* disabler = spawnOnRoute(kDisabler);
    EXPECT_EQ(disabler->specialTick, static_cast<DKunit::TickFn>(&DKunit::onTimerTowerAttack));
    EXPECT_FLOAT_EQ(disabler->specialInterval, 4.0f);
    DKunit* plain = spawnOnRoute();
    // A unit without an ability has no tick, although its interval still has a value.
    EXPECT_EQ(plain->specialTick, nullptr);
    EXPECT_FLOAT_EQ(plain->specialInterval, 5.0f);

    seconds(3.1f);
    EXPECT_EQ(buffer->state, DKunit::kStateBuff);
    seconds(0.6f);  // one "attack2" and back to walking where it stopped
    EXPECT_EQ(buffer->state, DKunit::kStateWalk);
    // Without a tower in reach the disabler just walks on.
    seconds(0.5f);
    EXPECT_EQ(disabler->state, DKunit::kStateWalk);
    EXPECT_EQ(disabler->towerTarget, nullptr);
}

TEST_F(DKunitTest, SpawnersReleaseWithinTheirCapAndStopNearTheBase)
{
    DKunit* spawner = spawnOnRoute(kSpawner);
    EXPECT_EQ(spawner->maxSpawn, 2);
    EXPECT_EQ(spawner->getSpawnList()[0], 1000);
    EXPECT_EQ(spawner->getSpawnList()[2], 0);
    // Just past the spawner's interval. The release is reported only once its animation has
    // played.
    seconds(2.1f);
    EXPECT_EQ(spawner->state, DKunit::kStateRelease);
    seconds(0.6f);
    EXPECT_EQ(owner->states, std::vector<int>{DKunit::kStateRelease});
    EXPECT_EQ(spawner->state, DKunit::kStateWalk);

    // Three live released units are above the cap of 2; stale entries drop out.
    std::vector<DKunit*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(spawnOnRoute());
        spawner->addSpawned(children.back());
    }
    spawner->onTimerSpawn(0);
    EXPECT_EQ(spawner->state, DKunit::kStateWalk);
    // Two children are left, which equals the cap. That still allows a release; only more than the
    // cap prevents one.
    children[0]->deactivate();
    spawner->onTimerSpawn(0);
    // The tick itself removes the child that has left, so the count is of live units.
    EXPECT_EQ(spawner->spawned.size(), 2u);
    EXPECT_EQ(spawner->state, DKunit::kStateRelease);
    seconds(0.6f);

    // This close to the base the ability is switched off for good: the timer is removed, not just
    // skipped this once.
    spawner->remaining = 99.0f;
    spawner->onTimerSpawn(0);
    EXPECT_EQ(spawner->state, DKunit::kStateWalk);
    EXPECT_EQ(spawner->specialTick, nullptr);
    EXPECT_FALSE(spawner->isScheduled(&DKunit::onTimerSpawn));
}

TEST_F(DKunitTest, ASpawnAnimationCarriesTheUnitOverItsLength)
{
    ASSERT_STREQ(def(kWalker)->animTable[7], "spawn");
    DKunit* unit = makeUnit();
    DKunit::sInit init;
    init.spawnAnim = true;
    init.startPos = {300, 250};
    unit->activate(def(kWalker), {300, 100}, init);
    EXPECT_EQ(unit->ccs->animSlot, 7);
    seconds(0.5f);  // the 30-frame "spawn"
    // The move from the start position is spread over the 30 frames of the animation, so the unit
    // is in place just as it ends.
    EXPECT_EQ(unit->state, DKunit::kStateSpawnIn);
    EXPECT_NEAR(unit->getPositionY(), 100 - unit->lane, 0.5f);
    seconds(0.1f);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
}

TEST_F(DKunitTest, DismissFadesThenDeactivates)
{
    DKunit* unit = spawnAt(kDefender, {200, 300});
    unit->dismiss();
    seconds(0.9f);
    // After 0.9 s of a one-second fade the unit is almost invisible but still active.
    EXPECT_NE(unit->spawnId, -1);
    EXPECT_LT(unit->ccs->getOpacity(), 60);
    seconds(0.2f);
    EXPECT_EQ(unit->spawnId, -1);
    EXPECT_FALSE(unit->isVisible());
}

TEST_F(DKunitTest, ReactivatingADyingUnitCancelsItsOldDeath)
{
    DKunit* unit = spawnOnRoute();
    sDamager blow = hit(150, 1);
    unit->damage(&blow);
    DKunit::sInit init;
    init.wayPoints = route();
    // The unit is used again while its death is still running. The old ending must be cancelled,
    // or it would deactivate the new life.
    unit->activate(def(kWalker), {0, 0}, init);
    // Five frames are more than the three in which a death like this one ends.
    frames(5);
    EXPECT_EQ(unit->state, DKunit::kStateWalk);
    EXPECT_EQ(unit->wpIndex, 1);  // the old death's end did not count as a leg's end
    EXPECT_TRUE(unit->isVisible());
    // Dying hid the sprite, so the activation has to show it again.
    EXPECT_TRUE(unit->ccs->isVisible());
}

TEST_F(DKunitTest, TowerAttacksTakeTheFirstBuiltMountInReach)
{
    // This mount comes first and is closer, but it is not built, so the search has to pass over
    // it.
    StubMount* empty = StubMount::create(false);
    empty->setPosition({200, 150});
    map->addChild(empty, 0, TAG_MOUNT);
    StubMount* built = StubMount::create(true);
    built->setPosition({220, 180});
    map->addChild(built, 0, TAG_MOUNT);
    StubMount* distant = StubMount::create(true);
    // Built but out of reach, so it must not be taken either.
    distant->setPosition({600, 400});
    map->addChild(distant, 0, TAG_MOUNT);

    DKunit* disabler = spawnOnRoute(kDisabler);
    EXPECT_EQ(disabler->getNearTower(), static_cast<DKtargetable*>(built));
    // Just past the disabler's interval of four seconds.
    seconds(4.05f);
    EXPECT_EQ(disabler->state, DKunit::kStateAttackTower);
    EXPECT_EQ(disabler->towerTarget, static_cast<DKtargetable*>(built));
    seconds(0.6f);
    EXPECT_EQ(disabler->state, DKunit::kStateWalk);
    // The target is let go with the end of the action, so no reference to the tower is carried
    // along the route.
    EXPECT_EQ(disabler->towerTarget, nullptr);
}

TEST_F(DKunitTest, RangedStrikesShootAFixedDamageBullet)
{
    // The bullet figures must be cached before the pool is created and shoots.
    ASSERT_TRUE(floor->armatures().addArmatureFromMemory(
        "bullet/rwbullets.ExportJson", eng::writeArmatureJson(bullettest::rwbulletsDescription())));
    eng::RefPtr<DKnodeBullet> pool = DKnodeBullet::create(sReport{});
    ASSERT_NE(pool.get(), nullptr);
    pool->resetAndmountStageNode(&app->scene());
    // Bullets of layer 0 now go to the test's own layer. The setting is shared by all pools, which
    // is why it is put back at the end.
    DKnodeBullet::setLayer(0, layer.get());

    DKunit* shooter = spawnOnRoute(kShooter);
    ASSERT_NE(shooter->bulletDef, nullptr);
    EXPECT_EQ(shooter->specialTick, nullptr);  // an ordinary bullet chooses no special timer
    DKunit* soldier = spawnAt(kDefender, shooter->getPosition() + eng::Vec2{30, 0});
    ASSERT_EQ(shooter->beginAttack(soldier), 1);
    shooter->fireAttack();
    frames(10);  // the attack animation's own strike comes at frame 15
    // atk 4 per second of attack: the bullet's own damage of 10 does not count.
    EXPECT_FLOAT_EQ(soldier->stat.hp, 10.0f - 4.0f);
    // The total of 20 frames takes in the animation's own strike at frame 15, so a second bullet
    // takes another 4.
    frames(10);
    EXPECT_FLOAT_EQ(soldier->stat.hp, 10.0f - 8.0f);

    // Bullets in flight are ended first, then the layer is given back, and only then does the pool
    // leave the scene.
    pool->deactivateAll();
    DKnodeBullet::setLayer(0, pool.get());
    pool->removeFromParent();
}

TEST_F(DKunitTest, AFreeWalkWithoutSpeedArrivesAtOnceAndIsReportedOnce)
{
    // A speed of zero gives no travel time to work with, so the unit is put at its goal at once
    // instead of never arriving.
    def(kDefender)->stat.spd = 0.0f;
    DKunit* unit = spawnAt(kDefender, {100, 300});
    unit->gotoPos({160, 300});
    frames(2);
    EXPECT_EQ(unit->state, DKunit::kStateArrived);
    EXPECT_EQ(unit->getPosition(), (eng::Vec2{160, 300}));
    // The second walk meets the same zero speed through the path-finding call, yet the list below
    // still holds a single box.
    unit->gotoPosPathFind({100, 300});
    frames(2);
    EXPECT_EQ(unit->getPosition(), (eng::Vec2{100, 300}));
    EXPECT_EQ(boxes(),
              std::vector<std::string>{"ERROR: DKunit::gotoPos - invalid spd, unit id:9001"});
}

TEST_F(DKunitTest, TheHealthBarIsCentredOverTheUnit)
{
    DKunit* unit = spawnOnRoute(kWalker, {0, 0});
    ASSERT_NE(unit->hpGauge, nullptr);
    const float width = unit->hpGauge->getFullWidth();
    ASSERT_GT(width, 0.0f);
    // The bar is placed by its left edge, so its centre lies half a width further right and has to
    // fall on the unit's own x of 0.
    EXPECT_FLOAT_EQ(unit->hpGauge->getPositionX() + width * 0.5f, 0.0f);
    unit->hpGauge->setGuage(0.25f);  // a hurt unit's bar still starts at the same place
    // The fill shrinks, not the full width that the centring is worked out from.
    EXPECT_FLOAT_EQ(unit->hpGauge->getFullWidth(), width);
}
