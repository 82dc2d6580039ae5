/*
 * Drives the tower upgrade window through a small generated layout and small tables, and checks
 * the window, the player's profile and the messages to the owner against one another. A test first
 * puts stars and levels into the shared profile, then calls open(), since the window shows what it
 * finds there. Most presses are handed straight to the window's control handler, while background
 * and close taps go through touch input. After each step the tests read button children, colours
 * and pops, and in places the profile saved on disk.
 */
#include "game/menus/DKupgradeTower.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "game/data/sUpgradedef.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKsndMgr.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/picture.h"
#include "tests/support/saved_profile.h"
#include "tests/support/touch_input.h"

namespace {

// Rows of tree buttons at y 600 (gun) down to 300, the base camp at 200.
std::string treeLayout(bool withLevel305)
{
    // The level sets x and the tree sets y: 101 lands at (200, 600), 305 at (600, 400) and 401 at
    // (200, 300). Each entry ends in a comma because the fixed children follow in the same list.
    std::string buttons;
    for (int tree = 1; tree <= 4; ++tree) {
        for (int level = 1; level <= 5; ++level) {
            const int id = tree * 100 + level;
            if (id == 305 && !withLevel305) {
                continue;
            }
            buttons += R"({"type": "Button", "tag": )" + std::to_string(id) + R"(, "position": [)" +
                       std::to_string(100 + 100 * level) + ", " + std::to_string(700 - 100 * tree) +
                       R"(], "size": [60, 60]},)";
        }
    }
    // The camp row starts with 8002 at x 300 and ends with 8005 at x 600. Level 8001 has no
    // button, so tests can see it only through slot 0 of the profile.
    for (int id = 8002; id <= 8005; ++id) {
        buttons += R"({"type": "Button", "tag": )" + std::to_string(id) + R"(, "position": [)" +
                   std::to_string(200 + 100 * (id - 8001)) + R"(, 200], "size": [60, 60]},)";
    }
    // The point text starts as "?", so any number read from it later was written by the window and
    // not left over from the layout.
    return R"({"version": 1, "designSize": [1024, 768], "root": {"type": "Panel", "children": [)" +
           buttons +
           R"({"type": "Panel", "name": "cursor", "position": [0, 0], "size": [70, 70]},
              {"type": "Text", "name": "point", "position": [900, 740], "text": "?"},
              {"type": "Text", "name": "Label_gun", "position": [40, 600], "text": "Gun tower"},
              {"type": "Button", "name": "Button_reset", "tag": 65609, "position": [800, 740], "size": [80, 40]},
              {"type": "Button", "name": "Button_close", "tag": 65535, "position": [980, 740], "size": [40, 40]}
            ]}})";
}

class DKupgradeTowerTest : public test::MenuFixture {
protected:
    DKupgradeTowerTest()
    {
        // The tables and the font are written before startApp is given their directory.
        writeTables();
        test::writeBlockFont(assets, "ui/rwfont_58", 10, 20);
        startApp(assets.path());
    }

    // The ASSERT macros return from the function they stand in, which compiles in a void function
    // but not in a constructor, hence this separate step.
    void writeTables()
    {
        test::TableBuilder items = test::itemTable();
        // Prices by level: 8001 costs 0, 8002 costs 5, 8003 costs 7, 8004 costs 9 and 8005 costs
        // 11. The camp tests count on these sums.
        const int prices[] = {0, 5, 7, 9, 11};
        for (int level = 1; level <= 5; ++level) {
            // Each level names the one below it as its source, so 8004 upgrades from 8003. Level
            // 8001 has no level below and gets "1" instead.
            items.add({{"id", std::to_string(8000 + level)},
                       {"upgrade_from", level == 1 ? "1" : std::to_string(8000 + level - 1)},
                       {"price", std::to_string(prices[level - 1])}});
        }
        ASSERT_TRUE(dkWriteTableArchive(assets.file("dat/item.zip"), items.text()));
        ASSERT_TRUE(
            dkWriteTableArchive(assets.file("dat/desc_upgrade_en.zip"),
                                "desc_upgrade_en\n*101\nSharper guns.\n*401\nMore mines.\n"));
        ASSERT_TRUE(dkWriteTableArchive(assets.file("dat/desc_item_en.zip"),
                                        "desc_item_en\n*8004\nThicker walls.\n"));
    }

    /// The profile's base camp becomes `level` (8001..8005), owned and in slot 0.
    static void setCamp(int level)
    {
        // All five camp levels are removed first, so exactly one is left in the items. With level
        // 8003 the profile holds neither 8001 nor 8002.
        DKplayerdata& profile = DKplayerdata::ref();
        for (int id = 8001; id <= 8005; ++id) {
            profile.items.erase(id);
        }
        profile.items[level] = 1;
        profile.slots[0] = level;
    }

    // Set up the profile before calling this. The window is created and then shown for half a
    // second, so positions read afterwards are those at rest.
    void open(bool withLevel305 = true)
    {
        const std::string layout = writeLayoutFile("tree.json", treeLayout(withLevel305));
        window = DKupgradeTower::create(layout.c_str(), {0, 0}, toOwner());
        showUnderOwner(window, 1, 0.5f);  // slid in
    }
    // Gives null when the tag is not in the layout. The helpers below use the result unchecked, so
    // they may be asked only about tags the layout holds.
    eng::Button* button(int tag) const
    {
        return dynamic_cast<eng::Button*>(window->getRoot()->findChildByTag(tag));
    }
    // Calls the handler directly, so neither the place of the button nor anything lying over it
    // matters, and no time passes between two presses.
    void press(int tag) { window->onUiControl(UICTRL_BUTTON, 2, button(tag)); }
    // A child that was never made and one that is hidden both count as not shown.
    bool shown(int tag, int child) const
    {
        eng::Node* node = button(tag)->getChildByTag(child);
        return node && node->isVisible();
    }
    bool owned(int tag) const { return shown(tag, DKupgradeTower::TAG_OWNED_MARK); }
    // Needs both the tag and the text, so a false result may mean that just one of them is gone. A
    // test that cares which one asks shown() for it.
    bool priced(int tag) const
    {
        return shown(tag, DKupgradeTower::TAG_PRICE_TAG) &&
               shown(tag, DKupgradeTower::TAG_PRICE_TEXT);
    }
    bool grey(int tag) const { return button(tag)->getColor() == eng::Color3B{80, 80, 80}; }
    std::string points() const
    {
        return dynamic_cast<eng::Text*>(window->getRoot()->findChildByName("point"))->getString();
    }
    static std::string popText(const eng::Node* node) { return firstTextIn(node); }
    // Null when no description is open. A pop that is still closing is found as long as it stays a
    // child with this tag.
    DKmsgPop* descPop() const
    {
        return dynamic_cast<DKmsgPop*>(window->getChildByTag(DKupgradeTower::TAG_DESC_POP));
    }
    /// Pops that are not the description: the toasts saying why nothing was bought.
    int moneyPops() const
    {
        int count = 0;
        for (eng::Node* child : window->getChildren()) {
            // The cast comes first, so children that are not pops add 0 and their tags are not
            // looked at.
            count +=
                dynamic_cast<DKmsgPop*>(child) && child->getTag() != DKupgradeTower::TAG_DESC_POP;
        }
        return count;
    }

    test::TempAssetDir assets;
    DKupgradeTower* window = nullptr;
};

}  // namespace

TEST_F(DKupgradeTowerTest, FirstTapSelectsAndDescribesSecondTapBuysThenOwnedLevelsOnlyDescribe)
{
    DKplayerdata::ref().zstarFree = 10;
    open();
    const int cost = sUpgradedef::getCost(101);
    // With a cost of 0 the star count would stay at 10 and the checks of the payment below would
    // prove nothing.
    ASSERT_GT(cost, 0);
    EXPECT_EQ(points(), "10");
    EXPECT_TRUE(priced(101));
    EXPECT_FALSE(owned(101));

    press(101);
    EXPECT_EQ(window->getSelectedId(), 101);
    ASSERT_TRUE(window->getCursor()->isVisible());
    EXPECT_EQ(window->getCursor()->getPosition(), button(101)->getPosition());
    ASSERT_NE(descPop(), nullptr);
    EXPECT_EQ(descPop()->getUserData(), button(101));
    // A level still to buy says that a second tap buys it.
    EXPECT_NE(popText(descPop()).find("Tap again to buy"), std::string::npos);
    // The first press only selects: nothing is bought and the owner has heard nothing.
    EXPECT_EQ(DKplayerdata::ref().upgrades.getUpgradeState(101), 0);
    EXPECT_TRUE(owner->tags.empty());

    // Kept to show that reporting TAG_UPGRADE_BOUGHT to the owner leaves the window's own tag as
    // it was.
    const int ownTag = window->getTag();
    // The count before the buy makes sure that the last sound looked at below was played by this
    // press and not by an earlier one.
    const std::size_t soundsBefore = effects().size();
    press(101);
    EXPECT_EQ(DKplayerdata::ref().upgrades.getUpgradeState(101), 1);
    EXPECT_EQ(DKplayerdata::ref().zstarFree, 10 - cost);
    // Saved at once: a quit with the window open keeps the purchase.
    std::optional<sProfileRecord> saved = test::readSavedProfile(DKplayerdata::ref().slot);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->upgrades.getUpgradeState(101), 1);
    EXPECT_EQ(saved->zstarFree, 10 - cost);
    EXPECT_EQ(points(), std::to_string(10 - cost));
    EXPECT_TRUE(owned(101));
    EXPECT_FALSE(shown(101, DKupgradeTower::TAG_PRICE_TAG));
    EXPECT_EQ(owner->tags, (std::vector<int>{DKupgradeTower::TAG_UPGRADE_BOUGHT}));
    EXPECT_EQ(window->getTag(), ownTag);
    const auto sounds = effects();
    ASSERT_GT(sounds.size(), soundsBefore);
    EXPECT_EQ(sounds.back(), effectPath(8));
    EXPECT_FALSE(grey(102)) << "the next level opened";

    // Owned: further taps describe and change nothing.
    press(101);
    press(101);
    EXPECT_EQ(DKplayerdata::ref().zstarFree, 10 - cost);
    EXPECT_EQ(owner->tags.size(), 1u);
    EXPECT_TRUE(owned(101));
    ASSERT_NE(descPop(), nullptr);
    EXPECT_EQ(popText(descPop()).find("Tap again to buy"), std::string::npos);  // owned
}

TEST_F(DKupgradeTowerTest, ShortOfPointsOrOutOfOrderNothingIsBoughtAndTheBubbleAndToastSayWhy)
{
    const int cost = sUpgradedef::getCost(101);
    // One star short is the closest case that must still fail.
    DKplayerdata::ref().zstarFree = cost - 1;
    open();
    EXPECT_TRUE(grey(102));
    EXPECT_TRUE(priced(102)) << "grey levels show their price too";

    // Never an invitation to a buy that cannot be made.
    const std::string short101 = "Not enough stars (need " + std::to_string(cost) + ")";
    press(101);
    EXPECT_NE(popText(descPop()).find(short101), std::string::npos);
    EXPECT_EQ(popText(descPop()).find("Tap again to buy"), std::string::npos);
    press(101);
    EXPECT_EQ(DKplayerdata::ref().upgrades.getUpgradeState(101), 0);
    // The refusal adds a toast beside the description, and the description is not counted here.
    EXPECT_EQ(moneyPops(), 1);
    EXPECT_EQ(effects().back(), effectPath(2));

    // The previous level is missing: the bubble and the second tap say so.
    press(103);
    EXPECT_NE(popText(descPop()).find("Buy the level before it first"), std::string::npos);
    press(103);
    EXPECT_EQ(DKplayerdata::ref().upgrades.getUpgradeState(103), 0);
    // No time passes after open(), so the first toast is still there and the second adds to it.
    EXPECT_EQ(moneyPops(), 2);
    EXPECT_TRUE(owner->tags.empty());
    EXPECT_EQ(DKplayerdata::ref().zstarFree, cost - 1);
}

TEST_F(DKupgradeTowerTest, BaseCampRowFollowsTheSlotItemAndOnlyTheNextLevelCanBeBought)
{
    setCamp(8003);
    DKplayerdata::ref().zstarFree = 20;
    open();
    // setCamp took 8002 out of the items, so its owned mark has to follow from the camp standing
    // at 8003.
    EXPECT_TRUE(owned(8002));
    EXPECT_TRUE(owned(8003));
    EXPECT_FALSE(priced(8003));
    EXPECT_FALSE(owned(8004));
    EXPECT_TRUE(priced(8004));
    EXPECT_FALSE(grey(8004));
    EXPECT_TRUE(grey(8005));
    EXPECT_TRUE(priced(8005));
    auto* price =
        dynamic_cast<eng::TextBMFont*>(button(8004)->getChildByTag(DKupgradeTower::TAG_PRICE_TEXT));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getScale(), 0.5f);

    // 20 stars would pay the 11 for 8005, so only the missing 8004 can stop this buy.
    press(8005);
    EXPECT_NE(popText(descPop()).find("Buy the level before it first"), std::string::npos);
    press(8005);
    EXPECT_EQ(DKplayerdata::ref().getItemDefinSlot(0)->id, 8003);
    EXPECT_TRUE(owner->tags.empty());
    EXPECT_EQ(moneyPops(), 1);  // why: the level before it

    press(8004);
    press(8004);
    EXPECT_EQ(DKplayerdata::ref().getItemDefinSlot(0)->id, 8004);
    EXPECT_EQ(DKplayerdata::ref().zstarFree, 20 - 9);
    EXPECT_EQ(owner->tags, (std::vector<int>{DKupgradeTower::TAG_UPGRADE_BOUGHT}));
    EXPECT_TRUE(owned(8004));
    // 20 - 9 leaves 11 stars, exactly the price of 8005, which is now the next level.
    EXPECT_FALSE(grey(8005));
}

TEST_F(DKupgradeTowerTest, ResetRefundsEveryTreeLevelAndEveryBaseCampLevelAboveTheFirst)
{
    DKplayerdata& profile = DKplayerdata::ref();
    profile.zstarFree = 100;
    for (const int id : {101, 102, 201}) {
        ASSERT_EQ(profile.upgrades.setUpgradeState(id, true), sUpgradedef::kBought);
    }
    ASSERT_TRUE(profile.purchaseItem(8002));
    ASSERT_TRUE(profile.purchaseItem(8003));
    // Taken after all five purchases, so it is 100 less the three tree costs and less 5 + 7 for
    // the camp.
    const int left = profile.zstarFree;
    open();
    EXPECT_TRUE(owned(102));
    EXPECT_TRUE(owned(8003));

    press(65609);
    for (const int id : {101, 102, 201}) {
        EXPECT_EQ(profile.upgrades.getUpgradeState(id), 0) << id;
        EXPECT_FALSE(owned(id)) << id;
    }
    // Level 8001 is not part of the refund. The sum must bring the stars back to exactly 100,
    // which also shows that each level is repaid at the price it was bought for.
    const int refund =
        sUpgradedef::getCost(101) + sUpgradedef::getCost(102) + sUpgradedef::getCost(201) + 5 + 7;
    EXPECT_EQ(profile.zstarFree, left + refund);
    EXPECT_EQ(profile.zstarFree, 100);
    const std::optional<sProfileRecord> saved = test::readSavedProfile(profile.slot);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->zstarFree, 100);  // the refund is saved at once too
    EXPECT_EQ(points(), "100");
    // The camp falls back to its first level and slot 0 is not left empty, so 8002 is for sale
    // again.
    EXPECT_EQ(profile.getItemDefinSlot(0)->id, 8001);
    EXPECT_FALSE(owned(8002));
    EXPECT_TRUE(priced(8002));
    EXPECT_EQ(owner->tags, (std::vector<int>{DKupgradeTower::TAG_UPGRADES_RESET}));
}

TEST_F(DKupgradeTowerTest,
       DescriptionOpensAwayFromTheScreenHalfStaysForItsButtonAndGoesOnABackgroundTap)
{
    // Enough to buy: a "Not enough Zstar" pop would catch the background tap.
    DKplayerdata::ref().zstarFree = 100;
    open();
    press(101);  // y 600: the upper half
    DKmsgPop* upper = descPop();
    ASSERT_NE(upper, nullptr);
    const float h = upper->getWindowSize().height;
    // The edge of the pop nearest the button stays 60 from the button's position whatever its
    // height: a pop 200 high is centred at 600 - 160 = 440 and reaches up to 540.
    EXPECT_FLOAT_EQ(upper->getWindow()->getPositionY(), 600 - (h * 0.5f + 60));

    press(101);
    EXPECT_EQ(DKplayerdata::ref().upgrades.getUpgradeState(101), 1);
    // Bought: the pop is renewed for the same button, without its buying hint.
    ASSERT_NE(descPop(), nullptr);
    EXPECT_EQ(descPop()->getUserData(), button(101));
    // The purchase replaced the pop, so the pointer is taken anew before checking that a further
    // press keeps it.
    upper = descPop();
    press(101);
    EXPECT_EQ(descPop(), upper) << "the same button keeps its pop";

    // This is the first press on 401, so it selects and describes but does not buy.
    press(401);  // y 300: the lower half
    DKmsgPop* lower = descPop();
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower, upper);
    EXPECT_FLOAT_EQ(lower->getWindow()->getPositionY(),
                    300 + (lower->getWindowSize().height * 0.5f + 60));
    EXPECT_EQ(window->getSelectedId(), 401);

    // The tree and camp buttons end at about x 630, so this point is clear of them. It is a real
    // touch, unlike press().
    test::tap(1, {980, 400});  // nothing there but the root
    EXPECT_FALSE(window->getCursor()->isVisible());
    EXPECT_EQ(window->getSelectedId(), -1);
    // The pop takes some time to close, so its absence is checked only after half a second.
    app->advance(0.5f);
    EXPECT_EQ(descPop(), nullptr);

    // Tapping a button right after a background tap gives it a pop that stays.
    press(401);
    test::tap(1, {980, 400});
    // No time has passed since the background tap, so the earlier pop may still be closing. The
    // wait that follows shows that its end does not take the new one along.
    press(401);
    app->advance(0.5f);
    EXPECT_NE(descPop(), nullptr);
}

TEST_F(DKupgradeTowerTest, AMissingTreeButtonLeavesTheBaseCampRowAsLoaded)
{
    open(false);
    // The window fills in the buttons by rising tag: 304 still gets its price, while the camp row,
    // which comes after the gap, gets neither price nor owned mark.
    EXPECT_TRUE(priced(304));
    EXPECT_FALSE(priced(8002)) << "the update stopped at 305";
    EXPECT_FALSE(owned(8002));
}

TEST_F(DKupgradeTowerTest, ClosingSavesTheProfileAndReportsTheClose)
{
    open();
    std::string name;
    DKplayerdata::ref().getCurrentFilename(name);
    const std::string file = app->writableDir() + name;
    // Opening the window must not write the file, otherwise finding it after the tap would not
    // show that closing saved it.
    ASSERT_FALSE(std::filesystem::exists(file));
    test::tap(1, {980, 740});
    app->advance(0.5f);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(owner->tags, (std::vector<int>{65535}));
}
