/*
 * Steps a headless application through frames of chosen length and checks when the scheduler calls
 * back, with how much time, and what happens when a call-back alters its own timer or node. Ticker
 * stores the dt it receives, so a test can read both how often a timer fired and how much time had
 * gathered. The nodes live in the scene, and a test that needs one to outlive its removal holds it
 * in a RefPtr. Within a test the order of schedule, step and check matters, because time moves
 * only when the application is stepped.
 */
#include "engine/scheduler/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"

namespace {

// Both onTick and onSelfStop write to `calls`, so a test should schedule just one of them if it
// wants to tell which one fired.
class Ticker : public eng::Node {
public:
    static Ticker* create()
    {
        return eng::createAutoreleased(new Ticker, [](Ticker& t) { return t.init(); });
    }
    void onTick(float dt) { calls.push_back(dt); }
    void onOnce(float dt) { once.push_back(dt); }
    // The dt is stored before the timer is dropped, so the single entry shows that the call ran
    // and that no later frame repeated it.
    void onSelfStop(float dt)
    {
        calls.push_back(dt);
        unschedule(&Ticker::onSelfStop);
    }
    // The scene may hold the last reference, so removeFromParent() comes last and no member is
    // touched after it.
    void onRemoveSelf(float)
    {
        ++removals;
        removeFromParent();
    }

    std::vector<float> calls;
    std::vector<float> once;
    int removals = 0;
};

// Two of these frames make exactly 0.1 s, since doubling a float is exact; the interval tests rely
// on the second frame reaching the limit.
constexpr float kFrame = 0.05f;

TEST(Scheduler, IntervalTimerFirstFiresOneIntervalLaterWithAccumulatedTime)
{
    test::HeadlessApp app;
    auto* t = Ticker::create();
    app.scene().addChild(t);
    // The first frame brings the sum to 0.05, short of 0.1, and the second brings it to 0.1, so
    // the timer fires then and hands over the whole sum.
    t->schedule(&Ticker::onTick, 0.1f);
    app.step(kFrame);
    EXPECT_TRUE(t->calls.empty());
    app.step(kFrame);
    ASSERT_EQ(t->calls.size(), 1u);
    EXPECT_FLOAT_EQ(t->calls[0], 0.1f);
    app.step(0.25f);  // one long frame fires once with everything accumulated
    ASSERT_EQ(t->calls.size(), 2u);
    EXPECT_FLOAT_EQ(t->calls[1], 0.25f);
}

TEST(Scheduler, IntervalZeroFiresEveryFrameWithTheFrameDt)
{
    test::HeadlessApp app;
    auto* t = Ticker::create();
    app.scene().addChild(t);
    t->schedule(&Ticker::onTick, 0);
    app.step(0.02f);
    app.step(0.03f);
    // Exact float comparison works here because an interval of 0 passes the frame's dt on without
    // adding anything up.
    EXPECT_EQ(t->calls, (std::vector<float>{0.02f, 0.03f}));
}

TEST(Scheduler, OneShotFiresOnceAndIsRemoved)
{
    test::HeadlessApp app;
    auto* t = Ticker::create();
    app.scene().addChild(t);
    t->scheduleOnce(&Ticker::onOnce, 0.1f);
    // Five frames are 0.25 s, enough for a repeating 0.1 s timer to fire twice, so one call shows
    // that the timer ended after the first.
    app.stepFrames(5, kFrame);
    EXPECT_EQ(t->once.size(), 1u);
    EXPECT_FALSE(t->isScheduled(&Ticker::onOnce));
}

TEST(Scheduler, ReschedulingReplacesTheIntervalInsteadOfAddingATimer)
{
    test::HeadlessApp app;
    auto* t = Ticker::create();
    app.scene().addChild(t);
    t->schedule(&Ticker::onTick, 0.1f);
    t->schedule(&Ticker::onTick, 0.2f);
    EXPECT_EQ(app.director().getScheduler().getTimerCount(), 1u);
    // Four frames are 0.2 s: the new interval gives one call, while the old 0.1 s interval would
    // have given two.
    app.stepFrames(4, kFrame);
    EXPECT_EQ(t->calls.size(), 1u);
}

TEST(Scheduler, UnschedulingInsideItsOwnCallIsSafe)
{
    test::HeadlessApp app;
    auto* t = Ticker::create();
    app.scene().addChild(t);
    t->schedule(&Ticker::onSelfStop, 0);
    app.stepFrames(3, kFrame);
    EXPECT_EQ(t->calls.size(), 1u);
    t->unschedule(&Ticker::onTick);  // never scheduled: harmless
}

// Call-backs run in place: one that drops or replaces itself keeps its own
// captures alive until it returns (the sanitizer build sees a use after free
// otherwise), and a replacement takes over from the next tick.
TEST(Scheduler, ACallBackThatDropsOrReplacesItselfFinishesWithItsCaptures)
{
    test::HeadlessApp app;
    auto* t = Ticker::create();
    app.scene().addChild(t);
    std::vector<std::string> log;
    const std::string longName(64, 'k');  // on the heap, inside the captured copy
    t->schedule(
        [t, &log, longName](float) {
            t->unschedule("self");
            log.push_back("dropped " + longName.substr(0, 1));
        },
        0, "self");
    // Scheduling under the key "swap" from inside the "swap" call-back replaces the very function
    // that is running, and longName is read only after that.
    t->schedule(
        [t, &log, longName](float) {
            t->schedule([&log](float) { log.push_back("new"); }, 0, "swap");
            log.push_back("old " + longName.substr(0, 1));
        },
        0, "swap");
    t->scheduleOnce(
        [t, &log, longName](float) {
            t->scheduleOnce([&log](float) { log.push_back("again"); }, 0, "once");
            log.push_back("once " + longName.substr(0, 1));
        },
        0, "once");
    app.stepFrames(3, kFrame);
    // Frame one runs the three originals in the order they were scheduled. Frame two runs both
    // replacements, and frame three only "new", because "again" was a one-shot.
    EXPECT_EQ(log, (std::vector<std::string>{"dropped k", "old k", "once k", "new", "again",
                                             "new"}));
}

TEST(Scheduler, ATimerMayRemoveAndFreeItsOwnNode)
{
    test::HeadlessApp app;
    auto* t = Ticker::create();
    app.scene().addChild(t);
    t->schedule(&Ticker::onRemoveSelf, 0);
    app.step(kFrame);
    EXPECT_EQ(app.scene().getChildrenCount(), 0u);
    app.stepFrames(2, kFrame);  // the node is gone and nothing fires
}

TEST(Scheduler, NodesOutsideTheRunningSceneWaitUntilTheyEnter)
{
    test::HeadlessApp app;
    eng::RefPtr<Ticker> t(Ticker::create());
    t->schedule(&Ticker::onTick, 0);
    app.stepFrames(3, kFrame);
    EXPECT_TRUE(t->calls.empty());
    app.scene().addChild(t.get());
    app.step(kFrame);
    EXPECT_EQ(t->calls.size(), 1u);
    // Passing false skips the cleanup, so the silence that follows comes from being outside the
    // scene and not from a dropped timer.
    t->removeFromParentAndCleanup(false);
    app.step(kFrame);
    EXPECT_EQ(t->calls.size(), 1u);
}

TEST(Scheduler, PausedTreeNeitherFiresNorAccumulates)
{
    test::HeadlessApp app;
    auto* parent = eng::Node::create();
    auto* child = Ticker::create();
    parent->addChild(child);
    app.scene().addChild(parent);
    child->schedule(&Ticker::onTick, 0.1f);
    app.step(kFrame);
    // Half of the interval has gathered before the pause. The ten paused frames add nothing, so
    // one frame after resuming completes 0.05 + 0.05 = 0.1.
    parent->pauseTree();
    app.stepFrames(10, kFrame);
    EXPECT_TRUE(child->calls.empty());
    parent->resumeTree();
    app.step(kFrame);
    ASSERT_EQ(child->calls.size(), 1u);
    EXPECT_FLOAT_EQ(child->calls[0], 0.1f);
}

TEST(Scheduler, CleanupOnRemovalStopsTheSubtreesTimers)
{
    test::HeadlessApp app;
    eng::RefPtr<eng::Node> parent(eng::Node::create());
    auto* child = Ticker::create();
    parent->addChild(child);
    app.scene().addChild(parent.get());
    child->schedule(&Ticker::onTick, 0);
    parent->removeFromParent();
    // Putting the tree back shows that the child's timer was dropped on removal and not merely
    // suspended while outside the scene.
    app.scene().addChild(parent.get());
    app.step(kFrame);
    EXPECT_TRUE(child->calls.empty());
}

TEST(Scheduler, UpdatesRunInPriorityOrderBeforeTimers)
{
    test::HeadlessApp app;
    std::vector<int> order;
    struct Probe : eng::Node {
        std::vector<int>* order = nullptr;
        int id = 0;
        void update(float) override { order->push_back(id); }
    };
    // Each probe is handed to the autorelease pool and then added to the scene, which keeps it
    // alive for the step below.
    auto make = [&](int id, int priority) {
        auto* p = new Probe;
        p->autorelease();
        p->order = &order;
        p->id = id;
        app.scene().addChild(p);
        p->scheduleUpdateWithPriority(priority);
        return p;
    };
    make(1, 5);
    make(2, -1);
    make(3, 5);
    auto* timer = eng::Node::create();
    app.scene().addChild(timer);
    timer->schedule([&](float) { order.push_back(9); }, 0, "probe");
    app.step(kFrame);
    // Priority -1 runs first, ids 1 and 3 share priority 5 and keep the order they were added in,
    // and the timer's 9 follows all updates.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 9}));
}

}  // namespace
