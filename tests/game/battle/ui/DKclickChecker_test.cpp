/*
 * Checks the rule that tells a click from a hold or a slide, by setting a press place, moving the
 * app's clock and asking about a release place. The checker reads the time itself, so the clock
 * must advance between the two calls.
 */
#include "game/battle/ui/DKclickChecker.h"

#include <gtest/gtest.h>

#include "tests/game/battle/ui/touchTestKit.h"
#include "tests/support/headless_app.h"

namespace {

TEST(DKclickChecker, AClickIsShortAndStill)
{
    test::HeadlessApp app;
    struct Case {
        std::uint64_t heldMs;
        eng::Vec2 up;
        bool click;
    };
    // Both limits are inclusive, and distance counts per axis: 300 ms passes and 301 fails, (512,
    // 488) is 12 off on each axis and passes, 13 on either fails.
    const Case cases[] = {
        {0, {500, 500}, true},  {300, {500, 500}, true}, {301, {500, 500}, false},
        {10, {512, 488}, true}, {10, {513, 500}, false}, {10, {500, 487}, false},
    };
    for (const Case& c : cases) {
        DKclickChecker checker;
        checker.setDown({500, 500});
        touchtest::advanceClockMs(app, c.heldMs);
        EXPECT_EQ(checker.CheckClick(c.up), c.click)
            << c.heldMs << " ms to " << c.up.x << "," << c.up.y;
    }
}

TEST(DKclickChecker, TheMillisecondClockMayWrapDuringAPress)
{
    test::HeadlessApp app;
    // 0xFFFFFFC0 on the 32-bit clock, 64 ms before it wraps.
    touchtest::setClockMs(app, (std::uint64_t{400} << 32) + 0xFFFFFFC0u);
    DKclickChecker checker;
    checker.setDown({10, 10});
    touchtest::advanceClockMs(app, 100);
    // The 32-bit clock now reads 36, yet 64 ms before the wrap plus 36 after it still make 100,
    // under the limit of 300.
    EXPECT_TRUE(checker.CheckClick({10, 10}));
}

TEST(DKclickChecker, CheckingForgetsThePress)
{
    test::HeadlessApp app;
    DKclickChecker checker;
    checker.setDown({500, 500});
    EXPECT_TRUE(checker.CheckPushed({500, 500}));
    EXPECT_FALSE(checker.CheckPushed({500, 500})) << "the press place is back at the origin";
    EXPECT_TRUE(checker.CheckPushed({5, 5}));
}

}  // namespace
