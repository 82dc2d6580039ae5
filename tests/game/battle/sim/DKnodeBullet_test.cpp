/*
 * Checks the fixed pool of reusable bullets: how a request finds a free one, how batches launch
 * shots over time, and what a reset puts back to rest. The tests fire through the pool, step the
 * game with frames() and read visibility to learn which bullets are in flight. The pool searches
 * from a cursor that keeps its place between requests, so the order of shots and deactivations
 * decides which index comes back. The last test covers projectiles created outside the pool, which
 * the pool keeps hold of until they rest.
 */
#include "game/battle/sim/DKnodeBullet.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKnodebatchFire.h"
#include "game/battle/sim/sBulletBuf.h"
#include "tests/game/battle/sim/bulletTestKit.h"

namespace {

using bullettest::BulletTest;
using bullettest::kFrame;

class DKnodeBulletTest : public BulletTest {
protected:
    /// Bullets in flight now, by pool index.
    std::set<int> inFlight() const
    {
        std::set<int> out;
        for (int i = 0; i < DKnodeBullet::kPoolSize; ++i) {
            // A resting bullet stays in the pool but hidden, so visibility is the test for being
            // in flight.
            if (pool->getBulletAt(i)->isVisible()) {
                out.insert(i);
            }
        }
        return out;
    }
    int indexOf(const DKbullet* bullet) const
    {
        for (int i = 0; i < DKnodeBullet::kPoolSize; ++i) {
            if (pool->getBulletAt(i) == bullet) {
                return i;
            }
        }
        // Reached for a pointer that is not one of the pool's own bullets, null included.
        return -1;
    }
};

}  // namespace

TEST_F(DKnodeBulletTest, StartUpBuildsTheTaggedPoolAndTheLayerTable)
{
    EXPECT_EQ(DKnodeBullet::current(), pool.get());
    EXPECT_EQ(pool->getTag(), DKnodeBullet::kPoolTag);
    EXPECT_EQ(pool->getGroundLayer()->getTag(), DKnodeBullet::kGroundTag);
    EXPECT_EQ(pool->getParent(), stage.get());
    EXPECT_EQ(pool->getLocalZOrder(), 9);
    EXPECT_EQ(pool->getGroundLayer()->getParent(), stage.get());
    EXPECT_EQ(pool->getGroundLayer()->getLocalZOrder(), 2);
    EXPECT_EQ(DKnodeBullet::getLayer(1), pool->getGroundLayer());
    EXPECT_EQ(DKnodeBullet::getLayer(0), unitLayer.get());
    // Start-up leaves entry 2 without a layer, so the lookup gives null instead of falling back to
    // the pool node.
    EXPECT_EQ(DKnodeBullet::getLayer(2), nullptr);
    for (int i = 0; i < DKnodeBullet::kPoolSize; ++i) {
        DKbullet* bullet = pool->getBulletAt(i);
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->getTag(), i);
        EXPECT_FALSE(bullet->isVisible());
        EXPECT_TRUE(bullet->isPooled());
    }

    // A unit layer that dies hands entry 0 back to the pool node.
    DKnodeBullet::forgetLayer(unitLayer.get());
    EXPECT_EQ(DKnodeBullet::getLayer(0), pool.get());
}

TEST_F(DKnodeBulletTest, TheEightyFirstShotIsRefusedAndAFreedBulletComesBackFirst)
{
    std::vector<DKbullet*> fired;
    for (int i = 0; i < DKnodeBullet::kPoolSize; ++i) {
        // No frame runs in this loop, so no bullet can reach its target and free its slot before
        // the pool is full.
        DKbullet* b = pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{500, 0}, nullptr);
        ASSERT_NE(b, nullptr) << i;
        fired.push_back(b);
    }
    EXPECT_EQ(inFlight().size(), 80u);
    EXPECT_TRUE(boxes().empty());

    EXPECT_EQ(pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{500, 0}, nullptr), nullptr);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"ERROR: NO MORE BULLET"}));

    // One comes back: the next request gets exactly that one, and the cursor
    // stays on it while it is free.
    fired[37]->deactivate();
    EXPECT_EQ(pool->getBullet(), fired[37]);
    EXPECT_EQ(pool->getCursor(), 37);
    // getBullet() finds a bullet but does not reserve it; until something activates the bullet, a
    // repeated call returns the same one.
    EXPECT_EQ(pool->getBullet(), fired[37]);
    EXPECT_EQ(pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{500, 0}, nullptr), fired[37]);
    EXPECT_EQ(pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{500, 0}, nullptr), nullptr);
    // The shot that went into slot 37 adds no box, so the two refusals account for both entries.
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(DKnodeBulletTest, ConsecutiveRequestsCycleFromTheCursor)
{
    DKbullet* a = pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{500, 0}, nullptr);
    DKbullet* b = pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{500, 0}, nullptr);
    EXPECT_EQ(indexOf(a), 0);
    EXPECT_EQ(indexOf(b), 1);
    a->deactivate();
    // The cursor is on 1 (busy), so the search goes on to 2, not back to 0.
    DKbullet* c = pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{500, 0}, nullptr);
    EXPECT_EQ(indexOf(c), 2);
    // With 0, 1 and 2 all free again, the cursor resting on 2 decides the result; a search from
    // the start of the pool would return a instead.
    b->deactivate();
    c->deactivate();
    EXPECT_EQ(pool->getBullet(), c);  // under the cursor
}

TEST_F(DKnodeBulletTest, RandomIntervalBatchFiresAtIrregularGapsAlongOneLine)
{
    const sBulletBuf buf{1, 2.0f};
    // The interval of -1 asks for random gaps. The spread of 0 keeps all six shots on the exact
    // line, which lets the loop below compare positions for equality.
    pool->fireBulletBatch(bullettest::kTravel, {100, 100}, {400, 100}, 6, &buf, -1.0f, 0.0f);
    auto* batch = dynamic_cast<DKnodebatchFire*>(pool->getChildByTag(DKnodeBullet::kBatchTag));
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getLocalZOrder(), 1);
    EXPECT_EQ(batch->getBuf().kind, 1);

    std::vector<double> times;
    std::set<DKbullet*> seen;
    // The frame limit ends the loop if the batch stalls, so the count check after it fails instead
    // of the test hanging.
    for (int f = 0; f < 300 && times.size() < 6; ++f) {
        frames(1);
        for (int i = 0; i < DKnodeBullet::kPoolSize; ++i) {
            DKbullet* b = pool->getBulletAt(i);
            // insert().second is true at the first sighting alone, so a bullet that stays in
            // flight for many frames is timed once.
            if (b->isVisible() && seen.insert(b).second) {
                times.push_back(now);
                EXPECT_EQ(b->getStartPos(), (eng::Vec2{100, 100}));
                EXPECT_EQ(b->getTargetPos(), (eng::Vec2{400, 100}));
                EXPECT_FLOAT_EQ(b->getDamager().power, 20.0f);  // the launch record doubles it
            }
        }
    }
    ASSERT_EQ(times.size(), 6u);
    std::set<long> distinct;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double gap = times[i] - times[i - 1];
        // Launches are noticed at the end of a frame, so a measured gap may differ from the real
        // one by up to a frame; both bounds are widened by that much.
        EXPECT_GE(gap, 0.12 - kFrame);
        EXPECT_LE(gap, 0.52 + kFrame);
        // Gaps are counted in whole frames so that rounding noise in the times cannot pass for
        // irregular spacing. A fixed interval would leave the set too uniform for the check below.
        distinct.insert(std::lround(gap / kFrame));
    }
    EXPECT_GT(distinct.size(), 1u);
    frames(40);
    EXPECT_EQ(pool->getChildByTag(DKnodeBullet::kBatchTag), nullptr);  // gone after its last wait
}

TEST_F(DKnodeBulletTest, SpreadScattersEachShotAroundTheLineWithoutDrifting)
{
    pool->fireBulletBatch(bullettest::kTravel, {100, 100}, {400, 100}, 20, nullptr, 0.05f, 10.0f);
    std::set<DKbullet*> seen;
    for (int f = 0; f < 90; ++f) {
        frames(1);
        for (int i = 0; i < DKnodeBullet::kPoolSize; ++i) {
            DKbullet* b = pool->getBulletAt(i);
            if (!b->isVisible() || !seen.insert(b).second) {
                continue;
            }
            // The offset is measured from the requested start, not from the previous shot. If
            // offsets added up from shot to shot, a batch of twenty could wander out of the
            // 10-unit box.
            const eng::Vec2 d = b->getStartPos() - eng::Vec2{100, 100};
            EXPECT_LE(std::fabs(d.x), 10.0f);
            EXPECT_LE(std::fabs(d.y), 10.0f);
            // Both ends of a shot move by the same offset, so the paths stay parallel. An offset
            // of (3, -4) would give a start of (103, 96) and a target of (403, 96), still 300
            // apart.
            EXPECT_EQ(b->getTargetPos() - b->getStartPos(), (eng::Vec2{300, 0}));
        }
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(DKnodeBulletTest, DeactivateAllCancelsPendingBatchesAndRestsEveryBullet)
{
    pool->fireBulletBatch(bullettest::kTravel, {100, 100}, {400, 100}, 5, nullptr, 0.2f, 0.0f);
    pool->fireBulletBatch(bullettest::kTravel, {100, 100}, {400, 100}, 5, nullptr, 0.2f, 0.0f);
    frames(2);
    // One shot from each batch is out; the other eight still wait on their 0.2 s gaps.
    EXPECT_EQ(inFlight().size(), 2u);
    pool->deactivateAll();
    EXPECT_EQ(pool->getChildByTag(DKnodeBullet::kBatchTag), nullptr);
    EXPECT_TRUE(inFlight().empty());
    // The four gaps left in each batch add up to 0.8 s, so a batch that had survived would have
    // put new bullets in flight during this wait.
    frames(120);
    EXPECT_TRUE(inFlight().empty());

    // A new battle mounts the same pool on its stage and starts clean.
    eng::RefPtr<eng::Node> next = eng::Node::create();
    app->scene().addChild(next.get());
    pool->fireBullet(bullettest::kTravel, {0, 0}, eng::Vec2{500, 0}, nullptr);
    // The shot fired just before is still flying here. Mounting must put it to rest as well as
    // move both the pool node and its ground layer to the new stage.
    pool->resetAndmountStageNode(next.get());
    EXPECT_EQ(pool->getParent(), next.get());
    EXPECT_EQ(pool->getGroundLayer()->getParent(), next.get());
    EXPECT_TRUE(inFlight().empty());
}

TEST_F(DKnodeBulletTest, ADedicatedProjectileIsKeptUntilItRestsAndStoppedByAReset)
{
    // This reference keeps the projectile readable after the pool has let go of it.
    eng::RefPtr<DKbullet> watch;
    {
        DKbullet* own = DKbullet::create(nullptr);
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->isPooled());
        own->activate(bullettest::kTravel, {0, 0}, eng::Vec2{300, 0}, nullptr);
        // A projectile outside the pool is placed in layer entry 0, while the pool counts it as
        // one it must keep alive.
        EXPECT_EQ(own->getParent(), unitLayer.get());
        EXPECT_EQ(pool->getDedicatedCount(), 1u);
        watch = own;
    }
    // Its "_e" event ends it inside its own call-back: it must survive that call.
    watch->frameEvent = "_e";
    watch->onCcsEvent(watch.get());
    EXPECT_EQ(watch->getState(), DKbullet::kStateInactive);
    // The pool may let go some frames after the projectile rests, so the count is read after a
    // wait.
    frames(70);
    EXPECT_EQ(pool->getDedicatedCount(), 0u);

    DKbullet* second = DKbullet::create(nullptr);
    ASSERT_NE(second, nullptr);
    watch = second;
    second->activate(bullettest::kTravel, {0, 0}, eng::Vec2{300, 0}, nullptr);
    // The reset reaches beyond the pooled slots: it hides the dedicated projectile, takes it off
    // its layer and drops the pool's hold, with no frame needed in between.
    pool->deactivateAll();  // a stage restart
    EXPECT_FALSE(watch->isVisible());
    EXPECT_EQ(watch->getParent(), nullptr);
    EXPECT_EQ(pool->getDedicatedCount(), 0u);
}
