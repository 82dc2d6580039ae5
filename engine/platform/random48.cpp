/*
 * Steps one shared state on each draw, so an additional draw anywhere shifts what later callers
 * receive.
 */
#include "engine/platform/random48.h"

namespace eng {

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xBULL;
constexpr std::uint64_t kMask = (1ULL << 48) - 1;

std::uint64_t s_state = 0x1234ABCD330EULL;

std::uint64_t advance()
{
    // Wrapping at 64 bits does no harm: the mask keeps only the low 48.
    s_state = (kMultiplier * s_state + kIncrement) & kMask;
    return s_state;
}

}  // namespace

void Random48::seed(std::int64_t seed)
{
    s_state = ((static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

std::int32_t Random48::next()
{
    return static_cast<std::int32_t>(advance() >> 17);
}

double Random48::nextDouble()
{
    return static_cast<double>(advance()) / static_cast<double>(1ULL << 48);
}

}  // namespace eng
