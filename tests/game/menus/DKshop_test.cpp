/*
 * Drives the shop window through its layout, its item buttons and a test profile, and checks what
 * the player sees, what the profile holds and which sounds are played. The fixture writes the
 * layout file in its constructor. A test then sets the profile's money and calls open(), which
 * builds the shop under an owner node that records the reports sent to it. From there the tests
 * press widgets, move time forward by fixed steps and read the shop's widgets back by tag or name.
 * Animation lengths matter: several checks fall inside a bounce or slide, so the order and size of
 * the time steps are part of what is tested.
 */
#include "game/menus/DKshop.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/armature/armature_animation.h"
#include "engine/core/ref_ptr.h"
#include "engine/platform/random48.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/sItemdef.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkZOrder.h"
#include "tests/game/menus/item_menus_fixture.h"
#include "tests/support/saved_profile.h"
#include "tests/support/touch_input.h"

namespace {

// Returns the shop screen as JSON with the tags and names that the tests look up later. The item
// button at the end stands outside the info panel, at y -700, far below the visible screen. It has
// the same child names (icon, price label) that the tests read from the item buttons in the tray.
std::string shopLayout()
{
    // Each category button ends in a comma. That stays valid JSON because the cash panel always
    // follows the last one in the same children array.
    std::string tabs;
    const struct {
        int tag;
        const char* label;
        int x;
    } categories[] = {{66042, "Label_cat_unit", 90},
                      {66048, "Label_cat_barr", 250},
                      {66046, "Label_cat_sniper", 410},
                      {66044, "Label_cat_support", 570},
                      {66050, "Label_cat_hero", 730}};
    for (const auto& c : categories) {
        tabs += R"({"type": "Button", "name": "Button_cat", "tag": )" + std::to_string(c.tag) +
                R"(, "position": [)" + std::to_string(c.x) +
                R"(, 486], "size": [150, 56], "children": [
                  {"type": "Text", "name": ")" +
                c.label + R"(", "text": "?"}]},)";
    }
    return test::screenJson(R"(
      {"type": "Panel", "name": "Image_ItemInfo", "position": [7, 119], "size": [1010, 530],
       "children": [)" + tabs +
                            R"(
        {"type": "Panel", "name": "Image_mycash", "position": [862, 486], "size": [150, 50],
         "children": [{"type": "Text", "name": "Label_myCash", "text": "0"}]},
        {"type": "Panel", "name": "Image_cable", "position": [940, 540], "anchor": [0.5, 1]},
        {"type": "ScrollView", "name": "ScrollView_list", "direction": "horizontal",
         "position": [20, 240], "size": [970, 204]},
        {"type": "Panel", "name": "Panel_item_details", "tag": 65929, "position": [20, 20],
         "size": [700, 196], "children": [
          {"type": "ImageView", "name": "Image_item", "tag": 65812, "position": [90, 98],
           "image": "ui/btn1_0.png"},
          {"type": "Text", "name": "Label_cat_desc", "text": "", "position": [180, 180]},
          {"type": "Text", "name": "Label_ItemName", "text": "", "position": [180, 170]},
          {"type": "Panel", "name": "Panel_coin", "position": [590, 170], "size": [28, 28]},
          {"type": "Text", "name": "Label_ItemPrice", "text": "", "position": [612, 170]},
          {"type": "ScrollView", "name": "ScrollView_desc", "direction": "vertical",
           "position": [180, 12], "size": [500, 136], "children": [
            {"type": "Text", "name": "Label_ItemDesc", "text": "", "position": [0, 136],
             "size": [500, 136]}]}]},
        {"type": "Text", "name": "Label_purchase", "text": "?", "position": [864, 196]},
        {"type": "Button", "name": "Button_purchase", "tag": 65811, "position": [864, 112],
         "size": [160, 70], "font": "NanumGothicExtraBold.ttf"},
        {"type": "Button", "name": "Button_close", "tag": 65535, "position": [970, 516],
         "size": [40, 40]}]},
      {"type": "Button", "name": "Button_item", "position": [683, -700], "size": [180, 196],
       "children": [
        {"type": "Panel", "name": "Button_item_icon", "position": [90, 118], "size": [90, 90],
         "anchor": [0.5, 0.5]},
        {"type": "Text", "name": "Label_item_name", "text": "ITEM", "position": [90, 53]},
        {"type": "Panel", "name": "Panel_coin", "position": [58, 22], "size": [26, 26]},
        {"type": "Text", "name": "Label_item_price", "text": "0", "position": [78, 22]},
        {"type": "Text", "name": "Label_item_qty", "text": "0", "position": [166, 178]}]})");
}

// Fixture shared by the shop tests. It holds the window under test and short lookups into it, so
// the tests can name widgets by tag or item id. The lookups use the shop pointer directly, so
// open() has to run before them.
class DKshopTest : public test::ItemMenuTest {
protected:
    // The files and texts must be in place before a shop is created, so they are prepared here and
    // not in open(). A test that needs further pictures writes them before it calls open().
    DKshopTest()
    {
        writeLayout("rw_shop_2.json", shopLayout());
        DKgamedata::ref();  // the category descriptions come from the item texts
        addShopKeeper();
    }
    // Needs a living shop keeper: getJimmy() returns null once the shop has closed, so this must
    // not be called after that.
    std::string movement() const
    {
        return shop->getJimmy()->getAnimation()->getCurrentMovementName();
    }

    // Creates the shop on the given item group and shows it. Group 10 is the mercenaries, 11 the
    // barricades and 21 the heroes. EXPECT is used for the null check because a gtest ASSERT
    // cannot appear in a function that returns a value.
    DKshop* open(int group = 10)
    {
        sInven inven;
        inven.group = group;
        shop = DKshop::create("ui/rw_shop_2.json", inven, toOwner());
        EXPECT_NE(shop, nullptr);
        showUnderOwner(shop, kPopupZOrder, 0.5f);
        return shop;
    }
    eng::Widget* info() const { return shop->getInfoPanel(); }
    eng::Widget* tagged(int tag) const { return shop->getRoot()->findChildByTag(tag); }
    eng::Widget* details() const { return info()->findChildByTag(65929); }
    eng::Button* itemWithId(int id) const { return itemButtonOf(shop, id); }
    int pops() const { return countOf<DKmsgPop>(shop); }
    // An item counts as having a bubble when its button has an image view as a child. The tests
    // use it as the sign of a sold-out item.
    static bool hasBubble(const eng::Button* button)
    {
        return childOf<eng::ImageView>(button) != nullptr;
    }
    // The icon is found in two steps: the holder by its name in the layout, then the picture
    // inside it by TAG_ITEM_ICON. Neither step is checked for null, so pass a button that has its
    // icon.
    static eng::Color3B iconColour(const eng::Button* button)
    {
        return button->findChildByName("Button_item_icon")
            ->getChildByTag(TAG_ITEM_ICON)
            ->getColor();
    }

    // A plain pointer that keeps nothing alive. Tests that close the shop take a RefPtr first,
    // because leaving the parent could otherwise free the window while they still read it.
    DKshop* shop = nullptr;
};

}  // namespace

TEST_F(DKshopTest, OpensOnMercenariesWithTheirButtonPressedAndTheCategoryDescribed)
{
    profile().zcoin = 321;
    open();
    EXPECT_EQ(shop->getGroup(), 10);
    auto* mercenaries = dynamic_cast<eng::Button*>(tagged(66042));
    EXPECT_EQ(shop->getPushedCatBtn(), mercenaries);
    // A pressed category is shown by its dark state and takes no touch, so it cannot be chosen
    // twice. The next line checks that another category is still open to the finger.
    EXPECT_FALSE(mercenaries->isBright());
    EXPECT_FALSE(mercenaries->isTouchEnabled());
    EXPECT_TRUE(tagged(66048)->isTouchEnabled());
    EXPECT_TRUE(shownText(details(), "Label_cat_desc"));
    EXPECT_EQ(textOf(details(), "Label_cat_desc"), "Hired hands.");
    EXPECT_FALSE(details()->findChildByName("Panel_coin")->isVisible());
    EXPECT_FALSE(shop->getPurchaseBtn()->isTouchEnabled());
    // No BUY pictures are written in this test, so the disabled state is shown by a grey tint. The
    // next test writes them and expects the button untinted.
    EXPECT_EQ(shop->getPurchaseBtn()->getColor(), (eng::Color3B{88, 88, 88}));
    EXPECT_EQ(textOf(shop->getRoot(), "Label_myCash"), "321");
    EXPECT_EQ(textOf(shop->getRoot(), "Label_cat_hero"), "HERO");
    // The line over BUY says why it is off.
    EXPECT_EQ(textOf(shop->getRoot(), "Label_purchase"), "Select an item");
    EXPECT_TRUE(shop->isTouchEnabled());  // modal
    ASSERT_NE(itemWithId(1010), nullptr);
    ASSERT_NE(itemWithId(1020), nullptr);
    EXPECT_TRUE(hasBubble(itemWithId(1010)));  // owned, one only: sold out
    EXPECT_EQ(textOf(itemWithId(1010), "Label_item_price"), " ");
    EXPECT_EQ(iconColour(itemWithId(1010)), (eng::Color3B{158, 158, 158}));
    EXPECT_EQ(boxes(), 0u);

    // A finger on the pressed category changes nothing.
    audio.clearCalls();
    tapOn(mercenaries);
    app->advance(1.0f);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(shop->getPushedCatBtn(), mercenaries);
    EXPECT_NE(itemWithId(1020), nullptr);
    // Another category takes the finger.
    tapOn(tagged(66050));
    EXPECT_EQ(shop->getGroup(), 21);
}

// Follows one selection through the places it must reach: the item button's colour, the item
// carried by BUY, the name, price and picture in the details panel, and the line over BUY.
TEST_F(DKshopTest, SelectingAnItemFillsTheInfoPanel)
{
    profile().zcoin = 300;  // just enough
    // Both pictures have to exist before open(), since the disabled look is checked straight after
    // it, before an item is chosen.
    writePicture("ui/shop_btn_buy.png", 200, 72);
    writePicture("ui/shop_btn_buy_off.png", 200, 72);
    open();
    // Off: its own grey picture, untinted.
    EXPECT_EQ(shop->getPurchaseBtn()->getNormalTexturePath(), "ui/shop_btn_buy_off.png");
    EXPECT_EQ(shop->getPurchaseBtn()->getColor(), eng::Color3B::White);
    eng::Button* engineer = itemWithId(1020);
    release(shop, engineer);
    app->advance(0.2f);  // the press bounce
    EXPECT_EQ(shop->getSelectedBtn(), engineer);
    EXPECT_FLOAT_EQ(engineer->getScaleX(), 1.0f);  // inside its cell: the colour marks it
    EXPECT_EQ(engineer->getColor(), (eng::Color3B{100, 100, 255}));
    EXPECT_EQ(textOf(engineer, "Label_item_price"), "300");  // the price stays
    // BUY carries the same item definition as the selected button. The category test relies on the
    // reverse: after a change of group BUY carries null.
    EXPECT_EQ(DKitemView::itemOf(shop->getPurchaseBtn()), DKitemView::itemOf(engineer));
    EXPECT_FALSE(shownText(details(), "Label_cat_desc"));
    EXPECT_EQ(textOf(details(), "Label_ItemName"), "Engineer");
    EXPECT_EQ(textOf(details(), "Label_ItemPrice"), "300");
    eng::Widget* coin = details()->findChildByName("Panel_coin");
    EXPECT_TRUE(coin->isVisible());
    ASSERT_EQ(coin->getChildrenCount(), 1u);
    auto* image = dynamic_cast<eng::ImageView*>(details()->findChildByTag(65812));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTexturePath(), "ui/icon.png");
    // The picture changes with the item, but it must stay at the place the layout gives it, (90,
    // 98).
    EXPECT_EQ(image->getPosition(), (eng::Vec2{90, 98}));
    EXPECT_TRUE(shop->getPurchaseBtn()->isTouchEnabled());
    EXPECT_EQ(shop->getPurchaseBtn()->getTitleColor(), (eng::Color3B{72, 255, 0}));
    EXPECT_EQ(shop->getPurchaseBtn()->getNormalTexturePath(), "ui/shop_btn_buy.png");
    EXPECT_EQ(textOf(shop->getRoot(), "Label_purchase"), "PURCHASE");

    // An owned one-only item (a new profile's Mercenary) can be looked at but not bought.
    release(shop, itemWithId(1010));
    EXPECT_FALSE(shop->getPurchaseBtn()->isTouchEnabled());
    EXPECT_EQ(shop->getPurchaseBtn()->getTitleColor(), (eng::Color3B{11, 80, 11}));
    EXPECT_EQ(textOf(shop->getRoot(), "Label_purchase"), "SOLD OUT");
}

// Presses the item and BUY with no time step between them, so the bounce from the first press is
// still running when the item becomes sold out. The later checks show that the end of that bounce
// does not undo the sold-out look.
TEST_F(DKshopTest, BuyingAOneOnlyItemLeavesItSoldOutAfterTheSelectionMoves)
{
    profile().zcoin = 500;
    open();
    eng::Button* engineer = itemWithId(1020);
    release(shop, engineer);
    release(shop, shop->getPurchaseBtn());
    EXPECT_EQ(profile().getNumofItem(1020), 1);
    // The engineer costs 300, so 500 leaves 200. The same number is then expected in the saved
    // file and on the cash label.
    EXPECT_EQ(profile().zcoin, 200);
    // Reads the record back from storage, not from memory, so it shows that the purchase was
    // written without the shop being closed.
    const std::optional<sProfileRecord> saved = test::readSavedProfile(profile().slot);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->zcoin, 200);  // a purchase is saved at once
    EXPECT_EQ(saved->items.count(1020), 1u);
    EXPECT_EQ(textOf(shop->getRoot(), "Label_myCash"), "200");
    EXPECT_TRUE(hasBubble(engineer));
    EXPECT_EQ(textOf(engineer, "Label_item_price"), " ");
    EXPECT_FALSE(shop->getPurchaseBtn()->isTouchEnabled());
    EXPECT_EQ(effects().back(), effectPath(8));

    // Quicker than the press bounce of the first choice, which must not
    // enlarge the button again.
    release(shop, itemWithId(1010));
    app->advance(0.2f);
    EXPECT_TRUE(hasBubble(engineer));
    EXPECT_EQ(textOf(engineer, "Label_item_price"), " ");
    EXPECT_EQ(iconColour(engineer), (eng::Color3B{158, 158, 158}));
    EXPECT_FLOAT_EQ(engineer->getScaleX(), 1.0f);
    EXPECT_EQ(pops(), 0);
}

TEST_F(DKshopTest, BuyingAHeroEquipsItAndACostumeNeedsItsHero)
{
    // Across both presses the balance goes from 100 to 50, and one of the two costumes ends up
    // owned.
    profile().zstarFree = 100;
    open(21);
    release(shop, itemWithId(4022));  // Nina's costume; Nina is not owned
    release(shop, shop->getPurchaseBtn());
    EXPECT_EQ(profile().getNumofItem(4022), 0);
    EXPECT_EQ(pops(), 1);
    EXPECT_EQ(effects().back(), effectPath(2));

    release(shop, itemWithId(4012));  // Jack's costume; Jack is owned
    release(shop, shop->getPurchaseBtn());
    EXPECT_EQ(profile().getNumofItem(4012), 1);
    EXPECT_EQ(profile().slots[1], 4012);  // worn at once
    EXPECT_EQ(profile().zstarFree, 50);
}

TEST_F(DKshopTest, NotEnoughCurrencyTurnsBuyOffAndAPressPopsAndChangesNothing)
{
    profile().zcoin = 100;
    open(3);
    // With 100 Zcoin the item cannot be paid for, so selecting it is enough to turn BUY off and
    // change the line above it. The refusal on the press is a second check behind that one.
    release(shop, itemWithId(3041));
    EXPECT_FALSE(shop->getPurchaseBtn()->isTouchEnabled());
    EXPECT_EQ(textOf(shop->getRoot(), "Label_purchase"), "Not enough Zcoin");
    // A press that still arrives is refused with the pop.
    release(shop, shop->getPurchaseBtn());
    EXPECT_EQ(profile().getNumofItem(3041), 0);
    EXPECT_EQ(profile().zcoin, 100);
    EXPECT_EQ(pops(), 1);
    EXPECT_EQ(effects().back(), effectPath(2));
    EXPECT_EQ(textOf(shop->getRoot(), "Label_myCash"), "100");

    // The pop is a toast: it takes no tap, so the very next tap closes the
    // shop; and it goes by itself.
    const eng::RefPtr<DKshop> hold(shop);
    const eng::Widget* close = tagged(TAG_CLOSE);
    const eng::Size size = close->getContentSize();
    // This goes through real touch input at a world position, so anything lying over the button
    // and taking touches would catch it. The point is the middle of the button: (20, 20) inside
    // its 40 by 40 area.
    test::tap(1, close->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    app->advance(2.5f);
    ASSERT_FALSE(owner->tags.empty());
    EXPECT_EQ(owner->tags.front(), TAG_CLOSE);
    EXPECT_EQ(pops(), 0);
}

TEST_F(DKshopTest, ChangingCategorySlidesTheTrayOutAndTheNewGroupIn)
{
    open();
    eng::ScrollView* tray = shop->getItemScrollView();
    // Measured before the change, because the tray's inner width grows by 1200 as soon as the
    // slide starts. The slide time further down depends on the old width.
    const float width = tray->getInnerContainerSize().width;
    release(shop, itemWithId(1020));
    release(shop, tagged(66048));  // barricades
    EXPECT_EQ(shop->getGroup(), 11);
    EXPECT_EQ(shop->getPushedCatBtn(), tagged(66048));
    EXPECT_TRUE(dynamic_cast<eng::Button*>(tagged(66042))->isBright());
    EXPECT_EQ(DKitemView::itemOf(shop->getPurchaseBtn()), nullptr);
    // Passes when the name label is hidden or when it shows a single space; either way the old
    // item's name is gone.
    EXPECT_FALSE(shownText(details(), "Label_ItemName") &&
                 textOf(details(), "Label_ItemName") != " ");
    // During the change nothing can be pressed.
    EXPECT_FALSE(tagged(66042)->isTouchEnabled());
    EXPECT_FALSE(tagged(66050)->isTouchEnabled());
    EXPECT_FALSE(tray->isTouchEnabled());
    EXPECT_FALSE(itemWithId(1020)->isTouchEnabled());
    EXPECT_FLOAT_EQ(tray->getInnerContainerSize().width, width + 1200);

    // From the left end the slide-out takes 0.0005 s per unit of inner width.
    const float out = width * 0.0005f;
    app->advance(out * 0.5f);
    EXPECT_NE(itemWithId(1020), nullptr) << "still the old tray";
    app->advance(out * 0.5f + 0.05f);
    ASSERT_NE(itemWithId(1101), nullptr);
    EXPECT_EQ(itemWithId(1020), nullptr);
    // The new buttons exist already but stay untouchable until the slide-in ends, so a finger
    // cannot buy from a moving tray.
    EXPECT_FALSE(itemWithId(1101)->isTouchEnabled());
    EXPECT_LT(tray->getInnerContainerPosition().x, 0) << "coming in from the right";

    app->advance(1.0f);
    EXPECT_FLOAT_EQ(tray->getInnerContainerPosition().x, 0);
    EXPECT_EQ(textOf(details(), "Label_cat_desc"), "Walls.");
    EXPECT_TRUE(tray->isTouchEnabled());
    EXPECT_TRUE(itemWithId(1101)->isTouchEnabled());
    EXPECT_TRUE(tagged(66042)->isTouchEnabled());
    EXPECT_FALSE(tagged(66048)->isTouchEnabled()) << "the pressed one stays untouchable";
    EXPECT_FALSE(shop->getPurchaseBtn()->isTouchEnabled());
    const std::vector<std::string> played = effects();
    // Searches the whole list for part of the file name, since the position of the slide sound
    // among the other effects is not fixed here.
    EXPECT_NE(std::find_if(played.begin(), played.end(),
                           [](const std::string& p) { return p.find("shop_slide") != p.npos; }),
              played.end());
}

// No time passes between the two presses, so the shop is closed while the tray is still sliding.
// The owner must hear the close twice, and the shop must be left without a parent or children.
TEST_F(DKshopTest, LeavingReportsOnceMoreAndEmptiesTheWindow)
{
    open();
    const eng::RefPtr<DKshop> hold(shop);
    release(shop, tagged(66048));  // closed halfway through a category change
    release(shop, tagged(TAG_CLOSE));
    app->advance(2.0f);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(owner->tags, (std::vector<int>{TAG_CLOSE, TAG_CLOSE}));
    EXPECT_EQ(shop->getChildrenCount(), 0u);
    EXPECT_EQ(shop->getTag(), TAG_CLOSE);  // the result the close gave it
}

TEST_F(DKshopTest, TheShopKeeperActsAndReturnsToARandomIdle)
{
    // A fixed seed makes the sequence of idle movements the same on each run, so the counts below
    // do not change by chance.
    eng::Random48::seed(7);
    open();
    DKccsSpr* jimmy = shop->getJimmy();
    ASSERT_NE(jimmy, nullptr);
    EXPECT_EQ(jimmy->getParent(), shop->getRoot()->findChildByName("Image_cable"));
    EXPECT_EQ(jimmy->getLocalZOrder(), -2);
    EXPECT_EQ(jimmy->getTag(), 10);  // the group shown
    // rfind with position 0 can match only at the start of the string, so this is a test for the
    // prefix "idle" and accepts any of the numbered idles.
    EXPECT_EQ(movement().rfind("idle", 0), 0u) << movement();

    release(shop, itemWithId(1020));
    EXPECT_EQ(movement(), "show1");
    int idle1 = 0;
    int others = 0;
    // Each step is longer than one movement, so it passes at least one movement's end. The 30
    // samples must all be idles, which shows that "show1" is played once and not repeated.
    for (int i = 0; i < 30; ++i) {
        app->advance(0.55f);  // a 30-frame movement lasts 0.5 s
        const std::string now = movement();
        ASSERT_TRUE(now == "idle1" || now == "idle2" || now == "idle3") << now;
        (now == "idle1" ? idle1 : others) += 1;
    }
    // The two counters add up to 30, so idle1 needs at least 16 samples. The next check wants at
    // least one of the other idles, so the choice cannot be fixed to idle1.
    EXPECT_GT(idle1, others);
    EXPECT_GT(others, 0);

    release(shop, tagged(66046));
    EXPECT_EQ(movement(), "change");
    EXPECT_EQ(jimmy->getTag(), 3);

    const eng::RefPtr<DKshop> hold(shop);
    release(shop, tagged(TAG_CLOSE));
    app->advance(0.5f);
    EXPECT_EQ(shop->getJimmy(), nullptr);
    // The shop keeper's armature must be unloaded with the shop, not merely removed from the
    // scene.
    EXPECT_FALSE(DKanimMgr::ref().isArmatureLoaded("ui_jimmy"));
}
