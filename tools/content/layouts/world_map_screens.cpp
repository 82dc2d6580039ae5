#include "tools/content/layouts/world_map_screens.h"

#include <array>
#include <cstdint>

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
// upper right. Locations stay within x 430..1000 and y 245..610, which keeps
// them clear of the map menu's edge groups on a 1024 × 768 screen and of the
// rows a 1920 × 1080 or 1280 × 720 screen cuts off once the picture is fitted
// to the screen's width.
const std::array<District, 5> kDistricts{{
    {{282, 170}, {299, 232}, {74, 84, 96}, {{{430, 250}, {510, 290}, {440, 350}, {540, 370}, {575, 245}}}},
    {{601, 170}, {521, 232}, {96, 74, 52}, {{{660, 300}, {740, 245}, {830, 320}, {910, 250}, {990, 330}}}},
    {{282, 424}, {299, 276}, {50, 74, 46}, {{{440, 470}, {520, 520}, {445, 565}, {540, 610}, {575, 455}}}},
    {{601, 424}, {260, 276}, {84, 58, 84}, {{{650, 460}, {730, 530}, {660, 600}, {800, 600}, {810, 465}}}},
    {{881, 424}, {241, 276}, {64, 90, 96}, {{{920, 465}, {990, 530}, {920, 600}, {1000, 610}, {1000, 450}}}},
}};

eng::Color3B darker(eng::Color3B c)
{
    return {static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
            static_cast<std::uint8_t>(c.b * 3 / 4)};
}

void addBlock(std::vector<WidgetDesc>& parts, eng::Vec2 at, eng::Size size, eng::Color3B colour,
              float rotation = 0, std::uint8_t opacity = 255)
{
    WidgetDesc block = colourPanel("", at, size, colour, opacity);
    if (rotation != 0) {
        block.anchor = eng::Vec2{0.5f, 0.5f};
        block.rotation = rotation;
    }
    parts.push_back(block);
}

// The store with its car park.
void paintWellMart(std::vector<WidgetDesc>& parts, const District& d)
{
    addBlock(parts, {d.corner.x + 20, d.corner.y + d.size.height - 92}, {d.size.width - 40, 76},
             {170, 170, 160});
    addBlock(parts, {d.corner.x + 20, d.corner.y + d.size.height - 30}, {d.size.width - 40, 14},
             palette::kBlood);
    for (float x = d.corner.x + 24; x < d.corner.x + d.size.width - 20; x += 34) {
        addBlock(parts, {x, d.corner.y + 14}, {3, 96}, {200, 200, 190}, 0, 120);
    }
}

// Rows of houses with orange roofs.
void paintOrangeStreet(std::vector<WidgetDesc>& parts, const District& d)
{
    for (float y = d.corner.y + 16; y + 50 < d.corner.y + d.size.height; y += 72) {
        for (float x = d.corner.x + 16; x + 50 < d.corner.x + d.size.width; x += 64) {
            addBlock(parts, {x, y}, {48, 34}, {150, 140, 120});
            addBlock(parts, {x - 3, y + 30}, {54, 16}, palette::kRust);
        }
    }
}

// Graves in rows, and a line of trees along the back.
void paintCemetery(std::vector<WidgetDesc>& parts, const District& d)
{
    for (float y = d.corner.y + 20; y + 40 < d.corner.y + d.size.height; y += 44) {
        for (float x = d.corner.x + 20; x + 16 < d.corner.x + d.size.width; x += 36) {
            addBlock(parts, {x, y}, {12, 18}, {130, 134, 128});
        }
    }
    for (float x = d.corner.x + 10; x < d.corner.x + d.size.width - 20; x += 30) {
        addBlock(parts, {x + 12, d.corner.y + d.size.height - 14}, {22, 22}, {30, 50, 28}, 45);
    }
}

// Striped tents and a ring of lights.
void paintAmusementPark(std::vector<WidgetDesc>& parts, const District& d)
{
    const eng::Color3B tents[] = {palette::kBlood, palette::kGold, {60, 120, 200}, palette::kBone};
    int i = 0;
    for (float y = d.corner.y + 50; y + 30 < d.corner.y + d.size.height; y += 80) {
        for (float x = d.corner.x + 40; x + 30 < d.corner.x + d.size.width; x += 72) {
            addBlock(parts, {x, y}, {40, 40}, tents[i++ % 4], 45);
        }
    }
}

// The hospital block with its cross on the roof.
void paintHospital(std::vector<WidgetDesc>& parts, const District& d)
{
    const eng::Vec2 roof{d.corner.x + 30, d.corner.y + 30};
    addBlock(parts, roof, {d.size.width - 60, d.size.height - 60}, {196, 204, 200});
    addBlock(parts, {roof.x + 10, roof.y + 10}, {d.size.width - 80, d.size.height - 80},
             {176, 186, 184});
    const eng::Vec2 centre{d.corner.x + d.size.width * 0.5f, d.corner.y + d.size.height * 0.5f};
    addBlock(parts, {centre.x - 36, centre.y - 12}, {72, 24}, palette::kBlood);
    addBlock(parts, {centre.x - 12, centre.y - 36}, {24, 72}, palette::kBlood);
}

std::vector<WidgetDesc> townPainting()
{
    std::vector<WidgetDesc> parts;
    parts.push_back(oversizeFill(kDesignSize, {36, 54, 34}));
    // Outskirts: a wood to the west and the river to the east, with a bridge.
    for (float y = -200; y < 1000; y += 46) {
        for (float x = -300 + static_cast<float>(static_cast<int>(y) % 3) * 14; x < 240; x += 52) {
            addBlock(parts, {x, y}, {30, 30}, {26, 44, 26}, 45);
        }
    }
    parts.push_back(colourPanel("", {1160, -900}, {1106, 2568}, {30, 52, 72}));
    parts.push_back(colourPanel("", {1160, -900}, {18, 2568}, {64, 80, 90}));
    for (float y = -100; y < 900; y += 60) {
        addBlock(parts, {1200 + static_cast<float>(static_cast<int>(y) % 120), y}, {40, 3},
                 {70, 100, 130});
    }
    parts.push_back(colourPanel("", {1140, 402}, {900, 22}, {80, 70, 60}));
    // The ring road and the avenues between the districts.
    const eng::Color3B road{24, 24, 26};
    parts.push_back(colourPanel("", {262, 150}, {880, 20}, road));
    parts.push_back(colourPanel("", {262, 700}, {880, 20}, road));
    parts.push_back(colourPanel("", {262, 150}, {20, 570}, road));
    parts.push_back(colourPanel("", {1122, 150}, {20, 570}, road));
    parts.push_back(colourPanel("", {262, 402}, {880, 22}, road));
    parts.push_back(colourPanel("", {581, 150}, {20, 570}, road));
    parts.push_back(colourPanel("", {861, 424}, {20, 276}, road));
    for (float x = 290; x < 1120; x += 40) {
        parts.push_back(colourPanel("", {x, 412}, {18, 2}, palette::kGold, 120));
    }
    for (const District& d : kDistricts) {
        parts.push_back(colourPanel("", d.corner, d.size, d.ground));
        parts.push_back(colourPanel("", d.corner, {d.size.width, 6}, darker(d.ground)));
    }
    paintWellMart(parts, kDistricts[0]);
    paintOrangeStreet(parts, kDistricts[1]);
    paintCemetery(parts, kDistricts[2]);
    paintAmusementPark(parts, kDistricts[3]);
    paintHospital(parts, kDistricts[4]);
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
WidgetDesc balanceChip(std::string name, std::string labelName, std::string_view coin,
                       eng::Vec2 position)
{
    WidgetDesc chip = frameButton(std::move(name), -1, "", position, {210, 54});
    chip.text.clear();
    chip.font.clear();
    add(chip, image("", coin, {32, 27}));
    add(chip,
        label(std::move(labelName), "0", {64, 27}, 28, palette::kGold, eng::LayoutHAlign::Left));
    return chip;
}

WidgetDesc menuButton(int tag, std::string caption, float y)
{
    WidgetDesc button =
        frameButton("Button_menu_" + std::to_string(tag), tag, "", {-104, y}, {180, 96});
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
        captionButton("Button_reveal_all", 39305, "REVEAL ALL", {683, 176}, {150, 30}, 16,
                      palette::kGrey),
    });
}

eng::LayoutFile mapMenuScreen()
{
    WidgetDesc left = holder("group_left", -1, {0, 0}, {}, {0, 0});
    add(left, balanceChip("Button_player", "Label_cash", art::kZcoin, {128, 664}));
    add(left, balanceChip("Button_star", "Label_star", art::kStarCoin, {350, 664}));
    // The preview picture hangs from this point (its top-left corner); the
    // location's name sits just above it. The world map draws the preview
    // under this menu, so nothing opaque may cover that corner here.
    add(left, holder("Panel_mapview_pos", -1, {28, 600}, {}, {0, 0}));
    WidgetDesc notice = pictureButton("Button_new_tower", 104, art::kBuildRingButton, {84, 350});
    notice.text = "NEW";
    notice.font = art::kFont;
    notice.fontSize = 20;
    notice.textColor = {palette::kGold.r, palette::kGold.g, palette::kGold.b, 255};
    add(left, notice);
    add(left, textButton("Button_title", 65694, "TITLE", {94, 262}, {160, 56}, 24));
    add(left, textButton("Button_options", 150, "OPTIONS", {94, 196}, {160, 56}, 24));

    WidgetDesc right = holder("group_right", -1, {kDesignSize.width, 0}, {}, {0, 0});
    add(right, menuButton(101, "SHOP", 600));
    add(right, menuButton(102, "UPGRADE", 490));
    add(right, menuButton(103, "ZOMBIE DEX", 380));
    WidgetDesc start =
        frameButton("Button_start_mission", 100, "START", {-134, 226}, {240, 110}, 40);
    start.textColor = {palette::kGold.r, palette::kGold.g, palette::kGold.b, 255};
    add(right, start);

    return makeScreen({left, right});
}

}  // namespace content
