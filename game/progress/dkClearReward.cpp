/*
 * Computes the Zcoin for one win from the stage's reward row, splitting the base into a first-win
 * bonus and a part scaled by stars.
 */
#include "game/progress/dkClearReward.h"

#include <climits>

#include "engine/platform/platform.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"

// TODO: call DKgamedata::getStageClearRewardZetCoin once the game data offers it.
int dkStageClearRewardZetCoin(int mapId, int difficulty, int stars, bool firstClear)
{
    if (stars <= 0) {
        return 0;
    }
    if (difficulty < 0 || difficulty >= 3) {
        eng::showMessageBox(
            dkFormat("DKgamedata::getStageClearReward - invalid map:%i level:%i", mapId, difficulty),
            "ERROR");
        return 0;
    }
    const DKgamedata::sStgReward* row = DKgamedata::ref().getStgReward(mapId);
    if (!row) {
        return 0;
    }
    // The row lists Easy, Normal, Hard; difficulties count Normal, Easy, Hard.
    constexpr int kColumn[3] = {1, 0, 2};
    const long long base = row->rewards[kColumn[difficulty]];
    if (base <= 0) {
        return 0;
    }
    // Dividing first rounds the bonus down, and what is lost stays in the rest. A base of 1005
    // gives bonus 700 and rest 305; two stars pay 228 of the rest, so a first win pays 928.
    const long long bonus = base / 10 * 7;
    const long long rest = base - bonus;
    const double factor = stars == 1 ? 0.5 : stars == 2 ? 0.75 : 1.0;
    const long long pay = static_cast<long long>(factor * static_cast<double>(rest)) +
                          (firstClear ? bonus : 0);
    // The sum is kept in long long, so it can be limited here before it is narrowed to int.
    return pay > INT_MAX ? INT_MAX : static_cast<int>(pay);
}
