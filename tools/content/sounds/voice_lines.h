#pragma once

#include <string>

#include "tools/content/sounds/mp3_encoder.h"

namespace content {

/// Whether the effect of this name is a spoken bark (a soldier's radio call,
/// a zombie's groan, a boss's roar) rather than a synthesised noise.
bool isVoiceLine(const std::string& name);

/// The bark, spoken by espeak-ng and processed to sound like one: soldiers
/// through a radio, zombies slowed, lowered and growled. Every line is
/// spoken the first time any is asked for, always in the same order, so the
/// pack comes out the same on every run. Empty for a name that is no bark.
const Samples& voiceLine(const std::string& name);

}  // namespace content
