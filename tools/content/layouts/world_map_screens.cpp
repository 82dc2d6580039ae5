#include "tools/content/layouts/world_map_screens.h"

#include "tools/content/layouts/skyline.h"
#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/widget_builders.h"
#include "tools/content/layouts/world_map_districts.h"

namespace content {

namespace {

WidgetDesc townPicture()
{
    WidgetDesc back = image("Image_back", "", {683, 384});
    back.size = kDesignSize;
    // The grass reaches past any window; the town's picture lies on it,
    // centred on the design screen.
    back.children.push_back(oversizeFill(kDesignSize, kTownGrass));
    back.children.push_back(image("", "ui/world_town.png", {683, 384}));
    const auto& districts = worldMapDistricts();

    // Under the location buttons, so the selection glows around them.
    WidgetDesc cursor = colourPanel("map_cursor", {}, {72, 72}, palette::kGold, 110);
    cursor.anchor = eng::Vec2{0.5f, 0.5f};
    cursor.position = districts[0].locations[0];
    add(back, cursor);

    for (std::size_t area = 0; area < districts.size(); ++area) {
        for (std::size_t spot = 0; spot < 5; ++spot) {
            const int mapId = static_cast<int>((area + 1) * 10 + spot + 1);
            add(back, holder("location_" + std::to_string(mapId), mapId,
                             districts[area].locations[spot], {64, 64}, {0.5f, 0}));
        }
    }
    WidgetDesc preview = holder("map_icon", -1, {28, 592});
    preview.z = 50;
    // A card under the location's name and picture (the picture hangs 172
    // below the holder's point, the name stands on it), so they read as the
    // menu's and not as part of the town.
    WidgetDesc card = frame("Image_preview_card", art::kFrame, {117, -72}, {252, 216});
    card.z = -1;
    add(preview, card);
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
    // The left column stays in the woods left of the town on every screen:
    // the balances on top, the preview under them, TITLE and OPTIONS at the
    // bottom, and between them room for the Upgrade screens' shop-keeper
    // (who stands at y 190) and the star chip they lay over Button_star.
    WidgetDesc left = holder("group_left", -1, {0, 0}, {}, {0, 0});
    add(left, balanceChip("Button_player", "Label_cash", art::kZcoin, {128, 716}));
    add(left, balanceChip("Button_star", "Label_star", art::kStarCoin, {128, 650}));
    // The preview picture hangs from this point (its top-left corner); the
    // location's name sits just above it. The world map draws the preview
    // under this menu, so nothing opaque may cover that corner here.
    add(left, holder("Panel_mapview_pos", -1, {28, 592}, {}, {0, 0}));
    WidgetDesc notice = pictureButton("Button_new_tower", 104, art::kBuildRingButton, {84, 350});
    notice.text = "NEW";
    notice.font = art::kFont;
    notice.fontSize = 20;
    notice.textColor = {palette::kGold.r, palette::kGold.g, palette::kGold.b, 255};
    add(left, notice);
    add(left, textButton("Button_title", 65694, "TITLE", {94, 124}, {160, 56}, 24));
    add(left, textButton("Button_options", 150, "OPTIONS", {94, 58}, {160, 56}, 24));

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
