/*
 * Plays shots from launch to impact and checks where they land, whom they hit and when their pool
 * slot is free again. A test places fake units, fires a bullet id through the pool and steps
 * frames until the shot changes state; the units record each hit in powers and times. Waits have a
 * frame limit, so a shot that does not arrive fails the test. Mines also need path nodes on the
 * map, since they look for victims in the unit lists of those nodes.
 */
#include "game/battle/sim/DKbullet.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/map/DKNode.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/dkSerialCounter.h"
#include "tests/game/battle/sim/bulletTestKit.h"

namespace {

using bullettest::BulletTest;
using bullettest::FakeUnit;
using bullettest::kFrame;

// Covers the rounding that builds up when a position is advanced frame by frame.
constexpr float kEps = 1e-3f;

class DKbulletTest : public BulletTest {};

}  // namespace

TEST_F(DKbulletTest, HomingShotSnapsOntoTheAimPointInTheFrameItWouldOvershoot)
{
    FakeUnit* unit = unitAt({400, 100});
    unit->height = 10;  // projType 100 aims at (x, y + height)
    const eng::Vec2 aim{400, 110};
    // The shot starts at the height of the aim point, so it flies level and its y should not
    // change.
    DKbullet* shot = pool->fireBullet(bullettest::kHoming, {100, 110}, unit, nullptr);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getParent(), unitLayer.get());
    EXPECT_EQ(shot->getTag(), bullettest::kHoming);
    EXPECT_EQ(shot->getTargetPos(), aim);

    // 600 units/s: 10 units a frame, straight along the line.
    frames(1);
    // Speed is read as the difference between two frames, so it does not depend on how the launch
    // frame is counted.
    const float x1 = shot->getPositionX();
    frames(1);
    EXPECT_NEAR(shot->getPositionX() - x1, 10.0f, kEps);
    EXPECT_NEAR(shot->getPositionY(), 110.0f, kEps);
    // In flight the shot is sorted as if it stood 80 lower, at y 30, which gives -30. At launch
    // the order is plain -y.
    EXPECT_EQ(shot->getLocalZOrder(), -(110 - 80));

    // 300 units need 30 frames; the 30th would overshoot by nothing, the
    // 31st cannot be needed.
    ASSERT_TRUE(frameUntil([&] { return shot->getState() == DKbullet::kStateImpact; }, 40));
    // Exact equality holds because the last step places the shot on the aim point instead of
    // adding another 10 units.
    EXPECT_EQ(shot->getPosition(), aim);
    ASSERT_EQ(unit->powers.size(), 1u);
    EXPECT_FLOAT_EQ(unit->powers[0], 10.0f);

    // A step far beyond the remaining distance lands on the point as well.
    DKbullet* close = pool->fireBullet(bullettest::kHoming, {401, 110}, unit, nullptr);
    // The start is 1 unit from the aim point, so a full step of 10 would carry the shot past it.
    ASSERT_NE(close, nullptr);
    frames(1);
    EXPECT_EQ(close->getState(), DKbullet::kStateImpact);
    EXPECT_EQ(close->getPosition(), aim);
    EXPECT_EQ(unit->powers.size(), 2u);

    // The impact animation ends the shot.
    frames(15);
    EXPECT_FALSE(shot->isVisible());
    EXPECT_EQ(shot->getParent(), nullptr);
    // A serial of -1 marks a bullet at rest, so a reference taken during the flight no longer
    // matches.
    EXPECT_EQ(shot->getSerial(), -1);
}

TEST_F(DKbulletTest, ARecycledTargetIsSparedAndTheShotEndsAtItsLastKnownPlace)
{
    FakeUnit* unit = unitAt({400, 100});
    DKbullet* shot = pool->fireBullet(bullettest::kHoming, {100, 100}, unit, nullptr);
    ASSERT_NE(shot, nullptr);
    frames(5);
    // The unit died and its pool object walks again elsewhere.
    unit->spawnId = 8;
    unit->setPosition({400, 400});
    ASSERT_TRUE(frameUntil([&] { return shot->getState() == DKbullet::kStateImpact; }, 60));
    // The shot lands where the unit stood before it was respawned, not at (400, 400).
    EXPECT_EQ(shot->getPosition(), (eng::Vec2{400, 100}));
    EXPECT_EQ(shot->getTarget(), nullptr);
    EXPECT_TRUE(unit->powers.empty());
}

TEST_F(DKbulletTest, ImpactWithoutLeadingUnderscoreIsDisplacedInsideTheJitterBox)
{
    FakeUnit* unit = unitAt({300, 100});
    bool moved = false;
    for (int i = 0; i < 12; ++i) {
        // Fired from 5 units away, the shot needs a single frame to arrive.
        DKbullet* shot = pool->fireBullet(bullettest::kHomingJitter, {295, 100}, unit, nullptr);
        ASSERT_NE(shot, nullptr);
        frames(1);
        ASSERT_EQ(shot->getState(), DKbullet::kStateImpact);
        const eng::Vec2 offset = shot->getPosition() - eng::Vec2{300, 100};
        EXPECT_LE(std::fabs(offset.x), 14.0f);
        EXPECT_GE(offset.y, -18.0f);
        EXPECT_LE(offset.y, 10.0f);
        // One random offset could happen to be zero, so the test asks only that some shot out of
        // twelve was displaced.
        moved = moved || offset != eng::Vec2{0, 0};
    }
    EXPECT_TRUE(moved);
}

TEST_F(DKbulletTest, DamageOverTimeDeliversSevenTicksOneSeventhApartFromImpact)
{
    FakeUnit* unit = unitAt({200, 100});
    DKbullet* shot = pool->fireBullet(bullettest::kDot, {100, 100}, unit, nullptr);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(frameUntil([&] { return shot->getState() == DKbullet::kStateImpact; }, 60));
    const double impact = now;
    frames(90);
    ASSERT_EQ(unit->powers.size(), 7u);
    // Ticks can only fall on a frame, so the times are allowed to be one and a half frames off.
    EXPECT_NEAR(unit->times[0], impact, kFrame * 1.5);
    for (std::size_t i = 1; i < unit->times.size(); ++i) {
        EXPECT_NEAR(unit->times[i] - unit->times[i - 1], 1.0 / 7, kFrame * 1.5) << i;
        // Seven ticks that start at the impact put the last one at 6/7 s, about 0.86, which is
        // still inside the second.
        EXPECT_LT(unit->times[i], impact + 1.0);
    }
    for (float power : unit->powers) {
        EXPECT_FLOAT_EQ(power, 2.0f);
    }
    // Squashed, faded and back at rest once the second is over.
    EXPECT_FALSE(shot->isVisible());
    EXPECT_EQ(shot->getState(), DKbullet::kStateInactive);
}

TEST_F(DKbulletTest, BurningSplashTicksHitEveryUnitInside)
{
    FakeUnit* a = unitAt({200, 100});
    FakeUnit* b = unitAt({230, 100});
    FakeUnit* far = unitAt({260, 100});
    DKbullet* shot =
        pool->fireBullet(bullettest::kDotSplash, {100, 100}, eng::Vec2{200, 100}, nullptr);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(frameUntil([&] { return shot->getState() == DKbullet::kStateImpact; }, 60));
    EXPECT_NEAR(shot->getScaleX(), 50.0f / DKbullet::kImpactArtRadius, 0.02f) << "as wide as the fire";
    frames(200);
    EXPECT_EQ(a->powers.size(), 4u);
    EXPECT_EQ(b->powers.size(), 4u);
    // The radius is 50: a stands at its centre, b 30 away and this unit 60 away.
    EXPECT_TRUE(far->powers.empty());
}

TEST_F(DKbulletTest, SplashHitsOnlyUnitsStrictlyInsideItsRadiusWithTheWholeRecord)
{
    FakeUnit* centre = unitAt({300, 200});
    FakeUnit* inside = unitAt({349.9f, 200});
    FakeUnit* onEdge = unitAt({350, 200});     // exactly the radius away
    FakeUnit* otherCell = unitAt({300, 250});  // the cell above, 50 away
    FakeUnit* immune = unitAt({310, 200});
    // Value 1 keeps the hit away altogether, while value 2 further down does not.
    immune->immune = 1;
    FakeUnit* notHeld = unitAt({290, 200});
    notHeld->immune = 2;  // hit, though never held

    DKbullet* shot = pool->fireBullet(bullettest::kSplash, {0, 0}, centre, nullptr);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getPosition(), (eng::Vec2{300, 200}));  // shown at the target at once
    ASSERT_TRUE(frameUntil([&] { return shot->getState() == DKbullet::kStateImpact; }, 30));

    for (FakeUnit* hit : {centre, inside, notHeld}) {
        ASSERT_EQ(hit->powers.size(), 1u);
        // There is no falloff: the unit 49.9 away takes the same 9 as the one at the centre.
        EXPECT_FLOAT_EQ(hit->powers[0], 9.0f);
    }
    EXPECT_TRUE(onEdge->powers.empty());
    EXPECT_TRUE(otherCell->powers.empty());
    EXPECT_TRUE(immune->powers.empty());
    EXPECT_EQ(shot->getPosition(), (eng::Vec2{300, 200}));
    // The effect is drawn as wide as the blast.
    EXPECT_NEAR(shot->getScaleX(), 50.0f / DKbullet::kImpactArtRadius, kEps);
}

TEST(DKbulletImpactScale, CoversTheSplashButNeverShrinksOrLeavesTheScreen)
{
    // The scale is the radius over kImpactArtRadius, kept between 1 and 4. A radius of 72 gives 2,
    // so the art radius is 36, and 18 would give 0.5 but is raised to 1. NaN fails ordinary
    // comparisons, so it needs its own way to 1.
    const struct {
        float radius;
        float scale;
    } cases[] = {{0, 1}, {-5, 1}, {18, 1}, {DKbullet::kImpactArtRadius, 1}, {72, 2},
                 {1e9f, 4}, {NAN, 1}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(DKbullet::impactScale(c.radius), c.scale) << c.radius;
    }
}

TEST_F(DKbulletTest, MineArmsOnlyAfterLandingAndJumpsAtTheFirstUnitItMayHit)
{
    eng::Node* node = pathNode(1, {300, 100});
    FakeUnit* immune = unitAt({305, 100});
    immune->immune = 1;
    FakeUnit* victim = unitAt({320, 100});
    FakeUnit* later = unitAt({310, 100});
    // The order of these calls matters, because the mine goes through the node's list from the
    // front. The third unit is closer to the mine (10) than the victim (20), yet the victim is
    // listed first and gets chosen.
    DKNode::of(node)->add_dNode(immune);
    DKNode::of(node)->add_dNode(victim);
    DKNode::of(node)->add_dNode(later);

    DKbullet* mine = pool->fireBullet(bullettest::kMine, {100, 100}, eng::Vec2{300, 100}, nullptr);
    ASSERT_NE(mine, nullptr);
    // The trigger radius is stored squared: 30 * 30 = 900.
    EXPECT_FLOAT_EQ(mine->getMineRadiusSq(), 900.0f);
    // In flight (0.5 s) it ignores the units under it.
    frames(29);
    EXPECT_EQ(mine->getState(), DKbullet::kStateFlying);
    EXPECT_EQ(mine->getParent(), unitLayer.get());
    // Landing does not change the state, so the move to the ground layer is what shows it.
    ASSERT_TRUE(frameUntil([&] { return mine->getParent() == pool->getGroundLayer(); }, 5));
    EXPECT_EQ(mine->getPosition(), (eng::Vec2{300, 100}));
    EXPECT_EQ(mine->getMineNode(), node);
    EXPECT_EQ(mine->getTarget(), nullptr);

    // Landed, it waits half a second before it arms.
    frames(28);
    EXPECT_EQ(mine->getState(), DKbullet::kStateFlying);
    ASSERT_TRUE(frameUntil([&] { return mine->getState() != DKbullet::kStateFlying; }, 10));
    // The immune unit is passed over; the next one in the node's list sets it off.
    ASSERT_TRUE(frameUntil([&] { return mine->getState() == DKbullet::kStateImpact; }, 10));
    // When triggered, the mine goes back to the unit layer for its jump.
    EXPECT_EQ(mine->getParent(), unitLayer.get());
    EXPECT_EQ(mine->getTargetPos(), (eng::Vec2{320, 100}));

    ASSERT_TRUE(frameUntil([&] { return !victim->powers.empty(); }, 30));
    EXPECT_FLOAT_EQ(victim->powers[0], 20.0f);
    // This unit is 10 away from the spot the mine jumped to, so the same blast reaches it.
    EXPECT_EQ(later->powers.size(), 1u);  // within the splash
    EXPECT_TRUE(immune->powers.empty());
}

TEST_F(DKbulletTest, MineWatchesTheLinkedNodesToo)
{
    pathNode(1, {300, 100});
    eng::Node* next = pathNode(2, {600, 100});
    ASSERT_TRUE(map->link_Node(1, 2));
    FakeUnit* unit = unitAt({320, 100});
    // The unit is on the list of node 2 at x 600 but stands 20 from the mine at node 1. It is
    // found only if the mine also checks the nodes linked to its own.
    DKNode::of(next)->add_dNode(unit);  // registered ahead, already close to the mine

    DKbullet* mine = pool->fireBullet(bullettest::kMine, {100, 100}, eng::Vec2{300, 100}, nullptr);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(frameUntil([&] { return mine->getState() == DKbullet::kStateImpact; }, 90));
    EXPECT_EQ(mine->getTargetPos(), (eng::Vec2{320, 100}));
}

TEST_F(DKbulletTest, DetonateFadesAFlyingMineAndFiresAnArmedOneWithinTheFuse)
{
    pathNode(1, {300, 100});
    // At (330, 300) it stands 30 from the armed mine, close enough to be hit by the later blast.
    FakeUnit* nearArmed = unitAt({330, 300});  // in no path node: it cannot set a mine off

    DKbullet* armed = pool->fireBullet(bullettest::kMine, {100, 300}, eng::Vec2{300, 300}, nullptr);
    ASSERT_NE(armed, nullptr);
    ASSERT_TRUE(frameUntil([&] { return armed->getState() == DKbullet::kStateMineArmed; }, 120));

    DKbullet* flying =
        pool->fireBullet(bullettest::kMine, {100, 100}, eng::Vec2{300, 100}, nullptr);
    ASSERT_NE(flying, nullptr);
    frames(5);
    flying->detonate();
    // The state stays at flying while the mine fades, so the state alone does not tell that it has
    // been called off.
    EXPECT_EQ(flying->getState(), DKbullet::kStateFlying);
    // Thirteen frames are about 0.22 s, just past the end of the fade.
    frames(13);  // a 0.2 s fade
    EXPECT_EQ(flying->getState(), DKbullet::kStateInactive);
    EXPECT_FALSE(flying->isVisible());

    const double fuse = now;
    armed->detonate();
    EXPECT_EQ(armed->getParent(), unitLayer.get());
    // A unit stepping on the mine during its fuse does not set off a second blast.
    FakeUnit* stepper = unitAt({310, 300});
    // The mine keeps its node even though it lies 200 units away from it, so a unit added there is
    // one the mine would watch.
    DKNode::of(armed->getMineNode())->add_dNode(stepper);
    ASSERT_TRUE(frameUntil([&] { return armed->getState() == DKbullet::kStateImpact; }, 30));
    // The fuse lasts at most 0.3 s, and one more frame is allowed because the blast can only fall
    // on a frame.
    EXPECT_LE(now - fuse, 0.3 + kFrame);
    EXPECT_EQ(armed->getPositionY(), 300.0f);
    frames(30);
    ASSERT_EQ(nearArmed->powers.size(), 1u);
    // A single hit here means that the step during the fuse did not start a second blast.
    EXPECT_EQ(stepper->powers.size(), 1u);

    // A triggered mine ignores a second order.
    armed->detonate();
    frames(30);
    EXPECT_EQ(nearArmed->powers.size(), 1u);
}

TEST_F(DKbulletTest, LaunchFacingAndDepthFollowTheKind)
{
    struct Case {
        int id;
        eng::Vec2 from;
        eng::Vec2 to;
        float rotation;
        bool flipped;
        float zOffset;
    };
    // Only the rotated kind turns towards its goal, clockwise from up: (100, 100) gives 45 and
    // straight down 180. The homing shot and the mine are mirrored instead when they fly left.
    // Travelling shots and mines get a depth offset of 10, the others -45.
    const Case cases[] = {
        {bullettest::kRotated, {0, 0}, {100, 100}, 45.0f, false, -45.0f},
        {bullettest::kRotated, {0, 0}, {0, -100}, 180.0f, false, -45.0f},
        {bullettest::kHoming, {200, 0}, {100, 0}, 0.0f, true, -45.0f},
        {bullettest::kTravel, {0, 0}, {100, 0}, 0.0f, false, 10.0f},
        {bullettest::kMine, {300, 0}, {100, 0}, 0.0f, true, 10.0f},
    };
    for (const Case& c : cases) {
        DKbullet* shot = pool->fireBullet(c.id, c.from, c.to, nullptr);
        ASSERT_NE(shot, nullptr);
        // Adding 360 before the remainder brings a negative angle into 0 to 360, so -180 and 180
        // compare as equal.
        EXPECT_NEAR(std::fmod(shot->getRotation() + 360.0f, 360.0f), c.rotation, 0.01f) << c.id;
        EXPECT_EQ(shot->flipped, c.flipped) << c.id;
        EXPECT_FLOAT_EQ(shot->getZOffset(), c.zOffset) << c.id;
        EXPECT_EQ(shot->getStartPos(), c.from);
        EXPECT_EQ(shot->getLocalZOrder(), static_cast<int>(-c.from.y));
        // Giving the bullet back lets the next case reuse it, so rotation or mirroring left over
        // from this launch would show there.
        shot->deactivate();
    }
}

TEST_F(DKbulletTest, TravellingShotFollowsItsAnimationAndHitsItsTarget)
{
    FakeUnit* unit = unitAt({400, 100});
    DKbullet* shot = pool->fireBullet(bullettest::kTravel, {100, 100}, unit, nullptr);
    ASSERT_NE(shot, nullptr);
    frames(16);  // about half of the 0.5 s animation
    // Sixteen of 30 frames would put an even flight near x 260, so the bounds leave room for the
    // exact timing.
    EXPECT_GT(shot->getPositionX(), 200.0f);
    EXPECT_LT(shot->getPositionX(), 300.0f);
    ASSERT_TRUE(frameUntil([&] { return shot->getState() == DKbullet::kStateImpact; }, 30));
    EXPECT_EQ(unit->powers.size(), 1u);
}

TEST_F(DKbulletTest, FrameEventsStrikeAndEndTheShot)
{
    FakeUnit* unit = unitAt({300, 200});
    // Without a target object an effect shows where it was fired from.
    DKbullet* shot =
        pool->fireBullet(bullettest::kSplash, {300, 200}, eng::Vec2{300, 200}, nullptr);
    ASSERT_NE(shot, nullptr);
    shot->frameEvent = "_d";
    // The handler is called by hand with the event name set on the shot, so the strike does not
    // depend on the animation reaching that frame.
    shot->onCcsEvent(shot);
    EXPECT_EQ(unit->powers.size(), 1u);
    shot->frameEvent = "d";  // events must begin with "_"
    shot->onCcsEvent(shot);
    EXPECT_EQ(unit->powers.size(), 1u);
    shot->frameEvent = "_e";
    shot->onCcsEvent(shot);
    EXPECT_EQ(shot->getState(), DKbullet::kStateInactive);
    EXPECT_FALSE(shot->isVisible());
}

TEST_F(DKbulletTest, AnUnknownBulletIdIsReportedAndNotFired)
{
    DKbullet* shot = pool->fireBullet(99, {0, 0}, eng::Vec2{100, 0}, nullptr);
    // The call still returns a bullet for an unknown id, so callers cannot take a non-null result
    // as proof of a launch.
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->isVisible());
    EXPECT_EQ(boxes().size(), 1u);
    // Its slot is free again at once.
    EXPECT_EQ(pool->getBullet(), shot);
}

TEST_F(DKbulletTest, SerialTellsAReusedBulletFromTheOneFired)
{
    DKbullet* shot = pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{100, 0}, nullptr);
    ASSERT_NE(shot, nullptr);
    const sBulletRef ref{shot, shot->getSerial()};
    EXPECT_TRUE(ref.isLive());
    shot->deactivate();
    // The pointer in the reference is still valid; only the changed serial tells that this flight
    // is over.
    EXPECT_FALSE(ref.isLive());
    DKbullet* next = pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{100, 0}, nullptr);
    EXPECT_EQ(next, shot);
    // The pool handed out the same object, so the pointer matches again and the new serial alone
    // keeps the old reference dead.
    EXPECT_FALSE(ref.isLive());
}

// The launch counter wraps to 0 after INT_MAX instead of overflowing; a
// bullet fired at the wrap is still told from its next launch.
TEST_F(DKbulletTest, TheSerialWrapsToZeroAfterTheLargestValue)
{
    // The next launch takes INT_MAX, and the one after it would overflow with a plain increment.
    DKbullet::serials().setNextForTests(INT_MAX);
    DKbullet* shot = pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{100, 0}, nullptr);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getSerial(), INT_MAX);
    const sBulletRef ref{shot, shot->getSerial()};
    shot->deactivate();
    DKbullet* next = pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{100, 0}, nullptr);
    ASSERT_EQ(next, shot);
    EXPECT_EQ(next->getSerial(), 0);
    EXPECT_FALSE(ref.isLive());
    // Zero is an ordinary serial, so a liveness test must not treat it as empty; a bullet at rest
    // has -1.
    EXPECT_TRUE((sBulletRef{next, 0}).isLive());
}
