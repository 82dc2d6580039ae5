#pragma once

#include "engine/formats/layout_json.h"

namespace content {

/// "ui/rw_option_1.json": the volume buttons on the right edge, with room on
/// their left for the info and cloud buttons that code adds.
eng::LayoutFile optionsScreen();

}  // namespace content
