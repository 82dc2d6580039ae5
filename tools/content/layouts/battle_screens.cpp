#include "tools/content/layouts/battle_screens.h"

#include <array>

#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/widget_builders.h"

namespace content {

namespace {

constexpr eng::Size kHudSize{560, 112};
// Left clear for the new-zombie notice (72 wide, centred at x = 120).
constexpr float kNoticeClear = 170;
constexpr eng::Vec2 kCentre{683, 426};

WidgetDesc hudNumber(std::string name, std::string text, eng::Vec2 position)
{
    WidgetDesc number = bitmapLabel(std::move(name), art::kScoreFont, std::move(text), position);
    number.anchor = eng::Vec2{0, 0.5f};
    return number;
}

// Stars and reward chips start hidden: the reveal shows the first hidden one
// of each in turn.

// A star that code reveals one by one.
WidgetDesc resultStar(int tag, float x, float y)
{
    WidgetDesc star = image("Image_star_" + std::to_string(tag), art::kResultStar, {x, y});
    star.tag = tag;
    star.visible = false;
    return star;
}

WidgetDesc rewardChip(int tag, int labelTag, std::string_view coin, float x)
{
    WidgetDesc chip =
        frameButton("Button_reward_" + std::to_string(tag), tag, "", {x, 330}, {190, 60});
    chip.text.clear();
    chip.font.clear();
    chip.visible = false;
    add(chip, image("", coin, {34, 30}));
    WidgetDesc amount = label("Label_reward_" + std::to_string(labelTag), "0", {66, 30}, 28,
                              palette::kGold, eng::LayoutHAlign::Left);
    amount.tag = labelTag;
    add(chip, amount);
    return chip;
}

}  // namespace

eng::LayoutFile hudScreen()
{
    eng::LayoutFile file = makeScreen({});
    file.designSize = kHudSize;
    file.root.size = kHudSize;
    std::vector<WidgetDesc>& widgets = file.root.children;
    // The HUD shows its new-zombie notice at (120, screen height - 60), under
    // this strip, so the strip's first kNoticeClear units stay empty.
    constexpr float x0 = kNoticeClear;
    const eng::Size band{kHudSize.width - x0, kHudSize.height};
    // Opaque: parked cars and carts of the stage must not show through the HUD.
    widgets.push_back(colourPanel("", {x0, 0}, band, palette::kNight));
    widgets.push_back(colourPanel("", {x0, 0}, {band.width, 4}, palette::kRust));

    WidgetDesc hpIcon = image("icon_hp", "ui/icon_hp.png", {x0 + 24, 78});
    widgets.push_back(hpIcon);
    widgets.push_back(frame("Image_hp_frame", art::kHpBarFrame, {x0 + 150, 78}, {200, 30}));
    WidgetDesc bar = frame("ProgressBar_hp", art::kHpBar, {x0 + 150, 78}, {192, 22});
    bar.type = eng::LayoutWidgetType::LoadingBar;
    bar.percent = 100;
    widgets.push_back(bar);
    widgets.push_back(hudNumber("txt_hp", "20", {x0 + 262, 78}));

    widgets.push_back(image("icon_gold", art::kZcoin, {x0 + 24, 32}));
    widgets.push_back(hudNumber("txt_gold", "0", {x0 + 46, 32}));
    widgets.push_back(label("Label_wave_caption", "WAVE", {x0 + 128, 32}, 18, palette::kGrey,
                            eng::LayoutHAlign::Left));
    widgets.push_back(hudNumber("txt_wave", "0/0", {x0 + 186, 32}));
    widgets.push_back(hudNumber("txt_time", "0:00", {x0 + 290, 32}));

    WidgetDesc info =
        label("txt_info1", "", {x0 + 310, 78}, 18, palette::kBone, eng::LayoutHAlign::Left);
    info.visible = false;
    widgets.push_back(info);
    return file;
}

eng::LayoutFile tipWindowScreen()
{
    // The tip text goes 640 below the body's anchor point, so the body hangs
    // from its top edge and the text lands under it near the screen's bottom.
    constexpr eng::Size kScreen{820, 560};
    WidgetDesc screen = windowBody("Image_screen", {683, 740}, kScreen);
    screen.anchor = eng::Vec2{0.5f, 1.0f};
    // The top strip is left to the tips switch, which the window adds at
    // (400, 680). The frame gives the tip picture its size (5 : 3 inside the
    // picture's inset); the picture goes into the holder on top of it.
    constexpr eng::Size kFrame{676, 400};
    add(screen, frame("Image_screen_", art::kTextBox, {410, 250}, kFrame, palette::kNight));
    add(screen, panel("Panel_scr", {410 - kFrame.width / 2, 250 - kFrame.height / 2}, kFrame));
    add(screen, closeButton({kScreen.width - 30, kScreen.height - 40}));
    return makeScreen({
        screen,
        textButton("Button_tip_prev", 66068, "<", {310, 430}, {64, 110}, 40),
        textButton("Button_tip_next", 66066, ">", {1056, 430}, {64, 110}, 40),
    });
}

eng::LayoutFile resultScreen()
{
    std::vector<WidgetDesc> widgets;
    widgets.push_back(windowBody("Image_result_back", kCentre, {760, 530}));

    // The reward row is centred on x = 682 by code, like the layout here.
    WidgetDesc clear = panel("Panel_clear_root", {0, 0}, kDesignSize);
    add(clear, label("Label_result", "VICTORY", {682, 640}, 56, palette::kGold));
    add(clear, resultStar(66099, 582, 568));
    add(clear, resultStar(66097, 682, 582));
    add(clear, resultStar(66101, 782, 568));
    add(clear, rewardChip(66114, 66115, art::kZcoin, 582));
    add(clear, rewardChip(66132, 66133, art::kStarCoin, 782));
    widgets.push_back(clear);

    WidgetDesc fail = panel("Panel_fail_root", {0, 0}, kDesignSize);
    add(fail, label("Label_result_f", "DEFEAT", {682, 610}, 56, palette::kBlood));
    // The wave reached sits over the kills (which code moves up); a hint
    // that fits how the battle went fills the block under the divider.
    add(fail,
        label("Label_wave_f", "WAVE", {420, 530}, 26, palette::kBone, eng::LayoutHAlign::Left));
    add(fail,
        label("Label_wave_f_", "0/0", {944, 530}, 30, palette::kGold, eng::LayoutHAlign::Right));
    add(fail, colourPanel("Image_divider_f", {420, 448}, {524, 3}, palette::kPanelLight));
    add(fail, label("Label_hint_f", "Build more towers\nwhere the road bends", {682, 360}, 26,
                    palette::kBone));
    widgets.push_back(fail);

    widgets.push_back(
        label("Label_score", "KILL", {420, 500}, 26, palette::kBone, eng::LayoutHAlign::Left));
    widgets.push_back(
        label("Label_score_", "0", {944, 500}, 30, palette::kGold, eng::LayoutHAlign::Right));
    widgets.push_back(
        label("Label_time", "CLEAR TIME", {420, 448}, 26, palette::kBone, eng::LayoutHAlign::Left));
    widgets.push_back(
        label("Label_time_", "0:00", {944, 448}, 30, palette::kGold, eng::LayoutHAlign::Right));
    widgets.push_back(colourPanel("Image_divider", {420, 414}, {524, 3}, palette::kPanelLight));
    widgets.push_back(label("Label_reward", "CLEAR REWARD", {682, 388}, 24, palette::kBone));

    widgets.push_back(
        textButton("Button_restart", 1001, "RESTART MISSION", {552, 214}, {230, 64}, 22));
    widgets.push_back(
        frameButton("Button_leave", kCloseTag, "END MISSION", {812, 214}, {230, 64}, 22));
    return makeScreen(std::move(widgets));
}

}  // namespace content
