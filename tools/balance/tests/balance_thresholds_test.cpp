// The campaign's balance, proven by play: each bot plays stages of the
// generated pack to their result (see docs/content-pack.md for the bots and
// the thresholds). Every case is its own ctest process, so the cases run side
// by side; the full matrix is the report program's job (rotwatch-balance).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "tools/balance/balance_report.h"
#include "tools/balance/bot_session.h"
#include "tools/balance/stage_run.h"

namespace {

using balance::Player;
using balance::Profile;
using balance::RunResult;

std::vector<int> stagesOf(int firstIndex, int lastIndex)  // 1-based play order
{
    const std::vector<int>& all = balance::campaignMapIds();
    return {all.begin() + (firstIndex - 1), all.begin() + lastIndex};
}

std::vector<int> areaStages(int area)
{
    std::vector<int> ids;
    for (const int mapId : balance::campaignMapIds()) {
        if (mapId / 10 == area) {
            ids.push_back(mapId);
        }
    }
    return ids;
}

std::vector<RunResult> play(const std::vector<int>& stages, int difficulty, Player player,
                            Profile profile = Profile::Plain)
{
    std::vector<RunResult> runs;
    for (const int mapId : stages) {
        runs.push_back(balance::playStage({mapId, difficulty, player, profile},
                                          balance::defaultPackRoot()));
        const RunResult& r = runs.back();
        EXPECT_EQ(r.faults, "") << "stage " << mapId << " " << balance::difficultyName(difficulty)
                                << " " << balance::playerName(player);
        std::cout << "[balance] " << mapId << " " << balance::difficultyName(difficulty) << " "
                  << balance::playerName(player) << " " << balance::profileName(profile) << ": "
                  << (r.won ? "won" : "lost") << " " << r.stars << " stars, camp " << r.campHp
                  << ", " << r.gameSeconds << " s, kills " << r.kills << std::endl;
    }
    return runs;
}

int wins(const std::vector<RunResult>& runs)
{
    return static_cast<int>(std::count_if(runs.begin(), runs.end(),
                                          [](const RunResult& r) { return r.won; }));
}

std::string lostStages(const std::vector<RunResult>& runs)
{
    std::string out;
    for (const RunResult& r : runs) {
        out += r.won ? "" : " " + std::to_string(r.setup.mapId);
    }
    return out;
}

float meanSeconds(const std::vector<RunResult>& runs)
{
    float sum = 0;
    for (const RunResult& r : runs) {
        sum += r.gameSeconds;
    }
    return runs.empty() ? 0 : sum / static_cast<float>(runs.size());
}

}  // namespace

// A player who ignores towers loses everywhere: the camp and the hero may
// slow the first wave, not win the stage.
class BalanceIdle : public ::testing::TestWithParam<int> {};

TEST_P(BalanceIdle, LosesEveryStage)
{
    const std::vector<RunResult> runs =
        play(balance::campaignMapIds(), GetParam(), Player::Idle);
    EXPECT_EQ(wins(runs), 0) << "won on stages other than:" << lostStages(runs);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BalanceIdle,
                         ::testing::Values(balance::kNormal, balance::kEasy, balance::kHard),
                         [](const auto& which) { return balance::difficultyName(which.param); });

// One gun tower per route holds the first night, not the late areas.
TEST(BalanceWeak, WinsTheFirstStageOnEasyAndNormal)
{
    for (const int d : {balance::kEasy, balance::kNormal}) {
        const std::vector<RunResult> runs = play({11}, d, Player::Weak);
        EXPECT_TRUE(runs.front().won) << balance::difficultyName(d);
    }
}

TEST(BalanceWeak, LosesAtLeastHalfOfTheLastTwoAreasOnNormal)
{
    std::vector<int> stages = areaStages(4);
    const std::vector<int> hospital = areaStages(5);
    stages.insert(stages.end(), hospital.begin(), hospital.end());
    const std::vector<RunResult> runs = play(stages, balance::kNormal, Player::Weak);
    EXPECT_LE(wins(runs), 5);
}

// A player who covers the road sensibly wins every stage on Easy and Normal
// with two stars at least, and three on most of Normal; game time grows from
// a few minutes to several over the campaign.
TEST(BalanceCompetent, WinsTheNormalCampaignWithStarsAndGrowingTime)
{
    const std::vector<RunResult> runs =
        play(balance::campaignMapIds(), balance::kNormal, Player::Competent);
    EXPECT_EQ(wins(runs), 25) << "lost:" << lostStages(runs);
    int three = 0;
    std::vector<int> stars;
    for (const RunResult& r : runs) {
        EXPECT_GE(r.stars, 2) << "stage " << r.setup.mapId;
        three += r.stars == 3 ? 1 : 0;
        stars.push_back(r.stars);
    }
    EXPECT_GE(three, 15) << "three stars on at least 60 % of the stages";
    const float first = meanSeconds({runs.begin(), runs.begin() + 5});
    const float last = meanSeconds({runs.end() - 5, runs.end()});
    EXPECT_GE(first, 100.0f);
    EXPECT_LE(first, 240.0f);
    EXPECT_GE(last, 280.0f);
    EXPECT_LE(last, 500.0f);

    // The economy of that campaign.
    const balance::Economy e = balance::campaignEconomy(stars);
    EXPECT_LE(e.clearsForFirstItem, 3) << "cheapest shop item " << e.cheapestShopItem;
    EXPECT_GE(e.campaignZcoin * 10, e.shopTotal * 4) << "about half the shop";
    EXPECT_LE(e.campaignZcoin * 10, e.shopTotal * 8) << "about half the shop";
    for (std::size_t i = 0; i < e.firstClearPay.size(); ++i) {
        EXPECT_LT(e.replayPay[i], e.firstClearPay[i]);
        EXPECT_GE(e.replayPay[i] * 4, e.firstClearPay[i]) << "a replay is worth playing";
    }
}

TEST(BalanceCompetent, WinsTheEasyCampaignWithTwoStarsAtLeast)
{
    const std::vector<RunResult> runs =
        play(balance::campaignMapIds(), balance::kEasy, Player::Competent);
    EXPECT_EQ(wins(runs), 25) << "lost:" << lostStages(runs);
    for (const RunResult& r : runs) {
        EXPECT_GE(r.stars, 2) << "stage " << r.setup.mapId;
    }
}

// Hard is meant for a player who has spent the campaign's stars: without the
// upgrades the late stages are lost at least half the time.
TEST(BalanceCompetent, LosesHalfOfTheLastTenHardStagesWithoutUpgrades)
{
    const std::vector<RunResult> runs = play(stagesOf(16, 25), balance::kHard, Player::Competent);
    EXPECT_GE(static_cast<int>(runs.size()) - wins(runs), 5) << "lost:" << lostStages(runs);
}

// Hard with the upgrades the campaign's stars buy.
class BalanceUpgraded : public ::testing::TestWithParam<int> {};

TEST_P(BalanceUpgraded, WinsHardWithTheCampaignsUpgrades)
{
    const int half = GetParam();
    const std::vector<RunResult> runs = play(half == 0 ? stagesOf(1, 12) : stagesOf(13, 25),
                                             balance::kHard, Player::Competent, Profile::Upgraded);
    EXPECT_EQ(wins(runs), static_cast<int>(runs.size())) << "lost:" << lostStages(runs);
}

INSTANTIATE_TEST_SUITE_P(Halves, BalanceUpgraded, ::testing::Values(0, 1),
                         [](const auto& which) {
                             return std::string(which.param == 0 ? "Stages1To12" : "Stages13To25");
                         });
