/*
 * Feeds a loading bar ordinary, out-of-range and non-finite percentages and reads back what it
 * stored. A new bar starts full, at 100.
 */
#include "engine/ui/loading_bar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/headless_app.h"

namespace {

TEST(LoadingBar, PercentIsClampedAndNotANumberCountsAsEmpty)
{
    test::HeadlessApp app;
    eng::LoadingBar* bar = eng::LoadingBar::create();
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    // Pairs of input and stored value. Positive infinity gives 0, not the 100 that clamping alone
    // would give.
    const float cases[][2] = {{42.5f, 42.5f}, {-1, 0}, {250, 100}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& c : cases) {
        bar->setPercent(c[0]);
        EXPECT_FLOAT_EQ(bar->getPercent(), c[1]) << c[0];
    }
}

}  // namespace
