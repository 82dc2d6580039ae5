/*
 * Checks when composite actions start, hand over and end, by running them on nodes in a headless
 * app whose clock the test steps by hand. Each test builds its own app, runs an action and steps
 * some frames, then looks at callback counters, node properties or the count of running actions.
 */
#include "engine/actions/composite_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Code that calls runAction can finish its own set-up before the callback sees it, even when the
// sequence holds no delay.
TEST(Sequence, CallbacksNeverRunInsideRunAction)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    int calls = 0;
    node->runAction(eng::Sequence::create({eng::CallFunc::create([&] { ++calls; })}));
    EXPECT_EQ(calls, 0);
    app.step(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(Sequence, NextPartStartsInTheSameFrameWithTheLeftoverTime)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    std::vector<std::string> log;
    node->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.1f),
        eng::CallFunc::create([&] { log.push_back("a"); }),
        eng::MoveBy::create(0.2f, {100, 0}),
        eng::CallFunc::create([&] { log.push_back("b"); }),
    }));
    // One step crosses the delay's end at 0.1 s. The callback takes no time, so 0.05 s of the 0.2
    // s move is done, a quarter of 100.
    app.step(0.15f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);  // 0.05 s of the move already done
    // The total is now 0.3 s, the full length, so the last callback fires in the very step that
    // ends the move.
    app.step(0.15f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);  // exact final value
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// HelloWorld::init relies on this: its wait of 0.01 s is shorter than a frame, yet the logo must
// be drawn before the loading blocks.
TEST(Sequence, FirstFrameOfANewSceneDoesNotCompleteAShortDelay)
{
    test::HeadlessApp app;
    auto* scene = eng::Scene::create();
    int calls = 0;
    scene->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.01f), eng::CallFunc::create([&] { ++calls; })}));
    app.director().replaceScene(scene);
    app.step(kFrame);  // the scene's first frame: dt is forced to 0
    EXPECT_EQ(calls, 0);
    app.step(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(Sequence, RemoveSelfStopsTheRestAndFreesTheNode)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    int after = 0;
    node->runAction(eng::Sequence::create(
        {eng::RemoveSelf::create(), eng::CallFunc::create([&] { ++after; })}));
    // The scene is the node's only lasting owner, so node must not be used after these steps.
    // Three frames give the second part time to show up if it still ran.
    app.stepFrames(3, kFrame);
    EXPECT_EQ(app.scene().getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);
}

TEST(Sequence, StopByTagCancelsPendingCallbacksAtOnce)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    int calls = 0;
    auto* volley = eng::Sequence::create(
        {eng::DelayTime::create(0.1f), eng::CallFunc::create([&] { ++calls; })});
    volley->setTag(22183);
    node->runAction(volley);
    // One frame is about 0.017 s, so the sequence is still in its 0.1 s delay and can be found by
    // its tag.
    app.step(kFrame);
    EXPECT_EQ(node->getActionByTag(22183), volley);
    node->stopActionByTag(22183);
    // Looked up with no step in between, so a stop put off to the next frame would fail here.
    EXPECT_EQ(node->getActionByTag(22183), nullptr);
    // Twenty frames are about 0.33 s, well past the moment the callback was due.
    app.stepFrames(20, kFrame);
    EXPECT_EQ(calls, 0);
}

// The first callback removes the very sequence that is running it, so the sequence must outlive
// that call and then not go on to its second part.
TEST(Sequence, ACallbackThatStopsAllActionsEndsTheSequenceQuietly)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    int after = 0;
    node->runAction(eng::Sequence::create({
        eng::CallFunc::create([&] { node->stopAllActions(); }),
        eng::CallFunc::create([&] { ++after; }),
    }));
    app.stepFrames(2, kFrame);
    EXPECT_EQ(after, 0);
}

TEST(Spawn, EndsWhenItsLongestMemberEnds)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    int done = 0;
    node->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::MoveTo::create(0.1f, {10, 0}), eng::ScaleTo::create(0.3f, 2)}),
        eng::CallFunc::create([&] { ++done; }),
    }));
    // The move ended at 0.1 s and keeps its final value, while the scaling needs 0.3 s and still
    // holds back the callback.
    app.step(0.2f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(done, 0);
    app.step(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
}

TEST(Repeat, RunsItsActionTheGivenNumberOfTimes)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    int calls = 0;
    node->runAction(eng::Repeat::create(
        eng::Sequence::create({eng::CallFunc::create([&] { ++calls; }), eng::DelayTime::create(0.1f)}),
        3));
    // Sixty frames are 1 s against 0.3 s for three rounds, so a fourth round would be counted.
    app.stepFrames(60, kFrame);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(RepeatForever, NeverCompletesAndSurvivesInstantParts)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    int calls = 0;
    node->runAction(eng::RepeatForever::create(eng::CallFunc::create([&] { ++calls; })));
    app.stepFrames(5, kFrame);
    EXPECT_EQ(calls, 5);  // once per frame, not an endless loop
    node->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 45)));
    // Four rounds of 0.5 s turn the node by 4 * 45 = 180 degrees. The instant action from above is
    // the other one still running.
    app.advance(2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_NEAR(node->getRotation(), 180.0f, 0.01f);
}

TEST(ActionManager, HiddenNodesKeepRunningAndPausedOnesFreeze)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    node->setVisible(false);
    node->runAction(eng::MoveBy::create(1.0f, {60, 0}));
    // Thirty frames are half of the 1 s move, so 30 of the 60 units are done although the node is
    // hidden.
    app.stepFrames(30, kFrame);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
    node->pause();
    app.stepFrames(30, kFrame);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
    node->resume();
    // The move goes on from 30 and needs just its remaining half second, so the paused time was
    // not counted.
    app.stepFrames(30, kFrame);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

TEST(ActionManager, ActionsOnANodeOutsideTheSceneStartWhenItEnters)
{
    test::HeadlessApp app;
    // Held by a RefPtr because no parent owns the node during the first three frames.
    eng::RefPtr<eng::Node> node(eng::Node::create());
    int calls = 0;
    node->runAction(eng::Sequence::create({eng::CallFunc::create([&] { ++calls; })}));
    app.stepFrames(3, kFrame);
    EXPECT_EQ(calls, 0);
    // Entering the scene starts the waiting sequence; it was kept, not dropped, while the node
    // stood outside.
    app.scene().addChild(node.get());
    app.step(kFrame);
    EXPECT_EQ(calls, 1);
}

}  // namespace
