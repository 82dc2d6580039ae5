#pragma once

#include <climits>
#include <cstdint>

/// `value` + `delta` worked out in 64 bits and kept within 0..INT_MAX, so no
/// balance can wrap around or go below zero however large the amounts.
inline int dkClampedAdd(int value, std::int64_t delta)
{
    const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    if (sum < 0) {
        return 0;
    }
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}
