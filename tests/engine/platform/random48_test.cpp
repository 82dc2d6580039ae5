#include "engine/platform/random48.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The header promises the C library's lrand48 family: same recurrence, same
// output, so a seeded battle plays the same everywhere. The C library is the
// reference here, stepped beside ours.
TEST(Random48, MatchesTheCLibrarySequenceForEverySeed)
{
    // Negative seeds and seeds wider than 32 bits: only the low 32 bits count.
    for (const std::int64_t seed : {0LL, 1LL, 4242LL, -1LL, 0x7FFFFFFFLL, 0x1234567890LL}) {
        SCOPED_TRACE(seed);
        eng::Random48::seed(seed);
        srand48(static_cast<long>(seed));
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(eng::Random48::next(), static_cast<std::int32_t>(lrand48())) << i;
        }
    }
}

TEST(Random48, DoublesMatchDrand48AndStayBelowOne)
{
    eng::Random48::seed(99);
    srand48(99);
    for (int i = 0; i < 1000; ++i) {
        const double ours = eng::Random48::nextDouble();
        ASSERT_EQ(ours, drand48()) << i;
        ASSERT_GE(ours, 0.0);
        ASSERT_LT(ours, 1.0);
    }
}

TEST(Random48, TheDefaultSeedIsTheCLibrarysStateBeforeAnySeed)
{
    // lrand48 starts from 0x1234ABCD330E when nothing seeded it.
    unsigned short state[3] = {0x330E, 0xABCD, 0x1234};
    seed48(state);
    eng::Random48::seed(eng::Random48::kDefaultSeed);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(eng::Random48::next(), static_cast<std::int32_t>(lrand48())) << i;
    }
}

}  // namespace
