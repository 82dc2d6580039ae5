/*
 * Checks the item list that the item menus build on, through a subclass that adds nothing but a
 * way to create it. The list clones a template button for each item of a group, fills it from the
 * item definition and the profile, and tags it by its position. Selecting a button saves its look
 * and price so that the next selection can put them back; rebuilding drops the selection and
 * clones the template again. Presses go to the owner, and closing saves the profile, which the
 * last test proves by reading it back.
 */
#include "game/menus/DKitemView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/data/sItemdef.h"
#include "game/shell/DKtags.h"
#include "tests/game/menus/item_menus_fixture.h"
#include "tests/support/game_singletons.h"

namespace {

// The base list as it is: every item of the group, reporting pressed items.
class PlainItemView : public DKitemView {
public:
    // The view is returned autoreleased, so a test that looks at it after its removal needs a
    // RefPtr of its own.
    static PlainItemView* create(const char* layout, const sInven& inven, const sReport& report)
    {
        return eng::createAutoreleased(
            new PlainItemView, [&](PlainItemView& v) { return v.init(layout, inven, report); });
    }
};

class DKitemViewTest : public test::ItemMenuTest {
protected:
    DKitemViewTest() { writeLayout("list.json", test::screenJson(test::itemListPanelJson())); }

    // A second call points view at the new list, so item() and itemCount() then read that one.
    PlainItemView* open(int group, eng::Vec2 pos = {0, 0})
    {
        sInven inven;
        inven.pos = pos;
        inven.group = group;
        view = PlainItemView::create("ui/list.json", inven, toOwner());
        EXPECT_NE(view, nullptr);
        showUnderOwner(view);
        return view;
    }
    // Buttons are tagged upwards from TAG_FIRST_ITEM_BTN in list order, so index 0 is the first
    // item of the group.
    eng::Button* item(int index) const { return view->findItemBtn(TAG_FIRST_ITEM_BTN + index); }
    int itemCount() const
    {
        // Counts the raw children, so a template left behind in the list would show up as one item
        // too many.
        return static_cast<int>(view->getItemScrollView()->getInnerContainer()->getChildrenCount());
    }

    PlainItemView* view = nullptr;
};

}  // namespace

TEST_F(DKitemViewTest, ListsTheGroupWithTagsItemsAndFilledFields)
{
    profile().items[1101] = 3;  // stackable, owned
    open(11);                   // barricades: 1101 and 1102
    ASSERT_EQ(itemCount(), 2);
    // The scroll view carries the group number as its tag.
    EXPECT_EQ(view->getItemScrollView()->getTag(), 11);
    // 1101 is owned three times and shows its quantity; 1102 is not owned, so its quantity field
    // is hidden and holds a space.
    const struct {
        int id;
        const char* name;
        const char* price;
        bool qtyShown;
        const char* qty;
    } rows[] = {{1101, "Barricade", "10", true, "3"}, {1102, "Spike wall", "35", false, " "}};
    for (int i = 0; i < 2; ++i) {
        eng::Button* button = item(i);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(DKitemView::itemOf(button), nullptr);
        EXPECT_EQ(DKitemView::itemOf(button)->id, rows[i].id);
        EXPECT_EQ(textOf(button, "Label_item_name"), rows[i].name);
        EXPECT_EQ(textOf(button, "Label_item_price"), rows[i].price);
        EXPECT_EQ(shownText(button, "Label_item_qty"), rows[i].qtyShown);
        EXPECT_EQ(textOf(button, "Label_item_qty"), rows[i].qty);
        // The icon sits in its holder, which is tagged with the item and not touchable.
        eng::Widget* holder = button->findChildByName("Button_item_icon");
        EXPECT_NE(holder->getChildByTag(TAG_ITEM_ICON), nullptr);
        EXPECT_EQ(holder->getTag(), rows[i].id);
        EXPECT_FALSE(holder->isTouchEnabled());
        EXPECT_EQ(button->findChildByName("Panel_coin")->getChildrenCount(), 1u);
    }
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(DKitemViewTest, MarksSoldOutAndMaximumQuantity)
{
    // The owned 3 equals the item's limit, so the price gives way to MAX QTY and the button is
    // tinted.
    profile().items[2021] = 3;  // stackable up to 3: at its maximum
    open(24);
    eng::Button* napalm = item(0);
    EXPECT_EQ(textOf(napalm, "Label_item_price"), "MAX QTY");
    EXPECT_EQ(napalm->getColor(), (eng::Color3B{80, 50, 50}));

    open(10);  // 1010 is owned and one only: sold out; 1020 is paid in Zcoin
    eng::Button* mercenary = item(0);
    EXPECT_EQ(textOf(mercenary, "Label_item_price"), "SOLD OUT");
    auto* price = dynamic_cast<eng::Text*>(mercenary->findChildByName("Label_item_price"));
    EXPECT_EQ(price->getTextColor(), (eng::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(textOf(item(1), "Label_item_price"), "300");
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(DKitemViewTest, SelectingRestoresThePreviousButtonAndIgnoresARepeat)
{
    open(11);
    eng::Button* first = item(0);
    eng::Button* second = item(1);
    // An unusual colour, so that restoring the saved one can be told from resetting to white.
    first->setColor({10, 20, 30});
    // The colour passed here is not the one the button takes, as the check two lines on shows.
    view->selectBtn(first, "SELECTED", {1, 1, 1});
    EXPECT_EQ(view->getSelectedBtn(), first);
    EXPECT_EQ(first->getColor(), (eng::Color3B{100, 100, 255}));  // fixed selection colour
    EXPECT_FALSE(first->isTouchEnabled());
    EXPECT_EQ(textOf(first, "Label_item_price"), "SELECTED");
    // The text that SELECTED replaced, kept so that it can be written back on deselection.
    EXPECT_EQ(view->getSavedPrice(), "10");

    view->selectBtn(first, "OTHER", {1, 1, 1});  // already selected: nothing
    EXPECT_EQ(textOf(first, "Label_item_price"), "SELECTED");

    // Unlike colour and price, the scale is not saved: deselecting sets it to 1 whatever it was.
    first->setScale(1.3f);
    view->selectBtn(second, "SELECTED", {});
    EXPECT_EQ(first->getColor(), (eng::Color3B{10, 20, 30}));
    EXPECT_FLOAT_EQ(first->getScaleX(), 1.0f);
    EXPECT_TRUE(first->isTouchEnabled());
    EXPECT_EQ(textOf(first, "Label_item_price"), "10");
    EXPECT_EQ(view->getSelectedBtn(), second);

    // A null button just clears the selection: the last one gets its price back and the saved
    // colour returns to white.
    view->selectBtn(nullptr, nullptr, {});
    EXPECT_EQ(view->getSelectedBtn(), nullptr);
    EXPECT_EQ(textOf(second, "Label_item_price"), "35");
    EXPECT_EQ(view->getSavedColor(), eng::Color3B::White);
}

TEST_F(DKitemViewTest, PressedItemsAreReportedAndTheCloseButtonIsNot)
{
    open(11);
    release(view, item(1));
    ASSERT_EQ(owner->senders.size(), 1u);
    EXPECT_EQ(owner->senders[0], item(1));
    // The close button goes through the same handler as the items, so it has to be told apart
    // there or the owner would take it for a chosen item.
    view->onUiControl(UICTRL_BUTTON, 2, view->getRoot()->findChildByName("btn_exit"));
    EXPECT_EQ(owner->senders.size(), 1u);
}

TEST_F(DKitemViewTest, RebuildingClonesTheTemplateNotAFilledItem)
{
    open(11);
    // The selected button is tinted, untouchable and relabelled; had the new items been cloned
    // from a filled button, such changes could carry over.
    view->selectBtn(item(0), "SELECTED", {});
    sInven inven;
    inven.group = 10;
    view->updateItems(inven);
    EXPECT_EQ(itemCount(), 2);
    // The selection has to be dropped with the old buttons, or a later selectBtn would try to
    // restore one that has left the list.
    EXPECT_EQ(view->getSelectedBtn(), nullptr);
    EXPECT_TRUE(item(1)->isTouchEnabled());
    EXPECT_EQ(item(1)->getColor(), eng::Color3B::White);
    EXPECT_EQ(DKitemView::itemOf(item(1))->id, 1020);
    // An empty group leaves an empty list, and a later one fills it again.
    inven.group = 99;
    view->updateItems(inven);
    // The template must survive the empty list, since the next group is cloned from it.
    EXPECT_EQ(itemCount(), 0);
    inven.group = 11;
    view->updateItems(inven);
    EXPECT_EQ(itemCount(), 2);
}

TEST_F(DKitemViewTest, ListPanelMovesByThePositionAndStaysInsideTheRightEdge)
{
    open(11, {50, -20});
    eng::Widget* panel = view->getRoot()->findChildByName("Image_listback");
    // The layout puts the panel at 100, 170, and the given position is added to it: 100 + 50 and
    // 170 - 20.
    EXPECT_EQ(panel->getPosition(), (eng::Vec2{150, 150}));

    // 100 + 900 would be 1000, so x is held at 1024 - 452 = 572, which keeps the 440-wide panel 12
    // away from the right edge.
    open(11, {900, 0});  // would leave the window: 1024 - (440 + 12)
    panel = view->getRoot()->findChildByName("Image_listback");
    EXPECT_FLOAT_EQ(panel->getPositionX(), 572);
}

TEST_F(DKitemViewTest, ClosingSavesTheProfile)
{
    open(11);
    const eng::RefPtr<PlainItemView> hold(view);
    profile().zcoin = 77;
    view->closeAnim();
    // Gives the closing animation time to finish; the removal and the report are checked after it.
    app->advance(0.5f);
    EXPECT_EQ(view->getParent(), nullptr);
    ASSERT_EQ(owner->tags.size(), 1u);
    EXPECT_EQ(owner->tags[0], TAG_CLOSE);
    // Drops the profile in memory, so the values below can come only from the saved file.
    test::resetGameSingletons();
    ASSERT_TRUE(profile().load(0));
    EXPECT_FALSE(profile().newProfile);
    EXPECT_EQ(profile().zcoin, 77);
}
