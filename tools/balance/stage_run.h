#pragma once

#include <string>
#include <vector>

namespace balance {

/// How well the bot plays (see bot_players.h).
enum class Player { Idle, Weak, Competent };
/// The profile it plays with: no star upgrades, or every one that the
/// campaign's stars buy.
enum class Profile { Plain, Upgraded };

inline constexpr int kNormal = 0;
inline constexpr int kEasy = 1;
inline constexpr int kHard = 2;

const char* playerName(Player player);
const char* profileName(Profile profile);
const char* difficultyName(int difficulty);

struct RunSetup {
    int mapId = 11;
    int difficulty = kNormal;
    Player player = Player::Competent;
    Profile profile = Profile::Plain;
};

/// One stage played to its result.
struct RunResult {
    RunSetup setup;
    bool won = false;
    int stars = 0;
    float campHp = 0;
    float campHpMax = 0;
    int goldLeft = 0;  // unspent at the end
    float gameSeconds = 0;  // from the battle's start to its result
    int kills = 0;
    int towers = 0;  // built
    int upgrades = 0;
    int weaponShots = 0;
    int earlyCalls = 0;
    int mostOnField = 0;  // zombies alive at once, at most
    /// Faults of the run (no result, a message box, a window that would not
    /// close), one per line; empty for a clean run.
    std::string faults;
};

/// Stars the upgraded profile spends: what a competent player earns on
/// Normal and Easy over the campaign (the report measures it; see
/// docs/content-pack.md).
inline constexpr int kCampaignStars = 140;

/// Plays one stage in a fresh game on the pack, seeded by the setup, so the
/// same setup gives the same result on every run and in any order.
RunResult playStage(const RunSetup& setup, const std::string& packRoot);

/// The 25 campaign map ids in play order.
const std::vector<int>& campaignMapIds();

}  // namespace balance
