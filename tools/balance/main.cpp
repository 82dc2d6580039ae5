// rotwatch-balance: plays every campaign stage at every difficulty with each
// bot player and writes the balance report (CSV, Markdown and a PNG chart)
// into a folder. See docs/content-pack.md.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/balance/balance_report.h"
#include "tools/balance/bot_session.h"
#include "tools/balance/stage_run.h"

namespace {

// The defaults play the full report; an option given on the command line replaces its list instead
// of adding to it. An empty `out` means no folder was named yet.
struct Options {
    std::string out;
    std::string pack = balance::defaultPackRoot();
    std::vector<int> stages = balance::campaignMapIds();
    std::vector<int> difficulties = {balance::kNormal, balance::kEasy, balance::kHard};
    // "upgraded" is not a bot of its own: setupOf() maps it to the competent player with the
    // upgraded profile.
    std::vector<std::string> players = {"idle", "weak", "competent", "upgraded"};
};

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) {
        // Empty parts are dropped, so "11,,12," gives 11 and 12, and an empty text gives an empty
        // list.
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

int usage()
{
    std::cerr << "usage: rotwatch-balance [--pack DIR] [--stages 11,12,...] "
                 "[--difficulties normal,easy,hard] [--players idle,weak,competent,upgraded] "
                 "OUTDIR\n";
    // Exit status 2 marks a wrong command line, apart from the 1 that main() returns for faults or
    // failed writes.
    return 2;
}

// False for an unknown option, an option without its value, a second folder or no folder at all.
// Options and the folder may come in any order.
bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last has no value; it then matches no branch and ends in the final
        // else.
        const bool hasValue = i + 1 < argc;
        if (arg == "--pack" && hasValue) {
            // The slash is added because pack roots end with one, as in defaultPackRoot().
            options.pack = std::string(argv[++i]) + "/";
        } else if (arg == "--stages" && hasValue) {
            options.stages.clear();
            for (const std::string& s : split(argv[++i])) {
                options.stages.push_back(std::atoi(s.c_str()));
            }
        } else if (arg == "--difficulties" && hasValue) {
            options.difficulties.clear();
            for (const std::string& s : split(argv[++i])) {
                const int d = s == "normal" ? balance::kNormal
                              : s == "easy" ? balance::kEasy
                              : s == "hard" ? balance::kHard
                                            : -1;
                // One unknown difficulty refuses the whole command line instead of being skipped.
                if (d < 0) {
                    return false;
                }
                options.difficulties.push_back(d);
            }
        } else if (arg == "--players" && hasValue) {
            // Names are not checked here; an unknown one is noticed in main() when its turn comes.
            options.players = split(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-' && options.out.empty()) {
            options.out = arg;
        } else {
            return false;
        }
    }
    return !options.out.empty();
}

bool setupOf(const std::string& name, balance::RunSetup& setup)
{
    // Set first so that only "upgraded" has to change it.
    setup.profile = balance::Profile::Plain;
    if (name == "idle") {
        setup.player = balance::Player::Idle;
    } else if (name == "weak") {
        setup.player = balance::Player::Weak;
    } else if (name == "competent") {
        setup.player = balance::Player::Competent;
    } else if (name == "upgraded") {
        setup.player = balance::Player::Competent;
        setup.profile = balance::Profile::Upgraded;
    } else {
        return false;
    }
    return true;
}

bool writeFile(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode keeps the line ends exactly as the report text has them.
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

// Plays each combination in turn, printing a line per run, and writes the three report files only
// after the last run.
int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        return usage();
    }
    std::error_code error;
    // With an error code the call doesn't throw; if the folder can't be made, the writes below
    // fail and set the exit status.
    std::filesystem::create_directories(options.out, error);
    std::vector<balance::RunResult> runs;
    int faults = 0;
    for (const int d : options.difficulties) {
        for (const int mapId : options.stages) {
            for (const std::string& name : options.players) {
                balance::RunSetup setup;
                setup.mapId = mapId;
                setup.difficulty = d;
                if (!setupOf(name, setup)) {
                    std::cerr << "unknown player " << name << "\n";
                    return usage();
                }
                runs.push_back(balance::playStage(setup, options.pack));
                // Valid only until the next push_back, which may move the results, so it is taken
                // anew for each run.
                const balance::RunResult& r = runs.back();
                // An "upgraded" run shows the same player name as "competent"; the profile column
                // tells them apart.
                std::printf("%2d %-6s %-9s %-8s %s %d stars  camp %4.1f  gold %5d  %4.0f s  "
                            "kills %3d  built %2d  up %2d  shots %2d  most %2d\n",
                            mapId, balance::difficultyName(d), balance::playerName(setup.player),
                            balance::profileName(setup.profile), r.won ? "WON " : "LOST", r.stars,
                            static_cast<double>(r.campHp), r.goldLeft,
                            static_cast<double>(r.gameSeconds), r.kills, r.towers, r.upgrades,
                            r.weaponShots, r.mostOnField);
                if (!r.faults.empty()) {
                    ++faults;
                    std::printf("   FAULT: %s", r.faults.c_str());
                }
                // Shows each run as soon as it is done, even when the output goes to a pipe or a
                // file.
                std::fflush(stdout);
            }
        }
    }
    const std::filesystem::path out(options.out);
    bool ok = writeFile(out / "balance.csv", balance::reportCsv(runs));
    // `ok` stands on the right so that this file and the chart are still written when an earlier
    // write failed.
    ok = writeFile(out / "balance.md", balance::reportMarkdown(runs)) && ok;
    ok = balance::writeReportChart(runs, (out / "balance.png").string()) && ok;
    std::printf("%zu runs, %d with faults; report in %s\n", runs.size(), faults,
                options.out.c_str());
    // 0 needs all three files written and no run with a fault; a lost battle alone doesn't count
    // as a failure.
    return ok && faults == 0 ? 0 : 1;
}
