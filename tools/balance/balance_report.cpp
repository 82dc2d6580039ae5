/*
 * Turns a list of finished runs into a CSV table, a Markdown report and a PNG chart. Both tables
 * build their lines with the same row function, and the Markdown summary and the chart tell the
 * bots apart by the same label. The Markdown report also works out what a campaign pays against
 * what the shop asks, but only when the runs cover the whole campaign for the competent, plain
 * player on Normal. That step opens a session of its own to have the pack's reward and item tables
 * loaded.
 */
#include "tools/balance/balance_report.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "game/data/DKgamedata.h"
#include "game/data/sItemdef.h"
#include "game/menus/DKshop.h"
#include "game/progress/DKplayerdata.h"
#include "tools/balance/bot_session.h"
#include "tools/content/fonts/game_font.h"

namespace balance {

namespace {

// The pattern must take exactly one double. Text beyond 63 characters is cut off; "%.1f" with
// 12.34 gives "12.3".
std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The CSV form has ten fields and the Markdown form twelve, so a field added here also needs its
// place in the headers of reportCsv() or reportMarkdown(). Values are written without quoting, so
// the names must not contain the separator.
std::string row(const RunResult& r, const char* separator, bool markdown)
{
    const std::string sep = separator;
    std::string line = markdown ? "| " : "";
    line += std::to_string(r.setup.mapId) + sep + difficultyName(r.setup.difficulty) + sep +
            playerName(r.setup.player) + sep + profileName(r.setup.profile) + sep +
            (r.won ? "yes" : "no") + sep + std::to_string(r.stars) + sep +
            format("%.1f", r.campHp) + sep + std::to_string(r.goldLeft) + sep +
            format("%.0f", r.gameSeconds) + sep + std::to_string(r.kills);
    if (markdown) {
        line += sep + std::to_string(r.towers) + "/" + std::to_string(r.upgrades) + "/" +
                std::to_string(r.weaponShots) + sep + (r.faults.empty() ? "" : "FAULT") + " |";
    }
    return line + "\n";
}

// Serves as the key for grouping runs in the summary and for placing bars in the chart, so runs
// with equal labels are treated as the same bot.
std::string label(const RunResult& r)
{
    return std::string(playerName(r.setup.player)) +
           (r.setup.profile == Profile::Upgraded ? "+upgrades" : "");
}

}  // namespace

std::string reportCsv(const std::vector<RunResult>& runs)
{
    std::string out =
        "stage,difficulty,player,profile,won,stars,camp_hp,gold_left,game_seconds,kills\n";
    for (const RunResult& r : runs) {
        out += row(r, ",", false);
    }
    return out;
}

// Entry i of `stars` belongs to entry i of campaignMapIds(), and the shorter of the two ends the
// loop. The session has to exist before the tables are read, since creating it loads them.
Economy campaignEconomy(const std::vector<int>& stars)
{
    Economy economy;
    BotSession session(defaultPackRoot(), 1);  // loads the game data of the pack
    DKgamedata& data = DKgamedata::ref();
    const std::vector<int>& ids = campaignMapIds();
    int total = 0;
    for (std::size_t i = 0; i < ids.size() && i < stars.size(); ++i) {
        // A stage with 0 stars is paid as a one-star clear, so each stage visited here adds an
        // entry to both pay lists.
        const int s = std::max(stars[i], 1);
        const int first = data.getStageClearRewardZetCoin(ids[i], kNormal, s, true);
        economy.firstClearPay.push_back(first);
        economy.replayPay.push_back(data.getStageClearRewardZetCoin(ids[i], kNormal, s, false));
        total += first;
    }
    economy.campaignZcoin = total;
    // Keyed by item id, so an item listed in several shop categories is counted once in the total.
    std::map<int, int> prices;  // item id -> Zcoin
    for (const DKshop::Category& category : DKshop::kCategories) {
        std::vector<sItemdef*> items;
        data.getItemDefGrp(category.group, items);
        for (const sItemdef* item : items) {
            if (item && item->price == -1 && item->priceZ > 0) {
                prices[item->id] = item->priceZ;
            }
        }
    }
    for (const auto& [id, price] : prices) {
        economy.shopTotal += price;
        // Zero means that no price has been seen yet, so the first one replaces it instead of
        // losing to it in the minimum.
        economy.cheapestShopItem =
            economy.cheapestShopItem == 0 ? price : std::min(economy.cheapestShopItem, price);
    }
    int earned = 0;
    economy.clearsForFirstItem = 0;
    // Counts clears until the sum reaches the cheapest price: with pays of 100 each and a price of
    // 250 the sum goes 100, 200, 300, so the answer is 3. With no item for sale the price is 0 and
    // the answer stays 0.
    for (const int pay : economy.firstClearPay) {
        if (earned >= economy.cheapestShopItem) {
            break;
        }
        earned += pay;
        economy.clearsForFirstItem += 1;
    }
    return economy;
}

std::string reportMarkdown(const std::vector<RunResult>& runs)
{
    std::string out = "# Balance report\n\n"
                      "Every stage played to its result by each bot (see docs/content-pack.md). "
                      "Columns: camp hit points left, gold left unspent, game time in seconds, "
                      "towers built / upgrades / special-weapon shots.\n";
    // Sets the order of the sections. Within a section the runs keep the order of the input, and a
    // difficulty without runs gets no heading.
    for (int d : {kNormal, kEasy, kHard}) {
        std::string section;
        for (const RunResult& r : runs) {
            if (r.setup.difficulty == d) {
                section += row(r, " | ", true);
            }
        }
        if (section.empty()) {
            continue;
        }
        out += std::string("\n## ") + difficultyName(d) + "\n\n"
               "| stage | difficulty | player | profile | won | stars | camp hp | gold left | "
               "time s | kills | built/up/shots | fault |\n"
               "|---|---|---|---|---|---|---|---|---|---|---|---|\n" +
               section;
    }
    // Summary per player and difficulty.
    std::map<std::string, std::map<int, std::vector<const RunResult*>>> groups;
    // The groups hold pointers into `runs`, which outlives them here. Being ordered maps, they
    // list the summary by label and then by difficulty number, whatever order the runs came in.
    for (const RunResult& r : runs) {
        groups[label(r)][r.setup.difficulty].push_back(&r);
    }
    out += "\n## Summary\n\n| player | difficulty | won | 3 stars | 2+ stars | mean time s |\n"
           "|---|---|---|---|---|---|\n";
    for (const auto& [name, byDifficulty] : groups) {
        for (const auto& [d, list] : byDifficulty) {
            int won = 0;
            int three = 0;
            int two = 0;
            float time = 0;
            for (const RunResult* r : list) {
                won += r->won ? 1 : 0;
                // The star columns overlap: runs with 3, 2 and 0 stars give 1/3 for three stars
                // and 2/3 for two or more.
                three += r->stars == 3 ? 1 : 0;
                two += r->stars >= 2 ? 1 : 0;
                time += r->gameSeconds;
            }
            const std::string n = "/" + std::to_string(list.size());
            // The division is sound because a group only comes into being when a run is pushed
            // into it, so its list is not empty.
            out += "| " + name + " | " + difficultyName(d) + " | " + std::to_string(won) + n +
                   " | " + std::to_string(three) + n + " | " + std::to_string(two) + n + " | " +
                   format("%.0f", time / static_cast<float>(list.size())) + " |\n";
        }
    }
    // The economy of the competent player's Normal campaign, where it was played.
    std::vector<int> stars;
    // Going through the stages outside and the runs inside puts the stars in play order, as
    // campaignEconomy() needs, even if the runs are shuffled. It counts on one matching run per
    // stage; a missing one makes the sizes differ and leaves the section out.
    for (const int mapId : campaignMapIds()) {
        for (const RunResult& r : runs) {
            if (r.setup.mapId == mapId && r.setup.difficulty == kNormal &&
                r.setup.player == Player::Competent && r.setup.profile == Profile::Plain) {
                stars.push_back(r.stars);
            }
        }
    }
    if (stars.size() == campaignMapIds().size()) {
        const Economy e = campaignEconomy(stars);
        out += "\n## Economy (competent, Normal)\n\n";
        out += "* Zcoin of the first clears: " + std::to_string(e.campaignZcoin) + "\n";
        out += "* the shop's Zcoin items: " + std::to_string(e.shopTotal) + " in all, the cheapest " +
               std::to_string(e.cheapestShopItem) + ", affordable after " +
               std::to_string(e.clearsForFirstItem) + " first clears\n";
        // The numbers 11 and 55 are fixed text, while the pays come from the first and last
        // entries of campaignMapIds(). The text must be changed along with the ends of that list.
        out += "* first clear / replay of stage 11: " + std::to_string(e.firstClearPay.front()) +
               " / " + std::to_string(e.replayPay.front()) + "; of stage 55: " +
               std::to_string(e.firstClearPay.back()) + " / " + std::to_string(e.replayPay.back()) +
               "\n";
    }
    return out;
}

bool writeReportChart(const std::vector<RunResult>& runs, const std::string& pngPath)
{
    // Labels in order of first appearance; a label's index here is its bar's place within each
    // stage's group and its place in the legend.
    std::vector<std::string> series;
    for (const RunResult& r : runs) {
        if (std::find(series.begin(), series.end(), label(r)) == series.end()) {
            series.push_back(label(r));
        }
    }
    const std::vector<int>& ids = campaignMapIds();
    const int panelHeight = 260;
    const int left = 60;
    const int top = 50;
    const int groupWidth = 44;
    // The image widens with the number of stages: ten give 60 + 440 + 40 = 540 pixels. The height
    // is 970, three panels of 260 with 40 below each plus the margins.
    const int width = left + groupWidth * static_cast<int>(ids.size()) + 40;
    const int height = top + 3 * (panelHeight + 40) + 20;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The game's own face through FreeType (no font lookup through fontconfig).
    if (cairo_font_face_t* face = content::gameFontFace()) {
        cairo_set_font_face(cr, face);
    }
    cairo_set_font_size(cr, 12);

    // Indexed by grade, 0 for lost and 1 to 3 for stars. The order must match kGradeNames and the
    // grade worked out for each bar.
    static const double kGrade[4][3] = {
        {0.85, 0.2, 0.2}, {0.95, 0.6, 0.2}, {0.95, 0.85, 0.3}, {0.3, 0.7, 0.35}};
    // Legend: grade colours, then the order of the bars in a group.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, left, 20);
    std::string order = "bar height: game time (max 12 min); bars per stage, left to right:";
    for (const std::string& s : series) {
        order += " " + s;
    }
    cairo_show_text(cr, order.c_str());
    static const char* const kGradeNames[] = {"lost", "1 star", "2 stars", "3 stars"};
    for (int g = 0; g < 4; ++g) {
        const double x = left + g * 90.0;
        cairo_set_source_rgb(cr, kGrade[g][0], kGrade[g][1], kGrade[g][2]);
        cairo_rectangle(cr, x, 30, 14, 12);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x + 18, 41);
        cairo_show_text(cr, kGradeNames[g]);
    }
    const float maxSeconds = 12 * 60;
    // Shares 38 of a group's 44 pixels among the series, so four series get 9.5 each. The inner
    // maximum avoids dividing by zero when there are no runs.
    const double barWidth = std::max(2.0, (groupWidth - 6.0) / std::max<std::size_t>(series.size(), 1));
    // `d` is both the panel's place and the difficulty the runs are compared with, so it relies on
    // the difficulties being numbered 0 to 2.
    for (int d = 0; d < 3; ++d) {
        const double y0 = top + 20 + d * (panelHeight + 40.0);
        const double base = y0 + panelHeight;
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, 8, y0 + 12);
        cairo_show_text(cr, difficultyName(d));
        cairo_set_line_width(cr, 1);
        for (int minute = 0; minute <= 12; minute += 3) {
            // Cairo's y grows downwards, so heights are taken away from the base line: 3 of 12
            // minutes lies 65 pixels above it.
            const double y = base - panelHeight * (minute * 60.0 / maxSeconds);
            cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
            cairo_move_to(cr, left, y);
            cairo_line_to(cr, width - 20, y);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
            cairo_move_to(cr, left - 40, y + 4);
            cairo_show_text(cr, (std::to_string(minute) + " min").c_str());
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const double gx = left + static_cast<double>(i) * groupWidth + 3;
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, gx + 8, base + 14);
            cairo_show_text(cr, std::to_string(ids[i]).c_str());
            for (const RunResult& r : runs) {
                if (r.setup.mapId != ids[i] || r.setup.difficulty != d) {
                    continue;
                }
                // The search always finds the label, because the series were gathered from these
                // same runs.
                const auto s = std::find(series.begin(), series.end(), label(r)) - series.begin();
                // A run of 360 seconds gives 130 pixels. Anything over 720 seconds is drawn at the
                // full 260, so the bar stays inside its panel.
                const double h = panelHeight * std::min(1.0f, r.gameSeconds / maxSeconds);
                // A lost run is grade 0 whatever its stars, and a won run is at least grade 1,
                // which also keeps the index within the colour table.
                const int grade = r.won ? std::clamp(r.stars, 1, 3) : 0;
                cairo_set_source_rgb(cr, kGrade[grade][0], kGrade[grade][1], kGrade[grade][2]);
                cairo_rectangle(cr, gx + static_cast<double>(s) * barWidth, base - h, barWidth - 1, h);
                cairo_fill(cr);
            }
        }
    }
    cairo_destroy(cr);
    // Cairo objects remember their first error and later calls on them do nothing, so a surface
    // that could not be created shows up here as a failed write. The surface is released in either
    // case.
    const bool ok = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace balance
