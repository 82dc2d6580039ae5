#pragma once

#include "engine/formats/layout_json.h"

namespace content {

/// "ui/rw_title_1.json": the town at dusk, the game's name, the blinking
/// start button and the profile slots that drop in from above.
eng::LayoutFile titleScreen();

}  // namespace content
