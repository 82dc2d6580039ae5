/*
 * Hands out mine landing offsets by cycling through six prepared directions and scaling each by a
 * random distance.
 */
#include "game/battle/sim/sMinePoser.h"

#include <cmath>
#include <cstddef>

#include "engine/platform/random48.h"

namespace {

eng::Vec2 rotated(eng::Vec2 v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

sMinePoser::sMinePoser() { init(); }

void sMinePoser::init()
{
    cursor = 0;
    const float turns[3] = {0.0f, 2.09f, 4.18f};
    const eng::Vec2 unit{1.0f, 0.0f};
    // 1.047 rad is about 60 degrees; turning it by about 0, 120 and 240 degrees fills the gaps
    // between the first three.
    const eng::Vec2 half = rotated(unit, 1.047f);
    for (int i = 0; i < 3; ++i) {
        vectors[static_cast<std::size_t>(i)] = rotated(unit, turns[i]);
        vectors[static_cast<std::size_t>(i + 3)] = rotated(half, turns[i]);
    }
}

eng::Vec2 sMinePoser::get()
{
    // Moves before reading, so from cursor 0 the indices run 1, 2, 3, 4, 5, 0.
    cursor = cursor >= 5 ? 0 : cursor + 1;
    const float distance = 8.0f + 6.0f * static_cast<float>(eng::Random48::next() % 4);
    const eng::Vec2 v = vectors[static_cast<std::size_t>(cursor)];
    return {v.x * distance, v.y * distance};
}
