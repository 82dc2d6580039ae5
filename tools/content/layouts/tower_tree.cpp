/*
 * Builds the grid of tower buttons as a flat widget list, one row per tower kind and one column
 * per level, with heights and picture prefix from the caller and horizontal positions fixed here.
 */
#include "tools/content/layouts/tower_tree.h"

#include <array>
#include <string>

#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"

namespace content {

namespace {

struct TreeRow {
    int kind;
    const char* labelName;
    const char* caption;
};

constexpr std::array<TreeRow, 4> kRows{{
    {1, "Label_gun", "Gun tower"},
    {2, "Label_molotov", "Molotov tower"},
    {3, "Label_barracks", "Barracks"},
    {4, "Label_mine", "Mine tower"},
}};

constexpr float kCaptionX = 300;

}  // namespace

float towerTreeCaptionX() { return kCaptionX; }

// Levels count from 1: level 1 sits at 590, level 5 at 1050.
float towerTreeColumn(int level) { return 590.0f + 115.0f * static_cast<float>(level - 1); }

std::vector<WidgetDesc> towerTreeRows(float topY, float rowStep, const std::string& picturePrefix)
{
    std::vector<WidgetDesc> widgets;
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        const float y = topY - rowStep * static_cast<float>(row);
        widgets.push_back(label(kRows[row].labelName, kRows[row].caption, {kCaptionX, y}, 22,
                                palette::kCyan, eng::LayoutHAlign::Left));
        for (int level = 1; level <= 5; ++level) {
            // Kind 3 at level 2 gives 302, used as the button's tag, name suffix and picture file
            // name.
            const int id = kRows[row].kind * 100 + level;
            if (level > 1) {
                // The bar starts 40 past the previous column and ends 40 short of this one, since
                // 40 + 35 + 40 fills the 115 step.
                widgets.push_back(colourPanel("", {towerTreeColumn(level - 1) + 40, y - 3}, {35, 6},
                                              palette::kPanelLight));
            }
            WidgetDesc button = pictureButton("Button_tower_" + std::to_string(id), id,
                                              picturePrefix + std::to_string(id) + ".png",
                                              {towerTreeColumn(level), y});
            widgets.push_back(button);
        }
    }
    return widgets;
}

}  // namespace content
