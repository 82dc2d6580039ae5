#include "tools/content/layouts/world_map_screens.h"

#include <array>

#include "tools/content/layouts/skyline.h"
#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/widget_builders.h"

namespace content {

namespace {

struct District {
    eng::Vec2 corner;
    eng::Size size;
    eng::Color3B ground;
    std::array<eng::Vec2, 5> locations;  // location 1..5 of the area
};

// Areas 1..5 (WellMart, Orange St., Cemetery, Amusement Park, Hospital). The
// campaign runs 1, 3, 4, 2, 5, so the route winds from the lower left to the
// upper right. Locations keep clear of the menu's corners and of the rows a
// 1920 × 1080 or 1280 × 720 screen cuts off once the picture is fitted to the
// screen's width.
const std::array<District, 5> kDistricts{{
    {{280, 215}, {300, 190}, {70, 80, 92}, {{{340, 260}, {430, 300}, {360, 355}, {470, 370}, {540, 280}}}},
    {{620, 215}, {420, 180}, {120, 80, 44}, {{{660, 290}, {760, 250}, {850, 330}, {930, 260}, {1000, 345}}}},
    {{290, 425}, {290, 230}, {52, 70, 48}, {{{350, 470}, {440, 510}, {360, 590}, {470, 605}, {540, 530}}}},
    {{600, 425}, {260, 230}, {92, 60, 84}, {{{640, 450}, {720, 530}, {650, 605}, {800, 600}, {800, 470}}}},
    {{880, 425}, {250, 230}, {70, 96, 100}, {{{920, 460}, {1010, 530}, {920, 605}, {1060, 610}, {1090, 450}}}},
}};

std::vector<WidgetDesc> townPainting()
{
    std::vector<WidgetDesc> parts;
    parts.push_back(oversizeFill(kDesignSize, {34, 40, 34}));
    // Outskirts: a park to the west and the river to the east.
    parts.push_back(colourPanel("", {-900, -900}, {1170, 2568}, {40, 58, 38}));
    parts.push_back(colourPanel("", {1150, -900}, {1116, 2568}, {30, 52, 70}));
    parts.push_back(colourPanel("", {1150, -900}, {26, 2568}, {58, 74, 86}));
    // The ring road and the two avenues between the districts.
    const eng::Color3B road{26, 26, 28};
    parts.push_back(colourPanel("", {262, 195}, {880, 20}, road));
    parts.push_back(colourPanel("", {262, 655}, {880, 20}, road));
    parts.push_back(colourPanel("", {262, 195}, {20, 480}, road));
    parts.push_back(colourPanel("", {1122, 195}, {20, 480}, road));
    parts.push_back(colourPanel("", {262, 402}, {880, 22}, road));
    parts.push_back(colourPanel("", {581, 195}, {20, 480}, road));
    parts.push_back(colourPanel("", {861, 402}, {20, 273}, road));
    for (const District& district : kDistricts) {
        parts.push_back(colourPanel("", district.corner, district.size, district.ground));
        // Rooftops and graves: a loose grid of darker blocks in each district.
        const eng::Color3B block{static_cast<std::uint8_t>(district.ground.r * 3 / 4),
                                 static_cast<std::uint8_t>(district.ground.g * 3 / 4),
                                 static_cast<std::uint8_t>(district.ground.b * 3 / 4)};
        for (float y = district.corner.y + 14; y + 30 < district.corner.y + district.size.height; y += 52) {
            for (float x = district.corner.x + 14; x + 40 < district.corner.x + district.size.width; x += 66) {
                parts.push_back(colourPanel("", {x, y}, {40, 26}, block));
            }
        }
    }
    return parts;
}

WidgetDesc townPicture()
{
    WidgetDesc back = image("Image_back", "", {683, 384});
    back.size = kDesignSize;
    back.children = townPainting();

    // Under the location buttons, so the selection glows around them.
    WidgetDesc cursor = colourPanel("map_cursor", {}, {78, 78}, palette::kGold, 110);
    cursor.anchor = eng::Vec2{0.5f, 0.5f};
    cursor.position = kDistricts[0].locations[0];
    add(back, cursor);

    for (std::size_t area = 0; area < kDistricts.size(); ++area) {
        for (std::size_t spot = 0; spot < 5; ++spot) {
            const int mapId = static_cast<int>((area + 1) * 10 + spot + 1);
            add(back, holder("location_" + std::to_string(mapId), mapId,
                             kDistricts[area].locations[spot], {64, 64}, {0.5f, 0}));
        }
    }
    WidgetDesc preview = holder("map_icon", -1, {28, 600});
    preview.z = 50;
    add(back, preview);
    return back;
}

// A balance chip: a currency icon and the amount, a button by the menu's
// conventions even when it is not pressable.
WidgetDesc balanceChip(std::string name, std::string labelName, std::string_view coin, eng::Vec2 position)
{
    WidgetDesc chip = frameButton(std::move(name), -1, "", position, {210, 54});
    chip.text.clear();
    chip.font.clear();
    add(chip, image("", coin, {32, 27}));
    add(chip, label(std::move(labelName), "0", {64, 27}, 28, palette::kGold, eng::LayoutHAlign::Left));
    return chip;
}

WidgetDesc menuButton(int tag, std::string caption, float y)
{
    WidgetDesc button = frameButton("Button_menu_" + std::to_string(tag), tag, "", {-104, y}, {180, 96});
    button.text.clear();
    button.font.clear();
    WidgetDesc text = label("Label_menu_" + std::to_string(tag), std::move(caption), {90, 48}, 26,
                            palette::kBone);
    text.tag = 69000;
    add(button, text);
    return button;
}

}  // namespace

eng::LayoutFile worldMapScreen()
{
    return makeScreen({
        townPicture(),
        captionButton("Button_reveal_all", 39305, "REVEAL ALL", {683, 176}, {150, 30}, 16, palette::kGrey),
    });
}

eng::LayoutFile mapMenuScreen()
{
    WidgetDesc left = holder("group_left", -1, {0, 0}, {}, {0, 0});
    add(left, balanceChip("Button_player", "Label_cash", art::kZcoin, {128, 664}));
    add(left, balanceChip("Button_star", "Label_star", art::kStarCoin, {350, 664}));
    add(left, windowBody("Image_mapview_frame", {145, 520}, {256, 224}));
    // The preview picture hangs from this point (its top-left corner); the
    // location's name sits just above it.
    add(left, holder("Panel_mapview_pos", -1, {28, 600}, {}, {0, 0}));
    WidgetDesc notice = pictureButton("Button_new_tower", 104, art::kBuildRingButton, {84, 350});
    add(left, notice);
    add(left, textButton("Button_title", 65694, "TITLE", {94, 262}, {160, 56}, 24));
    add(left, textButton("Button_options", 150, "OPTIONS", {94, 196}, {160, 56}, 24));

    WidgetDesc right = holder("group_right", -1, {kDesignSize.width, 0}, {}, {0, 0});
    add(right, menuButton(101, "SHOP", 600));
    add(right, menuButton(102, "UPGRADE", 490));
    add(right, menuButton(103, "ZOMBIE DEX", 380));
    WidgetDesc start = frameButton("Button_start_mission", 100, "START", {-134, 226}, {240, 110}, 40);
    start.textColor = {palette::kGold.r, palette::kGold.g, palette::kGold.b, 255};
    add(right, start);

    return makeScreen({left, right});
}

}  // namespace content
