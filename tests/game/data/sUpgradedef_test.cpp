/*
 * Checks the prices of upgrades and the rules for buying, refunding and resetting them. An id is a
 * group times 100 plus a level from 1 to 5, and four groups make 20 ids. The stars belong to the
 * caller: init receives a pointer to them, and purchases and refunds change the caller's variable
 * through it.
 */
#include "game/data/sUpgradedef.h"

#include <climits>

#include <gtest/gtest.h>

TEST(sUpgradedef, CostsFollowTheTable)
{
    EXPECT_EQ(sUpgradedef::getCost(101), 1);
    EXPECT_EQ(sUpgradedef::getCost(105), 7);
    EXPECT_EQ(sUpgradedef::getCost(203), 6);
    EXPECT_EQ(sUpgradedef::getCost(305), 10);
    EXPECT_EQ(sUpgradedef::getCost(405), 14);
    // Levels 0 and 6, unknown groups and negative ids cost 0 and are not errors.
    for (const int id : {106, 500, 100, 0, -101, 99}) {
        EXPECT_EQ(sUpgradedef::getCost(id), 0) << id;
    }
}

TEST(sUpgradedef, LevelsAreBoughtInOrder)
{
    int stars = 4;
    sUpgradedef upgrades;
    upgrades.init(&stars);
    EXPECT_EQ(upgrades.states.size(), 20u);
    EXPECT_EQ(upgrades.setUpgradeState(103, true), sUpgradedef::kNotAllowed);
    // Setting a state directly skips the payment, so all 4 stars are still there; buying 103 for 3
    // leaves 1.
    upgrades.states[101] = 1;
    upgrades.states[102] = 1;
    EXPECT_EQ(upgrades.setUpgradeState(103, true), sUpgradedef::kBought);
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(upgrades.getUpgradeState(103), 1);

    stars = 2;
    upgrades.states[103] = 0;
    EXPECT_EQ(upgrades.setUpgradeState(103, true), sUpgradedef::kNotEnoughPoints);
    EXPECT_EQ(stars, 2);
    EXPECT_EQ(upgrades.getUpgradeState(103), 0);
}

TEST(sUpgradedef, OnlyTheHighestLevelIsRefunded)
{
    int stars = 0;
    sUpgradedef upgrades;
    upgrades.init(&stars);
    upgrades.states[101] = upgrades.states[102] = upgrades.states[103] = 1;
    // Level 3 is owned, so level 2 below it cannot be given back.
    EXPECT_EQ(upgrades.setUpgradeState(102, false), sUpgradedef::kNotAllowed);
    EXPECT_EQ(upgrades.setUpgradeState(103, true), sUpgradedef::kNotAllowed);
    upgrades.states[103] = 0;
    EXPECT_EQ(upgrades.setUpgradeState(102, false), sUpgradedef::kRefunded);
    EXPECT_EQ(stars, 2);
    EXPECT_EQ(upgrades.getUpgradeState(102), 0);
    upgrades.states[105] = 1;
    EXPECT_TRUE(upgrades.checkNext(105));
    // A lookup with operator[] would insert the missing id into the map; checkNext must not do
    // that.
    EXPECT_EQ(upgrades.states.count(106), 0u);  // no phantom level six
}

TEST(sUpgradedef, ResetReturnsWhatWasOwned)
{
    int stars = 10;
    sUpgradedef upgrades;
    upgrades.init(&stars);
    upgrades.states[101] = upgrades.states[102] = upgrades.states[201] = 1;
    // The 10 stars grow by 1 + 2 + 3 for the three owned levels.
    EXPECT_EQ(upgrades.resetUpradePoint(), 16);
    EXPECT_EQ(stars, 16);
    EXPECT_EQ(upgrades.resetUprade(), 0);
    for (const auto& [id, state] : upgrades.states) {
        EXPECT_EQ(state, 0) << id;
    }

    // Level 405 returns 14, which would overflow from here.
    stars = INT_MAX - 1;
    upgrades.states[405] = 1;
    EXPECT_EQ(upgrades.resetUpradePoint(), INT_MAX);  // capped, not wrapped
}
