/*
 * Checks how a stage is read from its wave table and how its spawns are then handed out. The first
 * line of the file is the header, and every later line adds one horde to a wave; zStageWave holds
 * the waves, a zWavedef its hordes by route, and a horde its list of spawns. Loading takes place
 * through a HeadlessApp rooted in a temporary asset tree, while the tests of single hordes and
 * waves need no files and parse strings directly.
 */
#include "game/data/zStageWave.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/headless_app.h"

namespace {

// The asset tree is declared before the app and is therefore destroyed after it, so the root
// directory outlives the app that reads from it.
class zStageWaveTest : public ::testing::Test {
protected:
    // Has to run before boxes() or a load, since app is null until then.
    void start()
    {
        app = std::make_unique<test::HeadlessApp>(eng::Size{1280, 720}, assets.root());
        app->platform().setEchoMessageBoxes(false);
    }
    std::size_t boxes() const { return app->platform().getMessageBoxes().size(); }

    test::DataAssets assets;
    std::unique_ptr<test::HeadlessApp> app;
    zStageWave stage;
};

TEST_F(zStageWaveTest, ReadsTheHeaderAndOneHordePerRouteAndWave)
{
    // Fields are separated by slashes. The header gives id, number of waves, description, starting
    // gold and four level caps; a horde line gives wave, route and spawns. Spawns are separated by
    // colons, each with unit, time and lane.
    assets.addTable("wavedata1101",
                    "7/3/Night one/400/1/2/3/4\n"
                    "0/0/1000,0,0:1000,50,10\n"
                    "0/1/1001,100,-5\n"
                    "0/1/1002,5,5\n"  // a second horde for route 1: ignored
                    "2/3/1000,250,0\n");
    start();
    ASSERT_TRUE(stage.load(1101));
    EXPECT_EQ(stage.headerId, 7);
    EXPECT_EQ(stage.getNumOfWave(), 3);
    EXPECT_EQ(stage.desc, "Night one");
    EXPECT_EQ(stage.startGold, 400);
    EXPECT_EQ(std::vector<int>(stage.levelCaps, stage.levelCaps + 4),
              (std::vector<int>{1, 2, 3, 4}));

    zWavedef* first = stage.getWave(0);
    ASSERT_EQ(first->hordes.size(), 2u);
    ASSERT_EQ(first->hordes[0].horde.getCount(), 2);
    const sSpawndat* second = first->hordes[0].horde.getDatAt(1);
    EXPECT_EQ(second->unitId, 1000);
    EXPECT_FLOAT_EQ(second->time, 50);
    EXPECT_FLOAT_EQ(second->lane, 10);
    EXPECT_EQ(first->hordes[1].horde.getDatAt(0)->unitId, 1001);
    // Wave 1 has no line in the file but exists all the same, because the header's count creates
    // the waves.
    EXPECT_TRUE(stage.getWave(1)->hordes.empty());
    EXPECT_EQ(stage.getWave(2)->index, 2);
    EXPECT_EQ(stage.getWave(3), nullptr);
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(zStageWaveTest, MissingColumnsTakeTheDefaultsAndAStrayWaveIsReported)
{
    // The header announces one wave, so index 5 does not exist. That line is reported and left
    // out, and the load still succeeds.
    assets.addTable("wavedata1100", "1/1\n5/0/1000,1,0\n");
    start();
    ASSERT_TRUE(stage.load(1100));
    EXPECT_EQ(stage.startGold, 500);
    EXPECT_EQ(stage.levelCaps[3], 5);
    EXPECT_EQ(stage.campLevelCap, 1);
    ASSERT_EQ(boxes(), 1u);
    EXPECT_EQ(app->platform().getMessageBoxes()[0].title, "zStagewave::load - invalid waveIndex");
    EXPECT_EQ(app->platform().getMessageBoxes()[0].text, "dat/wavedata1100.zip");
}

TEST_F(zStageWaveTest, AMissingFileLeavesNoWavesAndTheDefaults)
{
    start();
    // Puts other values in first, so that the checks below prove a failed load resets the stage
    // and does not leave it as it was.
    stage.startGold = 9;
    stage.addWave(2);
    EXPECT_FALSE(stage.load(4402));
    EXPECT_EQ(stage.getNumOfWave(), 0);
    EXPECT_EQ(stage.startGold, 500);
    std::string path;
    EXPECT_FALSE(zStageWave::getFilePathAndCheckWavedataFile(4402, path));
    // The path is filled in even when the file is absent.
    EXPECT_EQ(path, "dat/wavedata4402.zip");
}

TEST(zHordedef, AnItemWithoutThreeValuesEndsTheHorde)
{
    zHordedef horde;
    // The second item has only two values. Reading ends there, so the complete third item is lost
    // too.
    horde.parse("1000,0,0:1000,25:1001,50,0");
    ASSERT_EQ(horde.getCount(), 1);
    EXPECT_EQ(horde.getDatAt(0)->unitId, 1000);
    EXPECT_EQ(horde.getDatAt(1), nullptr);
}

TEST(zWavedef, DurationIsTheLatestLastSpawnInSeconds)
{
    zWavedef wave;
    EXPECT_FLOAT_EQ(wave.getWaveDuration(), 0);
    wave.parseHorde(0, "1000,40,0:1000,100,0");
    wave.parseHorde(1, "1000,20,0:1000,250,0");
    wave.parseHorde(2, "");
    // The routes end at 100 and 250, and the later one counts: 250 at 25 time units per second is
    // 10 seconds. The empty horde adds nothing.
    EXPECT_FLOAT_EQ(wave.getWaveDuration(), 10);
}

TEST(zHordedefEx, SpawnsComeOutWhenDueAndMoveTheCursor)
{
    zHordedefEx horde{0, {}};
    horde.horde.parse("1000,0,0:1000,50,10");
    // The caller owns the cursor, and the horde keeps no progress of its own. Each spawn handed
    // out moves it by one; a spawn is due as soon as the time equals its own, as at 50, and past
    // the end the cursor stays put.
    int cursor = 0;
    EXPECT_NE(horde.getSpawn(5, cursor), nullptr);
    EXPECT_EQ(horde.getSpawn(5, cursor), nullptr);
    EXPECT_EQ(cursor, 1);
    EXPECT_NE(horde.getSpawn(50, cursor), nullptr);
    EXPECT_EQ(horde.getSpawn(1000, cursor), nullptr);
    EXPECT_EQ(cursor, 2);
}

TEST(zStageWave, OnlyTheFirstSightOfAnUnmetZombieIsMarked)
{
    zStageWave stage;
    stage.addWave(3);
    stage.getWave(0)->parseHorde(0, "1000,0,0:1000,10,0");
    // 1200 first shows up in wave 2 (index 1), on two routes: the earlier one
    // is marked as well as the first one read.
    stage.getWave(1)->parseHorde(0, "1200,80,0:1000,90,0");
    stage.getWave(1)->parseHorde(1, "1200,30,0");
    stage.getWave(2)->parseHorde(0, "1200,5,0");
    // Unit 1000 counts as already met, so it is not marked anywhere.
    const std::vector<int> met{1000};
    stage.setUnitShowupData(&met);

    EXPECT_EQ(stage.getWave(0)->hordes[0].horde.getDatAt(0)->showupWave, 0);
    // The mark is the wave number counted from 1, so index 1 gives 2, and 0 means unmarked. Route
    // 0 is read first with time 80, but route 1 has the unit at 30, so both carry the mark.
    EXPECT_EQ(stage.getWave(1)->hordes[0].horde.getDatAt(0)->showupWave, 2);
    EXPECT_EQ(stage.getWave(1)->hordes[0].horde.getDatAt(1)->showupWave, 0);
    EXPECT_EQ(stage.getWave(1)->hordes[1].horde.getDatAt(0)->showupWave, 2);
    EXPECT_EQ(stage.getWave(2)->hordes[0].horde.getDatAt(0)->showupWave, 0);
}

TEST_F(zStageWaveTest, DescriptionCarriesTheFileSize)
{
    const std::string text = "1/1/Orange St. at dawn/500\n0/0/1000,1,0\n";
    assets.addTable("wavedata4100", text);
    assets.addTable("wavedata4101", "1/1\n");
    start();
    std::string desc;
    ASSERT_TRUE(stage.getDescFromFile(4100, desc));
    // The number in brackets is the size of the table text, not of the archive that holds it.
    EXPECT_EQ(desc, "Orange St. at dawn(" + std::to_string(text.size()) + ")");
    // This header has no description field, which counts as a failure just as the missing file
    // does in the next check.
    EXPECT_FALSE(stage.getDescFromFile(4101, desc));
    EXPECT_FALSE(stage.getDescFromFile(9999, desc));
}

}  // namespace
