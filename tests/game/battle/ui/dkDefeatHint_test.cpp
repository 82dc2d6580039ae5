#include "game/battle/ui/dkDefeatHint.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(dkDefeatHint, PicksTheFirstThingThatWentWrong)
{
    struct Case {
        sDefeatStats stats;
        const char* hint;
    };
    const std::string build = "Build more towers\nwhere the road bends";
    const std::string spend = "Coins left over defend nothing:\nspend them on towers";
    const std::string upgrade = "Tap a tower to upgrade it\nduring the battle";
    const std::string stars = "Make towers stronger with stars\nin the Upgrade screen";
    // {wave, waves, towers, upgraded, gold, canUpgrade}
    const Case cases[] = {
        {{1, 3, 0, 0, 400, true}, build.c_str()},    // no towers at all, coins or not
        {{2, 3, 2, 2, 0, true}, build.c_str()},      // two upgraded towers are still too few
        {{3, 5, 3, 0, 100, true}, spend.c_str()},    // enough coins for another tower
        {{3, 5, 5, 0, 99, true}, upgrade.c_str()},   // nothing upgraded though the stage allows it
        {{3, 5, 5, 0, 20, false}, stars.c_str()},    // no second level here: only stars help
        {{9, 10, 6, 3, 40, true}, stars.c_str()},    // built, upgraded and spent
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dkDefeatHint(c.stats), std::string(c.hint))
            << "towers " << c.stats.towers << " upgraded " << c.stats.upgraded << " gold "
            << c.stats.gold;
    }
}

}  // namespace
