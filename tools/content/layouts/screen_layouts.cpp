/*
 * Pairs each pack path with the function that builds its layout. generateLayouts() walks the table
 * in order, calls each builder, and writes the JSON under that path once it parses again. A row
 * that fails is reported and skipped, and the rest still run.
 */
#include "tools/content/layouts/screen_layouts.h"

#include "tools/content/layouts/battle_screens.h"
#include "tools/content/layouts/encyclopedia_screens.h"
#include "tools/content/layouts/mission_setup_screens.h"
#include "tools/content/layouts/options_screen.h"
#include "tools/content/layouts/shop_screen.h"
#include "tools/content/layouts/title_screen.h"
#include "tools/content/layouts/upgrade_screens.h"
#include "tools/content/layouts/world_map_screens.h"

namespace content {

const std::vector<ScreenLayout>& screenLayouts()
{
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid. The rows hold function pointers, so no layout is built until a caller uses build().
    static const std::vector<ScreenLayout> layouts = {
        {"ui/rw_title_1.json", &titleScreen},
        {"ui/rw_mapback_1.json", &worldMapScreen},
        {"ui/rw_mapmenu_1.json", &mapMenuScreen},
        {"ui/rw_start_setup2.json", &missionSetupScreen},
        {"ui/rw_inventory_desc_1.json", &inventoryScreen},
        {"ui/rw_inventory_1.json", &upgradeItemListScreen},
        {"ui/rw_upgrade_item_1.json", &upgradeItemPanelScreen},
        {"ui/rw_upgrade_select_1.json", &upgradeSelectScreen},
        {"ui/rw_panel_common_1.json", &upgradeCommonPanelScreen},
        {"ui/rw_upgrade_tower_1.json", &upgradeTowerScreen},
        {"ui/rw_shop_2.json", &shopScreen},
        {"ui/rw_wiki_1.json", &encyclopediaMenuScreen},
        {"ui/rw_wiki_tower_1.json", &encyclopediaTowerScreen},
        {"ui/rw_wiki_unit_1.json", &encyclopediaZombieScreen},
        {"ui/rw_unit_info_1.json", &unitInfoScreen},
        {"ui/rw_wiki_toons_1.json", &cartoonListScreen},
        {"ui/rw_tip_window_1.json", &tipWindowScreen},
        {"ui/rw_option_1.json", &optionsScreen},
        {"ui/rw_main_ui_1.json", &hudScreen},
        {"ui/rw_result_1.json", &resultScreen},
    };
    return layouts;
}

}  // namespace content
