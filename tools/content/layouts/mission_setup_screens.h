#pragma once

#include "engine/formats/layout_json.h"

namespace content {

/// "ui/rw_start_setup2.json": the stage picture and briefing, the three
/// difficulties, the equipment slots and the start button.
eng::LayoutFile missionSetupScreen();
/// "ui/rw_inventory_desc_1.json": the owned items that fit one slot, with
/// the chosen item's description under the list.
eng::LayoutFile inventoryScreen();

}  // namespace content
