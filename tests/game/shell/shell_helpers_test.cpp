/*
 * Covers the shell's small helpers: time text and the millisecond clock, owner callbacks, resource
 * paths, random numbers and the startup seed, and two scaling actions. Cases that depend on time
 * create a HeadlessApp and move its clock by hand, so results can be compared with fixed numbers.
 * The path buffer, the random generator and the startup seed are shared by the whole process, so a
 * case sets what it relies on before reading it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/random48.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/shell/dkActions.h"
#include "game/shell/dkRandom.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkTime.h"
#include "game/shell/sReport.h"
#include "engine/backends/headless/headless_platform.h"
#include "tests/support/headless_app.h"

namespace {

struct TimeCase {
    std::uint32_t ms;
    bool longForm;
    const char* text;
};

TEST(dkFormatTime, ShortFormBlinksItsColonAndLongFormShowsHundredths)
{
    // Fractions are cut, not rounded: 59999 ms still reads 59 seconds. The largest value is
    // 4294967 s and 295 ms, which is 71582 minutes, 47 seconds and 29 hundredths.
    const TimeCase cases[] = {
        {61200, false, "1:01"}, {61500, false, "1 01"}, {61230, true, "1:01:23"},
        {0, false, "0:00"},     {0, true, "0:00:00"},   {59999, false, "0 59"},
        // Minutes are not wrapped into hours.
        {3600000u * 2, true, "120:00:00"},
        {0xffffffffu, true, "71582:47:29"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(dkFormatTime(c.ms, c.longForm), c.text) << c.ms << (c.longForm ? " long" : " short");
    }
}

TEST(dkNowMs, FollowsTheWallClockAndWrapsAt32Bits)
{
    test::HeadlessApp app;
    const std::uint32_t before = dkNowMs();
    app.step(0.25f);
    // Unsigned subtraction gives the elapsed time even if the counter wraps between the two
    // readings.
    EXPECT_EQ(static_cast<std::uint32_t>(dkNowMs() - before), 250u);

    app.platform().setWallClockMicros((std::uint64_t{1} << 32) * 1000 - 100000);  // 100 ms before the wrap
    EXPECT_EQ(dkNowMs(), 0xffffffffu - 99u);
    app.step(0.25f);
    // Of the 250 ms step, 100 ms bring the counter to 0 and the other 150 remain.
    EXPECT_EQ(dkNowMs(), 150u);
}

// Stands in for both the owner and the sender; the shared counter shows whether either form of
// callback arrived.
class Owner : public eng::Ref {
public:
    void onReport(eng::Ref* sender) { lastSender = sender, ++calls; }
    void onPlain() { ++calls; }
    eng::Ref* lastSender = nullptr;
    int calls = 0;
};

TEST(sReport, CallsItsOwnerWithTheSenderAndAnEmptyRecordDoesNothing)
{
    Owner owner;
    Owner sender;
    sReport report(&owner, &Owner::onReport);
    report.call(&sender);
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.lastSender, &sender);

    // The cleared, the default-built and the null-owner record must all stay silent, so the count
    // is still 1 afterwards.
    report.clear();
    EXPECT_TRUE(report.isEmpty());
    report.call(&sender);
    sReport{}.call(nullptr);
    sReport(static_cast<Owner*>(nullptr), &Owner::onReport).call(&sender);
    EXPECT_EQ(owner.calls, 1);

    sReportN plain(&owner, &Owner::onPlain);
    plain.call();
    sReportN{}.call();
    EXPECT_EQ(owner.calls, 2);
}

TEST(dkResPath, JoinsFolderAndNameAndNeverOverrunsTheSharedBuffer)
{
    EXPECT_STREQ(dkResPath(1, "com_logo.png"), "ui/com_logo.png");
    EXPECT_STREQ(dkResPath(11, "a.png"), "unitccs/a.png");  // index 11 repeats index 0
    // An index outside the folder table, below 0 or at the count, leaves the name without a
    // folder.
    EXPECT_STREQ(dkResPath(-1, "a.png"), "a.png");
    EXPECT_STREQ(dkResPath(kResFolderCount, "a.png"), "a.png");

    const std::string longName(5000, 'x');
    const char* path = dkResPath(1, longName);
    // The full path would be 5003 characters; it is cut at the end, with one byte kept for the
    // terminating zero.
    EXPECT_EQ(std::string(path).size(), kPathBufferSize - 1);
    EXPECT_EQ(std::string(path).substr(0, 3), "ui/");

    // A text taken from the buffer itself can be written back.
    dkSetPathBuffer("ui/abc");
    // Source and destination overlap, three characters apart, so the copy inside must allow for
    // overlap.
    EXPECT_TRUE(dkSetPathBuffer(std::string_view(dkPathBuffer() + 3)));
    EXPECT_STREQ(dkPathBuffer(), "abc");
}

TEST(dkRandomFloat, StaysWithinMinusOneAndOneAndRepeatsForASeed)
{
    eng::Random48::seed(7);
    float first[8];
    for (float& v : first) {
        v = dkRandomFloat();
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
    }
    eng::Random48::seed(7);
    for (float v : first) {
        // Compared exactly, without a tolerance, because the same seed has to give the same
        // sequence.
        EXPECT_EQ(dkRandomFloat(), v);
    }
}

TEST(dkStartupSeed, IsTheWallClockSecondsUnlessAFixedSeedWasAskedFor)
{
    test::HeadlessApp app;
    // In microseconds; the last six digits are the fraction of a second, which the seed drops.
    app.platform().setWallClockMicros(1'700'000'123'456'789ull);
    EXPECT_EQ(dkStartupSeed(), 1'700'000'123);
    dkSetStartupSeed(42);
    EXPECT_EQ(dkStartupSeed(), 42);
    // Clearing the override brings the clock back and leaves no fixed seed behind for later cases.
    dkSetStartupSeed(std::nullopt);
    EXPECT_EQ(dkStartupSeed(), 1'700'000'123);
}

TEST(dkPopScale, JumpsToTheStartScaleAndEasesBackToOne)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);

    dkPopScale(node, true, 0.14f, 1.2f);
    // No step has run yet: the start scale is set by the call itself and not by the first frame.
    EXPECT_FLOAT_EQ(node->getScale(), 1.2f);
    app.step(0.07f);
    EXPECT_GT(node->getScale(), 1.0f);
    EXPECT_LT(node->getScale(), 1.2f);
    app.step(0.07f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    dkPopScale(nullptr, true, 0.1f, 2.0f);  // tolerated
}

TEST(dkPopScale, WithoutStopFirstKeepsTheRunningActions)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    dkPulseRotate(node, 0.9f, 1.1f);
    dkPopScale(node, false, 0.3f, 1.2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // Stopping first removes both the pulse and the earlier pop, so only the new pop is left.
    dkPopScale(node, true, 0.3f, 1.2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST(dkPulseRotate, BreathesBetweenItsScalesWhileTurningFortyFiveDegreesPerHalfSecond)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    // Starting from 0 shows that the scales are absolute targets; multiplying the current scale
    // would leave it at 0.
    node->setScale(0.0f);
    dkPulseRotate(node, 0.7f, 0.6f);
    app.step(0.4f);
    EXPECT_NEAR(node->getScale(), 0.7f, 1e-4f);
    app.step(0.1f);
    EXPECT_NEAR(node->getScale(), 0.6f, 1e-4f);
    EXPECT_NEAR(node->getRotation(), 45.0f, 1e-3f);
    app.stepFrames(60, 1.0f / 60.0f);  // another second: two more turns, still pulsing
    // 45 degrees from the first half second plus 90 from the next second; the wider tolerance
    // allows for sixty small float steps.
    EXPECT_NEAR(node->getRotation(), 135.0f, 0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

}  // namespace
