#pragma once

#include <cstdint>

namespace eng {

/// The process-wide 48-bit linear congruential generator used by gameplay
/// (same recurrence and output as the C library's lrand48 family, so a seed
/// gives the same sequence on every platform). Not for secrets. Main thread only.
class Random48 {
public:
    /// The generator starts in the state this seed gives, as lrand48 does
    /// before any srand48 call.
    static constexpr std::int64_t kDefaultSeed = 0x1234ABCD;

    /// Like srand48: the seed's low 32 bits become the high bits of the state.
    static void seed(std::int64_t seed);
    /// Next value in [0, 2^31).
    static std::int32_t next();
    /// Next value in [0, 1).
    static double nextDouble();
};

}  // namespace eng
