#include "tools/content/layouts/encyclopedia_screens.h"

#include <array>
#include <string>

#include "tools/content/layouts/tower_tree.h"
#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/widget_builders.h"

namespace content {

namespace {

// The menu, zombie and cartoon grids are spaced evenly about this x with literal numbers, so
// moving the constant alone would shift their backs but not their buttons.
constexpr eng::Vec2 kCentre{683, 426};

// Every entry page bounces open by scaling "Panel_root" from its bottom, so
// the page is one full-size panel holding its body.
WidgetDesc pageRoot(eng::Size body, eng::Vec2 centre = kCentre)
{
    // The panel starts at 0,0 with the design size, so what callers add to it keeps plain design
    // coordinates and still scales with the page.
    WidgetDesc page = panel("Panel_root", {0, 0}, kDesignSize);
    add(page, windowBody("Image_page_back", centre, body));
    return page;
}

// The close button in the top-right corner of a body centred on `centre`,
// inside it.
WidgetDesc closeInside(eng::Vec2 centre, eng::Size body)
{
    return closeButton({centre.x + body.width * 0.5f - 46, centre.y + body.height * 0.5f - 46});
}

// An entry page's close button, in its body's corner.
void addPageClose(WidgetDesc& page, eng::Size body)
{
    add(page, closeInside(kCentre, body));
}

WidgetDesc selectionCursor(eng::Vec2 at, eng::Size size)
{
    WidgetDesc cursor = colourPanel("cursor", at, size, palette::kGold, 140);
    cursor.anchor = eng::Vec2{0.5f, 0.5f};
    return cursor;
}

struct Entry {
    int tag;
    const char* title;
};

// Listed left to right. The tag also picks the picture in entryFace() and ends the button's name,
// so a new tag without a case there gets the cartoon strip.
constexpr std::array<Entry, 4> kEntries{{{66119, "Tower Info"},
                                         {66121, "Zombie Info"},
                                         {66125, "View Tips"},
                                         {66123, "View Cutscene"}}};

// The face of an entry button, above the middle where the title starts;
// code then moves the title below the face.
WidgetDesc entryFace(int tag)
{
    switch (tag) {
        case 66119:
            return image("", "ui/menu_build_101.png", {90, 122});
        case 66121:
            return image("", "ui/btn_new_zombie.png", {90, 122});
        case 66125: {
            WidgetDesc tip = image("", "ui/tip1000.png", {90, 122});
            tip.size = eng::Size{110, 66};
            return tip;
        }
        // Reached by 66123 and by any tag without a case above. The strip is placed by its corner:
        // 35 + 110 / 2 = 90 and 94 + 56 / 2 = 122, the same centre as the pictures.
        default: {
            // A strip of three cartoon frames.
            WidgetDesc strip = colourPanel("", {35, 94}, {110, 56}, palette::kBone);
            for (int i = 0; i < 3; ++i) {
                add(strip, colourPanel("", {5.0f + 35.0f * static_cast<float>(i), 6}, {30, 44},
                                       i == 1 ? palette::kBlood : palette::kDusk));
            }
            return strip;
        }
    }
}

}  // namespace

eng::LayoutFile encyclopediaMenuScreen()
{
    WidgetDesc page = panel("Panel_root", {0, 0}, kDesignSize);
    constexpr eng::Size kMenuBody{980, 420};
    add(page, windowBody("Image_menu_back", kCentre, kMenuBody));
    add(page, label("Label_menu_title", "ZOMBIE DEX", {683, 590}, 38, palette::kGold));
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        WidgetDesc button = frameButton(
            "Button_entry_" + std::to_string(kEntries[i].tag), kEntries[i].tag, kEntries[i].title,
            {353.0f + 220.0f * static_cast<float>(i), 420}, {180, 170}, 22);
        add(button, entryFace(kEntries[i].tag));
        add(page, button);
    }
    // Code hides "group_right" with the menu; it keeps the group where the
    // layout puts it, so the close button sits in the body's corner.
    WidgetDesc right = holder("group_right", -1, {kDesignSize.width, 0}, {}, {0, 0});
    WidgetDesc close = closeInside(kCentre, kMenuBody);
    close.position.x -= kDesignSize.width;
    add(right, close);
    return makeScreen({page, right});
}

eng::LayoutFile encyclopediaTowerScreen()
{
    WidgetDesc page = pageRoot({1000, 536}, {733, 426});
    add(page, label("Label_title", "Tower Info", {733, 650}, 34, palette::kCyan));
    WidgetDesc cursor = selectionCursor({towerTreeColumn(1), 1000}, {104, 104});
    cursor.enabled = false;
    add(page, cursor);
    for (WidgetDesc& row : towerTreeRows(560, 100)) {
        add(page, std::move(row));
    }
    add(page, textButton("Button_unlock_view", 66124, "SHOW ALL", {1110, 204}, {150, 48}, 20));
    // The body reaches past the part every screen shows (x 1195): the close
    // button stays inside both.
    add(page, closeButton({1150, 648}));
    return makeScreen({page});
}

eng::LayoutFile encyclopediaZombieScreen()
{
    WidgetDesc page = pageRoot({1000, 536});
    add(page, label("Label_title", "Zombie Info", {683, 650}, 34, palette::kCyan));
    WidgetDesc cursor = selectionCursor({1000, 1000}, {146, 126});
    cursor.opacity = 40;
    cursor.enabled = false;
    add(page, cursor);
    for (int i = 0; i < 15; ++i) {
        const int tag = 101 + i;
        const eng::Vec2 at{403.0f + 140.0f * static_cast<float>(i % 5),
                           560.0f - 140.0f * static_cast<float>(i / 5)};
        WidgetDesc slot =
            frameButton("Button_zombie_" + std::to_string(tag), tag, "", at, {128, 124});
        slot.text.clear();
        slot.font.clear();
        slot.touchEnabled = false;
        add(page, slot);
    }
    add(page, textButton("Button_page_prev", 65782, "<", {240, 420}, {64, 90}, 40));
    add(page, textButton("Button_page_next", 65784, ">", {1126, 420}, {64, 90}, 40));
    addPageClose(page, {1000, 536});
    return makeScreen({page});
}

eng::LayoutFile unitInfoScreen()
{
    constexpr eng::Size kBody{900, 520};
    WidgetDesc body = windowBody("Image_listback", kCentre, kBody);
    // The window places the body by its bottom-left corner.
    body.anchor = eng::Vec2{0, 0};
    body.position = kCentre - eng::Vec2{kBody.width * 0.5f, kBody.height * 0.5f};
    // The figure stands on the name, so the name sits low on the left.
    add(body, colourPanel("", {30, 30}, {300, 460}, palette::kNight, 150));
    add(body, label("Label_unit_name", "", {180, 80}, 28, palette::kGold));

    struct Stat {
        const char* name;
        int tag;
        const char* face;
    };
    // Words a player reads at a glance; a tap on a box says more.
    constexpr std::array<Stat, 6> kStats{{{"Button_hp", 66027, "Health"},
                                          {"Button_dmg", 66037, "Attack"},
                                          {"Button_dmg_b", 66041, "Camp damage"},
                                          {"Button_def_p", 66033, "Bullet armour"},
                                          {"Button_def_m", 66035, "Blast armour"},
                                          {"Button_spd", 66039, "Speed"}}};
    // The grid ends left of the top-right corner, where the next button
    // sits inside the body.
    constexpr eng::Size kStatBox{140, 90};
    constexpr float kGridX = 425;
    constexpr float kGridStep = 155;
    for (std::size_t i = 0; i < kStats.size(); ++i) {
        const eng::Vec2 at{kGridX + kGridStep * static_cast<float>(i % 3),
                           430.0f - 122.0f * static_cast<float>(i / 3)};
        // Code puts the value in the box's lower half, under this name.
        WidgetDesc stat = frameButton(kStats[i].name, kStats[i].tag, "Normal", at, kStatBox, 18);
        add(stat, fittedLabel("", kStats[i].face, {kStatBox.width * 0.5f, 66},
                              {kStatBox.width - 12, 30}, 20, palette::kCyan));
        add(body, stat);
    }
    add(body, label("Label_ability", "", {kGridX + kGridStep, 236}, 20, palette::kOrange));
    add(body, colourPanel("", {360, 30}, {510, 180}, palette::kNight, 150));
    WidgetDesc desc =
        scrollView("ScrollView_desc", {370, 36}, {490, 168}, eng::LayoutScrollDirection::Vertical);
    add(desc, textArea("Label_unit_desc", "", {0, 168}, {490, 168}, 18, palette::kBone));
    add(body, desc);
    // Inside the body's corner: over the corner it would cover the close
    // button of the list this window opens from.
    add(body,
        pictureButton("Button_next", 66016, art::kYes, {kBody.width - 46, kBody.height - 46}));
    return makeScreen({body});
}

eng::LayoutFile cartoonListScreen()
{
    WidgetDesc page = pageRoot({900, 470});
    add(page, label("Label_toons_title", "View Cutscene", {683, 618}, 32, palette::kCyan));
    for (int i = 0; i < 7; ++i) {
        const int tag = 1001 + i;
        const bool topRow = i < 4;
        const float x = topRow ? 413.0f + 180.0f * static_cast<float>(i)
                               : 503.0f + 180.0f * static_cast<float>(i - 4);
        WidgetDesc button =
            frameButton("Button_toon_" + std::to_string(i + 1), tag, std::to_string(i + 1),
                        {x, topRow ? 500.0f : 320.0f}, {150, 130}, 48);
        add(page, button);
    }
    addPageClose(page, {900, 470});
    return makeScreen({page});
}

}  // namespace content
