#include "tools/content/layouts/options_screen.h"

#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/widget_builders.h"

namespace content {

namespace {

// A volume button with its level bar: code sets the bar's width to
// volume × 50, so the track behind it is 50 long.
WidgetDesc volumeButton(int tag, const char* title, const char* barName, float y)
{
    WidgetDesc button = frameButton("Button_vol_" + std::string(barName + 10), tag, title, {-96, y},
                                    {136, 110}, 24);
    add(button, colourPanel("", {43, 16}, {50, 6}, palette::kNight));
    add(button, colourPanel(barName, {43, 16}, {50, 6}, palette::kBile));
    return button;
}

}  // namespace

eng::LayoutFile optionsScreen()
{
    WidgetDesc right = holder("group_right", -1, {kDesignSize.width, 0}, {}, {0, 0});
    // An opaque window behind the volume buttons, the three buttons code puts
    // 160, 320 and 480 to the left of the music button (captioned below them),
    // the row under those and the version line at the bottom.
    add(right, windowBody("Image_options_back", {-336, 426}, {660, 420}));
    add(right, label("Label_options_title", "OPTIONS", {-336, 604}, 28, palette::kGold));
    add(right, volumeButton(65708, "MUSIC", "Panel_vol_bgm", 520));
    add(right, volumeButton(65710, "SOUND", "Panel_vol_eff", 400));
    constexpr float kMusicX = -96;
    constexpr float kCaptionY = 464;
    add(right, label("Label_about", "ABOUT", {kMusicX - 160, kCaptionY}, 18, palette::kBone));
    add(right, label("Label_backup", "CLOUD BACKUP", {kMusicX - 320, kCaptionY}, 18,
                     palette::kBone));
    add(right, label("Label_restore", "CLOUD RESTORE", {kMusicX - 480, kCaptionY}, 18,
                     palette::kBone));
    add(right, label("Label_version", "ver 1.0.0", {-646, 236}, 18, palette::kGrey,
                     eng::LayoutHAlign::Left));
    add(right, closeButton({-46, 630}));  // on the corner, clear of the music button
    return makeScreen({right});
}

}  // namespace content
