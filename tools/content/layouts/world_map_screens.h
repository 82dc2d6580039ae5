#pragma once

#include "engine/formats/layout_json.h"

namespace content {

/// "ui/rw_mapback_1.json": the town seen from above, five districts with a
/// holder for each of the 25 locations.
eng::LayoutFile worldMapScreen();
/// "ui/rw_mapmenu_1.json": balances and the location preview on the left,
/// the shop, upgrade and encyclopedia buttons and the start button on the
/// right, both pinned to the screen edges.
eng::LayoutFile mapMenuScreen();

}  // namespace content
