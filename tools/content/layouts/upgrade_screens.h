#pragma once

#include "engine/formats/layout_json.h"

namespace content {

/// "ui/rw_inventory_1.json": the item list of the item upgrade window.
eng::LayoutFile upgradeItemListScreen();
/// "ui/rw_upgrade_item_1.json": the chosen item and its next level, shown
/// beside the list.
eng::LayoutFile upgradeItemPanelScreen();
/// "ui/rw_upgrade_select_1.json": the choice between the tower tree and the
/// hero and weapon upgrades.
eng::LayoutFile upgradeSelectScreen();
/// "ui/rw_panel_common_1.json": the shop-keeper and the zstar balance on
/// the left edge, under every upgrade screen.
eng::LayoutFile upgradeCommonPanelScreen();
/// "ui/rw_upgrade_tower_1.json": the tower and base-camp upgrade tree.
eng::LayoutFile upgradeTowerScreen();

}  // namespace content
