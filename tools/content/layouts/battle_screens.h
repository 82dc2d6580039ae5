#pragma once

#include "engine/formats/layout_json.h"

namespace content {

/// "ui/rw_main_ui_1.json": the HUD strip with the camp's hit points, gold,
/// wave counter and timer. A small layout, since the HUD hangs it from the
/// screen's top-left corner.
eng::LayoutFile hudScreen();
/// "ui/rw_tip_window_1.json": one tip picture with next, previous and close.
eng::LayoutFile tipWindowScreen();
/// "ui/rw_result_1.json": victory or defeat, kills, time and rewards.
eng::LayoutFile resultScreen();

}  // namespace content
