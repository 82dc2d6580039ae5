#pragma once

#include <array>

#include "engine/math/vec2.h"

/// Landing offsets of a mine tower's mines: six directions 60 degrees apart,
/// taken in turn, at a random distance of 8, 14, 20 or 26 units.
struct sMinePoser {
    sMinePoser();

    /// Builds the six unit vectors and puts the cursor on the first.
    void init();
    /// Advances the cursor (wrapping after the sixth), then returns its
    /// direction times the random distance; the first call gives the second
    /// direction.
    eng::Vec2 get();

    int cursor = 0;
    /// 0, ~120, ~240, ~60, ~180 and ~300 degrees.
    std::array<eng::Vec2, 6> vectors{};
};
