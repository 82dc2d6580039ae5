/*
 * Reads the wall clock as a 32-bit millisecond count and formats millisecond counts as text.
 */
#include "game/shell/dkTime.h"

#include <chrono>
#include <cstdio>

#include "engine/platform/platform.h"

std::uint32_t dkNowMs()
{
    std::uint64_t micros = 0;
    if (const eng::Platform* platform = eng::Platform::get()) {
        micros = platform->getWallClockMicros();
    } else {
        micros = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count());
    }
    const std::uint64_t seconds = micros / 1'000'000;
    const std::uint64_t rest = micros % 1'000'000;
    // The sum is made in 64 bits and only the cast drops the high part, so the value wraps about
    // every 49.7 days. Unsigned subtraction still gives the right difference across one wrap.
    return static_cast<std::uint32_t>(seconds * 1000 + rest / 1000);
}

std::string dkFormatTime(std::uint32_t ms, bool longForm)
{
    // Minutes do not roll over into hours: 3725000 ms gives 62 minutes and 5 seconds.
    const unsigned minutes = ms / 60000;
    const unsigned seconds = (ms / 1000) % 60;
    char out[32];
    if (longForm) {
        // Cut, not rounded: 65437 ms gives "1:05:43".
        const unsigned hundredths = (ms % 1000) / 10;
        std::snprintf(out, sizeof out, "%u:%02u:%02u", minutes, seconds, hundredths);
    } else {
        const char* separator = (ms % 1000) < 500 ? ":" : " ";
        std::snprintf(out, sizeof out, "%u%s%02u", minutes, separator, seconds);
    }
    return out;
}
