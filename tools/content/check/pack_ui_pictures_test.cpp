/*
 * Checks the content pack's UI pictures through the file layer of the test app, without opening
 * any game screen. The first test gathers the paths a screen may ask for, from a hand-written list
 * and from the hero rows of the unit table, and looks each one up. The next two read pairs of
 * files and compare their contents, so that a picture copied under a second name fails. The last
 * loads the range circle as a sprite and measures it against the scale the battle applies. The
 * tests do not depend on each other or on an order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "engine/sprites/sprite.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

// Pictures the game and its windows load by name, outside the tables.
std::vector<std::string> fixedPictures()
{
    // Paths are relative to the pack and keep their folder, because the test hands them unchanged
    // to isFileExist. Nothing collects them from the game's code, so a picture newly loaded by
    // name has to be added here by hand to be checked.
    std::vector<std::string> paths = {"ui/com_logo.png",
                                      "ui/com_logo_kr.png",
                                      "ui/ui_evt_img.png",
                                      "ui/button_scale9.png",
                                      "ui/build_bar1.png",
                                      "ui/build_bar1b.png",
                                      "ui/waypoint2.png",
                                      "ui/map_cursor1.png",
                                      "ui/en_test.png",
                                      "ui/icon_hp.png",
                                      "ui/icon_spd.png",
                                      "ui/icon_stun.png",
                                      "ui/hp_bar1.png",
                                      "ui/hp_bar1b.png",
                                      "towerccs/tower_anc.png",
                                      "ui/tower_range.png",
                                      "ui/menu_build_frm.png",
                                      "ui/menu_build_btn_1.png",
                                      "ui/menu_build_btn_1a.png",
                                      "ui/menu_build_rally.png",
                                      "ui/menu_build_sell.png",
                                      "ui/ui_no1.png",
                                      "ui/btn1_frm_b.png",
                                      "ui/btn1_stop.png",
                                      "ui/btn1_start.png",
                                      "ui/btn1_wep_menu.png",
                                      "ui/btn_new_zombie.png",
                                      "ui/btn1_yes.png",
                                      "ui/btn1_no.png",
                                      "ui/inven_deco3.png",
                                      "ui/textbox_scale9.png",
                                      "ui/button64_scale9.png",
                                      "ui/map_loc_bonus.png",
                                      "ui/btn1_0.png",
                                      "ui/coin_g_s.png",
                                      "ui/coin_cash_s.png",
                                      "ui/ready_back.png",
                                      "ui/ready_btn_start.png",
                                      "ui/upgrade_icon_up.png",
                                      "ui/upgrade_icon_cost.png",
                                      "ui/upgrade_btn.png",
                                      "ui/upgrade_deco1.png",
                                      "ui/shop_back.png",
                                      "ui/shop_btn_back.png",
                                      "ui/shop_btn_buy.png",
                                      "ui/shop_btn_buy_kr.png",
                                      "ui/shop_btn_buy_off.png",
                                      "ui/shop_btn_buy_off_kr.png",
                                      "ui/check_on.png",
                                      "ui/check_off.png",
                                      "ui/shop_btn_frm.png",
                                      "ui/shop_btn_more_coin.png",
                                      "ui/btn1_info_e1.png",
                                      "ui/btn1_dat_up.png",
                                      "ui/btn1_dat_dn.png",
                                      "ui/map_loc_icon_0001.png",
                                      "debris/zboom1_d1.png",
                                      "debris/zboom2_d1.png",
                                      "debris/zboom3_d1.png",
                                      "debris/boom1_d1.png"};
    for (const char* pop : {"typo_mele1", "typo_mele2", "typo_mele3", "typo_rwmg1", "typo_rwmg2",
                            "typo_cri1", "typo_nice1", "typo_bonus", "typo_boom1"}) {
        paths.push_back(std::string("ui/") + pop + ".png");
    }
    // The bounds of these loops are inclusive and the numbers carry no leading zeros: this one
    // gives ui/btn1_lv1.png to ui/btn1_lv9.png.
    for (int i = 1; i <= 9; ++i) {
        paths.push_back("ui/btn1_lv" + std::to_string(i) + ".png");
    }
    for (int i = 1; i <= 3; ++i) {
        paths.push_back("ui/ready_clr" + std::to_string(i) + ".png");
        paths.push_back("ui/ready_btn_dif" + std::to_string(i) + ".png");
        paths.push_back("ui/map_loc_icon_g" + std::to_string(i) + ".png");
    }
    // This series counts from 0, unlike the map_loc_icon_g one above, so it has four pictures, l0
    // to l3.
    for (int i = 0; i <= 3; ++i) {
        paths.push_back("ui/map_loc_icon_l" + std::to_string(i) + ".png");
    }
    // Fifteen pictures, tip1000 to tip1014; a new tip picture needs the upper bound raised.
    for (int tip = 1000; tip <= 1014; ++tip) {
        paths.push_back("ui/tip" + std::to_string(tip) + ".png");
    }
    // The number in the name is type * 100 + level, so type 2 at level 3 gives menu_build_203.png
    // and upgrade_perk_203.png. Four types of five levels make 20 numbers and 40 paths.
    for (int type = 1; type <= 4; ++type) {
        for (int level = 1; level <= 5; ++level) {
            paths.push_back("ui/menu_build_" + std::to_string(type * 100 + level) + ".png");
            paths.push_back("ui/upgrade_perk_" + std::to_string(type * 100 + level) + ".png");
        }
    }
    // The numbers 902 to 905 lie outside the type and level scheme and have a build picture but no
    // perk picture, so they get a loop of their own.
    for (int camp = 902; camp <= 905; ++camp) {
        paths.push_back("ui/menu_build_" + std::to_string(camp) + ".png");
    }
    return paths;
}

using ContentPackUiPictures = PackTest;

TEST_F(ContentPackUiPictures, EveryPictureTheScreensNameExists)
{
    // EXPECT rather than ASSERT lets the loop go on after a miss, so one run names every absent
    // picture.
    for (const std::string& path : fixedPictures()) {
        EXPECT_TRUE(app.files().isFileExist(path)) << path;
    }
    // Heroes need their ring icon and the portrait shown on the camp.
    const PackTable units = readPackTable("dat/unit.zip");
    // Hero rows are picked by TypeEx 100, so a hero added to the table is checked here without a
    // change to this test. The id is taken as the cell's text because it becomes part of the file
    // name: an id of 7 would ask for menu_build_mount_7.png and btn1_char7.png.
    for (std::size_t r = 0; r < units.rows.size(); ++r) {
        if (units.number(r, "TypeEx") == 100) {
            const std::string id = units.cell(r, "id");
            EXPECT_TRUE(app.files().isFileExist("ui/menu_build_mount_" + id + ".png")) << id;
            EXPECT_TRUE(app.files().isFileExist("ui/btn1_char" + id + ".png")) << id;
        }
    }
}

}  // namespace

// A star-upgrade perk is not a tower level: its picture is its own, never
// the build icon with the level's numeral that the battle's ring shows.
TEST_F(ContentPackUiPictures, PerksHaveTheirOwnPicturesNotTheTowerLevels)
{
    // A sample of the numbers built in fixedPictures, with at least one from each of the four
    // types.
    for (int id : {101, 102, 203, 305, 405}) {
        const auto perk = app.files().getFileData("ui/upgrade_perk_" + std::to_string(id) + ".png");
        const auto level = app.files().getFileData("ui/menu_build_" + std::to_string(id) + ".png");
        // Both files must have been read before they are dereferenced below, so a missing one ends
        // the test here.
        ASSERT_TRUE(perk && level) << id;
        EXPECT_NE(*perk, *level) << id;
    }
    // The BUY button's off picture is a picture of its own too.
    EXPECT_NE(app.files().getFileData("ui/shop_btn_buy.png"),
              app.files().getFileData("ui/shop_btn_buy_off.png"));
}

// A button with a word painted in has a Korean twin (the game shows it to a
// Korean player), and the twin's word is not the English one.
TEST_F(ContentPackUiPictures, EveryWordedButtonHasAKoreanTwinOfItsOwn)
{
    // The names stop before the extension so that both ".png" and "_kr.png" can be added. The
    // fixed list above names the Korean twins of the two buy buttons only, so for the other six
    // this is where a missing twin shows up.
    for (const char* name :
         {"ui/ready_btn_dif1", "ui/ready_btn_dif2", "ui/ready_btn_dif3", "ui/ready_btn_start",
          "ui/upgrade_btn", "ui/shop_btn_buy", "ui/shop_btn_buy_off", "ui/shop_btn_more_coin"}) {
        const auto english = app.files().getFileData(std::string(name) + ".png");
        const auto korean = app.files().getFileData(std::string(name) + "_kr.png");
        ASSERT_TRUE(english && korean) << name;
        // This compares file contents, not what is painted: an English picture copied under the
        // Korean name fails, while a twin that differs in any way passes.
        EXPECT_NE(*english, *korean) << name;
    }
}

// Towers and the build ring scale the circle by range x 0.02; drawn at that
// scale it must have the range as its radius, or a player reads a reach the
// tower does not have and taps rally points the barracks refuses.
TEST_F(ContentPackUiPictures, TheRangeCircleAtATowersScaleHasTheRangeAsItsRadius)
{
    eng::Sprite* circle = eng::Sprite::create("ui/tower_range.png");
    ASSERT_NE(circle, nullptr);
    // The radius is half the scaled width, width * range * 0.02 / 2, which equals the range just
    // when the picture is 100 units wide. For range 240 the scale is 4.8, the circle 480 wide and
    // its radius 240. The half unit of tolerance is tightest at that largest range, where the
    // width may be off by only about 0.2.
    for (const float range : {80.0f, 121.0f, 240.0f}) {
        EXPECT_NEAR(circle->getContentSize().width * range * 0.02f * 0.5f, range, 0.5f);
    }
    // A message box raised along the way fails the test even when the width is right.
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

}  // namespace content::check
