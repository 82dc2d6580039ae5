#include "tools/content/layouts/screen_layouts.h"

#include "tools/content/layouts/title_screen.h"
#include "tools/content/layouts/world_map_screens.h"

namespace content {

const std::vector<ScreenLayout>& screenLayouts()
{
    static const std::vector<ScreenLayout> layouts = {
        {"ui/rw_title_1.json", &titleScreen},
        {"ui/rw_mapback_1.json", &worldMapScreen},
        {"ui/rw_mapmenu_1.json", &mapMenuScreen},
    };
    return layouts;
}

}  // namespace content
