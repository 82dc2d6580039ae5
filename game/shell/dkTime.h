#pragma once

#include <cstdint>
#include <string>

/// Wall-clock milliseconds, truncated to 32 bits (wraps); use only for differences.
std::uint32_t dkNowMs();

/// Long form "m:ss:hh" (minutes, seconds, hundredths); short form "m:ss" whose
/// colon is a blank during the second half of every second, so it blinks.
std::string dkFormatTime(std::uint32_t ms, bool longForm);
