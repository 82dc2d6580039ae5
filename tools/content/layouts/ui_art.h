#pragma once

namespace content::art {

/// Picture and font names several layouts share (per-item and per-tower
/// icons are built from their ids where they are used). The UI pictures and
/// fonts modules write them; the pack checker fails on any that is missing.
inline constexpr const char* kFont = "NanumGothicExtraBold.ttf";
inline constexpr const char* kScoreFont = "ui/score.fnt";

// Nine-slice frames.
inline constexpr const char* kFrame = "ui/button_scale9.png";
inline constexpr const char* kTextBox = "ui/textbox_scale9.png";

// Icons and buttons shared with code-built widgets.
inline constexpr const char* kYes = "ui/btn1_yes.png";
inline constexpr const char* kNo = "ui/btn1_no.png";
inline constexpr const char* kEmptySlot = "ui/btn1_0.png";
inline constexpr const char* kStarCoin = "ui/coin_g_s.png";
inline constexpr const char* kZcoin = "ui/coin_cash_s.png";
inline constexpr const char* kResultStar = "ui/result_star.png";
inline constexpr const char* kBuildRingButton = "ui/menu_build_btn_1.png";
inline constexpr const char* kHpBar = "ui/build_bar1.png";
inline constexpr const char* kHpBarFrame = "ui/build_bar1b.png";

// The title's night sky: a vertical gradient from the night overhead to the
// glow over the town, stretched over the whole sky.
inline constexpr const char* kTitleSky = "ui/title_sky.png";
inline constexpr int kTitleSkyTexels[2] = {16, 256};

// Mission setup.
inline constexpr const char* kReadyBack = "ui/ready_back.png";
inline constexpr const char* kReadyStart = "ui/ready_btn_start.png";
inline constexpr const char* kReadyDifficulty[3] = {
    "ui/ready_btn_dif1.png", "ui/ready_btn_dif2.png", "ui/ready_btn_dif3.png"};

// Upgrade screens.
inline constexpr const char* kUpgradeDeco = "ui/upgrade_deco1.png";

// Shop.
inline constexpr const char* kShopBack = "ui/shop_back.png";
inline constexpr const char* kShopTabBack = "ui/shop_btn_back.png";
inline constexpr const char* kShopBuy = "ui/shop_btn_buy.png";
inline constexpr const char* kShopItemFrame = "ui/shop_btn_frm.png";

}  // namespace content::art
