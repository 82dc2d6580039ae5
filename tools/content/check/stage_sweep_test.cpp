// Every campaign stage on Normal, played to its result by a simple bot that
// only taps: gun towers on the mount points nearest the routes as gold
// allows, upgrades when rich, each wave started when its button shows. A
// defeat is a balance note in the log, not a failure; a message box, a
// battle that never ends or a profile out of range is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/ui/widget.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/sim/DKwaveMgr.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKresult.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/data/DKgamedata.h"
#include "game/data/sTowerdef.h"
#include "game/menus/DKmapmenu.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/sClearDatFunc.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"
#include "tools/content/check/stage_files_reader.h"

namespace {

constexpr float kFrame = 1.0f / 20.0f;
/// The bot looks at the battle this often (game seconds).
constexpr float kDecision = 0.5f;
/// A battle without a result after this much game time never ends.
constexpr float kMaxGameSeconds = 20.0f * 60.0f;
constexpr int kGunTower = 101;
constexpr int kOtherTowers[] = {201, 301, 401};

struct StageRun {
    int mapId = 0;
    bool won = false;
    int stars = 0;
    float gameSeconds = 0.0f;
    int kills = 0;
    int waves = 0;
    int towers = 0;
    int upgrades = 0;
    int refused = 0;  // mount points a tap could not build on (under the HUD, say)
    int gold = 0;
    float baseHp = 0.0f;
};

class StageSweep : public content::check::GameSession {
protected:
    /// Plays each stage in turn from the world map, back to it after each.
    void sweep(const std::vector<int>& mapIds)
    {
        ASSERT_NO_FATAL_FAILURE(reachWorldMap());
        for (const int mapId : mapIds) {
            SCOPED_TRACE("stage " + std::to_string(mapId));
            StageRun run;
            ASSERT_NO_FATAL_FAILURE(playStage(mapId, run));
            report(run);
            for (const auto& box : app->platform().getMessageBoxes()) {
                ADD_FAILURE() << box.title << ": " << box.text;
            }
            ASSERT_EQ(app->messageBoxCount(), 0u);
        }
    }

private:
    void playStage(int mapId, StageRun& run)
    {
        run.mapId = mapId;
        DKplayerdata& profile = DKplayerdata::ref();
        profile.stageId = mapId;
        ASSERT_NO_FATAL_FAILURE(startSelectedMission());
        DKgame* game = battle();
        ASSERT_NE(game, nullptr) << "START opened no battle";
        ASSERT_EQ(game->getCurStage(), mapId);
        ASSERT_EQ(profile.stageLevel, mapId * 100 + sClearDatFunc::kNormal);
        closeWindows(game);
        RWmapNode* map = RWmapNode::current();
        ASSERT_NE(map, nullptr);
        ASSERT_NE(game->getUiMain(), nullptr);
        const std::vector<DKtower*> mounts = mountsByRoute(map);
        ASSERT_FALSE(mounts.empty()) << "no mount point near a route";
        std::vector<bool> refused(mounts.size(), false);

        clock = 0.0f;
        while (clock < kMaxGameSeconds && !game->getChildByTag(DKgame::kResultTag)) {
            closeWindows(game);
            if (DKbtnSpawn* start = game->getUiMain()->getStartBtn(); start && start->isVisible()) {
                tapNode(start);
            }
            act(mounts, refused, run);
            wait(kDecision);
            ASSERT_EQ(app->messageBoxCount(), 0u) << "after " << clock << " s";
        }
        run.gameSeconds = clock;
        run.refused = static_cast<int>(std::count(refused.begin(), refused.end(), true));
        EXPECT_GT(run.towers, 0) << "no tower went up through the ring menu";
        run.waves = game->getWaveMgr()->getCount();
        run.kills = profile.stageKills;
        auto* result = dynamic_cast<DKresult*>(game->getChildByTag(DKgame::kResultTag));
        ASSERT_NE(result, nullptr) << "no result after " << run.gameSeconds << " s of game time, "
                                   << run.waves << " waves, base " << profile.baseHp;
        EXPECT_TRUE(gGameOver);
        app->advance(3.0f, kFrame);  // the star reveal

        run.gold = profile.gold;
        run.baseHp = profile.baseHp;
        run.stars = sClearDatFunc(profile.getStageClearDat(mapId)).stars[sClearDatFunc::kNormal];
        run.won = run.stars > 0;
        EXPECT_GE(profile.gold, 0);
        EXPECT_GE(profile.baseHp, 0.0f);
        EXPECT_LE(profile.baseHp, profile.baseHpMax);
        EXPECT_GE(profile.stageKills, 0);
        // A won stage leaves the base standing and is graded; a lost one is not.
        EXPECT_EQ(run.won, profile.baseHp > 0.0f) << "stars " << run.stars;
        EXPECT_LE(run.stars, 3);

        tapWidget(result->getRoot()->findChildByTag(65535));
        app->advance(1.0f, kFrame);
        EXPECT_EQ(battle(), nullptr) << "closing the result did not leave the battle";
        EXPECT_EQ(RWmapNode::current(), nullptr);
        ASSERT_NE(shown<DKmapmenu>(), nullptr) << "leaving did not return to the world map";
    }

    /// Stepped game time, counted from the battle's start.
    void wait(float seconds)
    {
        app->advance(seconds, kFrame);
        clock += seconds;
    }

    /// Mount points within a gun's reach of a route, nearest first; the
    /// three nearest when none is in reach.
    static std::vector<DKtower*> mountsByRoute(RWmapNode* map)
    {
        const sTowerdef* gun = DKgamedata::ref().getTowerDef(kGunTower, false);
        const float reach = gun ? gun->range : 148.0f;
        std::vector<std::pair<float, DKtower*>> near;
        for (eng::Node* node : map->getMountNodes()) {
            auto* mount = dynamic_cast<DKtower*>(node);
            if (!mount || node->getTag() != TAG_MOUNT) {
                continue;
            }
            eng::Vec2 onPath;
            float distance = std::numeric_limits<float>::max();
            if (map->getNearPosFromPath(mount->getPosition(), onPath, false, 1.0e6f)) {
                distance = std::hypot(onPath.x - mount->getPosition().x,
                                      onPath.y - mount->getPosition().y);
            }
            near.emplace_back(distance, mount);
        }
        std::stable_sort(near.begin(), near.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<DKtower*> out;
        for (const auto& [distance, mount] : near) {
            if (distance <= reach || out.size() < 3) {
                out.push_back(mount);
            }
        }
        return out;
    }

    static DKuiBuildTower* openMenu()
    {
        eng::Node* overlay = DKgame::getOverlayNode();
        if (!overlay) {
            return nullptr;
        }
        for (eng::Node* child : overlay->getChildren()) {
            if (auto* menu = dynamic_cast<DKuiBuildTower*>(child)) {
                return menu;
            }
        }
        return nullptr;
    }

    /// One build or upgrade when gold allows: an empty mount first, else the
    /// lowest tower that can go up, once its price leaves a build's worth.
    void act(const std::vector<DKtower*>& mounts, std::vector<bool>& refused, StageRun& run)
    {
        const int gold = DKplayerdata::ref().gold;
        const sTowerdef* gun = DKgamedata::ref().getTowerDef(kGunTower, false);
        const int buildPrice = gun ? gun->price : 0;
        bool emptyLeft = false;
        for (std::size_t i = 0; i < mounts.size(); ++i) {
            if (refused[i] || mounts[i]->getState() != DKtower::kStateEmpty) {
                continue;
            }
            emptyLeft = true;
            if (gold < buildPrice) {
                break;
            }
            if (build(mounts[i], {kGunTower})) {
                run.towers += 1;
            } else if (!build(mounts[i], {std::begin(kOtherTowers), std::end(kOtherTowers)})) {
                refused[i] = true;  // the tap opened no menu, or it offered no tower
            } else {
                run.towers += 1;
            }
            return;
        }
        DKtower* lowest = nullptr;
        int nextId = 0;
        int nextPrice = 0;
        for (DKtower* mount : mounts) {
            const sTowerdef* def = mount->getTowerDef();
            if (mount->getState() != DKtower::kStateActive || !def || def->id % 100 >= 4) {
                continue;
            }
            const sTowerdef* next = DKgamedata::ref().getTowerDef(def->id + 1, false);
            if (next && (!lowest || def->id % 100 < lowest->getTowerDef()->id % 100)) {
                lowest = mount;
                nextId = next->id;
                nextPrice = next->price;
            }
        }
        const int reserve = emptyLeft ? buildPrice : 0;
        if (lowest && gold >= nextPrice + reserve && build(lowest, {nextId})) {
            run.upgrades += 1;
        }
    }

    /// Taps the tower, then the first of `codes` its menu offers; true when
    /// the tower took the order. Closes a menu left open with a tap outside.
    bool build(DKtower* tower, const std::vector<int>& codes)
    {
        const sTowerdef* before = tower->getTowerDef();
        const int beforeId = before ? before->id : 0;
        const int beforeState = tower->getState();
        tapNode(tower);
        wait(0.3f);
        DKuiBuildTower* menu = openMenu();
        if (!menu) {
            return false;
        }
        eng::Node* button = nullptr;
        for (const int code : codes) {
            button = button ? button : menu->getBtnLayer()->getChildByTag(code);
        }
        for (int i = 0; button && i < 2 && openMenu() == menu; ++i) {
            tapNode(button);  // a second tap confirms where the menu asks for it
            wait(0.3f);
        }
        if (openMenu()) {
            test::tap(1, {4, 4});
            wait(0.3f);
        }
        EXPECT_EQ(openMenu(), nullptr) << "the build menu stayed open";
        const sTowerdef* after = tower->getTowerDef();
        return tower->getState() != beforeState || (after ? after->id : 0) != beforeId;
    }

    /// Taps through a tip or notice the battle opened.
    void closeWindows(DKgame* game)
    {
        for (int i = 0; i < 40 && game->getChildByTag(TAG_TIP_WINDOW); ++i) {
            eng::Node* window = game->getChildByTag(TAG_TIP_WINDOW);
            if (auto* tip = dynamic_cast<DKtipWindow*>(window)) {
                tapWidget(tip->getRoot()->findChildByTag(65535));
            } else {
                test::tap(1, {640, 360});
            }
            wait(1.0f);
        }
        EXPECT_EQ(game->getChildByTag(TAG_TIP_WINDOW), nullptr)
            << "a battle window would not close";
    }

    void report(const StageRun& run)
    {
        char line[200];
        std::snprintf(line, sizeof line,
                      "%s stars %d  game %4.0f s  waves %2d  kills %4d  towers %2d  upgrades %2d  "
                      "refused %d  base %4.1f  gold %5d",
                      run.won ? "WON " : "LOST", run.stars, run.gameSeconds, run.waves, run.kills,
                      run.towers, run.upgrades, run.refused, run.baseHp, run.gold);
        std::cout << "[sweep] stage " << run.mapId << " normal: " << line << std::endl;
        RecordProperty("stage_" + std::to_string(run.mapId), line);
    }

    float clock = 0.0f;
};

/// The campaign's stages of one area (ids area*10 + 1..5), in play order.
std::vector<int> area(int number)
{
    std::vector<int> ids;
    for (const int mapId : content::check::campaignMapIds()) {
        if (mapId / 10 == number) {
            ids.push_back(mapId);
        }
    }
    return ids;
}

}  // namespace

TEST_F(StageSweep, Area1)
{
    sweep(area(1));
}

TEST_F(StageSweep, Area2)
{
    sweep(area(2));
}

TEST_F(StageSweep, Area3)
{
    sweep(area(3));
}

TEST_F(StageSweep, Area4)
{
    sweep(area(4));
}

TEST_F(StageSweep, Area5)
{
    sweep(area(5));
}

TEST(StageSweepAreas, CoverTheWholeCampaign)
{
    std::size_t total = 0;
    for (int number = 1; number <= 5; ++number) {
        total += area(number).size();
    }
    EXPECT_EQ(total, content::check::campaignMapIds().size());
}
