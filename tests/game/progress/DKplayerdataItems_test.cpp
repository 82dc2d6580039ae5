/*
 * Checks how a player's profile buys, upgrades, equips and uses up items, starting from the
 * fixture's small set of owned items and slots. Tests set the two currencies, zstarFree and zcoin,
 * or the items map directly, then call the profile and compare balances, counts and slots. Items,
 * slots and heroBuff depend on each other: an upgrade changes both the count and the slot, and
 * choosing a hero recomputes the buff. Refused calls are checked too, as they must cost nothing.
 */
#include "game/progress/DKplayerdata.h"

#include <map>

#include <gtest/gtest.h>

#include "game/data/sItemdef.h"
#include "tests/game/progress/profile_fixture.h"

namespace {

using DKplayerdataItemsTest = test::ProfileTest;
using Ints = std::vector<int>;

// Keeps the order of the list, so comparing the result also checks the sorting.
Ints ids(const std::vector<sItemdef*>& defs)
{
    Ints out;
    for (const sItemdef* def : defs) {
        out.push_back(def->id);
    }
    return out;
}

}  // namespace

TEST_F(DKplayerdataItemsTest, QuantityLimitsFollowTheStackableValue)
{
    DKplayerdata& p = profile();
    p.zstarFree = 20;
    EXPECT_EQ(p.isPurchasable(p.getItemDef(3041)), 1);
    EXPECT_TRUE(p.purchaseItem(3041));
    EXPECT_FALSE(p.purchaseItem(3041));
    // The codes tell the refusals apart: -2 for an item that is already owned and allowed once, -1
    // for a full stack, -3 for a level whose predecessor is missing. 1 means it can be bought.
    EXPECT_EQ(p.isPurchasable(p.getItemDef(3041)), -2);

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.purchaseItem(6011)) << i;
    }
    EXPECT_FALSE(p.purchaseItem(6011));
    EXPECT_EQ(p.isPurchasable(p.getItemDef(6011)), -1);
    EXPECT_EQ(p.getNumofItem(6011), 3);
    // One purchase at 5 and three at 2 leave 9; the refused attempts took nothing.
    EXPECT_EQ(p.zstarFree, 20 - 5 - 3 * 2);

    p.zstarFree = 10;
    EXPECT_TRUE(p.purchaseItem(1101));  // any number
    EXPECT_EQ(p.getNumofItem(1101), 2);
    EXPECT_FALSE(p.purchaseItem(1234));  // no definition
}

TEST_F(DKplayerdataItemsTest, ZcoinPricesArePaidOnlyWhenCovered)
{
    DKplayerdata& p = profile();
    p.zcoin = 40;
    EXPECT_FALSE(p.purchaseItem(6021));
    EXPECT_EQ(p.zcoin, 40);
    EXPECT_EQ(p.getNumofItem(6021), 0);
    p.zcoin = 60;
    EXPECT_TRUE(p.purchaseItem(6021));
    EXPECT_EQ(p.zcoin, 10);
    // With true as its second argument the price is paid back: 10 + 50 = 60.
    EXPECT_TRUE(p.priceFor(p.getItemDef(6021), true));
    EXPECT_EQ(p.zcoin, 60);
}

TEST_F(DKplayerdataItemsTest, ALevelReplacesTheOneBelowInItemsAndSlotAndCanBeUndone)
{
    DKplayerdata& p = profile();
    p.zstarFree = 10;
    // The profile owns 3031, so 3032 is the next level and 3033 cannot be reached yet.
    EXPECT_EQ(p.isPurchasable(p.getItemDef(3033)), -3);
    EXPECT_FALSE(p.purchaseItem(3033));

    ASSERT_TRUE(p.purchaseItem(3032));
    EXPECT_EQ(p.getNumofItem(3031), 0);
    EXPECT_EQ(p.getNumofItem(3032), 1);
    EXPECT_EQ(p.slots[2], 3032);
    EXPECT_EQ(p.zstarFree, 6);
    // The chain counts as owned through any of its levels, although the count of 3031 is now 0.
    // This is also why buying the lower level again gives -2.
    EXPECT_TRUE(p.isOwnItemUpgradeGrp(3031));
    EXPECT_EQ(p.isPurchasable(p.getItemDef(3031)), -2);
    EXPECT_EQ(p.isPurchasable(p.getItemDef(3033)), 1);

    ASSERT_TRUE(p.downGradeitem(3032));
    EXPECT_EQ(p.getNumofItem(3031), 1);
    EXPECT_EQ(p.getNumofItem(3032), 0);
    EXPECT_EQ(p.slots[2], 3031);
    // Going down a level returns the 4 that the upgrade cost.
    EXPECT_EQ(p.zstarFree, 10);
    EXPECT_FALSE(p.downGradeitem(3031));  // a first level has nothing below
}

TEST_F(DKplayerdataItemsTest, AHeroComesWithItsFirstLevelOnce)
{
    DKplayerdata& p = profile();
    p.zstarFree = 3;
    ASSERT_TRUE(p.purchaseItem(4021));
    EXPECT_EQ(p.getNumofItem(5021), 1);
    EXPECT_TRUE(p.ishasBaseHeroForCostumeItem(4022));
    ASSERT_TRUE(p.purchaseItem(4022));
    // 4022 shares the level item of 4021, so the second purchase must not add another one.
    EXPECT_EQ(p.getNumofItem(5021), 1);
    EXPECT_EQ(p.getHeroStatIdFromHeroId(4022), 5021);
    EXPECT_FALSE(p.ishasBaseHeroForCostumeItem(4032));
}

TEST_F(DKplayerdataItemsTest, SlotsTakeOnlyWhatFitsAndNothingTwice)
{
    DKplayerdata& p = profile();
    p.zcoin = 300;
    // Adds slot 5, which the calls below need, and takes all 300. The two items are then written
    // straight into the map to own them without paying.
    ASSERT_TRUE(p.addUnitSlot());
    p.items[2021] = 1;
    p.items[7002] = 1;

    EXPECT_FALSE(p.equipIteminSlot(5, 3031));  // a sniper in a unit slot
    EXPECT_FALSE(p.equipIteminSlot(5, 1101));  // already in slot 4
    EXPECT_TRUE(p.equipIteminSlot(4, 1101));   // again in its own slot
    EXPECT_TRUE(p.equipIteminSlot(5, 1010));
    EXPECT_FALSE(p.equipIteminSlot(3, 2021));  // consumable fire support
    EXPECT_FALSE(p.equipIteminSlot(6, 1010));  // no such slot
    EXPECT_FALSE(p.equipIteminSlot(-1, 1010));
    EXPECT_FALSE(p.equipIteminSlot(2, 3041));  // not owned
    EXPECT_TRUE(p.equipIteminSlot(0, 7002));   // extra equipment goes aside
    EXPECT_EQ(p.equipExtra, 7002);
    // The refused calls left the slots as they were. 7002 was given slot 0, but it went to
    // equipExtra and 8001 kept its place.
    EXPECT_EQ(p.slots, (Ints{8001, 4011, 3031, 2011, 1101, 1010}));

    EXPECT_EQ(p.isEquipedItem(1010), 5);
    EXPECT_EQ(p.isEquipedItem(3041), -1);
    EXPECT_EQ(p.getItemDefinSlot(5)->id, 1010);
    EXPECT_EQ(p.getItemDefinSlot(6), nullptr);
    EXPECT_FALSE(p.replaceSlotItem(3041, 3031));
}

TEST_F(DKplayerdataItemsTest, UnitSlotsCostMoreEachTimeUpToEight)
{
    DKplayerdata& p = profile();
    p.zcoin = 300;
    ASSERT_TRUE(p.addUnitSlot());
    EXPECT_EQ(p.zcoin, 0);
    EXPECT_EQ(p.slots.size(), 6u);
    EXPECT_EQ(p.slots.back(), 0);
    EXPECT_FALSE(p.addUnitSlot());
    // The exact prices of the seventh and eighth slots plus 7, so a wrong price would show in the
    // remainder. The sixth cost 300.
    p.zcoin = 500 + 900 + 7;
    ASSERT_TRUE(p.addUnitSlot());
    ASSERT_TRUE(p.addUnitSlot());
    EXPECT_EQ(p.zcoin, 7);
    p.zcoin = 5000;
    // Eight slots is the limit, and the refusal comes without charging although the money would be
    // enough.
    EXPECT_FALSE(p.addUnitSlot());
    EXPECT_EQ(p.zcoin, 5000);
    EXPECT_EQ(p.slots.size(), 8u);
}

TEST_F(DKplayerdataItemsTest, UsingUpAnItemRemovesItAtZero)
{
    DKplayerdata& p = profile();
    EXPECT_EQ(p.ItemUsed(1101), 0);
    EXPECT_EQ(p.getNumofItem(1101), 0);
    // The entry is erased, not kept with a count of 0, so walking the map meets only items that
    // are owned.
    EXPECT_FALSE(p.items.contains(1101));
    EXPECT_EQ(p.slots[4], 1101);  // the slot keeps it for the next purchase
    // A copy of the whole map. Using an item that is not owned also returns 0, and the comparison
    // shows that it did not leave a new entry with a zero count.
    const auto before = p.items;
    EXPECT_EQ(p.ItemUsed(6011), 0);
    EXPECT_EQ(p.items, before);
    p.items[6011] = 3;
    EXPECT_EQ(p.ItemUsed(6011), 2);
}

TEST_F(DKplayerdataItemsTest, TheHeroBuffIsItsLevelPlusItsOwnBonus)
{
    DKplayerdata& p = profile();
    EXPECT_FLOAT_EQ(p.heroBuff.firerate_ex, 1.2f);
    EXPECT_FLOAT_EQ(p.heroBuff.range_ex, 10.0f);
    EXPECT_FLOAT_EQ(p.heroBuff.power_ex, 1.1f);
    EXPECT_EQ(p.getSelectedHeroUnitId(), 9101);

    p.items[4021] = 1;
    p.items[4022] = 1;
    p.items[5021] = 1;
    // Equipping the hero recomputes heroBuff. The costume uses level 5021, but its own bonus is
    // added, so the values belong to this pair.
    ASSERT_TRUE(p.equipIteminSlot(1, 4022));
    EXPECT_EQ(p.slots[1], 4022);
    EXPECT_FLOAT_EQ(p.heroBuff.firerate_ex, 1.6f);
    EXPECT_FLOAT_EQ(p.heroBuff.range_ex, 10.0f);
    EXPECT_FLOAT_EQ(p.heroBuff.power_ex, 1.2f);

    // No level owned: the neutral buff, plus nothing.
    p.items.erase(5021);
    // Erasing from the map does not touch heroBuff; selecting the hero computes it again, now
    // without a level.
    p.setSelectedHero(4021);
    EXPECT_FLOAT_EQ(p.heroBuff.firerate_ex, 1.0f);
    EXPECT_FLOAT_EQ(p.heroBuff.range_ex, 0.0f);
    EXPECT_FLOAT_EQ(p.heroBuff.power_ex, 1.0f);
}

TEST_F(DKplayerdataItemsTest, TwoLevelsOfOneHeroAreReportedAndTheHighestCounts)
{
    DKplayerdata& p = profile();
    // The profile already owns 5011, so the hero now has two levels. The higher one is used, and
    // the message box names it.
    p.items[5012] = 1;
    EXPECT_EQ(p.getHeroStatIdFromHeroId(4011), 5012);
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "ERROR: DKplayerdata::getHeroStatIdFromHeroId - num >1  [itemid:5012]"}));
    // A hero without any owned level gives 0 and not an error value.
    EXPECT_EQ(p.getHeroStatIdFromHeroId(4031), 0);
}

TEST_F(DKplayerdataItemsTest, OwnedItemListsByGroup)
{
    DKplayerdata& p = profile();
    p.items[2021] = 2;
    p.items[6011] = 1;
    const struct {
        int group;
        Ints expected;
    } cases[] = {
        {0, {1010, 1101, 2011, 2021, 3031, 4011, 5011, 6011, 7001, 8001}},
        {2, {2011, 2021}},
        {20, {1010, 1101, 6011}},
        {22, {3031, 5011, 8001}},
        {23, {3031, 5011}},
        {24, {2021}},
        {4, {4011}},
        {8, {8001}},
        {9, {}},
    };
    for (const auto& c : cases) {
        std::vector<sItemdef*> out;
        EXPECT_EQ(p.getMyItemDeflist(c.group, out), static_cast<int>(c.expected.size())) << c.group;
        EXPECT_EQ(ids(out), c.expected) << c.group;
    }
    EXPECT_TRUE(boxes().empty());

    p.items[2999] = 1;  // owned but unknown
    p.items[-1] = 1;
    std::vector<sItemdef*> out;
    p.getMyItemDeflist(22, out);
    EXPECT_TRUE(boxes().empty());
    // Unknown ids are reported only when the group asks for them: 2999 falls under 2 but not under
    // 22. The id -1 is in neither and stays silent.
    p.getMyItemDeflist(2, out);
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "ERROR: DKplayerdata::getMyItemDeflist- Invalid ItemID:2999"}));
}

TEST_F(DKplayerdataItemsTest, AutomaticEquippingAfterAPurchase)
{
    DKplayerdata& p = profile();
    p.zstarFree = 20;
    ASSERT_TRUE(p.purchaseItem(8002));
    // The purchase alone did this; autoEquipItem was not called.
    EXPECT_EQ(p.slots[0], 8002);  // the level took its predecessor's slot
    ASSERT_TRUE(p.purchaseItem(7002));
    EXPECT_TRUE(p.autoEquipItem(7002));
    EXPECT_EQ(p.equipExtra, 7002);
    ASSERT_TRUE(p.purchaseItem(4021));
    EXPECT_TRUE(p.autoEquipItem(4021));
    EXPECT_EQ(p.slots[1], 4021);
    ASSERT_TRUE(p.purchaseItem(3041));
    // Being owned is not enough: this item is bought, yet it is not put into a slot.
    EXPECT_FALSE(p.autoEquipItem(3041));
    EXPECT_FALSE(p.autoEquipItem(4031));  // not owned
}

TEST_F(DKplayerdataItemsTest, LevelBadgesNameTheLevelOfChainsAndHeroes)
{
    DKplayerdata& p = profile();
    // Gives the second level of the chain, for the "lv2" badge. The hero 4011 has no level in its
    // own id and takes it from the owned 5011, while 4031, not owned, gets no badge.
    p.items[3032] = 1;
    const struct {
        int id;
        const char* badge;
    } cases[] = {{3032, "btn1_lv2.png"}, {8001, "btn1_lv1.png"}, {4011, "btn1_lv1.png"},
                 {2011, ""},             {4031, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(p.getUpgradeLevelSpriteName(p.getItemDef(c.id)), c.badge) << c.id;
    }
    EXPECT_EQ(p.getUpgradeLevelSprite(p.getItemDef(2011)), nullptr);
    // A null definition is accepted and gives no sprite, just like an item without levels.
    EXPECT_EQ(p.getUpgradeLevelSprite(nullptr), nullptr);
    EXPECT_TRUE(boxes().empty());
}
