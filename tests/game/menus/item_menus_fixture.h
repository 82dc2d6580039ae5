/*
 * Supplies the data, pictures and layout pieces shared by tests of the item-list windows. The
 * constructor of ItemMenuTest writes the tables and pictures first, then starts the app on that
 * folder and finally drops the message boxes raised so far. A test builds its screen by wrapping
 * itemListPanelJson() in screenJson() and storing the result with writeLayout() before it creates
 * the window. Afterwards itemButtonOf() leads from an item id to the list button that shows it.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/textures/png_writer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/DKgamedata.h"
#include "game/menus/DKitemView.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/DKsndMgr.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/game/progress/profile_fixture.h"
#include "tests/support/menu_fixture.h"

namespace test {

/// The items the item-list windows are tried on. Names are UI-text keys with
/// no text table, so they show as written.
inline void writeItemMenuTables(const DataAssets& assets)
{
    writeProfileTables(assets);  // units, hero buffs and rewards; items replaced below
    // The rows differ in the ways a list has to tell apart. 1020 and 3041 have a price of -1
    // together with a priceZ, while the other priced rows have a price alone. 3032 names 3031 in
    // upgrade_from and 8002 names 8001, which gives two chains of two steps. 4011 and 4012 share
    // one spawnId, as do 4021 and 4022, so each hero has a costume. Changing an id or a price here
    // affects every test built on this fixture.
    itemTable()
        .add({{"id", "1010"}, {"spawnType", "20000"}, {"price", "30"}, {"name", "Mercenary"}})
        .add({{"id", "1020"},
              {"spawnType", "20000"},
              {"price", "-1"},
              {"priceZ", "300"},
              {"name", "Engineer"}})
        .add({{"id", "1101"},
              {"spawnType", "20000"},
              {"stackable", "1"},
              {"price", "10"},
              {"name", "Barricade"}})
        .add({{"id", "1102"},
              {"spawnType", "20000"},
              {"stackable", "1"},
              {"price", "35"},
              {"name", "Spike wall"}})
        .add({{"id", "2011"}, {"name", "Air strike"}})
        .add({{"id", "2021"}, {"stackable", "3"}, {"price", "20"}, {"name", "Napalm"}})
        .add({{"id", "3031"}, {"upgrade_from", "1"}, {"price", "0"}, {"name", "Rifle"}})
        .add({{"id", "3032"}, {"upgrade_from", "3031"}, {"price", "4"}, {"name", "Rifle"}})
        .add({{"id", "3041"}, {"price", "-1"}, {"priceZ", "400"}, {"name", "Rocket rifle"}})
        .add({{"id", "4011"},
              {"spawnId", "9101"},
              {"exType", "5011"},
              {"price", "0"},
              {"name", "Jack"}})
        .add({{"id", "4012"}, {"spawnId", "9101"}, {"price", "50"}, {"name", "Jack costume"}})
        .add({{"id", "4021"},
              {"spawnId", "9102"},
              {"exType", "5021"},
              {"price", "0"},
              {"name", "Nina"}})
        .add({{"id", "4022"}, {"spawnId", "9102"}, {"price", "30"}, {"name", "Nina costume"}})
        .add({{"id", "5011"}, {"spawnId", "9501"}, {"upgrade_from", "1"}, {"price", "0"}})
        .add({{"id", "5021"}, {"spawnId", "9511"}, {"upgrade_from", "1"}, {"price", "0"}})
        .add({{"id", "7001"}, {"price", "0"}, {"name", "Helmet"}})
        .add({{"id", "8001"}, {"upgrade_from", "1"}, {"price", "0"}, {"name", "Camp"}})
        .add({{"id", "8002"}, {"upgrade_from", "8001"}, {"price", "5"}, {"name", "Camp"}})
        .writeTo(assets, "item");
    // A line with a star and a number opens each entry. 1010 and 4021 are item ids, while 10 and
    // 11 are the first two digits of the 10xx and 11xx items. 1020, 1101 and 1102 have no entry of
    // their own.
    assets.addTable("desc_item_en",
                    "title\n*1010\nHired hand.\n*4021\nNina leads.\n"
                    "*10\nHired hands.\n*11\nWalls.\n");
}

/// The item list's panel: the list with its template button, the title, the
/// description under the list and the exit button.
inline const char* itemListPanelJson()
{
    // This is a single widget object, not a whole layout, so it needs screenJson() around it for
    // the version and the design size. The parts of the template row are children of Button_item,
    // with positions measured inside that button.
    return R"({"type": "Panel", "name": "Image_listback", "position": [100, 170], "anchor": [0, 0],
      "size": [440, 520], "children": [
        {"type": "Text", "name": "Label_list_title", "text": "?", "position": [220, 490]},
        {"type": "ScrollView", "name": "ScrollView_list", "direction": "vertical",
         "position": [20, 170], "size": [400, 280], "children": [
          {"type": "Button", "name": "Button_item", "position": [200, 232], "size": [392, 88],
           "children": [
            {"type": "Panel", "name": "Button_item_icon", "position": [44, 44], "size": [76, 76],
             "anchor": [0.5, 0.5]},
            {"type": "Text", "name": "Label_item_name", "text": "ITEM", "position": [100, 58]},
            {"type": "Panel", "name": "Panel_coin", "position": [112, 24], "size": [28, 28]},
            {"type": "Text", "name": "Label_item_price", "text": "0", "position": [150, 24]},
            {"type": "Text", "name": "Label_item_qty", "text": "0", "position": [370, 24]}]}]},
        {"type": "ScrollView", "name": "ScrollView_desc", "direction": "vertical",
         "position": [28, 24], "size": [384, 128], "children": [
          {"type": "Text", "name": "Label_desc", "text": "", "position": [0, 128],
           "size": [384, 128]}]},
        {"type": "Button", "name": "btn_exit", "tag": 65535, "position": [420, 500],
         "size": [40, 40]}]})";
}

inline std::string screenJson(const std::string& children)
{
    // The children go in as they are: one widget object, or several with commas between them. A
    // comma after the last one would make the JSON invalid.
    return R"({"version": 1, "designSize": [1024, 768], "root": {"type": "Panel",
      "size": [1024, 768], "children": [)" +
           children + "]}}";
}

/// The menu base over the tables above: the game data and a fresh profile,
/// and the pictures the item windows ask for.
class ItemMenuTest : public MenuFixture {
protected:
    // The work is done in the constructor, so a derived fixture finds the app running in its own
    // constructor and in SetUp(). `assets` is a member and therefore already exists when this body
    // runs.
    ItemMenuTest()
    {
        writeItemMenuTables(assets);
        for (const char* picture :
             {"ui/coin_g_s.png", "ui/coin_cash_s.png", "ui/icon.png", "ui/btn1_0.png",
              "ui/btn1_lv1.png", "ui/btn1_lv2.png", "ui/ready_clr1.png", "ui/ready_clr2.png",
              "ui/ready_clr3.png", "ui/button64_scale9.png", "stg/map23.png", "stg/map11.png"}) {
            writePicture(picture);
        }
        startApp(assets.root());
        // The animation manager's start-up asks for battle pictures these
        // fixtures lack; only what the windows show counts.
        DKanimMgr::ref();
        ignoreBoxesSoFar();
    }

    void writePicture(const std::string& relative, int width = 40, int height = 40) const
    {
        const std::filesystem::path path = assets.root() + relative;
        // Makes the ui and stg folders the first time they are needed and does nothing once they
        // exist.
        std::filesystem::create_directories(path.parent_path());
        // Four bytes for each pixel, all of them 200, so a picture of the default size takes 40 *
        // 40 * 4 = 6400 bytes and is one flat colour.
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 200);
        ASSERT_TRUE(eng::writePng(path.string(), width, height, pixels));
    }
    // `name` is relative to the ui folder. The layout has to be written before the window that
    // loads it is created.
    void writeLayout(const std::string& name, const std::string& json) const
    {
        assets.addFile("ui/" + name, json);
    }
    static DKplayerdata& profile() { return DKplayerdata::ref(); }
    /// The list button showing item `id`, or nullptr.
    static eng::Button* itemButtonOf(DKitemView* view, int id)
    {
        // Twenty tags are tried, which covers the 18 rows of the item table with one button each;
        // a longer table needs a wider range. Buttons that carry no item are passed over before
        // the id is read.
        for (int tag = TAG_FIRST_ITEM_BTN; tag < TAG_FIRST_ITEM_BTN + 20; ++tag) {
            eng::Button* button = view->findItemBtn(tag);
            if (button && DKitemView::itemOf(button) && DKitemView::itemOf(button)->id == id) {
                return button;
            }
        }
        return nullptr;
    }

    DataAssets assets;
};

}  // namespace test
