#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/game/battle/ui/hudTestKit.h"
#include "tests/support/battle_floor.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace stagetest {

/// A stage 11 of seven path nodes (one auto-numbered), a mount point, the
/// base camp and an obstacle marker, two routes and two-way links.
inline const char* const kStageMap =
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

/// The asset root of a stage test: the stage picture (900 x 500, so the
/// map's cells are 100 x 100), the node picture and label font, the item
/// and bullet rows a new profile's equipment names, a zombie, and a wave
/// file of one late spawn (a battle refuses to start without units or waves).
class StageAssets : public test::TableAssetDir {
public:
    StageAssets()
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
              "ui/btn_new_zombie.png", "ui/typo_mele1.png", "ui/typo_mele2.png",
              "ui/typo_mele3.png", "ui/typo_rwmg1.png", "ui/typo_rwmg2.png", "ui/typo_cri1.png",
              "ui/typo_nice1.png", "ui/typo_boom1.png", "ui/typo_bonus.png", "ui/tower_anc.png",
             "ui/tower_range.png"}) {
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
        waveFile(1100, "1/1\n0/0/1000,2500,0\n");
    }

    void mapFile(int mapId, const std::string& text) const
    {
        EXPECT_TRUE(dkWriteTableArchive(file("dat/map" + std::to_string(mapId) + ".zip"), text));
    }
    void waveFile(int stageLevel, const std::string& text) const
    {
        EXPECT_TRUE(dkWriteTableArchive(
            file("dat/wavedata" + std::to_string(stageLevel) + ".zip"), text));
    }
    void decoFile(int mapId, const std::string& text) const
    {
        EXPECT_TRUE(
            dkWriteTableArchive(file("dat/map" + std::to_string(mapId) + "_spr.zip"), text));
    }
};

/// One battle over `StageAssets`: the app starts when `open()` is called, so
/// a test can change the files first. Message boxes of the sparse data
/// tables are dropped; `boxes()` holds only those of the battle.
class StageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        app = nullptr;
        floor.reset();
    }

    void start()
    {
        test::BattleFloorOptions options;
        options.armatures = {
            {"ui/aim1.ExportJson", eng::writeArmatureJson(hudtest::aimArmature(true))}};
        options.animations = true;
        options.field = false;
        floor = std::make_unique<test::BattleFloor>(assets.path(), options);
        app = &floor->app();
    }
    /// Starts the app when needed and opens a battle on `stage`.
    DKgame* open(int stage = 11)
    {
        if (!app) {
            start();
        }
        DKplayerdata::ref().stageId = stage;
        DKplayerdata::ref().stageLevel = stage * 100;
        game = DKgame::create(sReport{});
        EXPECT_NE(game, nullptr);
        if (game) {
            app->scene().addChild(game, 5);
            app->step(0);
        }
        return game;
    }
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> out;
        for (const auto& box : app->platform().getMessageBoxes()) {
            out.push_back(box.title + ": " + box.text);
        }
        return out;
    }
    RWmapNode* map() const { return RWmapNode::current(); }
    int countTag(int tag) const
    {
        int n = 0;
        for (const eng::Node* child : map()->getChildren()) {
            n += child->getTag() == tag;
        }
        return n;
    }

    StageAssets assets;
    std::unique_ptr<test::BattleFloor> floor;
    test::HeadlessApp* app = nullptr;  // the floor's, once started
    DKgame* game = nullptr;
};

}  // namespace stagetest
