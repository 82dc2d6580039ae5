#pragma once

#include <string>

#include "tools/content/sounds/mp3_encoder.h"

namespace content {

/// The sound effect of that name, under a second long. Names are matched by
/// what they stand for (a click, a shot, a zombie voice ...), so a new name
/// in the tables still gets a fitting sound; an unknown one gets a soft blip.
Samples synthesiseEffect(const std::string& name);

}  // namespace content
