#include "tools/balance/stage_run.h"

#include <algorithm>
#include <typeinfo>

#include "engine/backends/headless/headless_platform.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKwaveMgr.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/data/sUpgradedef.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/sClearDatFunc.h"
#include "tools/balance/bot_players.h"
#include "tools/balance/bot_session.h"

namespace balance {

namespace {

/// The bot looks at the battle this often (game seconds).
constexpr float kDecision = 0.5f;
/// A battle without a result after this much game time never ends.
constexpr float kMaxGameSeconds = 30.0f * 60.0f;
/// The field counts as nearly clear with this many zombies left.
constexpr std::size_t kNearlyClear = 1;

/// Spends the campaign's stars on the tower upgrades, cheapest first, the
/// way the upgrade window buys them (each level after the one below), then
/// on the camp's and the first hero's levels.
void buyUpgrades(DKplayerdata& profile)
{
    profile.zstar = kCampaignStars;
    profile.zstarFree = kCampaignStars;
    profile.upgrades.points = &profile.zstarFree;
    for (bool bought = true; bought;) {
        bought = false;
        int cheapest = 0;
        for (int group = 1; group <= 4; ++group) {
            for (int level = 1; level <= 5; ++level) {
                const int id = group * 100 + level;
                if (profile.upgrades.getUpgradeState(id) != 0) {
                    continue;
                }
                if (profile.upgrades.checkPrev(id) &&
                    (cheapest == 0 || sUpgradedef::getCost(id) < sUpgradedef::getCost(cheapest))) {
                    cheapest = id;
                }
                break;
            }
        }
        if (cheapest != 0 &&
            profile.upgrades.setUpgradeState(cheapest, true) == sUpgradedef::kBought) {
            bought = true;
        }
    }
    // What is left buys the next base-camp and hero levels, cheapest first
    // (star prices 4, 3, 5, 7, 8, 11 ...).
    for (const int item : {8002, 5012, 5013, 8003, 5014, 8004, 5015, 8005}) {
        profile.purchaseItem(item);
    }
}

/// The profile before the mission: every earlier stage won with three stars
/// on Normal, so the stage is open; Hard also needs two stars on Normal of
/// the stage itself. Stars of the run are read from the digit of its own
/// difficulty, which starts at 0.
void prepareProfile(const RunSetup& setup)
{
    DKplayerdata& profile = DKplayerdata::ref();
    for (const int mapId : campaignMapIds()) {
        if (mapId == setup.mapId) {
            break;
        }
        profile.setStageClearData(mapId, 3);
    }
    if (setup.difficulty == kHard) {
        profile.setStageClearData(setup.mapId, 2);
    }
    if (setup.profile == Profile::Upgraded) {
        buyUpgrades(profile);
    }
}

long seedOf(const RunSetup& setup)
{
    return 1000L * setup.mapId + 100L * setup.difficulty + 10L * static_cast<int>(setup.player) +
           static_cast<int>(setup.profile);
}

}  // namespace

const char* playerName(Player player)
{
    switch (player) {
    case Player::Idle: return "idle";
    case Player::Weak: return "weak";
    case Player::Competent: break;
    }
    return "competent";
}

const char* profileName(Profile profile)
{
    return profile == Profile::Plain ? "plain" : "upgraded";
}

const char* difficultyName(int difficulty)
{
    static const char* const kNames[] = {"Normal", "Easy", "Hard"};
    return difficulty >= 0 && difficulty < 3 ? kNames[difficulty] : "?";
}

const std::vector<int>& campaignMapIds()
{
    static const std::vector<int> ids = {11, 12, 13, 14, 15, 31, 32, 33, 34, 35, 41, 42, 43,
                                         44, 45, 21, 22, 23, 24, 25, 51, 52, 53, 54, 55};
    return ids;
}

RunResult playStage(const RunSetup& setup, const std::string& packRoot)
{
    RunResult run;
    run.setup = setup;
    BotSession session(packRoot, seedOf(setup));
    if (!session.reachWorldMap()) {
        run.faults = session.faults();
        return run;
    }
    prepareProfile(setup);
    DKgame* game = session.startMission(setup.mapId, setup.difficulty);
    if (!game) {
        run.faults = session.faults();
        return run;
    }
    session.closeBattleWindows();
    const float start = session.clock();
    BattleView view = lookAt(game);
    if (!view.map || !game->getUiMain()) {
        session.fail("the battle has no map or no HUD");
        run.faults = session.faults();
        return run;
    }
    std::unique_ptr<BotPlayer> player = makePlayer(setup.player);
    player->opening(session, view, run);

    DKwaveMgr* waves = game->getWaveMgr();
    while (session.clock() - start < kMaxGameSeconds && !game->getChildByTag(DKgame::kResultTag)) {
        session.closeBattleWindows();
        DKbtnSpawn* call = game->getUiMain()->getStartBtn();
        if (call && call->isVisible()) {
            // The first wave needs a call from everyone; later ones start by
            // themselves when the countdown ends.
            const bool first = waves && waves->getCount() == 0;
            const bool early = setup.player == Player::Competent &&
                               zombiesOnField(game).size() <= kNearlyClear;
            if (first || early) {
                session.tapNode(call);
                run.earlyCalls += first ? 0 : 1;
            }
        }
        run.mostOnField =
            std::max(run.mostOnField, static_cast<int>(zombiesOnField(game).size()));
        player->decide(session, view, run);
        session.wait(kDecision);
        if (session.messageBoxes() > 0) {
            session.fail("a message box opened after " + std::to_string(session.clock() - start) +
                         " s");
            break;
        }
    }
    DKplayerdata& profile = DKplayerdata::ref();
    run.gameSeconds = session.clock() - start;
    run.kills = profile.stageKills;
    run.goldLeft = profile.gold;
    run.campHp = profile.baseHp;
    run.campHpMax = profile.baseHpMax;
    run.stars = sClearDatFunc(profile.getStageClearDat(setup.mapId)).stars[setup.difficulty];
    run.won = run.stars > 0;
    if (!game->getChildByTag(DKgame::kResultTag)) {
        std::string open;
        for (eng::Node* child : game->getChildren()) {
            open += " " + std::string(typeid(*child).name()) + "#" + std::to_string(child->getTag());
        }
        session.fail("no result after " + std::to_string(run.gameSeconds) +
                     " s of game time; open:" + open);
    } else if (run.won != (profile.baseHp > 0.0f)) {
        session.fail("the grade does not follow the camp's hit points");
    } else {
        session.leaveBattle();
    }
    run.faults = session.faults();
    return run;
}

}  // namespace balance
