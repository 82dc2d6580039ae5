/*
 * Plays out stage wins on a profile and checks the stars, rewards, unlocks and progress that
 * follow. A stage level is the map id times 100 plus the difficulty, where 0 is Normal, 1 Easy and
 * 2 Hard, so 1202 is map 12 on Hard. The helper win sets the level and base hit points, then lets
 * setCurStageComplete update the profile and fill in the report. Wins on the same profile build on
 * each other, since stars, clear data and balances carry over.
 */
#include "game/progress/DKplayerdata.h"

#include <climits>
#include <map>

#include <gtest/gtest.h>

#include "game/data/DKgamedata.h"
#include "game/progress/sClearDatFunc.h"
#include "tests/game/progress/profile_fixture.h"

namespace {

using DKplayerdataStagesTest = test::ProfileTest;

// The maximum is fixed at 20, so hpLeft / 20 is the share that decides the stars. The fields must
// be set before setCurStageComplete, which takes no other input than the report it fills.
sClearInfo win(DKplayerdata& p, int stageLevel, float hpLeft)
{
    p.stageLevel = stageLevel;
    p.baseHpMax = 20.0f;
    p.baseHp = hpLeft;
    sClearInfo info;
    p.setCurStageComplete(info);
    return info;
}

}  // namespace

TEST_F(DKplayerdataStagesTest, StarsComeFromTheShareOfHitPointsLeft)
{
    // Three stars allow for a tiny loss: 19.999 of 20 still counts as full, 19.9 (99.5%) does not.
    // Exactly half gives two stars, and 9.8 (49%) gives one.
    const struct {
        float hp;
        int stars;
    } cases[] = {{20.0f, 3}, {19.999f, 3}, {19.9f, 2}, {10.0f, 2}, {9.8f, 1}, {0.5f, 1}};
    for (const auto& c : cases) {
        newRun();
        EXPECT_EQ(win(profile(), 1100, c.hp).stars, c.stars) << c.hp;
    }
}

TEST_F(DKplayerdataStagesTest, ABetterGradeIsKeptAndPaidAndAWorseOneOnlyPaysZcoin)
{
    DKplayerdata& p = profile();
    p.setStageClearData(12, 31);  // Normal 1, Easy 3
    // Hard was not won before, so this is a first clear although Normal and Easy have stars. Half
    // the hit points give 2 stars, stored in the hundreds: 200 + 31 = 231. Of the 100 Zcoin, 70
    // are paid for the first win and 22 for two stars.
    const sClearInfo first = win(p, 1202, 10.0f);
    EXPECT_TRUE(first.cleared);
    EXPECT_TRUE(first.firstClear);
    EXPECT_EQ(first.stars, 2);
    EXPECT_EQ(first.newStars, 2);
    EXPECT_EQ(first.zstarReward, 2);
    EXPECT_EQ(first.zcoinReward, 22 + 70);
    EXPECT_EQ(p.getStageClearDat(12), 231);
    EXPECT_EQ(p.zstar, 2);
    EXPECT_EQ(p.zstarFree, 2);
    EXPECT_EQ(p.zcoin, 92);

    // A quarter of the hit points gives 1 star, so newStars is 1 - 2 = -1. The stored 2 stays, no
    // stars are paid, and the 15 Zcoin for one star bring 92 to 107.
    const sClearInfo again = win(p, 1202, 5.0f);
    EXPECT_FALSE(again.firstClear);
    EXPECT_EQ(again.newStars, -1);
    EXPECT_EQ(again.zstarReward, 0);
    EXPECT_EQ(again.zcoinReward, 15);
    EXPECT_EQ(p.getStageClearDat(12), 231);
    EXPECT_EQ(p.zstar, 2);
    EXPECT_EQ(p.zcoin, 107);
}

// On Normal the 100 splits into 70 for the first win and up to 30 by stars: 30 for three, 22 for
// two, 15 for one. On Easy the 50 splits into 35 and 15. With no stars even a first win pays
// nothing.
TEST_F(DKplayerdataStagesTest, ZcoinPaysSevenTenthsOnceAndTheRestByStars)
{
    // Stage 12 pays 50 on Easy, 100 on Normal and Hard.
    const struct {
        int mapId;
        int difficulty;
        int stars;
        bool first;
        int zcoin;
    } cases[] = {
        {12, 0, 3, true, 100}, {12, 0, 2, true, 92}, {12, 0, 1, false, 15},
        {12, 1, 3, false, 15}, {12, 1, 3, true, 50}, {12, 0, 0, true, 0},
        {77, 0, 3, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DKgamedata::ref().getStageClearRewardZetCoin(c.mapId, c.difficulty, c.stars, c.first), c.zcoin)
            << c.mapId << " " << c.difficulty << " " << c.stars << " " << c.first;
    }
    // Map 77 has no reward row and pays 0 without a message, so no box may exist yet. A difficulty
    // of 3 also pays 0 but raises one.
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(DKgamedata::ref().getStageClearRewardZetCoin(12, 3, 3, true), 0);
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "ERROR: DKgamedata::getStageClearReward - invalid map:12 level:3"}));
}

TEST_F(DKplayerdataStagesTest, AnInvalidDifficultyRecordsNothing)
{
    DKplayerdata& p = profile();
    // 1203 splits into map 12 and difficulty 3. The win is turned down before the clear data gets
    // an entry, even an empty one.
    const sClearInfo info = win(p, 1203, 20.0f);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"ERROR: Invalid StageLevel: 1203"}));
    EXPECT_TRUE(p.clearData.empty());
    EXPECT_EQ(p.zcoin, 0);
    EXPECT_EQ(info.zcoinReward, 0);
}

TEST_F(DKplayerdataStagesTest, TheNextStageFollowsTheFurthestCleared)
{
    DKplayerdata& p = profile();
    EXPECT_EQ(p.getNextStageMapId(), 11);
    EXPECT_EQ(p.stageId, 11);

    // The furthest cleared map counts, not the first gap: 31 leads to 32 although 13 is still
    // open.
    p.clearData = {{11, 1}, {12, 1}, {31, 1}};
    p.stageId = -1;
    EXPECT_EQ(p.getNextStageMapId(), 32);
    EXPECT_EQ(p.stageId, 32);
    // A stageId of -1 is filled with the result; one already chosen, here 14, is left alone.
    p.stageId = 14;
    EXPECT_EQ(p.getNextStageMapId(), 32);
    EXPECT_EQ(p.stageId, 14);

    // 99 has a reward row but no place in the stage order, so it does not count as progress.
    p.clearData = {{99, 3}};
    EXPECT_EQ(p.getNextStageMapId(), 11);

    p.clearData.clear();
    for (const int area : {1, 2, 3, 4, 5}) {
        for (int location = 1; location <= 5; ++location) {
            p.clearData[area * 10 + location] = 1;
        }
    }
    p.stageId = -1;
    // With all 25 maps cleared there is no next one, so the result is -1, yet stageId falls back
    // to 11 to stay a real map.
    EXPECT_EQ(p.getNextStageMapId(), -1);
    EXPECT_EQ(p.stageId, 11);
}

TEST_F(DKplayerdataStagesTest, OnlyTheFirstWinOfAStageQueuesItsCartoon)
{
    DKplayerdata& p = profile();
    win(p, 2501, 20.0f);
    EXPECT_EQ(p.pendingCartoon, 5);
    // This is the first win on Normal, but map 25 was already won on Easy. pendingCartoon is set
    // back to 0, so the 5 from the win before does not linger.
    win(p, 2500, 20.0f);
    EXPECT_EQ(p.pendingCartoon, 0);
    win(p, 5500, 20.0f);
    EXPECT_EQ(p.pendingCartoon, 7);
    win(p, 1300, 20.0f);
    EXPECT_EQ(p.pendingCartoon, 0);
}

TEST_F(DKplayerdataStagesTest, AFirstClearItemIsReportedOnlyWhenGranted)
{
    DKplayerdata& p = profile();
    // Hero 4021 costs 0, so map 15 can grant it. Its level item 5021 comes along, but the report
    // names only the hero.
    const sClearInfo hero = win(p, 1500, 20.0f);
    EXPECT_EQ(hero.itemReward, 4021);
    EXPECT_EQ(p.getNumofItem(4021), 1);
    EXPECT_EQ(p.getNumofItem(5021), 1);

    EXPECT_EQ(win(p, 1501, 20.0f).itemReward, 0);  // owned already

    // Hero 4031 costs more stars than the player has: no item, none reported.
    const sClearInfo dear = win(p, 3500, 20.0f);
    EXPECT_EQ(dear.itemReward, 0);
    EXPECT_EQ(p.getNumofItem(4031), 0);
}

TEST_F(DKplayerdataStagesTest, RewardsNeverCarryABalancePastTheIntRange)
{
    DKplayerdata& p = profile();
    p.zcoin = INT_MAX - 10;
    p.zstar = INT_MAX;
    p.zstarFree = INT_MAX - 1;
    // Map 11 on Normal pays 20 Zcoin and 3 stars, more than the three balances have room for. A
    // plain int addition would overflow.
    win(p, 1100, 20.0f);
    EXPECT_EQ(p.zcoin, INT_MAX);
    EXPECT_EQ(p.zstar, INT_MAX);
    EXPECT_EQ(p.zstarFree, INT_MAX);
}

TEST_F(DKplayerdataStagesTest, IntroCartoonsAndTheProgressList)
{
    DKplayerdata& p = profile();
    EXPECT_EQ(p.getMapIntroId(11), 1);
    EXPECT_EQ(p.getMapIntroId(55), 6);
    EXPECT_EQ(p.getMapIntroId(12), 0);
    // The entries go in with 55 first; the progress list below must still come out in order of map
    // id. Any clear data, even one star on Hard (100), ends the intro.
    p.setStageClearData(55, 100);
    p.setStageClearData(11, 3);
    EXPECT_EQ(p.getMapIntroId(11), 0);
    EXPECT_EQ(p.getMapIntroId(55), 0);

    std::vector<sStageClearStat> progress;
    EXPECT_EQ(p.getStageProgress(progress), 2);
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].mapId, 11);
    EXPECT_EQ(progress[1].clearData, 100);
    p.stageId = 55;
    EXPECT_EQ(p.getCurStageClearDat(), 100);
}

// The packed value holds Hard in the hundreds, Easy in the tens and Normal in the ones: 1, 1 and 3
// give 311. The grade is ten times the rank of the hardest difficulty won (Easy 1, Normal 2, Hard
// 3) plus its stars, so Normal 2 with Easy 3 gives 22, not 13.
TEST(sClearDatFunc, PacksDigitsAndRanksTheHardestWin)
{
    const struct {
        int normal, easy, hard;
        int packed;
        int grade;
    } cases[] = {{2, 3, 0, 32, 22}, {0, 1, 0, 10, 11}, {1, 1, 3, 311, 33}, {0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        sClearDatFunc stars;
        stars.stars[0] = c.normal;
        stars.stars[1] = c.easy;
        stars.stars[2] = c.hard;
        EXPECT_EQ(stars.getCleardat(), c.packed);
        EXPECT_EQ(stars.getMostDifficultyGrade(), c.grade);
        const sClearDatFunc back(c.packed);
        EXPECT_EQ(back.stars[2], c.hard);
        EXPECT_EQ(back.stars[1], c.easy);
    }
    // Negative clear data unpacks to no stars at all.
    EXPECT_EQ(sClearDatFunc(-5).getCleardat(), 0);
}
