#pragma once

#include <cstdint>
#include <optional>

/// Uniform in [-1, 1], from the process's 48-bit gameplay generator.
float dkRandomFloat();

/// The seed the game gives its gameplay generator at start-up: the wall
/// clock's seconds, unless a fixed seed was asked for (the app's --seed), so
/// a run can be repeated exactly.
std::int64_t dkStartupSeed();
void dkSetStartupSeed(std::optional<std::int64_t> seed);
