#include "tools/content/layouts/options_screen.h"

#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/widget_builders.h"

namespace content {

namespace {

// A volume button with its level bar and, over the bar, the level in words
// ("OFF", "66%"), which code writes: code sets the bar's width to
// volume × 50, so the track behind it is 50 long.
WidgetDesc volumeButton(int tag, const char* title, const char* barName, const char* levelName,
                        float y)
{
    WidgetDesc button = frameButton("Button_vol_" + std::string(barName + 10), tag, title, {-96, y},
                                    {136, 110}, 24);
    add(button, colourPanel("", {43, 12}, {50, 6}, palette::kNight));
    add(button, colourPanel(barName, {43, 12}, {50, 6}, palette::kBile));
    add(button, label(levelName, "OFF", {68, 29}, 17, palette::kGold));
    return button;
}

}  // namespace

eng::LayoutFile optionsScreen()
{
    // The window code centres on the screen (it keeps the name the code
    // looks the buttons up by): an opaque body behind the volume buttons, the
    // three buttons code puts 160, 320 and 480 to the left of the music
    // button (captioned below them), the link button code puts under the
    // backup button (with a line saying what it is for), the version line at
    // the bottom and the close button in the top-right corner, inside.
    WidgetDesc right = holder("group_right", -1, {kDesignSize.width, 0}, {}, {0, 0});
    constexpr float kMusicX = -96;
    constexpr float kMusicY = 500;
    add(right, windowBody("Image_options_back", {-336, 416}, {660, 460}));
    add(right, label("Label_options_title", "OPTIONS", {-336, 612}, 28, palette::kGold));
    add(right, closeButton({-52, 602}));
    add(right, volumeButton(65708, "MUSIC", "Panel_vol_bgm", "Label_vol_bgm", kMusicY));
    add(right, volumeButton(65710, "SOUND", "Panel_vol_eff", "Label_vol_eff", kMusicY - 120));
    constexpr float kCaptionY = kMusicY - 56;
    add(right, label("Label_about", "ABOUT", {kMusicX - 160, kCaptionY}, 18, palette::kBone));
    add(right, label("Label_backup", "CLOUD BACKUP", {kMusicX - 320, kCaptionY}, 18,
                     palette::kBone));
    add(right, label("Label_restore", "CLOUD RESTORE", {kMusicX - 480, kCaptionY}, 18,
                     palette::kBone));
    add(right, label("Label_link", "Use one cloud backup\non two devices", {kMusicX - 320, kMusicY - 178},
                     16, palette::kBone));
    add(right, label("Label_version", "ver 1.0.0", {-646, 206}, 18, palette::kGrey,
                     eng::LayoutHAlign::Left));
    return makeScreen({right});
}

}  // namespace content
