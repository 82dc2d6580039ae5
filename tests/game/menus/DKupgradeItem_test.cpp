/*
 * Drives the item upgrade window by pressing its widgets, then checks the profile, the info panel,
 * the sounds and the reports that reach the owner. The fixture writes an item table and two
 * layouts to a temporary folder and starts the app on them. A test adjusts the shared profile
 * first and calls open() after that, so the list is built from the changed profile. Selecting a
 * row ties the buy button to that item; buying or giving back then swaps the item for its
 * neighbour in the upgrade chain.
 */
#include "game/menus/DKupgradeItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/dkTableWriter.h"
#include "game/data/sItemdef.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKsndMgr.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/picture.h"

namespace {

// The single Button_item has no tag, while the rows the tests fetch are numbered from 1001.
// btn_exit shares tag 65535 with the info layout's Button_close.
const char* const kListLayout = R"({"version": 1, "designSize": [1024, 768], "root": {
  "type": "Panel", "children": [
    {"type": "ImageView", "name": "Image_listback", "anchor": [0, 0], "position": [10, 10], "size": [400, 600], "children": [
      {"type": "Text", "name": "Label_list_title", "position": [200, 580], "text": "INVENTORY"},
      {"type": "Button", "name": "btn_exit", "tag": 65535, "position": [380, 580], "size": [30, 30]},
      {"type": "ScrollView", "name": "ScrollView_list", "position": [20, 20], "size": [360, 500],
       "direction": "vertical", "children": [
        {"type": "Button", "name": "Button_item", "size": [340, 80], "children": [
          {"type": "Panel", "name": "Button_item_icon", "position": [10, 10], "size": [60, 60]},
          {"type": "Text", "name": "Label_item_name", "position": [150, 50], "text": "?"},
          {"type": "Text", "name": "Label_item_price", "position": [300, 20], "text": "?"}]}]}]}
  ]}})";

// Image_item is tilted by 10 degrees so that a lost rotation would show. Button_close starts at y
// 720, above the panel's top edge at 100 + 500 = 600, so it has to be moved to end up inside the
// corner.
const char* const kInfoLayout = R"({"version": 1, "designSize": [1024, 768], "root": {
  "type": "Panel", "children": [
    {"type": "ImageView", "name": "Image_ItemInfo", "anchor": [0, 0], "position": [600, 100], "size": [400, 500], "children": [
      {"type": "ImageView", "name": "Image_item", "tag": 65812, "position": [200, 400], "size": [100, 100], "rotation": 10},
      {"type": "Text", "name": "Label_ItemName", "position": [200, 300], "text": "?"},
      {"type": "Text", "name": "Label_ItemDesc", "position": [200, 250], "text": "?"},
      {"type": "Text", "name": "Label_upgrade", "position": [200, 150], "text": "?"},
      {"type": "Button", "name": "Button_upgrade", "tag": 65811, "position": [200, 80], "size": [200, 70], "children": [
        {"type": "ImageView", "name": "Image_coin", "position": [40, 35], "size": [30, 30]},
        {"type": "Text", "name": "Label_cost", "position": [100, 35], "text": "?"}]},
      {"type": "Button", "name": "Button_downgrade", "tag": 65987, "position": [360, 80], "size": [60, 60]}]},
    {"type": "Panel", "name": "group_right", "position": [1024, 0], "size": [10, 768], "children": [
      {"type": "Button", "name": "Button_close", "tag": 65535, "position": [-40, 720], "size": [40, 40]}]}
  ]}})";

class DKupgradeItemTest : public test::MenuFixture {
protected:
    DKupgradeItemTest()
    {
        test::TableBuilder items = test::itemTable();
        // A row's price is the cost of reaching that level from the one in upgrade_from, so going
        // from 3031 to 3033 takes 4 + 6 = 10 stars.
        items.add({{"id", "3031"}, {"upgrade_from", "1"}, {"price", "0"}, {"name", "Rifle"}})
            .add({{"id", "3032"}, {"upgrade_from", "3031"}, {"price", "4"}, {"name", "Rifle"}})
            .add({{"id", "3033"}, {"upgrade_from", "3032"}, {"price", "6"}, {"name", "Rifle"}})
            .add({{"id", "5011"}, {"upgrade_from", "1"}, {"price", "0"}})
            .add({{"id", "5012"}, {"upgrade_from", "5011"}, {"price", "3"}})
            .add({{"id", "8001"}, {"upgrade_from", "1"}, {"price", "0"}})
            .add({{"id", "8002"}, {"upgrade_from", "8001"}, {"price", "5"}});
        // A constructor cannot use gtest's ASSERT macros, so a failed write is recorded and the
        // set-up still goes on.
        EXPECT_TRUE(dkWriteTableArchive(assets.file("dat/item.zip"), items.text()));
        assets.writeText("ui/rw_upgrade_item_1.json", kInfoLayout);
        assets.writeText("list.json", kListLayout);
        startApp(assets.path());
    }

    void open()
    {
        sInven inven;
        inven.group = 23;
        window = DKupgradeItem::create("list.json", inven, toOwner());
        showUnderOwner(window, 1, 0.5f);
    }
    eng::Widget* panel(const char* name) const
    {
        return window->getInfoPanel()->findChildByName(name);
    }
    // Rows count from 1001 in list order, so item(1) asks for 1002; past the last row the result
    // is null.
    eng::Button* item(int index) const { return window->findItemBtn(1001 + index); }
    // The buy button carries the selected item, not the level on sale: with 3031 selected this
    // gives 3031, while the cost shown is the 4 of 3032. Zero means the button holds no item.
    int upgradeItemId() const
    {
        const sItemdef* def = DKitemView::itemOf(window->getUpgradeBtn());
        return def ? def->id : 0;
    }
    // This form hides the base class's press, so the call has to be qualified.
    void press(eng::Widget* widget) { MenuFixture::press(window, widget); }
    // Looks up the tag in the info panel only, never in the list. A hidden button can be pressed
    // this way too, as the give-back test does before anything is selected.
    void pressPanel(int tag) { press(window->getInfoPanel()->findChildByTag(tag)); }
    eng::Node* icon() const
    {
        return window->getInfoPanel()->findChildByTag(TAG_INFO_ICON);
    }
    // False means that at least one of the three is off, not which one. The button's own
    // visibility is left out and checked separately.
    bool upgradeShown() const
    {
        eng::Button* button = window->getUpgradeBtn();
        return button->isTouchEnabled() && button->findChildByName("Label_cost")->isVisible() &&
               button->findChildByName("Image_coin")->isVisible();
    }
    eng::Color4B captionColour() const
    {
        return dynamic_cast<eng::Text*>(panel("Label_upgrade"))->getTextColor();
    }
    int pops() const { return countOf<DKmsgPop>(window); }

    test::TempAssetDir assets;
    // Null until open() runs, so the helpers above can be used only after it.
    DKupgradeItem* window = nullptr;
};

}  // namespace

TEST_F(DKupgradeItemTest, ListsTheOwnedLevelledItemsBesideAPromptingPanel)
{
    open();
    eng::Widget* list = window->getRoot()->findChildByName("Image_listback");
    // The layout's position of 10, 10 is replaced: 1024 * 0.5 - 400 = 112 puts the list left of
    // the centre, and the info panel starts at 112 + 400 = 512.
    EXPECT_EQ(list->getPosition(), (eng::Vec2{1024 * 0.5f - 400, 40}));
    EXPECT_EQ(window->getInfoPanel()->getPositionX(), list->getPositionX() + 400);
    EXPECT_FALSE(list->findChildByName("btn_exit")->isEnabled());
    EXPECT_FALSE(list->findChildByName("btn_exit")->isVisible());  // no dead second close
    // The panel's close button sits in its top-right corner, inside it.
    const eng::Widget* panelClose = nullptr;
    for (eng::Node* child : window->getChildren()) {
        if (auto* layout = dynamic_cast<eng::Widget*>(child)) {
            if (eng::Widget* found = layout->findChildByName("Button_close")) {
                panelClose = found;
            }
        }
    }
    ASSERT_NE(panelClose, nullptr);
    // A bounding box is in the parent's coordinates, so its centre goes through the parent to
    // world space and from there into the panel's space.
    const eng::Rect closeBox = panelClose->getBoundingBox();
    const eng::Vec2 closeCentre = panelClose->getParent()->convertToWorldSpace(
        {closeBox.getMidX(), closeBox.getMidY()});
    const eng::Widget* info = window->getInfoPanel();
    const eng::Vec2 inPanel = info->convertToNodeSpace(closeCentre);
    // The panel's width of 400, less half of the 40 wide button and a margin of 10, gives 370; the
    // height gives 470 likewise.
    EXPECT_NEAR(inPanel.x, 400 - 20 - 10, 0.5f);
    EXPECT_NEAR(inPanel.y, 500 - 20 - 10, 0.5f);
    EXPECT_FALSE(list->findChildByName("Label_list_title")->isVisible());

    // Owned chains only: the base camp and single items stay out.
    ASSERT_NE(item(0), nullptr);
    ASSERT_NE(item(1), nullptr);
    EXPECT_EQ(item(2), nullptr);
    EXPECT_EQ(DKitemView::itemOf(item(0))->id, 3031);
    EXPECT_EQ(DKitemView::itemOf(item(1))->id, 5011);
    EXPECT_EQ(textOf(item(0), "Label_item_price"), " ");

    EXPECT_EQ(textOf(window->getInfoPanel(), "Label_ItemName"), "Select item to Upgrade");
    EXPECT_FALSE(icon()->isVisible());
    EXPECT_FALSE(upgradeShown());
    EXPECT_EQ(captionColour(), (eng::Color4B{111, 111, 111, 255}));
    EXPECT_EQ(textOf(window->getInfoPanel(), "Label_upgrade"), "UPGRADE");
    // Only the prompt: no empty buy box, no give-back button, no caption.
    EXPECT_FALSE(window->getUpgradeBtn()->isVisible());
    EXPECT_FALSE(panel("Button_downgrade")->isVisible());
    EXPECT_FALSE(panel("Label_upgrade")->isVisible());
}

TEST_F(DKupgradeItemTest, BuyingLevelsUpTheSelectedItemUntilTheTopLevel)
{
    DKplayerdata& profile = DKplayerdata::ref();
    // Exactly the price of both levels, so the second purchase must end at zero.
    profile.zstarFree = 10;
    open();
    press(item(0));
    EXPECT_EQ(window->getSelectedBtn(), item(0));
    EXPECT_EQ(upgradeItemId(), 3031);
    EXPECT_TRUE(icon()->isVisible());
    EXPECT_FLOAT_EQ(icon()->getRotation(), 10);
    EXPECT_EQ(textOf(window->getInfoPanel(), "Label_ItemName"), "Rifle");
    EXPECT_EQ(textOf(window->getUpgradeBtn(), "Label_cost"), "4");
    EXPECT_TRUE(upgradeShown());
    EXPECT_TRUE(window->getUpgradeBtn()->isVisible());
    EXPECT_FALSE(panel("Button_downgrade")->isVisible()) << "nothing below the first level";
    EXPECT_EQ(captionColour(), (eng::Color4B{255, 145, 0, 255}));

    pressPanel(TAG_BUY);
    EXPECT_TRUE(panel("Button_downgrade")->isVisible());
    EXPECT_EQ(profile.getNumofItem(3031), 0);
    EXPECT_EQ(profile.getNumofItem(3032), 1);
    EXPECT_EQ(profile.zstarFree, 6);
    EXPECT_EQ(DKitemView::itemOf(item(0))->id, 3032);
    EXPECT_EQ(upgradeItemId(), 3032);
    EXPECT_EQ(textOf(window->getUpgradeBtn(), "Label_cost"), "6");
    EXPECT_EQ(owner->tags, (std::vector<int>{TAG_BUY}));
    EXPECT_EQ(lastEffect(), effectPath(8));
    // The icon is enlarged at once, before any time passes, and has to be back at normal size 0.3
    // seconds later.
    EXPECT_FLOAT_EQ(icon()->getScale(), 1.3f);
    app->advance(0.3f);
    EXPECT_FLOAT_EQ(icon()->getScale(), 1.0f);

    pressPanel(TAG_BUY);
    EXPECT_EQ(upgradeItemId(), 3033);
    EXPECT_EQ(profile.zstarFree, 0);
    EXPECT_FALSE(upgradeShown());
    EXPECT_EQ(window->getUpgradeBtn()->getTitleText(), "MAX\nLEVEL");
    EXPECT_EQ(textOf(window->getUpgradeBtn(), "Label_cost"), "0");
    EXPECT_EQ(owner->tags.size(), 2u);
}

TEST_F(DKupgradeItemTest, ShortOfStarsTheErrorPopAppearsAndNothingChanges)
{
    // One star short of the 4 that level 3032 costs.
    DKplayerdata::ref().zstarFree = 3;
    open();
    press(item(0));
    pressPanel(TAG_BUY);
    EXPECT_EQ(DKplayerdata::ref().getNumofItem(3031), 1);
    EXPECT_EQ(DKplayerdata::ref().zstarFree, 3);
    EXPECT_EQ(upgradeItemId(), 3031);
    EXPECT_EQ(lastEffect(), effectPath(2));
    EXPECT_EQ(pops(), 1);
    EXPECT_TRUE(owner->tags.empty());
}

TEST_F(DKupgradeItemTest, GivingBackALevelRefundsItAndTheFirstLevelCannotBeGivenBack)
{
    DKplayerdata& profile = DKplayerdata::ref();
    // The top level replaces the fixture's 3031 and also sits in a slot, to see that the slot
    // follows its item down. No stars are set here, so the counts below come from refunds alone.
    profile.items.erase(3031);
    profile.items[3033] = 1;
    profile.slots[2] = 3033;
    open();

    pressPanel(DKupgradeItem::TAG_ITEM_DOWNGRADE);  // nothing selected
    EXPECT_EQ(lastEffect(), effectPath(2));

    press(item(0));
    ASSERT_EQ(upgradeItemId(), 3033);
    EXPECT_FALSE(upgradeShown()) << "the top level";
    pressPanel(DKupgradeItem::TAG_ITEM_DOWNGRADE);
    EXPECT_EQ(profile.getNumofItem(3032), 1);
    EXPECT_EQ(profile.getNumofItem(3033), 0);
    EXPECT_EQ(profile.zstarFree, 6);
    EXPECT_EQ(profile.slots[2], 3032);
    EXPECT_EQ(upgradeItemId(), 3032);
    EXPECT_EQ(DKitemView::itemOf(item(0))->id, 3032);
    EXPECT_TRUE(upgradeShown());
    EXPECT_FLOAT_EQ(icon()->getScale(), 0.8f);
    EXPECT_EQ(owner->tags, (std::vector<int>{DKupgradeItem::TAG_ITEM_DOWNGRADE}));

    // The first press goes from 3032 to 3031 and refunds 4, giving 6 + 4 = 10. The second is
    // refused and sends no report, so the owner's tags stay at two.
    pressPanel(DKupgradeItem::TAG_ITEM_DOWNGRADE);
    pressPanel(DKupgradeItem::TAG_ITEM_DOWNGRADE);
    EXPECT_EQ(upgradeItemId(), 3031);
    EXPECT_EQ(profile.zstarFree, 10);
    EXPECT_EQ(lastEffect(), effectPath(2)) << "the first level has nothing below it";
    EXPECT_EQ(owner->tags.size(), 2u);
}
