/*
 * Checks how an armature's animation turns elapsed time into a frame index, bone poses and events.
 * Time enters through update, called by hand or by the director for armatures in the running
 * scene; the animation advances by seconds times 60 times both speed scales and reports the keys
 * and ends it passes, in order. Most tests play a movement of the shared figure, step it and
 * compare the log of events. The rest cover seeking, blending, and callbacks that change or
 * release the armature in the middle of a step.
 */
#include "engine/armature/armature_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/armature.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/armature/bone.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_json.h"
#include "engine/scene/scene.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/support/headless_app.h"

namespace {

using Lines = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test a fresh figure whose events are written to the log. Members are destroyed in
// reverse order, so the figure is let go before the cache and the application.
class ArmatureAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::registerFigure(cache));
        figure = eng::Armature::create("figure");
        ASSERT_NE(figure.get(), nullptr);
        log.attach(*figure);
    }

    eng::ArmatureAnimation& anim() { return *figure->getAnimation(); }
    // Steps the figure directly, without the director, so it need not be in a scene.
    void frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i) {
            figure->update(dt);
        }
    }

    test::HeadlessApp app;
    eng::ArmatureDataCache cache;
    eng::RefPtr<eng::Armature> figure;
    test::EventLog log;
};

TEST_F(ArmatureAnimationTest, PlayedOnceReportsStartFrameEventsAndOneComplete)
{
    anim().play("attack");  // 20 frames at speed scale 2: two frames per step
    // Nine updates reach frame 18, past the key at 12 but short of the end. The tenth lands on
    // frame 20, and the twenty after it must add nothing.
    frames(9);
    EXPECT_FALSE(anim().isComplete());
    EXPECT_EQ(log.lines, (Lines{"start attack", "frame atk@12 on arm"}));
    frames(1);
    EXPECT_TRUE(anim().isComplete());
    EXPECT_FLOAT_EQ(anim().getCurrentPercent(), 1.0f);
    frames(20);
    EXPECT_EQ(log.lines,
              (Lines{"start attack", "frame atk@12 on arm", "frame end@20 on arm", "complete attack"}));
}

TEST_F(ArmatureAnimationTest, LoopingReportsLoopCompleteAtEachPassAndNeverComplete)
{
    anim().play("walk");
    // Walk has 30 frames, so 65 updates make two full passes and stop at frame 5 of the third. The
    // key at 10 is reported once in each full pass.
    frames(65);
    EXPECT_EQ(log.lines, (Lines{"start walk", "frame step@10 on root", "loop walk",
                                "frame step@10 on root", "loop walk"}));
    EXPECT_FALSE(anim().isComplete());
    EXPECT_EQ(anim().getCurrentFrameIndex(), 5);
}

TEST_F(ArmatureAnimationTest, LargeStepReportsEveryPassOnceInOrder)
{
    anim().play("walk");
    figure->update(2.5f);  // 150 frames: five passes
    Lines expected{"start walk"};
    for (int i = 0; i < 5; ++i) {
        expected.push_back("frame step@10 on root");
        expected.push_back("loop walk");
    }
    EXPECT_EQ(log.lines, expected);

    log.lines.clear();
    anim().play("attack");
    // Attack is not a loop: however far the step overshoots, each key and the completion are
    // reported once.
    figure->update(100.0f);
    EXPECT_EQ(log.lines,
              (Lines{"start attack", "frame atk@12 on arm", "frame end@20 on arm", "complete attack"}));
}

TEST_F(ArmatureAnimationTest, HugeStepsStayBoundedAndDeterministic)
{
    anim().play("walk");
    figure->update(std::numeric_limits<float>::infinity());
    figure->update(1e30f);
    // The bound is one start line plus, for each of the two updates, two lines per pass for at
    // most 65 passes: 261 lines. Without a limit on passes, an infinite step would never finish.
    EXPECT_LE(log.lines.size(), 1u + 2u * 2u * 65u);
    EXPECT_GE(anim().getCurrentFrameIndex(), 0);
    EXPECT_LT(anim().getCurrentFrameIndex(), 30);
}

TEST_F(ArmatureAnimationTest, LoopArgumentOverridesTheFile)
{
    // In the file walk loops and attack does not; the second argument reverses both. Forty updates
    // go past walk's 30 frames, and twenty updates of attack at two frames each make exactly two
    // passes.
    anim().play("walk", eng::ArmatureAnimation::kPlayOnce);
    frames(40);
    EXPECT_TRUE(anim().isComplete());
    EXPECT_EQ(log.lines.back(), "complete walk");

    log.lines.clear();
    anim().play("attack", eng::ArmatureAnimation::kLoop);
    frames(20);
    EXPECT_FALSE(anim().isComplete());
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "loop attack"), 2);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "complete attack"), 0);
}

TEST_F(ArmatureAnimationTest, DurationIsFramesOverSixtyTimesMovementScaleOverSpeed)
{
    struct Case {
        const char* movement;
        float speed;
        float seconds;
    };
    // Attack carries a movement scale of 2, so its 20 frames take 20/120 s, and half speed doubles
    // that to 20/60 s. An unknown movement lasts 0 s.
    const Case cases[] = {
        {"walk", 1, 30.0f / 60},   {"attack", 1, 20.0f / 120}, {"attack", 0.5f, 20.0f / 60},
        {"walk", 4, 30.0f / 240},  {"missing", 1, 0},
    };
    for (const Case& c : cases) {
        anim().setSpeedScale(c.speed);
        EXPECT_FLOAT_EQ(anim().getDuration(c.movement), c.seconds) << c.movement << " " << c.speed;
    }
    EXPECT_EQ(anim().getFrameCount("attack"), 20);
    EXPECT_EQ(anim().getFrameCount("missing"), 0);
    anim().setSpeedScale(0);
    // At speed 0 the movement never ends, so code that waits for the duration must expect
    // infinity. A negative speed is stored as 0.
    EXPECT_TRUE(std::isinf(anim().getDuration("walk")));
    anim().setSpeedScale(-3);
    EXPECT_EQ(anim().getSpeedScale(), 0);
}

TEST_F(ArmatureAnimationTest, SpeedScaleStretchesPlaybackToTheDuration)
{
    anim().setSpeedScale(0.5f);
    anim().play("attack");
    // Half speed cancels attack's scale of 2, leaving one frame per update and 20 updates.
    // Rounding matters because the float quotient may fall just under 20, and a plain cast would
    // then give 19.
    const int steps = static_cast<int>(std::lround(anim().getDuration("attack") / kFrame));
    EXPECT_EQ(steps, 20);
    frames(steps - 1);
    EXPECT_FALSE(anim().isComplete());
    frames(1);
    EXPECT_TRUE(anim().isComplete());
}

TEST_F(ArmatureAnimationTest, AStepOfExactlyTheDurationReachesTheEnd)
{
    // 0.7f is a hair under 0.7 s; the movement must still end in that one step.
    eng::ArmatureDescription d = test::figureDescription();
    eng::ArmatureMovementDescription slow;
    slow.name = "slow";
    slow.frames = 42;
    slow.timelines = {{"root", {test::key(0), test::key(42, "last")}}};
    d.movements.push_back(slow);
    // The armature is created below as "slow" although the description's own name was not changed:
    // the cache takes the name from the file name.
    ASSERT_TRUE(cache.addArmatureFromMemory("units/slow.ExportJson", eng::writeArmatureJson(d)));
    eng::RefPtr<eng::Armature> a = eng::Armature::create("slow");
    log.attach(*a);
    a->getAnimation()->play("slow");
    a->update(0.7f);
    EXPECT_TRUE(a->getAnimation()->isComplete());
    EXPECT_EQ(log.lines, (Lines{"start slow", "frame last@42 on root", "complete slow"}));
}

TEST_F(ArmatureAnimationTest, GoToFramePausesOrPlaysOnFromThere)
{
    anim().play("swing");
    // Seeking applies the pose at once, without an update: at frame 5 the arm stands at x 5 and
    // the hand shows display 1. Later updates leave a paused animation where it is.
    anim().gotoAndPause(5);
    EXPECT_EQ(anim().getCurrentFrameIndex(), 5);
    EXPECT_TRUE(anim().isPaused());
    EXPECT_FLOAT_EQ(figure->getBone("arm")->getPose().offset.x, 5.0f);
    EXPECT_EQ(figure->getBone("hand")->getDisplayIndex(), 1);
    frames(10);
    EXPECT_EQ(anim().getCurrentFrameIndex(), 5);

    anim().play("walk");
    anim().gotoAndPlay(9);
    // The log is emptied after play, yet the start line still appears below: the start is reported
    // by the next update and not by play itself. Seeking to frame 9 does not lose it.
    log.lines.clear();
    frames(1);
    EXPECT_EQ(log.lines, (Lines{"start walk", "frame step@10 on root"}));
    EXPECT_EQ(anim().getCurrentFrameIndex(), 10);

    anim().gotoAndPause(1000);  // clamped to the last frame
    EXPECT_EQ(anim().getCurrentFrameIndex(), 30);
}

TEST_F(ArmatureAnimationTest, FrameEventCurrentFrameMatchesTheIndexAtDelivery)
{
    int delivered = 0;
    // Replaces the log's frame callback. The index has to be right while the event is delivered,
    // not just after the update, since game code reads it from inside the callback.
    anim().setFrameEventCallback([&](eng::Armature& a, const eng::FrameEvent& e) {
        ++delivered;
        EXPECT_EQ(e.currentFrame, a.getAnimation()->getCurrentFrameIndex());
        EXPECT_EQ(e.bone, a.getBone("arm"));
    });
    anim().play("attack");
    frames(3);
    figure->update(0.05f);  // jumps from frame 6 over the key at 12 to frame 12
    // Without this count the test would pass even if the callback, and the checks inside it, never
    // ran.
    EXPECT_EQ(delivered, 1);
}

TEST_F(ArmatureAnimationTest, PauseResumeAndStop)
{
    anim().play("attack");
    frames(2);
    anim().pause();
    frames(30);
    EXPECT_EQ(anim().getCurrentFrameIndex(), 4);
    anim().resume();
    frames(1);
    EXPECT_EQ(anim().getCurrentFrameIndex(), 6);
    // Stopping marks the movement as complete and not playing but sends no completion event, so
    // code waiting for that event would wait forever. The pose stays at frame 6.
    anim().stop();
    frames(30);
    EXPECT_TRUE(anim().isComplete());
    EXPECT_FALSE(anim().isPlaying());
    EXPECT_EQ(anim().getCurrentFrameIndex(), 6);
    EXPECT_EQ(log.lines, (Lines{"start attack"}));
}

TEST_F(ArmatureAnimationTest, RemovedOrReplacedCallbacksAreNotCalled)
{
    anim().play("walk");
    int first = 0;
    int second = 0;
    // Play has already been called, but its start event is still pending. The update delivers it
    // to the second callback only, as there is one slot and setting it replaces the earlier
    // callback.
    anim().setMovementEventCallback([&](eng::Armature&, const eng::MovementEvent&) { ++first; });
    anim().setMovementEventCallback([&](eng::Armature&, const eng::MovementEvent&) { ++second; });
    figure->update(kFrame);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A frame-event call-back that removes both call-backs mid-step: the later
    // passes of the same step reach nobody.
    int frameEvents = 0;
    anim().setFrameEventCallback([&](eng::Armature& a, const eng::FrameEvent&) {
        ++frameEvents;
        a.getAnimation()->setFrameEventCallback({});
        a.getAnimation()->setMovementEventCallback({});
    });
    // Five passes are due. The first key clears both callbacks, so neither its own loop event nor
    // anything from the other four passes is counted.
    figure->update(2.5f);
    EXPECT_EQ(frameEvents, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ArmatureAnimationTest, PlayingAnotherMovementFromACallbackDropsTheRestOfTheStep)
{
    // Takes the place of the log's movement callback but writes to the same list, so frame events
    // and movement events stay in one order. The digit is the event type: 0 for a start, 2 for a
    // completed loop.
    anim().setMovementEventCallback([&](eng::Armature& a, const eng::MovementEvent& e) {
        log.lines.push_back(std::to_string(static_cast<int>(e.type)) + e.movementName);
        if (e.type == eng::MovementEventType::LoopComplete) {
            a.getAnimation()->play("attack");
        }
    });
    anim().play("walk");
    // The step is worth 150 frames, but the first loop event at frame 30 switches to attack. The
    // remaining 120 frames are dropped and not spent on attack: its start is reported in this
    // update and it stays at frame 0.
    figure->update(2.5f);
    EXPECT_EQ(log.lines, (Lines{"0walk", "frame step@10 on root", "2walk", "0attack"}));
    EXPECT_EQ(anim().getCurrentMovementName(), "attack");
    EXPECT_EQ(anim().getCurrentFrameIndex(), 0);
}

TEST_F(ArmatureAnimationTest, CallbackMayDropTheLastReferenceToTheArmature)
{
    // Stepped by the director, removed from the scene by its own event.
    app.scene().addChild(figure.get());
    eng::Armature* raw = figure.get();
    // From here the raw pointer is valid only while the scene holds the figure, and the callback
    // at frame 10 ends that. The other 70 frames must not reach it.
    figure = nullptr;  // the scene holds it now
    int calls = 0;
    raw->getAnimation()->setFrameEventCallback([&](eng::Armature& a, const eng::FrameEvent&) {
        ++calls;
        a.removeFromParent();
    });
    raw->getAnimation()->play("walk");
    app.stepFrames(80);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(app.scene().getChildrenCount(), 0u);

    // Advanced by hand, its only holder let go inside the call-back.
    eng::RefPtr<eng::Armature> holder = eng::Armature::create("figure");
    app.stepFrames(1);  // drains the pool: the holder is the only reference
    raw = holder.get();
    calls = 0;
    // The first call drops the last outside reference; in the four later calls the holder is
    // already empty. After the update the raw pointer must not be used.
    raw->getAnimation()->setFrameEventCallback([&](eng::Armature&, const eng::FrameEvent&) {
        ++calls;
        holder = nullptr;
    });
    raw->getAnimation()->play("walk");
    raw->update(2.5f);  // the armature lives to the end of its step: all five passes report
    EXPECT_EQ(calls, 5);
}

TEST_F(ArmatureAnimationTest, DirectorStepsArmaturesInTheRunningSceneOnly)
{
    anim().play("walk");
    app.stepFrames(5);  // not in the scene yet
    EXPECT_EQ(anim().getCurrentFrameIndex(), 0);

    app.scene().addChild(figure.get());
    app.stepFrames(12);
    EXPECT_EQ(anim().getCurrentFrameIndex(), 12);
    EXPECT_EQ(log.lines, (Lines{"start walk", "frame step@10 on root"}));

    // Removal without cleanup keeps the animation's state. The five frames outside the scene do
    // not count, and after being added again it goes on from 12 to 15 without a new play.
    figure->removeFromParentAndCleanup(false);
    app.stepFrames(5);
    app.scene().addChild(figure.get());
    app.stepFrames(3);
    EXPECT_EQ(anim().getCurrentFrameIndex(), 15);
}

TEST_F(ArmatureAnimationTest, UnknownMovementChangesNothing)
{
    anim().play("walk");
    frames(3);
    // An unknown name is ignored: walk keeps its name and its frame and is not restarted.
    anim().play("fly");
    EXPECT_EQ(anim().getCurrentMovementName(), "walk");
    EXPECT_EQ(anim().getCurrentFrameIndex(), 3);
    EXPECT_FALSE(anim().hasMovement("fly"));
    EXPECT_TRUE(anim().hasMovement("swing"));
}

TEST_F(ArmatureAnimationTest, BlendFramesFadeFromThePreviousPose)
{
    eng::ArmatureDescription d = test::figureDescription();
    d.movements[2].blendFrames = 4;  // swing
    eng::ArmatureMovementDescription hold;
    hold.name = "hold";
    hold.frames = 10;
    auto k = test::key(0);
    k.pose.x = 20;
    // A single key at frame 0 holds the arm at x 20 for the whole movement, giving the blend a
    // fixed pose to start from.
    hold.timelines = {{"arm", {k}}};
    d.movements.push_back(hold);
    ASSERT_TRUE(cache.addArmatureFromMemory("units/blend.ExportJson", eng::writeArmatureJson(d)));
    eng::RefPtr<eng::Armature> a = eng::Armature::create("blend");
    a->getAnimation()->play("hold");
    EXPECT_FLOAT_EQ(a->getBone("arm")->getPose().offset.x, 20);
    a->getAnimation()->play("swing");  // frame 0 of swing has x 0
    // Play sets the blend to its beginning, so the old pose still counts in full and there is no
    // jump to swing's x 0.
    EXPECT_FLOAT_EQ(a->getBone("arm")->getPose().offset.x, 20);
    a->update(2 * kFrame);  // half-way through the blend, swing itself at x 2
    // Two of the four blend frames have passed, so both poses weigh half: 0.5 * 20 + 0.5 * 2 = 11.
    // After two more the blend is over and swing's own x 4 is left.
    EXPECT_NEAR(a->getBone("arm")->getPose().offset.x, 11, 1e-3);
    a->update(2 * kFrame);
    EXPECT_NEAR(a->getBone("arm")->getPose().offset.x, 4, 1e-3);
}

}  // namespace
