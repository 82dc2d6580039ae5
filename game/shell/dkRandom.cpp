/*
 * Scales draws of the engine's generator to floats around zero and chooses its start-up seed.
 */
#include "game/shell/dkRandom.h"

#include "engine/platform/platform.h"
#include "engine/platform/random48.h"

float dkRandomFloat()
{
    const long r = eng::Random48::next();
    // Keeps the low 15 bits: 0 gives -1 and 32767 gives 1. No draw gives exactly 0; 16384 gives
    // about 0.00003.
    return static_cast<float>((r & 0x7fff) / 32767.0 * 2.0 - 1.0);
}

namespace {

std::optional<std::int64_t> s_fixedSeed;

}  // namespace

std::int64_t dkStartupSeed()
{
    if (s_fixedSeed) {
        return *s_fixedSeed;
    }
    const eng::Platform* platform = eng::Platform::get();
    // Two starts within the same second get the same seed; without a platform it is 0.
    return platform ? static_cast<std::int64_t>(platform->getWallClockMicros() / 1000000u) : 0;
}

void dkSetStartupSeed(std::optional<std::int64_t> seed)
{
    s_fixedSeed = seed;
}
