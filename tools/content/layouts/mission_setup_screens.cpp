#include "tools/content/layouts/mission_setup_screens.h"

#include <array>

#include "tools/content/layouts/item_list.h"
#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/widget_builders.h"

namespace content {

namespace {

constexpr eng::Vec2 kCentre{683, 426};
constexpr eng::Size kBody{1010, 530};

struct Difficulty {
    int tag;
    float x;
};

// Left to right from easiest, though normal (2000) is the default; the
// pictures carry the difficulty's name, in the same order.
constexpr std::array<Difficulty, 3> kDifficulties{{{2001, 640}, {2000, 810}, {2002, 980}}};
// The box of a difficulty's cleared-star marks (their picture is 3:1).
constexpr eng::Size kGradeBox{72, 24};

// The slot buttons are rebuilt by code at the same place and anchor, so only
// their place matters; the quantity text sits on the slot's lower right.
void addSlotRow(std::vector<WidgetDesc>& widgets, int firstSlot, float y)
{
    for (int i = 0; i < 4; ++i) {
        const int tag = 100 + firstSlot + i;
        const eng::Vec2 at{630.0f + 130.0f * static_cast<float>(i), y};
        widgets.push_back(frame("", art::kFrame, at, {112, 112}, palette::kPanelLight));
        WidgetDesc slot =
            pictureButton("Button_slot" + std::to_string(tag - 100), tag, art::kEmptySlot, at);
        slot.z = 1;
        widgets.push_back(slot);
        WidgetDesc quantity =
            label("Label_slot_qty" + std::to_string(tag - 100), "0", {at.x + 44, at.y - 40}, 20,
                  palette::kGold, eng::LayoutHAlign::Right);
        quantity.tag = tag * 10;
        quantity.z = 2;
        quantity.visible = false;
        widgets.push_back(quantity);
    }
}

}  // namespace

eng::LayoutFile missionSetupScreen()
{
    std::vector<WidgetDesc> widgets;
    widgets.push_back(frame("Image_setup_back", art::kReadyBack, kCentre, kBody));

    // The stage: picture (4:3 like every stage picture) and briefing.
    widgets.push_back(colourPanel("", {204, 412}, {308, 233}, palette::kNight));
    widgets.push_back(panel("Panel_map", {208, 416}, {300, 225}));
    widgets.push_back(colourPanel("", {204, 182}, {308, 222}, palette::kNight, 170));
    WidgetDesc brief = scrollView("ScrollView_brief", {212, 188}, {292, 210},
                                  eng::LayoutScrollDirection::Vertical);
    add(brief, textArea("Label_1st_obj", "", {0, 210}, {292, 210}, 18, palette::kBone));
    widgets.push_back(brief);

    widgets.push_back(
        label("Label_item_dif", "DIFFICULTY - Normal", {810, 656}, 26, palette::kGold));
    WidgetDesc cursor = colourPanel("cursor_dif", {810, 596}, {164, 70}, palette::kGold, 170);
    cursor.anchor = eng::Vec2{0.5f, 0.5f};
    widgets.push_back(cursor);
    for (std::size_t i = 0; i < kDifficulties.size(); ++i) {
        const Difficulty& d = kDifficulties[i];
        WidgetDesc button = pictureButton("Button_dif" + std::to_string(d.tag - 2000), d.tag,
                                          art::kReadyDifficulty[i], {d.x, 596});
        button.size = eng::Size{150, 54};
        widgets.push_back(button);
        // The cleared-star marks: code fits them in this box, in the gap
        // under the button and over MAIN SELECT, so they cover no letters
        // and no neighbour hides them.
        widgets.push_back(holder("Image_dif" + std::to_string(d.tag - 2000), -1, {d.x, 556},
                                 kGradeBox));
    }

    widgets.push_back(label("Label_item_main", "MAIN SELECT", {565, 530}, 22, palette::kBone,
                            eng::LayoutHAlign::Left));
    addSlotRow(widgets, 0, 456);
    widgets.push_back(label("Label_item_extra", "UNIT SELECT", {565, 390}, 22, palette::kBone,
                            eng::LayoutHAlign::Left));
    addSlotRow(widgets, 4, 316);

    widgets.push_back(label("Label_start", "START DEFENCE", {884, 206}, 26, palette::kGold,
                            eng::LayoutHAlign::Right));
    widgets.push_back(pictureButton("Button_start_defence", 65713, art::kReadyStart, {1034, 206}));
    widgets.push_back(closeButton({1140, 656}));
    return makeScreen(std::move(widgets));
}

eng::LayoutFile inventoryScreen()
{
    // Code moves the list beside the slot that opened it; only its height
    // comes from here.
    return makeScreen({itemListPanel({0, 170}, true)});
}

}  // namespace content
