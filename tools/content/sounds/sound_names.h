#pragma once

#include <set>
#include <string>
#include <vector>

namespace content {

/// The 32 effects the sound manager plays by index, in index order.
const std::vector<std::string>& fixedEffectNames();

/// Every other effect the game plays from "snd_ios": the show-up and death
/// sounds of the units, the firing sounds of the bullets, the item sounds,
/// impact sounds named by bullets, the boss voices and the shop's slide.
std::set<std::string> namedEffectNames();

}  // namespace content
