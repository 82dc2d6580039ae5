// The balance report's files, and the bots' runs being repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tools/balance/balance_report.h"
#include "tools/balance/bot_session.h"
#include "tools/balance/stage_run.h"

namespace {

// Builds four results by hand, so the report tests play no stage: maps 11 and 12, each with an
// idle loss (0 stars, camp 0) and then a competent win (3 stars, camp 20). The strings the tests
// expect spell out these values, so a change here has to be carried over there.
std::vector<balance::RunResult> sampleRuns()
{
    std::vector<balance::RunResult> runs;
    for (const int mapId : {11, 12}) {
        for (const balance::Player player : {balance::Player::Idle, balance::Player::Competent}) {
            balance::RunResult r;
            r.setup = {mapId, balance::kNormal, player, balance::Profile::Plain};
            r.won = player == balance::Player::Competent;
            r.stars = r.won ? 3 : 0;
            r.campHp = r.won ? 20 : 0;
            r.gameSeconds = 150;
            r.kills = 30;
            runs.push_back(r);
        }
    }
    return runs;
}

}  // namespace

TEST(BalanceReport, CsvHasTheTableColumnsAndOneLinePerRun)
{
    const std::string csv = balance::reportCsv(sampleRuns());
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "stage,difficulty,player,profile,won,stars,camp_hp,gold_left,game_seconds,kills");
    EXPECT_NE(csv.find("\n11,Normal,idle,plain,no,0,0.0,0,150,30\n"), std::string::npos);
    EXPECT_NE(csv.find("\n12,Normal,competent,plain,yes,3,20.0,0,150,30\n"), std::string::npos);
    // One header line and four runs make five, which also requires a newline after the last row.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
}

TEST(BalanceReport, MarkdownHasATableAndASummaryPerDifficulty)
{
    const std::string md = balance::reportMarkdown(sampleRuns());
    EXPECT_NE(md.find("## Normal"), std::string::npos);
    EXPECT_EQ(md.find("## Hard"), std::string::npos) << "no section without runs";
    EXPECT_NE(md.find("| 11 | Normal | idle | plain | no | 0 |"), std::string::npos);
    // Only the competent player's two runs count in this row, hence every "of 2".
    EXPECT_NE(md.find("| competent | Normal | 2/2 | 2/2 | 2/2 | 150 |"), std::string::npos);
}

TEST(BalanceReport, ChartIsAPng)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "rotwatch_balance_chart_test.png";
    ASSERT_TRUE(balance::writeReportChart(sampleRuns(), path.string()));
    std::ifstream file(path, std::ios::binary);
    // Zero-filled, so a file shorter than the signature fails the comparison; the letters sit
    // after the signature's first byte.
    char magic[8] = {};
    file.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(path);
}

TEST(BalanceRun, TheSameSetupPlaysTheSameOnTheGeneratedPack)
{
    // This setup seeds both runs with 11110 (11000 + 100 for Easy + 10 for Weak + 0 for Plain).
    const balance::RunSetup setup{11, balance::kEasy, balance::Player::Weak,
                                  balance::Profile::Plain};
    const balance::RunResult a = balance::playStage(setup, balance::defaultPackRoot());
    // Played in the same process, so anything the first run leaves behind that affects play can
    // show up as a difference.
    const balance::RunResult b = balance::playStage(setup, balance::defaultPackRoot());
    // Two runs that broke in the same way would also be equal, so the first must be free of faults
    // and have kills.
    EXPECT_EQ(a.faults, "");
    EXPECT_GT(a.kills, 0);
    EXPECT_EQ(a.towers, 1);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.stars, b.stars);
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_EQ(a.goldLeft, b.goldLeft);
    EXPECT_FLOAT_EQ(a.campHp, b.campHp);
    EXPECT_FLOAT_EQ(a.gameSeconds, b.gameSeconds);
}
