/*
 * Checks that serials count up from zero and restart at zero after INT_MAX, so that a negative
 * value is not handed out.
 */
#include "game/battle/sim/dkSerialCounter.h"

#include <climits>

#include <gtest/gtest.h>

TEST(dkSerialCounter, CountsFromZeroAndWrapsAfterTheLargestValue)
{
    dkSerialCounter counter;
    EXPECT_EQ(counter.next(), 0);
    EXPECT_EQ(counter.next(), 1);
    counter.setNextForTests(INT_MAX - 1);
    EXPECT_EQ(counter.next(), INT_MAX - 1);
    EXPECT_EQ(counter.next(), INT_MAX);
    EXPECT_EQ(counter.next(), 0);
    counter.setNextForTests(-1);  // never the inactive mark
    EXPECT_EQ(counter.next(), 0);
}
