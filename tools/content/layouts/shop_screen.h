#pragma once

#include "engine/formats/layout_json.h"

namespace content {

/// "ui/rw_shop_2.json": category tabs, the sliding tray of items, the chosen
/// item's details and the purchase button.
eng::LayoutFile shopScreen();

}  // namespace content
