#include "game/battle/ui/dkDefeatHint.h"

namespace {

// Fewer towers than this cannot cover a road's bends.
constexpr int kFewTowers = 3;
// About the price of a first tower: enough to have built one more.
constexpr int kUnspentGold = 100;

}  // namespace

const char* dkDefeatHint(const sDefeatStats& stats)
{
    if (stats.towers < kFewTowers) {
        return "Build more towers\nwhere the road bends";
    }
    if (stats.gold >= kUnspentGold) {
        return "Coins left over defend nothing:\nspend them on towers";
    }
    if (stats.canUpgrade && stats.upgraded == 0) {
        return "Tap a tower to upgrade it\nduring the battle";
    }
    return "Make towers stronger with stars\nin the Upgrade screen";
}
