/*
 * Checks the window shown at the end of a battle against a small layout written to disk for each
 * test. The window takes kills and time from the player profile when it opens, and
 * setStageComplete() then turns it into a victory or a defeat. A victory reveals stars and counts
 * rewards up over time, so those tests step the clock finely and sample the labels. The buttons
 * report to a recorder standing in for the battle, and what differs between restarting and leaving
 * is who removes the window.
 */
#include "game/battle/ui/DKresult.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/progress/DKplayerdata.h"
#include "tests/support/game_singletons.h"
#include "tests/support/report_recorder.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

// The names and tags the window looks up, in the shape of the game's layout.
const char* const kLayout = R"({
  "version": 1,
  "designSize": [1366, 768],
  "root": {
    "type": "Panel",
    "children": [
      {"type": "Panel", "name": "Panel_clear_root", "size": [1366, 768], "children": [
        {"type": "Text", "name": "Label_result", "text": "?"},
        {"type": "ImageView", "name": "star1", "tag": 66099, "position": [582, 568], "size": [60, 60]},
        {"type": "ImageView", "name": "star2", "tag": 66097, "position": [682, 582], "size": [60, 60]},
        {"type": "ImageView", "name": "star3", "tag": 66101, "position": [782, 568], "size": [60, 60]},
        {"type": "Button", "name": "zcoin", "tag": 66114, "position": [582, 300], "size": [160, 60], "children": [
          {"type": "Text", "name": "count", "tag": 66115, "text": "0"}]},
        {"type": "Button", "name": "zstar", "tag": 66132, "position": [782, 300], "size": [160, 60], "children": [
          {"type": "Text", "name": "count", "tag": 66133, "text": "0"}]}]},
      {"type": "Panel", "name": "Panel_fail_root", "size": [1366, 768], "children": [
        {"type": "Text", "name": "Label_result_f", "text": "?"},
        {"type": "Text", "name": "Label_wave_f", "text": "?"},
        {"type": "Text", "name": "Label_wave_f_", "text": "?"},
        {"type": "Text", "name": "Label_hint_f", "text": "?"}]},
      {"type": "Text", "name": "Label_score", "text": "?"},
      {"type": "Text", "name": "Label_score_", "text": "?"},
      {"type": "Text", "name": "Label_time", "text": "?"},
      {"type": "Text", "name": "Label_time_", "text": "?"},
      {"type": "Text", "name": "Label_reward", "text": "?"},
      {"type": "Button", "name": "Button_restart", "tag": 1001, "position": [552, 214], "size": [230, 64]},
      {"type": "Button", "name": "Button_leave", "tag": 65535, "position": [812, 214], "size": [230, 64], "text": "END MISSION"}
    ]
  }
})";

using Battle = test::ReportRecorder;

// SetUp does the whole opening, so each test starts with a window already attached to the battle
// and with no outcome set.
class DKresultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetGameSingletons();
        app.platform().setEchoMessageBoxes(false);
        layout = app.writableDir() + "result.json";
        // The stream is a temporary that closes at the end of this statement, so the layout is
        // completely written before DKresult::create reads it.
        std::ofstream(layout) << kLayout;
        DKplayerdata& profile = DKplayerdata::ref();
        // These figures must be in place before the window is created, because the first test
        // reads them without any further call. 125000 ms is 125 s, which shows as 2:05.
        profile.stageKills = 37;
        profile.defendTimeMs = 125000;
        battle = Battle::create();
        app.scene().addChild(battle);
        window = DKresult::create(layout.c_str(), {0, 0}, battle->report());
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use window without
        // checking it.
        ASSERT_NE(window, nullptr);
        battle->addChild(window, 150, 21028);
        app.step(0);
    }
    void TearDown() override { test::resetGameSingletons(); }

    // Looks a widget up by tag. Both reward counters are named "count", so they can be told apart
    // only this way, as 66115 and 66133.
    eng::Widget* find(int tag) const { return window->getRoot()->findChildByTag(tag); }
    eng::Widget* find(const char* name) const { return window->getRoot()->findChildByName(name); }
    std::string text(eng::Widget* widget) const
    {
        auto* label = dynamic_cast<eng::Text*>(widget);
        return label ? label->getString() : "<none>";
    }
    // False for a widget that does not exist as well as for a hidden one, so a false result alone
    // does not prove the widget is there.
    bool shown(int tag) const { return find(tag) && find(tag)->isVisible(); }
    // Taps the widget's centre through real touch input, so the widget must be placed, sized and
    // touchable for anything to happen.
    void tapWidget(eng::Widget* widget)
    {
        const eng::Size size = widget->getContentSize();
        test::tap(1, widget->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    }

    // Builds the outcome of a won battle. A reward of 0 means none was earned, and the item is
    // left out unless a test names one.
    static sClearInfo victory(int stars, int zcoin, int zstar, int item = 0)
    {
        sClearInfo info;
        info.cleared = true;
        info.stars = stars;
        info.zcoinReward = zcoin;
        info.zstarReward = zstar;
        info.itemReward = item;
        return info;
    }

    // The screen has the same size as the layout's designSize.
    test::HeadlessApp app{{1366, 768}};
    std::string layout;
    Battle* battle = nullptr;
    DKresult* window = nullptr;
};

TEST_F(DKresultTest, ShowsTheBattleFiguresAndHidesTheRewardsUntilTheReveal)
{
    EXPECT_EQ(text(find("Label_score_")), "37");
    EXPECT_EQ(text(find("Label_score")), "KILL");
    EXPECT_EQ(text(find("Label_time")), "CLEAR TIME");
    EXPECT_EQ(text(find("Label_time_")), "2:05");  // minutes and seconds
    EXPECT_EQ(window->getRoot()->getName(), "result_window");
    for (int tag : {66099, 66097, 66101, 66114, 66132}) {
        EXPECT_FALSE(shown(tag)) << tag;
    }
    // The zcoin panel is a button, but it takes no touches until its reward has been counted up.
    EXPECT_FALSE(find(66114)->isTouchEnabled());
}

TEST_F(DKresultTest, VictoryRevealsStarsOneByOneThenCountsTheRewardsUp)
{
    window->setStageComplete(victory(2, 10, 3));
    EXPECT_FALSE(shown(66132) && find("Panel_fail_root")->isVisible());
    // A win goes on with the campaign; END MISSION is for giving a battle up.
    EXPECT_EQ(dynamic_cast<eng::Button*>(find(65535))->getTitleText(), "CONTINUE");
    // Two panels in the row, centred on 682.
    EXPECT_FLOAT_EQ(find(66114)->getPosition().x, 582);
    EXPECT_FLOAT_EQ(find(66132)->getPosition().x, 782);

    // The reveal starts 0.7 s in; the stars follow 1.05 s and 1.35 s later.
    app.advance(1.70f, 0.01f);
    EXPECT_FALSE(shown(66099));
    app.advance(0.10f, 0.01f);
    EXPECT_TRUE(shown(66099));
    EXPECT_FALSE(shown(66097));
    app.advance(0.30f, 0.01f);
    EXPECT_TRUE(shown(66097));
    EXPECT_FALSE(shown(66101));  // only two stars were earned

    std::vector<std::string> zcoinCounts;
    std::vector<std::string> zstarCounts;
    // Samples one second in 5 ms frames and keeps a text only when it differs from the last one
    // kept, which turns the running counters into a list of the values shown. A hidden panel gives
    // an empty string and is skipped.
    for (int frame = 0; frame < 200; ++frame) {
        app.step(0.005f);
        const std::string zc = shown(66114) ? text(find(66115)) : "";
        const std::string zs = shown(66132) ? text(find(66133)) : "";
        if (!zc.empty() && (zcoinCounts.empty() || zcoinCounts.back() != zc)) {
            zcoinCounts.push_back(zc);
        }
        if (!zs.empty() && (zstarCounts.empty() || zstarCounts.back() != zs)) {
            zstarCounts.push_back(zs);
        }
    }
    // Ten is counted as 4, 4 and the remaining 2, so the last step stops at the reward and does
    // not run on to 12.
    EXPECT_EQ(zcoinCounts, (std::vector<std::string>{"+4", "+8", "+10"}));
    // The zstar panel appears with a blank counter first and then counts its 3 in ones.
    EXPECT_EQ(zstarCounts, (std::vector<std::string>{" ", "+1", "+2", "+3"}));
    EXPECT_TRUE(find(66114)->isTouchEnabled());
}

TEST_F(DKresultTest, WithoutZcoinTheZstarAndTheItemAreNeverRevealed)
{
    // Five zstar are earned, yet their panel stays hidden even after 10 s, because its reveal
    // follows from the zcoin one.
    window->setStageComplete(victory(3, 0, 5));
    app.advance(10, 0.02f);
    EXPECT_TRUE(shown(66101));
    EXPECT_FALSE(shown(66114));
    EXPECT_FALSE(shown(66132));
    // A single reward widget is centred.
    EXPECT_FLOAT_EQ(find(66132)->getPosition().x, 682);
}

TEST_F(DKresultTest, AnItemWithoutADefinitionGetsNoButton)
{
    window->setStageComplete(victory(1, 4, 0, 4005));
    app.advance(5, 0.02f);
    // No widget with tag 1002 is made for the item, and the item takes no place in the row: the
    // zcoin panel stands alone at 682.
    EXPECT_EQ(find(1002), nullptr);
    EXPECT_FLOAT_EQ(find(66114)->getPosition().x, 682);
    EXPECT_EQ(text(find(66115)), "+4");
}

TEST_F(DKresultTest, DefeatShowsTheFailPanelAndTheKillsButNoClearTimeOrReward)
{
    // A default sClearInfo is a defeat, so no field needs setting.
    sClearInfo defeat;
    window->setStageComplete(defeat);
    app.advance(10, 0.02f);
    EXPECT_FALSE(find("Panel_clear_root")->isVisible());
    EXPECT_TRUE(find("Panel_fail_root")->isVisible());
    EXPECT_EQ(text(find("Label_result_f")), "DEFEAT");
    // The layout's own title stays after a defeat; only a victory changes it to CONTINUE.
    EXPECT_EQ(dynamic_cast<eng::Button*>(find(65535))->getTitleText(), "END MISSION");
    for (int tag : {66099, 66114, 66132}) {
        EXPECT_FALSE(shown(tag)) << tag;
    }
    for (const char* name : {"Label_time", "Label_time_", "Label_reward"}) {
        EXPECT_FALSE(find(name)->isVisible()) << name;
    }
    EXPECT_TRUE(find("Label_score")->isVisible());
    EXPECT_TRUE(find("Label_score_")->isVisible());

    // The wave reached and a hint that fits: four towers, none upgraded.
    sDefeatStats stats;
    stats.wave = 4;
    stats.waves = 10;
    stats.towers = 4;
    stats.canUpgrade = true;
    window->setDefeatStats(stats);
    EXPECT_EQ(text(find("Label_wave_f")), "WAVE");
    // The wave line joins both numbers, the wave reached and the number of waves, as 4/10.
    EXPECT_EQ(text(find("Label_wave_f_")), "4/10");
    EXPECT_EQ(text(find("Label_hint_f")), "Tap a tower to upgrade it\nduring the battle");
}

TEST_F(DKresultTest, RestartReportsItThenTheBaseCloseReportsOnceMoreAndRemoves)
{
    window->setStageComplete(victory(1, 0, 0));
    tapWidget(find(1001));
    // Two reports come from one tap: the restart first, then the base window's close, which also
    // takes the window off the battle.
    EXPECT_EQ(battle->tags, (std::vector<int>{21022, 65535}));
    EXPECT_TRUE(battle->getChildren().empty());
}

TEST_F(DKresultTest, ARestartWhoseSaveFailsSaysSoAndStillRestarts)
{
    std::string fileName;
    DKplayerdata::ref().getCurrentFilename(fileName);
    // A directory now has the name of the profile file, so the save cannot replace it. The
    // assertion also proves that no such entry existed before.
    ASSERT_TRUE(std::filesystem::create_directory(app.writableDir() + fileName));
    window->setStageComplete(victory(1, 0, 0));
    // Drops whatever was shown so far, so the single box counted below can only come from the
    // restart.
    app.platform().clearMessageBoxes();
    tapWidget(find(1001));
    // The same two reports as after a successful save: the failure is told to the player but does
    // not stop the restart.
    EXPECT_EQ(battle->tags, (std::vector<int>{21022, 65535}));
    ASSERT_EQ(app.platform().getMessageBoxes().size(), 1u);
    EXPECT_NE(app.platform().getMessageBoxes()[0].text.find(
                  "could not be saved (cannot replace " + app.writableDir() + fileName),
              std::string::npos);
}

TEST_F(DKresultTest, LeavingReportsOnceAndLeavesTheWindowToTheBattle)
{
    window->setStageComplete(victory(1, 0, 0));
    window->startAnim();
    app.advance(0.5f);
    tapWidget(find(65535));
    app.advance(0.5f);
    EXPECT_EQ(battle->tags, std::vector<int>{21023});
    EXPECT_EQ(window->getResult(), 21023);
    // Unlike a restart, leaving does not remove the window. It stores 21023 as its result and
    // stays a child of the battle, which has to take it away.
    EXPECT_EQ(window->getParent(), battle);
}

}  // namespace
