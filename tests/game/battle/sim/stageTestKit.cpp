/*
 * Writes a small but complete stage to disk and opens a real battle on it. The asset constructor
 * supplies pictures, fonts, tables and a default map and wave, and a test can add or change files
 * until the app starts. The first open() starts that app; every open() then selects the stage in
 * the player data and creates the game from it. The map is looked up through the current map node.
 */
#include "tests/game/battle/sim/stageTestKit.h"

#include "engine/formats/armature_json.h"
#include "engine/scene/scene.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/data/dkTableWriter.h"
#include "game/progress/DKplayerdata.h"
#include "tests/game/battle/ui/hudTestKit.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace stagetest {

// After the heading, = places a node, ^ a scaled object, - gives a route and * the links of one
// node. Links are written from both ends: 1 names 2, and 2 names 1 and 3. Route 1 is route 0
// walked backwards.
const char* const kStageMap =
    "map11\n"
    "=1,100,100\n"
    "=2,300,100\n"
    "=3,500,100\n"
    "=40000,700,120\n"
    "=50000,300,200\n"
    "=50001,800,150\n"
    "^50002,400,250,2\n"
    "-0:1,2,3\n"
    "-1:3,2,1\n"
    "*1,2\n"
    "*2,1,3\n"
    "*3,2\n";

StageAssets::StageAssets()
{
    const eng::Color4B grey{90, 90, 90, 255};
    EXPECT_TRUE(test::writeSolidPng(*this, "stg/map11.png", 900, 500, grey));
    EXPECT_TRUE(test::writeSolidPng(*this, "stg/tree.png", 20, 30, grey));
    EXPECT_TRUE(test::writeSolidPng(*this, "stg/rock.png", 10, 10, grey));
    EXPECT_TRUE(test::writeSolidPng(*this, "stg/gate.png", 10, 40, grey));
    EXPECT_TRUE(test::writeSolidPng(*this, "ui/waypoint2.png", 16, 16, grey));
    test::writeBlockFont(*this, "ui/score", 8, 12);
    // What the battle's HUD loads.
    for (const char* picture :
         {"ui/btn1_frm_b.png", "ui/icon.png", "ui/btn1_start.png", "ui/btn1_stop.png",
          "ui/btn_new_zombie.png", "ui/typo_mele1.png", "ui/typo_mele2.png", "ui/typo_mele3.png",
          "ui/typo_rwmg1.png", "ui/typo_rwmg2.png", "ui/typo_cri1.png", "ui/typo_nice1.png",
          "ui/typo_boom1.png", "ui/typo_bonus.png", "ui/tower_anc.png", "ui/tower_range.png"}) {
        EXPECT_TRUE(test::writeSolidPng(*this, picture, 100, 100, grey));
    }
    test::writeBlockFont(*this, "ui/score2", 8, 12);
    writeText("ui/rw_main_ui_1.json", hudtest::kHudLayout);
    table("item", test::itemTable()
                      .add({{"id", "8001"}, {"spawnType", "0"}, {"exType", "20"}})
                      .add({{"id", "4011"}, {"spawnType", "0"}, {"spawnId", "9401"}})
                      .add({{"id", "3031"}, {"spawnId", "8"}})
                      .add({{"id", "2011"}, {"spawnId", "7"}})
                      .add({{"id", "1101"}, {"spawnType", "20000"}, {"spawnId", "9301"}}));
    table("bullets", test::bulletTable()
                         .add({{"id", "7"}, {"name", "_sat"}, {"filename", "_sat"}})
                         .add({{"id", "8"}, {"name", "shot"}, {"filename", "shot"}}));
    table("tower", test::towerTable()
                       .add({{"id", "101"}, {"price", "70"}})
                       .add({{"id", "401"}, {"price", "120"}})
                       .add({{"id", "901"}, {"price", "0"}, {"bulletID", "101401"}}));
    table("unit", test::unitTable().add({{"id", "1000"}}));
    mapFile(11, kStageMap);
    // The number must be the level that open() sets, stage * 100, hence 1100 for the default stage
    // 11. The spawned unit 1000 is the row added above.
    waveFile(1100, "1/1\n0/0/1000,2500,0\n");
}

void StageAssets::mapFile(int mapId, const std::string& text) const
{
    EXPECT_TRUE(dkWriteTableArchive(file("dat/map" + std::to_string(mapId) + ".zip"), text));
}

void StageAssets::waveFile(int stageLevel, const std::string& text) const
{
    EXPECT_TRUE(
        dkWriteTableArchive(file("dat/wavedata" + std::to_string(stageLevel) + ".zip"), text));
}

// The constructor writes no decoration file, so a test that wants one calls this before open().
void StageAssets::decoFile(int mapId, const std::string& text) const
{
    EXPECT_TRUE(dkWriteTableArchive(file("dat/map" + std::to_string(mapId) + "_spr.zip"), text));
}

void StageTest::TearDown()
{
    // The app belongs to the floor, so the pointer is cleared before the floor is destroyed.
    app = nullptr;
    floor.reset();
}

void StageTest::start()
{
    test::BattleFloorOptions options;
    options.armatures = {
        {"ui/aim1.ExportJson", eng::writeArmatureJson(hudtest::aimArmature(true))}};
    options.animations = true;
    // The battle made in open() brings the map that map() returns, so the floor's own field is
    // turned off.
    options.field = false;
    floor = std::make_unique<test::BattleFloor>(assets.path(), options);
    app = &floor->app();
}

DKgame* StageTest::open(int stage)
{
    if (!app) {
        start();
    }
    // The game is created without a stage number, so both values must be set first. Stage 11 gives
    // level 1100, matching the map11 and wavedata1100 files.
    DKplayerdata::ref().stageId = stage;
    DKplayerdata::ref().stageLevel = stage * 100;
    game = DKgame::create(sReport{});
    EXPECT_NE(game, nullptr);
    if (game) {
        app->scene().addChild(game, 5);
        // Runs one frame without letting any time pass.
        app->step(0);
    }
    return game;
}

std::vector<std::string> StageTest::boxes() const { return app->messageBoxLines(); }

RWmapNode* StageTest::map() const { return RWmapNode::current(); }

int StageTest::countTag(int tag) const
{
    int n = 0;
    for (const eng::Node* child : map()->getChildren()) {
        // The comparison adds 1 for each match among the map's direct children, so nodes sharing a
        // tag all count. There must be a map, so call open() first.
        n += child->getTag() == tag;
    }
    return n;
}

}  // namespace stagetest
