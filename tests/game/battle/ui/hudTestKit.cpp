/*
 * Builds the surroundings for the battle-interface tests: an asset folder with pictures, fonts, a
 * layout and tables, a running battle floor on top of it, and an owner that logs the reports it
 * gets. The folder is filled completely in the HudAssets constructor, and only then does HudTest
 * start the floor from its path. Sounds are checked backwards, from the file paths the headless
 * audio recorded to the effect indices the tests use.
 */
#include "tests/game/battle/ui/hudTestKit.h"

#include <string>

#include "engine/formats/armature_json.h"
#include "game/battle/ui/DKnodeTouch.h"
#include "game/shell/DKsndMgr.h"
#include "tests/support/picture.h"

namespace hudtest {

// Only the two sliders carry tags, 8 and 10; the other widgets can be told apart by name alone.
const char* const kHudLayout = R"({"version": 1, "designSize": [400, 100], "root": {
  "type": "Panel", "size": [400, 100], "anchor": [0, 0], "children": [
    {"type": "LoadingBar", "name": "ProgressBar_hp", "position": [100, 70], "size": [120, 20], "percent": 100},
    {"type": "TextBMFont", "name": "txt_hp", "font": "ui/score.fnt", "text": "0", "position": [240, 70]},
    {"type": "TextBMFont", "name": "txt_gold", "font": "ui/score.fnt", "text": "0", "position": [40, 30]},
    {"type": "TextBMFont", "name": "txt_time", "font": "ui/score.fnt", "text": "0", "position": [300, 30]},
    {"type": "TextBMFont", "name": "txt_wave", "font": "ui/score.fnt", "text": "0", "position": [200, 30]},
    {"type": "Text", "name": "txt_info1", "text": "info", "position": [300, 70]},
    {"type": "ImageView", "name": "icon_gold", "position": [10, 30], "size": [20, 20]},
    {"type": "ImageView", "name": "icon_hp", "position": [10, 70], "size": [20, 20]},
    {"type": "Slider", "name": "Slider_bgm", "tag": 8, "position": [100, 10], "size": [80, 10]},
    {"type": "Slider", "name": "Slider_eff", "tag": 10, "position": [200, 10], "size": [80, 10]}
  ]}})";

// Adds one entry to each of the three lists, so the same index describes the same report in all of
// them. A sender that is not a node, or not a touch node, is logged as -1. The senders are plain
// pointers and do not keep a node alive.
void Owner::onReport(eng::Ref* sender)
{
    auto* node = dynamic_cast<eng::Node*>(sender);
    tags.push_back(node ? node->getTag() : -1);
    auto* touch = dynamic_cast<DKnodeTouch*>(sender);
    states.push_back(touch ? touch->getTouchState() : -1);
    senders.push_back(node);
    // Runs last, so a callback that looks at the lists already finds the current report in them.
    if (onCall) {
        onCall(sender);
    }
}

// The ring is a child bone of the root and has no timeline of its own. The movement has a single
// key frame on the root, so the marker stands still while its 30 frames loop.
eng::ArmatureDescription aimArmature(bool withRing)
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription root;
    root.name = "root";
    d.bones.push_back(root);
    if (withRing) {
        eng::ArmatureBoneDescription ring;
        ring.name = "frame2";
        ring.parent = "root";
        d.bones.push_back(ring);
    }
    eng::ArmatureMovementDescription m;
    m.name = "default";
    m.frames = 30;
    m.loop = true;
    m.timelines = {{"root", {eng::ArmatureKeyFrame{}}}};
    d.movements.push_back(m);
    return d;
}

HudAssets::HudAssets()
{
    const eng::Color4B grey{90, 90, 90, 255};
    // EXPECT is used because a fatal gtest assertion returns from the function and does not
    // compile in a constructor. A failed write is therefore reported, and the remaining files are
    // still written.
    for (const char* picture : {"ui/btn1_frm_b.png",
                                "ui/icon.png",
                                "ui/icon2.png",
                                "ui/btn1_start.png",
                                "ui/btn1_stop.png",
                                "ui/btn1_wep_menu.png",
                                "ui/btn_new_zombie.png",
                                "ui/menu_build_btn_1.png",
                                "ui/menu_build_btn_1a.png",
                                "ui/menu_build_frm.png",
                                "ui/menu_build_rally.png",
                                "ui/menu_build_sell.png",
                                "ui/ui_no1.png",
                                "ui/icon_lock.png",
                                "ui/tower_range.png",
                                "ui/typo_mele1.png",
                                "ui/typo_mele2.png",
                                "ui/typo_mele3.png",
                                "ui/typo_rwmg1.png",
                                "ui/typo_rwmg2.png",
                                "ui/typo_cri1.png",
                                "ui/typo_nice1.png",
                                "ui/typo_boom1.png",
                                "ui/typo_bonus.png",
                                "ui/help_bubble.png"}) {
        EXPECT_TRUE(test::writeSolidPng(*this, picture, 100, 100, grey));
    }
    // Each id gets two pictures, for 101 ui/menu_build_101.png and ui/menu_build_mount_101.png.
    // The id 9401 is not a tower row: it is the spawnId of item 4011.
    for (int id : {101, 102, 103, 104, 105, 201, 301, 401, 902, 9401}) {
        EXPECT_TRUE(test::writeSolidPng(*this, "ui/menu_build_" + std::to_string(id) + ".png", 60,
                                        60, grey));
        EXPECT_TRUE(test::writeSolidPng(*this, "ui/menu_build_mount_" + std::to_string(id) + ".png",
                                        60, 60, grey));
    }
    // The layout's text widgets name ui/score.fnt, so this font has to exist before a HUD is built
    // from it.
    test::writeBlockFont(*this, "ui/score", 8, 12);
    test::writeBlockFont(*this, "ui/score2", 8, 12);
    test::writeBlockFont(*this, "ui/rwfont_58", 8, 12);
    writeText("ui/rw_main_ui_1.json", kHudLayout);
    // Rows give only the columns a test cares about; the others come from the table helper. Icons
    // are named without an extension: icon2 here belongs to the picture ui/icon2.png above.
    table("item", test::itemTable()
                      .add({{"id", "8001"}, {"spawnType", "0"}, {"exType", "20"}})
                      .add({{"id", "4011"}, {"spawnType", "0"}, {"spawnId", "9401"}})
                      // sniper: an accuracy strike
                      .add({{"id", "3031"}, {"exType", "13000508"}, {"cooltime", "20"}})
                      // fire support: a bomb run
                      .add({{"id", "2011"}, {"exType", "20000000"}, {"btn_icon", "icon2"}})
                      .add({{"id", "1101"}, {"spawnType", "20000"}, {"aimpoint_ani", "aim2"}})
                      // consumables of the extra menu
                      .add({{"id", "2101"}, {"stackable", "1"}, {"cooltime", "12"}})
                      .add({{"id", "2102"}, {"stackable", "1"}, {"cooltime", "7"}}));
    // Prices differ from row to row, so a test can tell from an amount of gold which towers are
    // affordable. Tower 901 costs nothing and has no pictures in the list above.
    table("tower", test::towerTable()
                       .add({{"id", "101"}, {"price", "70"}, {"name", "Gun tower"}})
                       .add({{"id", "102"}, {"price", "110"}})
                       .add({{"id", "103"}, {"price", "160"}, {"range", "160"}})
                       .add({{"id", "104"}, {"price", "220"}})
                       .add({{"id", "105"}, {"price", "230"}})
                       .add({{"id", "201"}, {"price", "90"}})
                       .add({{"id", "301"}, {"price", "100"}, {"range", "100"}})
                       .add({{"id", "401"}, {"price", "120"}})
                       .add({{"id", "901"}, {"price", "0"}})
                       .add({{"id", "902"}, {"price", "300"}}));
}

HudTest::HudTest()
{
    test::BattleFloorOptions options;
    // One marker with the ring bone and one without, so both cases can be tested; item 1101 asks
    // for the second one.
    options.armatures = {{"ui/aim1.ExportJson", eng::writeArmatureJson(aimArmature(true))},
                         {"ui/aim2.ExportJson", eng::writeArmatureJson(aimArmature(false))}};
    options.sounds = true;
    options.animations = true;
    options.field = false;
    floor = std::make_unique<test::BattleFloor>(assets.path(), options);
    // Borrowed from the floor, and valid only as long as the floor exists.
    app = &floor->app();
    // Drops whatever was played while the floor started, so a test sees only the sounds it causes
    // itself.
    audio.clearCalls();
}

HudTest::~HudTest() = default;

std::vector<int> HudTest::effects() const
{
    std::vector<int> out;
    // Keeps the order of play and repeated sounds. A path that belongs to none of the fixed
    // effects is left out, and if two indices share a path the lower one is returned.
    for (const std::string& path : audio.pathsOf(eng::headless::HeadlessAudio::Op::PlayEffect)) {
        for (int i = 0; i < DKsndMgr::kEffectCount; ++i) {
            if (path == DKsndMgr::ref().getEffectPath(i)) {
                out.push_back(i);
                break;
            }
        }
    }
    return out;
}

// Looks at everything recorded since the last clear, so a test that asks about a single step has
// to clear the calls first.
bool HudTest::played(int effect) const
{
    for (int e : effects()) {
        if (e == effect) {
            return true;
        }
    }
    return false;
}

}  // namespace hudtest
