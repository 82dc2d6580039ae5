#pragma once

namespace content::art {

/// Picture and font names the layouts use; the UI pictures module writes
/// every picture named here. Kept in one place so a renamed picture is one
/// edit, and so the pack checker can tell a missing picture from a typo.
inline constexpr const char* kFont = "NanumGothicExtraBold.ttf";
inline constexpr const char* kScoreFont = "ui/score.fnt";
inline constexpr const char* kScore2Font = "ui/score2.fnt";
inline constexpr const char* kBigFont = "ui/rwfont_58.fnt";

// Nine-slice frames.
inline constexpr const char* kFrame = "ui/button_scale9.png";
inline constexpr const char* kTextBox = "ui/textbox_scale9.png";
inline constexpr const char* kBubble = "ui/button64_scale9.png";

// Icons and buttons shared with code-built widgets.
inline constexpr const char* kYes = "ui/btn1_yes.png";
inline constexpr const char* kNo = "ui/btn1_no.png";
inline constexpr const char* kCornerDeco = "ui/inven_deco3.png";
inline constexpr const char* kEmptySlot = "ui/btn1_0.png";
inline constexpr const char* kStarCoin = "ui/coin_g_s.png";
inline constexpr const char* kZcoin = "ui/coin_cash_s.png";
inline constexpr const char* kBuildRingButton = "ui/menu_build_btn_1.png";
inline constexpr const char* kHpBar = "ui/build_bar1.png";
inline constexpr const char* kHpBarFrame = "ui/build_bar1b.png";
inline constexpr const char* kInfo = "ui/btn1_info_e1.png";

// Mission setup.
inline constexpr const char* kReadyBack = "ui/ready_back.png";
inline constexpr const char* kReadyStart = "ui/ready_btn_start.png";
inline constexpr const char* kReadyDifficulty[3] = {"ui/ready_btn_dif1.png", "ui/ready_btn_dif2.png",
                                                    "ui/ready_btn_dif3.png"};

// Upgrade screens.
inline constexpr const char* kUpgradeButton = "ui/upgrade_btn.png";
inline constexpr const char* kUpgradeDeco = "ui/upgrade_deco1.png";

// Shop.
inline constexpr const char* kShopBack = "ui/shop_back.png";
inline constexpr const char* kShopTabBack = "ui/shop_btn_back.png";
inline constexpr const char* kShopBuy = "ui/shop_btn_buy.png";
inline constexpr const char* kShopItemFrame = "ui/shop_btn_frm.png";
inline constexpr const char* kShopMoreCoin = "ui/shop_btn_more_coin.png";

}  // namespace content::art
