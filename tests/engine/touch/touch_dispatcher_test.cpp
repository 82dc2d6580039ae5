/*
 * Sends touch reports to the dispatcher and checks which listeners hear them, in what order and
 * for how long. One-by-one listeners are served first and get each finger in a call of its own; by
 * returning true from began they claim it, and a claim may swallow it, which hides it from later
 * listeners. All-at-once listeners then get the fingers left over in one call per report. Most
 * tests attach Recorder listeners, feed in a gesture and compare the collected lines with the
 * expected order. A listener that misses the start of a touch hears nothing more of it.
 */
#include "engine/touch/touch_dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/touch/touch.h"
#include "engine/touch/touch_all_at_once_listener.h"
#include "engine/touch/touch_event.h"
#include "engine/touch/touch_one_by_one_listener.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Without a default case a compiler can warn when a phase is added; the last return serves values
// outside the enum.
const char* phaseName(eng::TouchPhase phase)
{
    switch (phase) {
        case eng::TouchPhase::Began:
            return "began";
        case eng::TouchPhase::Moved:
            return "moved";
        case eng::TouchPhase::Ended:
            return "ended";
        case eng::TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

// Listeners that write "name phase ids" lines, so a test reads who heard what, in order.
class Recorder {
public:
    // Makes a listener that notes each call and answers began with the given claim, which decides
    // whether it hears the rest of that touch. The callbacks hold this Recorder by pointer, so it
    // must outlive the reports they serve.
    eng::TouchOneByOneListener* oneByOne(const std::string& name, bool claims = false,
                                         bool swallows = false)
    {
        auto* listener = eng::TouchOneByOneListener::create();
        listener->setSwallowTouches(swallows);
        listener->setOnTouchBegan([this, name, claims](eng::Touch& t, const eng::TouchEvent& e) {
            note(name, e, std::to_string(t.getId()));
            return claims;
        });
        auto other = [this, name](eng::Touch& t, const eng::TouchEvent& e) {
            note(name, e, std::to_string(t.getId()));
        };
        listener->setOnTouchMoved(other);
        listener->setOnTouchEnded(other);
        listener->setOnTouchCancelled(other);
        return listener;
    }

    // Writes one line per call, not per finger, with the ids joined in the order received. "pan
    // began 8,9" therefore shows that both fingers came together, where two calls would leave two
    // lines.
    eng::TouchAllAtOnceListener* allAtOnce(const std::string& name)
    {
        auto* listener = eng::TouchAllAtOnceListener::create();
        auto any = [this, name](std::span<eng::Touch* const> touches, const eng::TouchEvent& e) {
            std::string ids;
            for (eng::Touch* t : touches) {
                ids += (ids.empty() ? "" : ",") + std::to_string(t->getId());
            }
            note(name, e, ids);
        };
        listener->setOnTouchesBegan(any);
        listener->setOnTouchesMoved(any);
        listener->setOnTouchesEnded(any);
        listener->setOnTouchesCancelled(any);
        return listener;
    }

    // Hands over the lines and leaves the list empty, so each check sees just what was heard since
    // the last one.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;

private:
    void note(const std::string& name, const eng::TouchEvent& e, const std::string& ids)
    {
        lines.push_back(name + " " + phaseName(e.phase) + " " + ids);
    }
};

eng::Node* addNode(eng::Node& parent, int z)
{
    eng::Node* node = eng::Node::create();
    parent.addChild(node, z);
    return node;
}

constexpr eng::Vec2 kPoint{100, 100};

TEST(TouchDispatcher, OrderIsFixedBelowZeroThenSceneFrontToBackThenFixedAboveZero)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    eng::Node* back = addNode(app.scene(), 0);
    eng::Node* mid = addNode(app.scene(), 0);  // same z, arrived later: in front of back
    eng::Node* front = addNode(app.scene(), 2);
    eng::Node* backChildBehind = addNode(*back, -1);
    eng::Node* backChildFront = addNode(*back, 0);

    // Registration order is mixed so that it cannot explain the result. It matters between the two
    // listeners of equal priority, where 3a was added before 3b and is served first.
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("fixed+7"), 7);
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("fixed+3a"), 3);
    dispatcher.addListenerWithSceneGraphPriority(rec.oneByOne("back"), back);
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("fixed-1"), -1);
    dispatcher.addListenerWithSceneGraphPriority(rec.oneByOne("behind"), backChildBehind);
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("fixed+3b"), 3);
    dispatcher.addListenerWithSceneGraphPriority(rec.oneByOne("front"), front);
    dispatcher.addListenerWithSceneGraphPriority(rec.oneByOne("childFront"), backChildFront);
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("fixed-5"), -5);
    dispatcher.addListenerWithSceneGraphPriority(rec.oneByOne("mid"), mid);

    // Among the nodes, the one drawn last is asked first. That is front with z 2, then mid, which
    // arrived after back at the same z. Within back, the child at z 0 is drawn over its parent and
    // comes before it, while the child at z -1 is drawn under the parent and comes after it.
    test::touchDown(1, kPoint);
    EXPECT_THAT(rec.take(), ElementsAre("fixed-5 began 1", "fixed-1 began 1", "front began 1",
                                        "mid began 1", "childFront began 1", "back began 1",
                                        "behind began 1", "fixed+3a began 1", "fixed+3b began 1",
                                        "fixed+7 began 1"));

    // Reordering renews arrival, so the order follows drawing order at the time of the report.
    app.scene().reorderChild(back, 0);
    // Now back is the later arrival at z 0, so it passes mid and takes both its children along. No
    // listener was registered again, so the order cannot be one fixed at registration.
    test::touchDown(2, kPoint);
    EXPECT_THAT(rec.take(), ElementsAre("fixed-5 began 2", "fixed-1 began 2", "front began 2",
                                        "childFront began 2", "back began 2", "behind began 2",
                                        "mid began 2", "fixed+3a began 2", "fixed+3b began 2",
                                        "fixed+7 began 2"));
}

TEST(TouchDispatcher, PausedAndDetachedNodesAreSkippedButHiddenNodesAreNot)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    eng::Node* paused = addNode(app.scene(), 0);
    paused->pause();
    eng::Node* hidden = addNode(app.scene(), 0);
    hidden->setVisible(false);
    // With no parent to own the node, this reference keeps it alive until it joins the scene.
    eng::RefPtr<eng::Node> detached(eng::Node::create());
    dispatcher.addListenerWithSceneGraphPriority(rec.oneByOne("paused"), paused);
    dispatcher.addListenerWithSceneGraphPriority(rec.oneByOne("hidden"), hidden);
    dispatcher.addListenerWithSceneGraphPriority(rec.oneByOne("detached"), detached.get());

    // None of these listeners claims, so a tap leaves a began line and no ended line.
    test::tap(1, kPoint);
    EXPECT_THAT(rec.take(), ElementsAre("hidden began 1"));

    paused->resume();
    // The node joins the scene last and so lies in front of the other two. Its listener was
    // registered while it was detached and works now without being added again.
    app.scene().addChild(detached.get());
    test::tap(2, kPoint);
    EXPECT_THAT(rec.take(), ElementsAre("detached began 2", "hidden began 2", "paused began 2"));
}

TEST(TouchDispatcher, OnlyClaimantsHearTheRestOfTheirTouch)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("a", /*claims=*/true), -3);
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("b"), -2);
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("c", /*claims=*/true), -1);

    // The listener b answers began with false, so it is left out from then on, although it stands
    // between two claimants. Without swallowing, a's claim does not keep c from claiming the same
    // touch.
    test::touchDown(1, kPoint);
    test::touchMove(1, {110, 100});
    test::touchUp(1, {110, 100});
    EXPECT_THAT(rec.take(), ElementsAre("a began 1", "b began 1", "c began 1", "a moved 1",
                                        "c moved 1", "a ended 1", "c ended 1"));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST(TouchDispatcher, SwallowingClaimHidesTheTouchFromEveryLaterListener)
{
    struct Case {
        bool swallows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, {"front began 1", "front ended 1"}},
        // A claim that does not swallow lets the touch go on, down to the all-at-once
        // listener, which is served last whatever its priority.
        {false,
         {"front began 1", "back began 1", "pan began 1", "front ended 1", "back ended 1",
          "pan ended 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swallows ? "swallowing" : "not swallowing");
        // Each case gets its own app, so neither listeners nor touches carry over from the one
        // before.
        test::HeadlessApp app;
        auto& dispatcher = app.director().getTouchDispatcher();
        Recorder rec;
        // Registered first and with the lowest priority number, yet its lines come after those of
        // "back" at priority 10: the all-at-once kind is served in a second pass.
        dispatcher.addListenerWithFixedPriority(rec.allAtOnce("pan"), -100);
        dispatcher.addListenerWithSceneGraphPriority(rec.oneByOne("front", true, c.swallows),
                                                     addNode(app.scene(), 1));
        dispatcher.addListenerWithFixedPriority(rec.oneByOne("back", true), 10);
        test::tap(1, kPoint);
        EXPECT_EQ(rec.take(), c.expected);
    }
}

TEST(TouchDispatcher, AllAtOnceListenerGetsTheUnswallowedTouchesOfAReportInOneCall)
{
    test::HeadlessApp app({1000, 800});
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    std::vector<eng::Touch*> seen;
    auto* picky = eng::TouchOneByOneListener::create();
    picky->setSwallowTouches(true);
    // Claims finger 7 and lets the others pass, so one report holds both swallowed and free
    // touches.
    picky->setOnTouchBegan([](eng::Touch& t, const eng::TouchEvent&) { return t.getId() == 7; });
    dispatcher.addListenerWithFixedPriority(picky, 1);
    auto* pan = rec.allAtOnce("pan");
    // Replaces the recorder's own moved handler. The test needs the Touch objects themselves to
    // read their positions, and "pan" therefore writes no line for moves.
    pan->setOnTouchesMoved([&](std::span<eng::Touch* const> touches, const eng::TouchEvent&) {
        seen.assign(touches.begin(), touches.end());
    });
    dispatcher.addListenerWithFixedPriority(pan, 2);

    const eng::TouchPoint down[] = {{7, {10, 10}}, {8, {20, 30}}, {9, {40, 50}}};
    dispatcher.handleTouchesBegan(down);
    EXPECT_THAT(rec.take(), ElementsAre("pan began 8,9"));

    // Listed as 9, 7, 8: finger 7 stays swallowed, so "pan" gets 9 and then 8.
    const eng::TouchPoint moved[] = {{9, {45, 60}}, {7, {11, 11}}, {8, {25, 30}}};
    dispatcher.handleTouchesMoved(moved);
    ASSERT_EQ(seen.size(), 2u);
    // Report order, one object per finger for the whole gesture, scene coordinates y-up.
    eng::Touch& nine = *seen[0];
    EXPECT_EQ(nine.getId(), 9);
    EXPECT_EQ(nine.getLocationInView(), (eng::Vec2{45, 60}));
    EXPECT_EQ(nine.getPreviousLocationInView(), (eng::Vec2{40, 50}));
    // The view is 800 high and its y runs downwards, so view y 60 is scene y 740. The earlier y of
    // 50 was 750, which makes the step -10 although the view value grew.
    EXPECT_EQ(nine.getLocation(), (eng::Vec2{45, 740}));
    EXPECT_EQ(nine.getDelta(), (eng::Vec2{5, -10}));
    EXPECT_EQ(seen[1]->getId(), 8);

    const eng::TouchPoint up[] = {{8, {25, 30}}};
    dispatcher.handleTouchesEnded(up);
    EXPECT_THAT(rec.take(), ElementsAre("pan ended 8"));
    // Fingers 7 and 9 are still down. A swallowed finger counts as active too.
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 2u);
}

TEST(TouchDispatcher, AListenerNeverHearsOfAGestureWhoseStartItMissed)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    // Finger 1 goes down before either listener exists, so its later moves and its lift must reach
    // neither of them.
    test::touchDown(1, kPoint);
    dispatcher.addListenerWithFixedPriority(rec.allAtOnce("late"), 1);
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("lateOne", true), 2);
    test::touchMove(1, {120, 100});
    // The second finger starts after both were added, and they hear it from began to ended. The
    // expected lines put "lateOne" first in spite of its larger priority number, because it is a
    // one-by-one listener.
    test::touchDown(2, kPoint);
    test::touchMove(1, {130, 100});
    test::touchUp(1, {130, 100});
    test::touchUp(2, kPoint);
    EXPECT_THAT(rec.take(), ElementsAre("lateOne began 2", "late began 2", "lateOne ended 2",
                                        "late ended 2"));
}

TEST(TouchDispatcher, RemovingAndReAddingInsideACallbackDropsTheTouchInProgress)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    eng::Node* node = addNode(app.scene(), 0);
    auto* listener = rec.oneByOne("node", true, true);
    // Replaces the recorder's handler with one that removes and re-adds the listener from inside
    // the dispatcher's own call, so the listener list changes while it is being served.
    listener->setOnTouchMoved([&](eng::Touch& t, const eng::TouchEvent&) {
        rec.lines.push_back("node moved " + std::to_string(t.getId()) + " and re-registers");
        dispatcher.removeListener(listener);
        dispatcher.addListenerWithSceneGraphPriority(listener, node);
    });
    dispatcher.addListenerWithSceneGraphPriority(listener, node);
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("below", true), 1);

    test::touchDown(1, kPoint);
    // This move runs the handler once. Removal ends the listener's claim and adding it again does
    // not bring the claim back, so the next move and the lift are heard by nobody.
    test::touchMove(1, {110, 100});
    test::touchMove(1, {120, 100});
    test::touchUp(1, {120, 100});
    // The dropped touch stays swallowed: listeners below never saw it begin.
    EXPECT_THAT(rec.take(), ElementsAre("node began 1", "node moved 1 and re-registers"));

    // A new touch shows that the second registration works: the listener claims it and again keeps
    // it from "below".
    test::tap(2, kPoint);
    EXPECT_THAT(rec.take(), ElementsAre("node began 2", "node ended 2"));
}

TEST(TouchDispatcher, ListenersAddedDuringAReportTakeEffectFromTheNextReport)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    auto* adder = rec.oneByOne("adder");
    auto* readded = rec.oneByOne("readded");
    // The handler runs once for each finger, and the flag keeps the second run from registering
    // everything twice.
    bool added = false;
    adder->setOnTouchBegan([&](eng::Touch&, const eng::TouchEvent&) {
        rec.lines.push_back("adder began");
        if (!added) {
            added = true;
            dispatcher.addListenerWithFixedPriority(rec.oneByOne("first", true), -10);
            dispatcher.addListenerWithFixedPriority(rec.allAtOnce("pan"), 10);
            // Due later in this report, but a fresh registration counts as added now.
            dispatcher.removeListener(readded);
            // The same listener object goes back in at its old priority, so just the moment of
            // registration has changed.
            dispatcher.addListenerWithFixedPriority(readded, 2);
        }
        return false;
    });
    dispatcher.addListenerWithFixedPriority(adder, 1);
    dispatcher.addListenerWithFixedPriority(readded, 2);

    // Both fingers arrive in one report. Listeners added while finger 1 is served must miss finger
    // 2 as well, since what counts is the report and not the single touch.
    const eng::TouchPoint both[] = {{1, kPoint}, {2, kPoint}};
    dispatcher.handleTouchesBegan(both);
    EXPECT_THAT(rec.take(), ElementsAre("adder began", "adder began"));
    // The next report reaches the new listeners, with "first" ahead because of its priority of -10
    // and "pan" last as an all-at-once listener.
    test::touchDown(3, kPoint);
    EXPECT_THAT(rec.take(),
                ElementsAre("first began 3", "adder began", "readded began 3", "pan began 3"));
}

// Removes itself from its parent, and so destroys itself, from its own call-back.
class SelfRemovingNode : public eng::Node {
public:
    // The caller keeps ownership of the counter, which must outlive the node. The pointer is
    // stored before init() registers the listener, so a touch cannot arrive while it is still
    // null.
    static SelfRemovingNode* create(int* calls)
    {
        return eng::createAutoreleased(new SelfRemovingNode, [calls](SelfRemovingNode& n) {
            n.m_calls = calls;
            return n.init();
        });
    }
    bool init() override
    {
        if (!Node::init()) {
            return false;
        }
        auto* listener = eng::TouchOneByOneListener::create();
        // Claiming the touch is what brings the ended call, where the removal happens.
        listener->setSwallowTouches(true);
        listener->setOnTouchBegan([](eng::Touch&, const eng::TouchEvent&) { return true; });
        listener->setOnTouchEnded([this](eng::Touch&, const eng::TouchEvent&) {
            ++*m_calls;
            removeFromParent();
            m_closed = true;  // still alive here: the dispatcher holds the node for its call
        });
        // The node counts as set up only if the dispatcher accepts the listener. Tying the
        // listener to the node is also what lets the registration go when the node does.
        return eng::Director::get()->getTouchDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                           this);
    }

private:
    int* m_calls = nullptr;
    bool m_closed = false;
};

TEST(TouchDispatcher, NodeThatDestroysItselfInItsCallbackIsSafeAndForgotten)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    int calls = 0;
    app.scene().addChild(SelfRemovingNode::create(&calls));
    app.step(0);  // drain the pool: the scene holds the only reference now
    ASSERT_EQ(dispatcher.getListenerCount(), 1u);

    test::tap(1, kPoint);
    EXPECT_EQ(calls, 1);
    // Removal takes away the scene's reference. The listener count of 0 shows that the
    // registration went with the node, so the second tap has nothing left to call.
    EXPECT_EQ(app.scene().getChildrenCount(), 0u);
    EXPECT_EQ(dispatcher.getListenerCount(), 0u);
    test::tap(2, kPoint);
    EXPECT_EQ(calls, 1);
}

TEST(TouchDispatcher, ClaimantPausedOrRemovedMidGestureMissesMovesAndHearsCancelled)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    eng::Node* button = addNode(app.scene(), 1);
    eng::Node* camera = addNode(app.scene(), 0);
    // Keeps the camera node alive after it leaves the scene. Without it the removal could destroy
    // the node and its registration, and no cancelled call would follow.
    eng::RefPtr<eng::Node> keep(camera);
    dispatcher.addListenerWithSceneGraphPriority(rec.oneByOne("button", true), button);
    dispatcher.addListenerWithSceneGraphPriority(rec.allAtOnce("camera"), camera);

    test::touchDown(1, kPoint);
    // Both listeners have already begun touch 1, so each of them is owed an end to it.
    button->pause();
    camera->removeFromParent();
    test::touchMove(1, {130, 100});
    // By the time the finger lifts, both have heard cancelled in place of ended and nothing about
    // the move. A claimant can therefore count on one closing call and undo what it started in
    // began.
    test::touchUp(1, {130, 100});
    EXPECT_THAT(rec.take(), ElementsAre("button began 1", "camera began 1", "button cancelled 1",
                                        "camera cancelled 1"));
}

TEST(TouchDispatcher, BadReportsAreIgnored)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    dispatcher.addListenerWithFixedPriority(rec.allAtOnce("all"), 1);

    test::touchMove(5, kPoint);  // never went down
    test::touchUp(5, kPoint);
    test::touchDown(1, kPoint);
    test::touchDown(1, {200, 200});  // already down
    // The same finger twice in one report; it is taken once, so the line reads "1" and not "1,1".
    const eng::TouchPoint repeated[] = {{1, {110, 100}}, {1, {900, 900}}};
    dispatcher.handleTouchesMoved(repeated);
    EXPECT_THAT(rec.take(), ElementsAre("all began 1", "all moved 1"));
    // Lifts the last finger and throws its line away, so the crowd below starts from no active
    // touches.
    test::touchUp(1, {110, 100});
    rec.take();

    std::vector<eng::TouchPoint> crowd;
    // Twelve fingers meet a limit of ten. The first ten in report order are taken and ids 10 and
    // 11 are refused, while the report as a whole still goes through.
    for (int id = 0; id < 12; ++id) {
        crowd.push_back({id, kPoint});
    }
    dispatcher.handleTouchesBegan(crowd);
    EXPECT_EQ(dispatcher.getActiveTouchCount(), eng::TouchDispatcher::kMaxTouches);
    EXPECT_THAT(rec.take(), ElementsAre("all began 0,1,2,3,4,5,6,7,8,9"));
    test::touchUp(10, kPoint);  // was refused, so it never began
    EXPECT_THAT(rec.take(), IsEmpty());
}

TEST(TouchDispatcher, CancelAllTouchesCancelsEveryFingerDownOnce)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    dispatcher.addListenerWithFixedPriority(rec.oneByOne("one", true), 1);
    dispatcher.addListenerWithFixedPriority(rec.allAtOnce("all"), 2);
    test::touchDown(1, kPoint);
    test::touchDown(2, kPoint);
    // Drops the began lines, so the next check sees the cancelled ones alone.
    rec.take();

    dispatcher.cancelAllTouches();
    // The one-by-one listener gets a call for each finger and the all-at-once listener a single
    // call with both.
    EXPECT_THAT(rec.take(), ElementsAre("one cancelled 1", "one cancelled 2", "all cancelled 1,2"));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
    // The finger is no longer known to the dispatcher, so its real lift is ignored and no listener
    // hears a second end.
    test::touchUp(1, kPoint);
    EXPECT_THAT(rec.take(), IsEmpty());
}

TEST(TouchDispatcher, RegistrationRefusesWhatItCannotOrder)
{
    test::HeadlessApp app;
    auto& dispatcher = app.director().getTouchDispatcher();
    Recorder rec;
    auto* listener = rec.oneByOne("x", true);
    // Fixed priorities are served either before the scene, below zero, or after it, above zero.
    // Zero names neither side and is refused.
    EXPECT_FALSE(dispatcher.addListenerWithFixedPriority(listener, 0));
    EXPECT_FALSE(dispatcher.addListenerWithFixedPriority(nullptr, 1));
    EXPECT_FALSE(dispatcher.addListenerWithSceneGraphPriority(listener, nullptr));
    // A refused call must leave the listener free, or the valid registration that follows would be
    // turned down.
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_TRUE(dispatcher.addListenerWithFixedPriority(listener, 1));
    // A listener can hold one registration at a time. The second is refused and the first stays as
    // it was.
    EXPECT_FALSE(dispatcher.addListenerWithSceneGraphPriority(listener, &app.scene()));
    EXPECT_EQ(dispatcher.getListenerCount(), 1u);

    // Disabling silences the listener without taking it off the list, so it needs no new
    // registration when it is enabled again.
    listener->setEnabled(false);
    test::tap(1, kPoint);
    EXPECT_THAT(rec.take(), IsEmpty());
    listener->setEnabled(true);

    // Removing a listener that is already gone, or null, does nothing, so callers need not check
    // first.
    dispatcher.removeListener(listener);
    dispatcher.removeListener(listener);
    dispatcher.removeListener(nullptr);
    EXPECT_FALSE(listener->isRegistered());
    test::tap(2, kPoint);
    EXPECT_THAT(rec.take(), IsEmpty());
}

}  // namespace
