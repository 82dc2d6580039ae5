/*
 * Tests frame pacing without real waiting: the pacer gets a clock and a sleep function that both
 * work on one FakeTime, so a sleep moves the clock by exactly its length.
 */
#include "engine/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that only moves when the pacer sleeps or the test says so.
struct FakeTime {
    double now = 100;
    std::vector<double> sleeps;
};

eng::FramePacer makePacer(FakeTime& time, double interval = 0.02)
{
    return eng::FramePacer(
        interval, [&time] { return time.now; },
        [&time](double seconds) {
            time.sleeps.push_back(seconds);
            time.now += seconds;
        });
}

}  // namespace

TEST(FramePacer, FramesKeepTheBeatAndDtIsTheRealTimeBetweenThem)
{
    FakeTime time;
    eng::FramePacer pacer = makePacer(time);
    EXPECT_EQ(pacer.waitForNextFrame(), 0);
    time.now += 0.005;  // the frame's own work
    EXPECT_NEAR(pacer.waitForNextFrame(), 0.02, 1e-9);
    ASSERT_EQ(time.sleeps.size(), 1u);
    // The 0.005 s of work counts towards the 0.02 s beat, so only 0.015 s is slept.
    EXPECT_NEAR(time.sleeps[0], 0.015, 1e-9);
    EXPECT_NEAR(pacer.waitForNextFrame(), 0.02, 1e-9);
}

TEST(FramePacer, AStallIsCappedAndNotFollowedByCatchUpFrames)
{
    FakeTime time;
    eng::FramePacer pacer = makePacer(time);
    pacer.waitForNextFrame();
    time.now += 3.0;  // a blocking message box
    EXPECT_EQ(pacer.waitForNextFrame(), eng::FramePacer::kMaxStep);
    time.sleeps.clear();
    EXPECT_NEAR(pacer.waitForNextFrame(), 0.02, 1e-9);
    // One ordinary sleep shows that the beat restarts after the stall instead of making up the
    // missed frames.
    EXPECT_EQ(time.sleeps.size(), 1u);

    pacer.reset();
    EXPECT_EQ(pacer.waitForNextFrame(), 0);
}
