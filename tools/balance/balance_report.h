#pragma once

#include <string>
#include <vector>

#include "tools/balance/stage_run.h"

namespace balance {

/// The table's columns, in order: stage, difficulty, player, profile, won,
/// stars, camp hit points left, gold left unspent, game time, kills.
std::string reportCsv(const std::vector<RunResult>& runs);
/// The same table in Markdown, one section per difficulty, and under it the
/// campaign's economy as the competent player meets it on Normal.
std::string reportMarkdown(const std::vector<RunResult>& runs);
/// A chart of the runs: one panel per difficulty, a bar per stage and
/// player whose height is the game time and whose colour is the grade
/// (red lost, then one, two and three stars). False when cairo fails.
bool writeReportChart(const std::vector<RunResult>& runs, const std::string& pngPath);

/// Zcoin a player earns on first clears of the stages in play order with
/// the stars given, and what the shop sells for Zcoin.
struct Economy {
    std::vector<int> firstClearPay;  // per stage, Normal
    std::vector<int> replayPay;  // per stage, Normal, same stars
    int cheapestShopItem = 0;
    int shopTotal = 0;  // every Zcoin item once and the three unit slots
    int clearsForFirstItem = 0;  // first clears until the cheapest item is affordable
    int campaignZcoin = 0;
};
/// The economy of a Normal campaign with `stars` per stage in play order
/// (the pack's reward and item tables).
Economy campaignEconomy(const std::vector<int>& stars);

}  // namespace balance
