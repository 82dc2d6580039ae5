#include "tools/content/layouts/upgrade_screens.h"

#include <string>

#include "tools/content/layouts/item_list.h"
#include "tools/content/layouts/tower_tree.h"
#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/widget_builders.h"

namespace content {

namespace {

WidgetDesc choiceButton(int tag, const char* title, const char* icon, float x)
{
    // The icon sits above the middle, where the title starts before code
    // moves it under the button.
    WidgetDesc button =
        frameButton("Button_choice_" + std::to_string(tag), tag, title, {x, 410}, {260, 250}, 24);
    add(button, frame("", art::kTextBox, {130, 180}, {100, 100}, palette::kPanelLight));
    add(button, image("", icon, {130, 180}));
    return button;
}

}  // namespace

eng::LayoutFile upgradeItemListScreen()
{
    // Code places the list and the item panel side by side; it also hides
    // the title and disables the exit button, whose job the panel's close
    // button takes over.
    return makeScreen({itemListPanel({243, 170}, false)});
}

eng::LayoutFile upgradeItemPanelScreen()
{
    constexpr eng::Size kPanel{480, 520};
    // Code sets the list's bottom to y 40 and puts this panel beside it; at
    // the same y and height the two line up.
    WidgetDesc info = frame("Image_ItemInfo", art::kFrame, {683, 40}, kPanel);
    info.anchor = eng::Vec2{0, 0};
    add(info, frame("", art::kTextBox, {240, 420}, {132, 132}, palette::kPanelLight));
    WidgetDesc icon = image("Image_item", art::kEmptySlot, {240, 420});
    icon.tag = 65812;
    add(info, icon);
    add(info, image("Image_upgrade_deco", art::kUpgradeDeco, {240, 318}));
    add(info, fittedLabel("Label_ItemName", "Select item to Upgrade", {240, 318}, {280, 44}, 22,
                          palette::kInk));
    add(info, textArea("Label_ItemDesc", "", {34, 290}, {412, 130}, 18, palette::kBone));
    add(info, label("Label_upgrade", "UPGRADE", {240, 140}, 24, palette::kOrange));

    WidgetDesc upgrade = frameButton("Button_upgrade", 65811, "", {240, 76}, {240, 76}, 22);
    add(upgrade, image("Image_coin", art::kStarCoin, {70, 38}));
    add(upgrade, label("Label_cost", "0", {104, 38}, 28, palette::kGold, eng::LayoutHAlign::Left));
    add(info, upgrade);
    // Gives the last level back for its stars.
    add(info, textButton("Button_downgrade", 65987, "REFUND", {420, 76}, {104, 56}, 20));

    return makeScreen({info, rightCloseGroup()});
}

eng::LayoutFile upgradeSelectScreen()
{
    // Shown and hidden by moving its y between 0 and 900, so it starts at 0.
    WidgetDesc menu = panel("Panel_root", {0, 0}, kDesignSize);
    constexpr eng::Vec2 kBodyCentre{733, 426};
    constexpr eng::Size kBody{760, 450};
    add(menu, windowBody("Image_select_back", kBodyCentre, kBody));
    add(menu, label("Label_title", "SELECT UPGRADE", {733, 610}, 38, palette::kGold));
    add(menu, choiceButton(101, "TOWER/BASECAMP", "ui/menu_build_101.png", 583));
    add(menu, choiceButton(301, "HERO/MAIN WEAPONS", "ui/item_4011.png", 883));
    // In the body's corner, moving with the menu it closes: pinned to the
    // window's edge it stood far off the body on a wide window.
    add(menu, closeButton({kBodyCentre.x + kBody.width * 0.5f - 46,
                           kBodyCentre.y + kBody.height * 0.5f - 46}));
    return makeScreen({menu});
}

eng::LayoutFile upgradeCommonPanelScreen()
{
    WidgetDesc left = holder("group_left", -1, {0, 0}, {}, {0, 0});
    WidgetDesc chip = frame("Image_zstar", art::kFrame, {150, 650}, {250, 60});
    add(chip, image("", art::kStarCoin, {34, 30}));
    add(chip, label("Label_cash", "0/0", {70, 30}, 28, palette::kGold, eng::LayoutHAlign::Left));
    add(left, chip);
    // The shop-keeper stands on this point.
    add(left, holder("Panel_jimmy", -1, {140, 190}, {}, {0.5f, 0}));
    return makeScreen({left});
}

eng::LayoutFile upgradeTowerScreen()
{
    std::vector<WidgetDesc> widgets;
    widgets.push_back(windowBody("Image_tree_back", {733, 426}, {1000, 536}));
    widgets.push_back(label("Label_title", "UPGRADE TOWER", {733, 656}, 34, palette::kGold));
    WidgetDesc points = frame("Image_points", art::kTextBox, {1080, 656}, {150, 46});
    add(points, image("", art::kStarCoin, {30, 23}));
    add(points, label("point", "0", {60, 23}, 26, palette::kInk, eng::LayoutHAlign::Left));
    widgets.push_back(points);

    // Under the buttons, so it frames the selected one.
    WidgetDesc cursor =
        colourPanel("cursor", {towerTreeColumn(1), 584}, {104, 104}, palette::kGold, 140);
    cursor.anchor = eng::Vec2{0.5f, 0.5f};
    cursor.visible = false;
    widgets.push_back(cursor);

    // Rows a little closer and higher, so the camp row's prices stay inside
    // the body.
    constexpr float kTopRowY = 584;
    constexpr float kRowStep = 88;
    // Perks have pictures of their own: a tower level's numeral here would
    // read as that tower level ("GUN II"), which the stars do not buy.
    for (WidgetDesc& row : towerTreeRows(kTopRowY, kRowStep, "ui/upgrade_perk_")) {
        widgets.push_back(std::move(row));
    }
    constexpr float kCampY = kTopRowY - 4 * kRowStep;
    widgets.push_back(label("Label_basecamp", "Base camp", {towerTreeCaptionX(), kCampY}, 22,
                            palette::kCyan, eng::LayoutHAlign::Left));
    for (int level = 2; level <= 5; ++level) {
        const int tag = 8000 + level;
        widgets.push_back(pictureButton("Button_camp_" + std::to_string(tag), tag,
                                        "ui/menu_build_90" + std::to_string(level) + ".png",
                                        {towerTreeColumn(level), kCampY}));
    }
    widgets.push_back(textButton("Button_reset", 65609, "RESET", {390, 656}, {130, 52}, 22));
    widgets.push_back(rightCloseGroup());
    return makeScreen(std::move(widgets));
}

}  // namespace content
