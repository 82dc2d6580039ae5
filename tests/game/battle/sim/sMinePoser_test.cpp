/*
 * Draws 70 positions from a seeded generator and checks each in polar form: the angle must follow
 * a fixed cycle that init() restarts, and the length must be 8, 14, 20 or 26.
 */
#include "game/battle/sim/sMinePoser.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/random48.h"

TEST(sMinePoser, CyclesSixDirectionsStartingWithTheSecondAtOneOfFourDistances)
{
    eng::Random48::seed(99);
    sMinePoser poser;
    // Expected angles, in degrees, of calls 1..7: the cursor moves before use.
    const float angles[] = {119.75f, 239.5f, 60.0f, 179.75f, 299.5f, 0.0f, 119.75f};
    bool distances[4] = {};
    for (int round = 0; round < 10; ++round) {
        poser.init();
        for (float expected : angles) {
            const eng::Vec2 v = poser.get();
            const float length = std::hypot(v.x, v.y);
            const int step = static_cast<int>(std::lround((length - 8.0f) / 6.0f));
            ASSERT_GE(step, 0);
            ASSERT_LE(step, 3);
            EXPECT_NEAR(length, 8.0f + 6.0f * static_cast<float>(step), 1e-3f);
            distances[step] = true;
            float angle = std::atan2(v.y, v.x) * 57.29578f;
            // atan2 yields -180 to 180, so 239.5 arrives as -120.5 and needs a full turn; the
            // margin of 0.5 keeps a slightly negative 0 from turning into 360.
            if (angle < -0.5f) {
                angle += 360.0f;
            }
            EXPECT_NEAR(angle, expected, 0.1f);
        }
    }
    for (bool seen : distances) {
        EXPECT_TRUE(seen);
    }
}
