#pragma once

#include <string>

#include "tools/content/sounds/mp3_encoder.h"

namespace content {

/// The level every effect is made at: one clip loudness (LUFS) for clicks,
/// gunfire, booms and voices alike, so none drowns the others out, and a
/// peak ceiling that leaves room for the encoder's overshoot (decoded peaks
/// stay under -0.3 dBFS).
inline constexpr double kEffectLoudness = -16.0;
inline constexpr float kEffectPeak = 0.84f;  // -1.5 dBFS

/// The sound effect of that name, under a second long. Names are matched by
/// what they stand for (a click, a shot, a zombie voice ...), so a new name
/// in the tables still gets a fitting sound; an unknown one gets a soft blip.
Samples synthesiseEffect(const std::string& name);

}  // namespace content
