/*
 * Sells items by category, with a scrolling tray of items, an information panel and an animated
 * figure, jimmy. The chosen item is kept as user data on the purchase button, and the panel, the
 * BUY state and the purchase all read it from there. Changing category clears that item, locks the
 * controls, scrolls the tray out, refills it, scrolls it back in and unlocks, each stage started
 * by a timed action. The current group is kept both in a field and in jimmy's tag, as jimmy may be
 * missing. Leaving the screen by any route sends the closing report from onExit.
 */
#include "game/menus/DKshop.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/core/ref_ptr.h"
#include "engine/files/file_utils.h"
#include "engine/platform/random48.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/sItemdef.h"
#include "game/menus/dkReleasePicture.h"
#include "game/menus/dkToast.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkImageView.h"
#include "game/shell/dkLocalPicture.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"

namespace {

constexpr const char* kJimmy = "ui_jimmy";
constexpr int kDetailsTag = 65929;
constexpr int kSoldOutBubbleTag = 265527;
// Added width gives the tray empty room to slide into, so the items can leave the view completely
// during a change of category.
constexpr float kTrayExtra = 1200;
// Scroll times grow with the tray's width, which keeps the speed even: a tray 1000 units wide
// takes 0.5 s.
constexpr float kTraySecondsPerUnit = 0.0005f;
constexpr eng::Color3B kSelectionColour{100, 100, 255};
constexpr eng::Color3B kGreyIcon{158, 158, 158};
constexpr eng::Color3B kBuyOn{72, 255, 0};
constexpr eng::Color3B kBuyOff{11, 80, 11};
constexpr eng::Color3B kGrey{88, 88, 88};
constexpr const char* kBuyPicture = "ui/shop_btn_buy.png";
constexpr const char* kBuyOffPicture = "ui/shop_btn_buy_off.png";
constexpr eng::Color3B kReason{255, 190, 120};
constexpr float kToastRise = 40;  // a shop toast's gap above BUY

const char* uiText(const char* key) { return DKgamedata::ref().getUIText(key); }

bool isCostume(int id) { return id >= 4000 && id <= 4999; }

// Changes the width only; a negative `extra` takes an earlier widening back.
void widenInner(eng::ScrollView* view, float extra)
{
    const eng::Size inner = view->getInnerContainerSize();
    view->setInnerContainerSize(eng::Size{inner.width + extra, inner.height});
}

}  // namespace

// Each row ties a category button's tag to its item group, its label in the layout and the text
// key of its caption. Button presses are matched by tag and findCategoryBtn by group, so both must
// be unique within the table.
const DKshop::Category DKshop::kCategories[5] = {
    {66042, 10, "Label_cat_unit", "MERCENARY"}, {66048, 11, "Label_cat_barr", "BARRICADE"},
    {66046, 3, "Label_cat_sniper", "SNIPER"},   {66044, 24, "Label_cat_support", "FIRE SUPPORT"},
    {66050, 21, "Label_cat_hero", "HERO"},
};

DKshop::DKshop() = default;

DKshop::~DKshop()
{
    // By the time a shop that was on screen is destroyed, onExit has already removed the children
    // that drew these pictures.
    for (const char* picture :
         {"ui/shop_back.png", "ui/shop_btn_back.png", kBuyPicture, kBuyOffPicture,
          "ui/shop_btn_frm.png", "ui/shop_btn_more_coin.png"}) {
        dkReleasePicture(picture);
    }
}

DKshop* DKshop::create(const char* layoutFile, const sInven& inven, const sReport& report)
{
    return eng::createAutoreleased(
        new DKshop, [&](DKshop& window) { return window.init(layoutFile, inven, report); });
}

void DKshop::onInit()
{
    // Kept as a separate copy because onExit sends it, whichever way the shop leaves the screen,
    // and then clears it.
    exitReport = getReport();
    slideSound = DKsndMgr::ref().preloadTemp("shop_slide");
    setAlwaysSwallow(true);
    getRoot()->setTouchEnabled(false);
    getRoot()->setLocalZOrder(100);
    addBackLayer(220);

    infoPanel = getRoot()->findChildByName("Image_ItemInfo");
    purchaseBtn = infoPanel
                      ? dynamic_cast<eng::Button*>(infoPanel->findChildByName("Button_purchase"))
                      : nullptr;

    eng::Widget* cable = getRoot()->findChildByName("Image_cable");
    // The figure is optional: without the cable or the armature, jimmy stays null, and every later
    // use of it tests for that.
    if (cable && DKanimMgr::ref().getArmature(kJimmy, dkResFolder(kUiFolder), false)) {
        jimmy = DKccsSpr::create(kJimmy, cable->getAnchorPointInPoints() + eng::Vec2{20, -10},
                                 sReport{});
    }
    // The callback is set before the first movement starts, so onAnimationEvent hears of that
    // movement's end too.
    if (jimmy) {
        // jimmy is a descendant of this window, so it never outlives it.
        jimmy->getAnimation()->setMovementEventCallback(
            [this](eng::Armature& armature, const eng::MovementEvent& e) {
                onAnimationEvent(&armature, e.type, e.movementName);
            });
        jimmy->playAni("idle1", DKccsSpr::kLoopAsDescribed);
        cable->addChild(jimmy, -2);
    }

    for (const Category& category : kCategories) {
        if (eng::Text* label = findText(getRoot(), category.labelName)) {
            label->setString(uiText(category.caption));
        }
    }
    if (eng::Text* label = findText(getRoot(), "Label_purchase")) {
        label->setString(uiText("PURCHASE"));
    }
    updateZcoinLabel();
    startAnim();
}

void DKshop::onExit()
{
    // The owner may drop the shop while handling the report; this reference keeps it alive for the
    // cleanup that follows.
    eng::RefPtr<DKshop> self(this);
    if (jimmy) {
        // Cut off first, so that no movement event reaches the shop while it is being taken apart.
        jimmy->getAnimation()->setMovementEventCallback({});
    }
    const int own = getTag();
    setTag(TAG_CLOSE);
    const sReport owner = exitReport;
    // Cleared before the call, so that a second onExit, even one caused by the owner's handler,
    // finds nothing left to report.
    exitReport.clear();
    owner.call(this);
    setTag(own);

    // These plain pointers refer to children, so they are cleared before removeAllChildren can
    // leave them dangling. The armature file goes only after that, when no child uses it any more.
    jimmy = nullptr;
    pushedCatBtn = nullptr;
    purchaseBtn = nullptr;
    infoPanel = nullptr;
    setSelectedBtnField(nullptr);
    removeAllChildren();
    DKanimMgr::ref().removeArmatureFile(kJimmy, dkResFolder(kUiFolder));
    DKsndMgr::ref().unloadAllTemp();
    DKitemView::onExit();
}

// Both places are written together in updateItems and onChangeCategory, so the field gives the
// same answer when there is no jimmy to ask.
int DKshop::getGroup() const { return jimmy ? jimmy->getTag() : group; }

eng::ScrollView* DKshop::getItemScrollView()
{
    eng::Widget* info = getRoot()->findChildByName("Image_ItemInfo");
    return info ? dynamic_cast<eng::ScrollView*>(info->findChildByName("ScrollView_list"))
                : nullptr;
}

eng::Widget* DKshop::getItemBtnForScrollView()
{
    // Only the root's own child: the clones in the tray carry the same name.
    return dynamic_cast<eng::Widget*>(getRoot()->getChildByName("Button_item"));
}

// Gives nullptr for a group that is not in the table as well as for a missing panel; setPushed
// takes that as "no button pushed".
eng::Widget* DKshop::findCategoryBtn(int itemGroup) const
{
    for (const Category& category : kCategories) {
        if (category.group == itemGroup) {
            return infoPanel ? infoPanel->findChildByTag(category.tag) : nullptr;
        }
    }
    return nullptr;
}

void DKshop::updateItems(const sInven& inven)
{
    DKitemView::updateItems(inven);
    // The group matters to the panel only while no item is chosen: it then shows the category's
    // description. With an item on the purchase button, the item's details win.
    updateInfoPanel(inven.group);
    group = inven.group;
    if (jimmy) {
        jimmy->setTag(inven.group);
    }
    setPushed(dynamic_cast<eng::Button*>(findCategoryBtn(inven.group)));
}

void DKshop::setSelectedBtn(eng::Button* button, const char* text, eng::Color3B colour)
{
    freezeBtn(button, text, colour);
    // The colour marks it; grown, it spread over its neighbour's cell.
    if (button) {
        // Set after freezeBtn, so that whatever scale the button had there, it ends at its normal
        // size.
        button->setScale(1.0f);
    }
}

void DKshop::markBtn(eng::Button* button, const char* text, eng::Color3B colour)
{
    DKitemView::markBtn(button, text, colour);
}

// Turns an item button into its sold-out form: price blanked, a text bubble in its place, the icon
// grey. It may run again on the same button, so each step replaces the earlier state and adds
// nothing twice.
void DKshop::soldoutBtn(eng::Button* button, const char* text, eng::Color3B)
{
    if (!button) {
        return;
    }
    eng::Text* price = findText(button, "Label_item_price");
    if (price) {
        price->setString(" ");
    }
    const int language = DKgamedata::ref().language;
    const float fontSize = language == 1 || language == 8 || language == 9 ? 30.0f : 20.0f;
    // A redrawn button gets a fresh bubble, not a second one.
    button->removeChildByTag(kSoldOutBubbleTag);
    // The mark takes the price's place, under the name, which stays readable.
    eng::Vec2 at = button->getAnchorPointInPoints() + eng::Vec2{0, -56};
    if (price && price->getParent()) {
        // The price label may sit under another parent, so its position goes through world space
        // into the button's own coordinates before it is lowered by 6.
        at = button->convertToNodeSpace(price->getParent()->convertToWorldSpace(price->getPosition())) -
             eng::Vec2{0, 6};
    }
    if (eng::ImageView* bubble = createHelpTxt(text ? uiText(text) : "", at, fontSize)) {
        if (price) {
            // Its top where the price's top is, however tall the language's text.
            const float top = at.y + 6 + price->getContentSize().height * 0.5f;
            bubble->setPositionY(top - bubble->getContentSize().height * 0.5f);
        }
        button->addChild(bubble, 13, kSoldOutBubbleTag);
    }
    showCoinIcon(button->findChildByName("Panel_coin"), -10);
    if (price) {
        // The label stays visible with a single space as its text, so the bubble alone is seen in
        // that spot.
        price->setVisible(true);
    }
    if (eng::Widget* holder = button->findChildByName("Button_item_icon")) {
        if (eng::Node* icon = holder->getChildByTag(TAG_ITEM_ICON)) {
            icon->setColor(kGreyIcon);
        }
    }
}

void DKshop::setBtn_price(eng::Button* button, sItemdef* item)
{
    if (eng::Text* price = findText(button, "Label_item_price")) {
        // The scale is reset before the base writes the price, so a redrawn button does not start
        // from the scale left by an earlier text.
        price->setScale(1.0f);
    }
    DKitemView::setBtn_price(button, item);
}

// Serves three kinds of button, told apart by tag: tags below TAG_FIRST_PANEL_BTN are items in the
// tray, TAG_BUY buys the item chosen before, and the rest are looked up among the categories. An
// unknown tag does nothing.
void DKshop::onItemBtn(eng::Button* button)
{
    if (!button) {
        return;
    }
    const int tag = button->getTag();
    if (tag < TAG_FIRST_PANEL_BTN) {
        sItemdef* item = itemOf(button);
        if (!item) {
            return;
        }
        selectBtn(button, nullptr, kSelectionColour);
        if (purchaseBtn) {
            // The item must be stored before updateInfoPanel runs, since the panel reads it from
            // this button and ignores the button that was tapped.
            purchaseBtn->setUserData(item);
        }
        updateInfoPanel(0);
        playJimmy("show1", DKccsSpr::kPlayOnce);
        return;
    }
    if (tag == TAG_BUY) {
        sItemdef* item = itemOf(purchaseBtn);
        if (!item) {
            return;
        }
        // Checked ahead of purchaseItem because a refusal there is always explained as too little
        // Zcoin, which would be the wrong reason for a costume without its hero.
        if (isCostume(item->id) && !DKplayerdata::ref().ishasBaseHeroForCostumeItem(item->id)) {
            DKsndMgr::ref().playEffect(kSndError);
            popAt(button, "You can't buy costume for \na hero you don't have");
            return;
        }
        purchaseItem(item);
        return;
    }
    for (const Category& category : kCategories) {
        if (category.tag == tag) {
            // The button is marked first, because enableAllCatBtns, called during the change,
            // leaves the pushed one out and so never makes it tappable again.
            setPushed(button);
            onChangeCategory(category.group);
            return;
        }
    }
}

void DKshop::popAt(eng::Widget* anchor, const char* key)
{
    if (!anchor) {
        return;
    }
    // Above the button, clear of it, and gone by itself: the next tap is
    // the player's, for BUY or the close button.
    const eng::Size size = anchor->getContentSize();
    // The toast starts from the middle of the anchor's top edge: for a button of 120 x 50 that is
    // (60, 50) in its own space, moved into the shop's space and then raised by 40.
    const eng::Vec2 at = convertToNodeSpace(anchor->convertToWorldSpace(
                             {size.width * 0.5f, size.height})) +
                         eng::Vec2{0, kToastRise};
    if (DKmsgPop* pop = dkCreateToast(uiText(key), at)) {
        addChild(pop, kPopupZOrder);
    }
}

void DKshop::updateZcoinLabel()
{
    if (eng::Text* cash = findText(getRoot(), "Label_myCash")) {
        cash->setString(dkFormat("%i", DKplayerdata::ref().zcoin));
    }
}

// Buys in a fixed order: the profile decides, the selected button, balance and panel are redrawn
// from the result, then the item is equipped and the profile saved. A refusal leaves before all of
// that, with only a sound and a toast.
void DKshop::purchaseItem(sItemdef* item)
{
    if (!item) {
        return;
    }
    DKplayerdata& profile = DKplayerdata::ref();
    if (!profile.purchaseItem(item->id)) {
        DKsndMgr::ref().playEffect(kSndError);
        popAt(purchaseBtn, "Not enough Zcoin");
        return;
    }
    eng::Button* selected = getSelectedBtn();
    updateItemBtn(selected);
    updateZcoinLabel();
    // Redrawn because the purchase may have used up the money or reached the limit; BUY then turns
    // off and shows the reason.
    updateInfoPanel(0);
    profile.autoEquipItem(item->id);
    // Saved at once: a quit with the shop open must not lose the purchase.
    profile.saveOrWarn();
    // Read only after updateItemBtn has redrawn the button. Taken earlier, the saved colour and
    // price would be those from before the purchase, and deselecting would bring them back.
    if (item->stackable < 1 && selected) {
        // Deselecting restores these, so the sold-out look stays.
        setSavedColor(selected->getColor());
        const eng::Text* price = findText(selected, "Label_item_price");
        setSavedPrice(price ? price->getString() : std::string());
    }
    DKsndMgr::ref().playEffect(kSndSell);
    playJimmy("buy1", DKccsSpr::kPlayOnce);
}

// Fills the panel from the item on the purchase button, or empties it when there is none.
// `itemGroup` counts only in the empty case: non-zero shows that category's description, 0 shows
// none.
void DKshop::updateInfoPanel(int itemGroup)
{
    eng::Widget* details = infoPanel ? infoPanel->findChildByTag(kDetailsTag) : nullptr;
    if (!details) {
        enablePurchaseBtn(false);
        return;
    }
    eng::Widget* image = details->findChildByTag(TAG_INFO_ICON);
    eng::Text* catDesc = findText(details, "Label_cat_desc");
    eng::Text* name = findText(details, "Label_ItemName");
    eng::Text* price = findText(details, "Label_ItemPrice");
    eng::Widget* coin = details->findChildByName("Panel_coin");
    auto* descView = dynamic_cast<eng::ScrollView*>(details->findChildByName("ScrollView_desc"));
    eng::Text* desc = descView ? findText(descView, "Label_ItemDesc") : nullptr;

    const sItemdef* item = itemOf(purchaseBtn);
    if (item) {
        eng::Vec2 at;
        int z = 0;
        if (image) {
            // Place and depth are read before the old icon is removed, as the new one takes them
            // over. It also gets the same tag, so the next call can find and replace it.
            at = image->getPosition();
            z = image->getLocalZOrder();
            image->removeFromParentAndCleanup(true);
        }
        if (eng::ImageView* icon = dkCreateImageView(dkResPath(kUiFolder, item->btn_icon), at,
                                                     eng::Vec2{0.5f, 0.5f}, false)) {
            details->addChild(icon, z, TAG_INFO_ICON);
            icon->setTag(TAG_INFO_ICON);
        }
        if (catDesc) {
            catDesc->setVisible(false);
        }
        if (name) {
            name->setString(uiText(item->name));
        }
        // A price of -1 marks an item sold for Zcoin, whose amount is in priceZ; otherwise price
        // is an amount in Zstar. With price -1 and priceZ 300, the label reads 300.
        const bool inZcoin = item->price == -1;
        if (price) {
            price->setString(dkFormat("%i", inZcoin ? item->priceZ : item->price));
            price->setScale(1.0f);
        }
        if (coin) {
            coin->setVisible(true);
            showCoinIcon(coin, inZcoin ? 1 : 0);
        }
        setLabelTextinSrollviewAndMatchScoll(desc, descView, DKgamedata::ref().getItemDesc(item));
        showPurchaseState(item);
        return;
    }
    if (image) {
        // Hidden and not removed, because the next chosen item takes its position and depth from
        // this icon.
        image->setVisible(false);
    }
    for (eng::Text* text : {name, price, desc}) {
        if (text) {
            text->setString(" ");
        }
    }
    if (coin) {
        coin->setVisible(false);
    }
    showPurchaseState(nullptr);
    if (catDesc) {
        catDesc->setVisible(itemGroup != 0);
        if (itemGroup != 0) {
            catDesc->setString(DKgamedata::ref().getDesc(itemGroup));
        }
    }
}

// Keeps at most one category button pushed. The old one is released before the new one is set, so
// passing the same button again leaves it pushed, and passing null only releases.
void DKshop::setPushed(eng::Button* button)
{
    if (pushedCatBtn) {
        pushedCatBtn->setBright(true);
        pushedCatBtn->setTouchEnabled(true);
    }
    pushedCatBtn = button;
    if (pushedCatBtn) {
        pushedCatBtn->setBright(false);
        pushedCatBtn->setTouchEnabled(false);
    }
}

void DKshop::enableAllCatBtns(bool on)
{
    for (const Category& category : kCategories) {
        eng::Widget* button = infoPanel ? infoPanel->findChildByTag(category.tag) : nullptr;
        // The pushed button is passed over: setPushed keeps it untouchable, and switching it on
        // here would let the player reload the category already shown.
        if (button && button != pushedCatBtn) {
            button->setTouchEnabled(on);
        }
    }
}

std::string DKshop::buyPicture(bool on)
{
    return dkLocalPicture(on ? kBuyPicture : kBuyOffPicture);
}

void DKshop::enablePurchaseBtn(bool on)
{
    if (purchaseBtn) {
        purchaseBtn->setTouchEnabled(on);
        purchaseBtn->setTitleColor(on ? kBuyOn : kBuyOff);
        // Its own off picture (grey, the word dimmed), not a tint over the
        // green one; a tint is left only when that picture is missing.
        const std::string picture = buyPicture(on);
        const eng::FileUtils* files = eng::FileUtils::get();
        const bool drawn =
            files && files->isFileExist(picture) && purchaseBtn->loadTextureNormal(picture);
        purchaseBtn->setColor(on || drawn ? eng::Color3B::White : kGrey);
    }
    if (eng::Text* label = findText(getRoot(), "Label_purchase")) {
        const eng::Color3B colour = on ? kBuyOn : kGrey;
        label->setTextColor(eng::Color4B{colour.r, colour.g, colour.b, 255});
    }
}

// Decides whether BUY can be pressed and tells the player why not. No reason means it is on;
// otherwise the reason replaces the word on the button.
void DKshop::showPurchaseState(const sItemdef* item)
{
    const DKplayerdata& profile = DKplayerdata::ref();
    const char* reason = nullptr;
    if (!item) {
        reason = "Select an item";
    } else {
        switch (profile.isPurchasable(item)) {
            case 1:
                // A result of 1 allows the purchase but says nothing about money, so the balance
                // is tested separately. The currency named follows the same rule as the price: -1
                // means Zcoin.
                if (!profile.canAfford(item)) {
                    reason = item->price == -1 ? "Not enough Zcoin" : "Not enough Zstar";
                }
                break;
            case -1:
                reason = "MAX QTY";
                break;
            case -3:
                reason = "Buy the level below first";
                break;
            default:
                reason = "SOLD OUT";
                break;
        }
    }
    enablePurchaseBtn(reason == nullptr);
    if (eng::Text* label = findText(getRoot(), "Label_purchase")) {
        label->setString(uiText(reason ? reason : "PURCHASE"));
        if (reason) {
            // This has to follow enablePurchaseBtn, which sets the same label's colour and would
            // otherwise overwrite the colour of the reason.
            label->setTextColor(eng::Color4B{kReason.r, kReason.g, kReason.b, 255});
        }
    }
}

void DKshop::enableTray(bool on)
{
    if (eng::ScrollView* view = getItemScrollView()) {
        view->setTouchEnabled(on);
        // The items are switched along with the view, so that neither dragging nor tapping an item
        // works while the tray is moving.
        enableItemInScrollView(view, on);
    }
}

// Starts a change of category. The chosen item is dropped first, so the panel empties and BUY is
// off throughout the move. The group is stored now because onChangeCategoryAnimEnd reads it
// through getGroup once the old items are out.
void DKshop::onChangeCategory(int itemGroup)
{
    if (purchaseBtn) {
        purchaseBtn->setUserData(nullptr);
    }
    updateInfoPanel(0);
    enableAllCatBtns(false);
    playJimmy("change", DKccsSpr::kPlayOnce);
    DKsndMgr::ref().playTemp(slideSound);
    group = itemGroup;
    if (jimmy) {
        jimmy->setTag(itemGroup);
    }
    const float t = scrolloutItemTray();
    runAction(eng::Sequence::create({
        eng::DelayTime::create(t),
        eng::CallFunc::create([this] { onChangeCategoryAnimEnd(); }),
    }));
}

float DKshop::scrolloutItemTray()
{
    eng::ScrollView* view = getItemScrollView();
    if (!view) {
        // Without a tray the time is 0, so the change still runs through its remaining stages and
        // unlocks the buttons.
        return 0;
    }
    enableTray(false);
    // Measured before the widening, so the extra room does not lengthen the time. At p.x 0, a
    // width of 1000 gives 0.5 s.
    const float width = view->getInnerContainerSize().width;
    widenInner(view, kTrayExtra);
    const eng::Vec2 p = getScrollPercent(view);
    const float t = width * kTraySecondsPerUnit * (p.x + 1);
    view->scrollToRight(t, false);
    return t;
}

// The tray is refilled only now, at the end of the scroll out, so the player does not see the
// items being exchanged.
void DKshop::onChangeCategoryAnimEnd()
{
    sInven inven;
    inven.group = getGroup();
    updateItems(inven);
    const float t = scrollinItemTray();
    runAction(eng::Sequence::create({
        eng::DelayTime::create(t),
        eng::CallFunc::create([this] { onChangeCategoryAnimComp(); }),
    }));
}

float DKshop::scrollinItemTray()
{
    eng::ScrollView* view = getItemScrollView();
    if (!view) {
        return 0;
    }
    enableTray(false);
    const float width = view->getInnerContainerSize().width;
    widenInner(view, kTrayExtra);
    // The refilled tray starts from its right end, in the added empty room, and moves left until
    // the first items are in place. The time comes from the new items' width alone: 600 units take
    // 0.3 s.
    view->jumpToRight();
    const float t = width * kTraySecondsPerUnit;
    view->scrollToLeft(t, false);
    return t;
}

void DKshop::onChangeCategoryAnimComp()
{
    if (eng::ScrollView* view = getItemScrollView()) {
        // Takes off the room scrollinItemTray added. This comes before the tray is switched on, so
        // the player cannot drag into the empty part.
        widenInner(view, -kTrayExtra);
    }
    enableTray(true);
    enableAllCatBtns(true);
}

void DKshop::playJimmy(const char* movement, int loop)
{
    if (jimmy) {
        jimmy->playAni(movement, loop);
    }
}

// Picks the next idle movement whenever one ends. One-shot movements such as the buying one thus
// fall back to idling, and a looping idle may change at the end of each round; other event types
// are ignored.
void DKshop::onAnimationEvent(eng::Armature*, eng::MovementEventType movementType, std::string_view)
{
    if (movementType != eng::MovementEventType::Complete &&
        movementType != eng::MovementEventType::LoopComplete) {
        return;
    }
    // Remainders 1 and 2 choose "idle1" and 0 leads to a second draw between the other two, so
    // "idle1" comes up about four times as often as either of them.
    if (eng::Random48::next() % 3 > 0) {
        playJimmy("idle1", DKccsSpr::kLoopAsDescribed);
    } else {
        playJimmy(eng::Random48::next() % 2 == 0 ? "idle2" : "idle3", DKccsSpr::kLoopAsDescribed);
    }
}
