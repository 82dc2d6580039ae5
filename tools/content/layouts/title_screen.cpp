#include "tools/content/layouts/title_screen.h"

#include <array>

#include "tools/content/layouts/skyline.h"
#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/widget_builders.h"

namespace content {

namespace {

constexpr const char* kEmptySlotTitle = "PLAYER SLOT 1\nEMPTY";
constexpr int kCloseSlotPanelTag = 65641;

// The slot panel waits above the top of the tallest supported screen; the
// menu tells open from closed by whether it lies above the window's top.
constexpr eng::Vec2 kClosedSlotPanel{233, 1300};
constexpr eng::Size kSlotPanelSize{900, 230};

WidgetDesc slotPanel()
{
    WidgetDesc slots = panel("Panel_profile", kClosedSlotPanel, kSlotPanelSize);
    add(slots, windowBody("Image_profile_back", {450, 115}, kSlotPanelSize));
    add(slots, label("Label_profile_title", "SELECT PROFILE", {450, 196}, 24, palette::kGold));
    constexpr std::array<int, 3> kSlotTags{65632, 65634, 65636};
    for (int i = 0; i < 3; ++i) {
        const std::string number = std::to_string(i + 1);
        add(slots, textButton("Button_profile" + number, kSlotTags[static_cast<std::size_t>(i)],
                              "PLAYER SLOT " + number + "\nEMPTY",
                              {160.0f + 290.0f * static_cast<float>(i), 92}, {260, 112}, 24));
    }
    // Its own close tag: the window's close tag would close the title menu.
    WidgetDesc close = closeButton({kSlotPanelSize.width - 34, kSlotPanelSize.height - 34},
                                   "Button_profile_close");
    close.tag = kCloseSlotPanelTag;
    add(slots, close);
    return slots;
}

WidgetDesc developerButtons()
{
    // Developer aids: small and out of the way, but present because the menu
    // looks their tags up.
    WidgetDesc right = holder("group_right", -1, {kDesignSize.width, 0}, {}, {0, 0});
    // A framed button, so it reads as one against the dark skyline.
    add(right, frameButton("Button_delete_saves", 65639, "DELETE SAVES", {-110, 214}, {190, 48},
                           18));
    add(right, captionButton("Button_delete_edits", 65640, "DELETE UNIT EDITS", {-90, 180},
                             {160, 28}, 16, palette::kGrey));
    return right;
}

}  // namespace

eng::LayoutFile titleScreen()
{
    // "back" is scaled to the window width around its centre; the skyline
    // reaches far past the design on every side so no screen shows its edge.
    WidgetDesc back = image("back", "", {683, 384});
    back.size = kDesignSize;
    back.children = duskSkyline(kDesignSize);

    // On its own dark plate, so the blinking words stay readable over the
    // lit windows of the skyline.
    WidgetDesc start = frameButton("Button_start", 1007, "TAP TO START", {683, 318}, {520, 84}, 44);
    start.textColor = {palette::kGold.r, palette::kGold.g, palette::kGold.b, 255};

    // Open, it dims the whole title (the profile button too) behind the panel.
    WidgetDesc shield = colourPanel("Panel_back", {83, -16}, {1, 1}, {0, 0, 0}, 160);
    shield.touchEnabled = true;

    WidgetDesc profile =
        textButton("Button_profile", 65638, kEmptySlotTitle, {683, 216}, {330, 88}, 24);

    return makeScreen({
        back,
        label("Label_logo_shadow", "ROTWATCH", {689, 544}, 120, palette::kNight),
        label("Label_logo", "ROTWATCH", {683, 552}, 120, palette::kBlood),
        label("Label_tagline", "HOLD THE TOWN UNTIL DAWN", {683, 452}, 30, palette::kBone),
        start,
        developerButtons(),
        profile,
        shield,
        slotPanel(),
    });
}

}  // namespace content
