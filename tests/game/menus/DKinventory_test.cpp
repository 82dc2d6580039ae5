/*
 * Opens the inventory window for an item group and a slot and checks which items can be chosen,
 * how the current one is marked and what the owner hears. The profile decides the outcome: its
 * items say what is owned, and its slots say what is in use and where. Tests therefore fill the
 * profile before opening the window, or call updateItems after changing it. Choices are made
 * either by a direct release on the window or by a tap through the touch dispatcher.
 */
#include "game/menus/DKinventory.h"

#include <gtest/gtest.h>

#include "engine/core/ref_ptr.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/data/sItemdef.h"
#include "tests/game/menus/item_menus_fixture.h"

namespace {

class DKinventoryTest : public test::ItemMenuTest {
protected:
    // The layout file has to exist before open() creates the window from it.
    DKinventoryTest()
    {
        writeLayout("rw_inventory_desc_1.json", test::screenJson(test::itemListPanelJson()));
    }

    // With withReport false the window gets an empty report, which makes it a list for viewing.
    DKinventory* open(int group, int slot, bool withReport = true)
    {
        sInven inven;
        inven.group = group;
        inven.slot = slot;
        inventory = DKinventory::create("ui/rw_inventory_desc_1.json", inven,
                                        withReport ? toOwner() : sReport());
        EXPECT_NE(inventory, nullptr);
        showUnderOwner(inventory, 0, 0.5f);
        return inventory;
    }
    eng::Button* itemWithId(int id) const { return itemButtonOf(inventory, id); }
    std::string description() const { return textOf(inventory->getRoot(), "Label_desc"); }

    DKinventory* inventory = nullptr;
};

}  // namespace

TEST_F(DKinventoryTest, UnitSlotGreysUnitsOfOtherSlotsAndSelectsItsOwn)
{
    profile().items[1102] = 2;
    // Slots count from 0, so 1101 is in slot 4 and 1010 in slot 5. Opened for slot 5, the window
    // blocks 1101, marks 1010 as selected and leaves 1102, which is in no slot, free to choose.
    profile().slots = {8001, 4011, 3031, 2011, 1101, 1010};
    open(20, 5);  // the mercenary's slot
    EXPECT_EQ(textOf(inventory->getRoot(), "Label_list_title"), "INVENTORY");

    eng::Button* barricade = itemWithId(1101);  // in slot 4
    ASSERT_NE(barricade, nullptr);
    EXPECT_FALSE(barricade->isTouchEnabled());
    EXPECT_EQ(barricade->getColor(), (eng::Color3B{50, 50, 50}));
    auto* name = dynamic_cast<eng::Text*>(barricade->findChildByName("Label_item_name"));
    EXPECT_EQ(name->getColor(), (eng::Color3B{60, 60, 60}));

    eng::Button* own = itemWithId(1010);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(inventory->getSelectedBtn(), own);
    EXPECT_EQ(textOf(own, "Label_item_price"), "SELECTED");
    EXPECT_TRUE(shownText(own, "Label_item_price"));
    // rfind from position 0 succeeds only at the very start, so this tests the opening words and
    // leaves the rest of the description open.
    EXPECT_EQ(description().rfind("Hired hand.", 0), 0u) << description();

    eng::Button* free = itemWithId(1102);
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->isTouchEnabled());
    EXPECT_EQ(free->getColor(), eng::Color3B::White);
    EXPECT_FALSE(shownText(free, "Label_item_price"));  // inventories show no prices
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(DKinventoryTest, ChoosingAnItemSelectsReportsAndDescribesIt)
{
    profile().items[4021] = 1;
    open(4, 1);
    EXPECT_EQ(textOf(inventory->getRoot(), "Label_list_title"), "HERO");
    eng::Button* nina = itemWithId(4021);
    ASSERT_NE(nina, nullptr);
    release(inventory, nina);
    EXPECT_EQ(inventory->getSelectedBtn(), nina);
    EXPECT_EQ(textOf(nina, "Label_item_price"), "SELECTED");
    ASSERT_EQ(owner->senders.size(), 1u);
    EXPECT_EQ(owner->senders[0], nina);
    EXPECT_EQ(description().rfind("Nina leads.", 0), 0u) << description();
    // The window stays open and the previous hero is pressable again.
    EXPECT_EQ(inventory->getParent(), owner);
    EXPECT_TRUE(itemWithId(4011)->isTouchEnabled());
}

TEST_F(DKinventoryTest, WithoutAReportTheSelectionShowsNoText)
{
    open(2, 3, false);  // fire support is only shown
    eng::Button* strike = itemWithId(2011);
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(inventory->getSelectedBtn(), strike);
    // The price field is blanked with a space here, where a window with a report would show
    // SELECTED.
    EXPECT_EQ(textOf(strike, "Label_item_price"), " ");
    EXPECT_EQ(textOf(inventory->getRoot(), "Label_list_title"), "FIRE SUPPORT");
}

TEST_F(DKinventoryTest, IsModalWhileShownAndScrollsToTheSelection)
{
    profile().items[1102] = 1;
    profile().slots = {8001, 4011, 3031, 2011, 1102};
    open(20, 4);  // 1010, 1101, 1102: taller than the view, the selection last
    EXPECT_TRUE(inventory->isTouchEnabled());
    ASSERT_EQ(DKitemView::itemOf(inventory->getSelectedBtn())->id, 1102);
    eng::ScrollView* list = inventory->getItemScrollView();
    // How far the list can scroll. The inner container stands at -span when the top shows and at 0
    // when the bottom does, so 78.75 % down is -0.2125 of the span.
    const float span = list->getInnerContainerSize().height - list->getContentSize().height;
    ASSERT_GT(span, 0);
    // The last of three 92-high rows in a 320-high list: 78.75 % down.
    EXPECT_NEAR(list->getInnerContainerPosition().y, -span * (1 - 0.7875f), 0.01f);
    // Keeps the window alive after its parent lets go, so that its touch state can still be read.
    const eng::RefPtr<DKinventory> hold(inventory);
    inventory->removeFromParent();
    EXPECT_FALSE(inventory->isTouchEnabled());
}

TEST_F(DKinventoryTest, TheCloseButtonSitsInsideTheListsTopRightCorner)
{
    open(20, 4);
    const eng::Widget* list = inventory->getRoot()->findChildByName("Image_listback");
    ASSERT_NE(list, nullptr);
    const eng::Widget* exit = list->findChildByName("btn_exit");
    ASSERT_NE(exit, nullptr);
    const eng::Rect box = exit->getBoundingBox();
    // The right and top edges lie at 430 and 510, 10 inside the 440 by 520 list panel.
    EXPECT_FLOAT_EQ(box.getMaxX(), 440 - 10);
    EXPECT_FLOAT_EQ(box.getMaxY(), 520 - 10);
    EXPECT_GT(box.getMinX(), 0);
}

TEST_F(DKinventoryTest, ReleasingThroughTheDispatcherReachesTheItem)
{
    profile().items[1102] = 1;
    open(20, 4);
    eng::Button* spikes = itemWithId(1102);
    ASSERT_NE(spikes, nullptr);
    tapOn(spikes);
    ASSERT_EQ(owner->senders.size(), 1u);
    EXPECT_EQ(owner->senders[0], spikes);
    // A greyed unit ignores the finger.
    profile().slots.push_back(1010);
    sInven inven;
    inven.group = 20;
    inven.slot = 4;
    // The unit was put into a slot after the list was built, so the list must be rebuilt to grey
    // it, and its button looked up afterwards.
    inventory->updateItems(inven);
    eng::Button* mercenary = itemWithId(1010);
    ASSERT_NE(mercenary, nullptr);
    tapOn(mercenary);
    // Still the one report from the first tap.
    EXPECT_EQ(owner->senders.size(), 1u);
}
