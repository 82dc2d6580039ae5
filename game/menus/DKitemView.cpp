/*
 * Builds and refreshes a scrolling list of item buttons and keeps at most one of them selected.
 * updateItems asks getItemList for the definitions, clones the template once per entry, ties each
 * clone to its definition and runs the setBtn_ fillers on it. Derived windows change the content
 * by overriding those steps, and their versions already apply during init. The selected button's
 * colour and price text are held in one pair of saved fields, so the old selection has to be
 * restored before a new one is recorded.
 */
#include "game/menus/DKitemView.h"

#include "engine/core/ref_ptr.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/sItemdef.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkSprite.h"

namespace {

constexpr float kItemGap = 4;
constexpr float kRightMargin = 12;
constexpr eng::Color3B kSelectionColour{100, 100, 255};
constexpr eng::Color3B kSoldOutColour{80, 50, 50};
constexpr eng::Color4B kSoldOutText{255, 0, 0, 255};

// A null key gives null rather than a lookup, which callers use to mean "leave the text as it is".
const char* uiText(const char* key) { return key ? DKgamedata::ref().getUIText(key) : nullptr; }

eng::Text* priceLabel(const eng::Button* button)
{
    return DKitemView::findText(button, "Label_item_price");
}

// Sets the price text (when given) and shows it.
void showPrice(const eng::Button* button, const char* key)
{
    if (eng::Text* price = priceLabel(button)) {
        if (const char* text = uiText(key)) {
            price->setString(text);
        }
        // Done even without a key, so a label that a filler had hidden reappears with the string
        // it last held.
        price->setVisible(true);
    }
}

}  // namespace

DKitemView::DKitemView() = default;
DKitemView::~DKitemView() = default;

bool DKitemView::init(const char* layoutFile, const sInven& inven, const sReport& report)
{
    // The layout must be loaded before updateItems, which searches the root for the list and its
    // template.
    if (!DKccsUi::init(layoutFile, inven.pos, report)) {
        return false;
    }
    selectedBtn = nullptr;
    updateItems(inven);
    return true;
}

void DKitemView::initPosition(eng::Vec2 position)
{
    DKccsUi::initPosition(position);
    eng::Widget* list = getRoot()->findChildByName("Image_listback");
    if (!list) {
        return;
    }
    eng::Vec2 at = list->getPosition() + getLeftOffset() + position;
    // The largest x that keeps the margin for a panel anchored at its left edge. With the right
    // edge at 960 and a panel 300 wide it is 960 - 312 = 648, so a wanted x of 700 becomes 648.
    // The left side and y are not limited.
    const float maxX = getRightTop().x - (list->getContentSize().width + kRightMargin);
    if (at.x > maxX) {
        at.x = maxX;
    }
    list->setPosition(at);
}

void DKitemView::onInit() { startAnim(); }

void DKitemView::onUiControl(int type, int event, eng::Widget* widget)
{
    DKccsUi::onUiControl(type, event, widget);
    // Event 2 is the release. Every released button except the close button gets through, not only
    // list entries, so an override of onItemBtn should check itemOf or the tag. A widget that is
    // not a button arrives as null.
    if (type == UICTRL_BUTTON && event == 2 && widget && widget->getTag() != TAG_CLOSE) {
        onItemBtn(dynamic_cast<eng::Button*>(widget));
    }
}

void DKitemView::onClose()
{
    DKplayerdata::ref().saveOrWarn();
    DKccsUi::onClose();
}

void DKitemView::selectBtn(eng::Button* button, const char* text, eng::Color3B)
{
    if (button && button == selectedBtn) {
        return;
    }
    // The old selection is put back first, because the saved fields are about to be overwritten.
    // If A costs "100" and B "250", selecting A saves "100"; selecting B gives A its "100" back
    // and then saves "250".
    if (selectedBtn) {
        selectedBtn->setTouchEnabled(true);
        selectedBtn->setColor(savedColor);
        // A press bounce still running would scale it back up afterwards.
        selectedBtn->stopAllActions();
        selectedBtn->setScale(1.0f);
        if (eng::Text* price = priceLabel(selectedBtn)) {
            price->setString(savedPrice);
        }
    }
    if (!button) {
        if (selectedBtn) {
            selectedBtn = nullptr;
            savedColor = eng::Color3B::White;
        }
        return;
    }
    selectedBtn = button;
    const eng::Text* price = priceLabel(button);
    // Read before setSelectedBtn, which may replace the label's string. The colour is saved later,
    // inside freezeBtn, so an override of setSelectedBtn that does not freeze the button must
    // store the colour itself.
    savedPrice = price ? price->getString() : std::string();
    setSelectedBtn(button, text, kSelectionColour);
}

void DKitemView::setSelectedBtn(eng::Button* button, const char* text, eng::Color3B colour)
{
    freezeBtn(button, text, colour);
}

void DKitemView::freezeBtn(eng::Button* button, const char* text, eng::Color3B colour)
{
    if (!button) {
        return;
    }
    // Must precede setColor, or the tint itself would be saved. There is only one saved colour, so
    // freezing a button other than the selection would make the next restore paint the selected
    // button with the wrong one.
    savedColor = button->getColor();
    button->setTouchEnabled(false);
    button->setColor(colour);
    showPrice(button, text);
}

void DKitemView::markBtn(eng::Button* button, const char* text, eng::Color3B colour)
{
    if (!button) {
        return;
    }
    // Nothing is saved and touch is left as it was, so a marked button can still be selected and
    // gets this colour back afterwards.
    button->setColor(colour);
    showPrice(button, text);
}

void DKitemView::soldoutBtn(eng::Button* button, const char* text, eng::Color3B)
{
    if (!button) {
        return;
    }
    // Only the label changes; the button keeps its own colour and touch state.
    showPrice(button, text);
    if (eng::Text* price = priceLabel(button)) {
        price->setTextColor(kSoldOutText);
    }
}

eng::Widget* DKitemView::getItemBtnForScrollView()
{
    // The first list built empties the view, template included: keep it for
    // later rebuilds, which would otherwise clone a filled-in item.
    if (!itemTemplate) {
        if (eng::ScrollView* view = getItemScrollView()) {
            itemTemplate = view->findChildByName("Button_item");
        }
    }
    return itemTemplate.get();
}

eng::ScrollView* DKitemView::getItemScrollView()
{
    eng::Widget* list = getRoot()->findChildByName("Image_listback");
    return list ? dynamic_cast<eng::ScrollView*>(list->findChildByName("ScrollView_list"))
                : nullptr;
}

void DKitemView::onItemBtn(eng::Button* button) { getReport().call(button); }

void DKitemView::onItemIconBtn(eng::Widget*) {}

void DKitemView::setBtn_Icon(eng::Button* button, sItemdef* item)
{
    eng::Widget* holder = button ? button->findChildByName("Button_item_icon") : nullptr;
    if (!holder || !item) {
        return;
    }
    // The old children go only once the new sprite exists, so a picture that fails to load leaves
    // the holder's content in place. Clearing them also keeps a repeated refresh from stacking
    // icons.
    if (eng::Sprite* icon = eng::Sprite::create(dkResPath(kUiFolder, item->btn_icon))) {
        icon->setAnchorPoint(eng::Vec2{0.5f, 0.5f});
        holder->removeAllChildren();
        // Child positions count from the holder's lower-left corner, so this centres the icon on
        // the holder's anchor: (40, 40) for an 80 by 80 holder anchored in the middle.
        icon->setPosition(holder->getAnchorPointInPoints());
        holder->addChild(icon, 0, TAG_ITEM_ICON);
    }
    bindTouch(holder, this, &DKitemView::onIconBtn);
    // The listener is bound but switched off, so a press on the picture counts for the item
    // button. A derived window that wants icon taps enables touch on the holder and gets them in
    // onItemIconBtn.
    holder->setTouchEnabled(false);
    // Lets onItemIconBtn tell which item was tapped from the holder alone.
    holder->setTag(item->id);
}

void DKitemView::setBtn_name(eng::Button* button, sItemdef* item)
{
    if (eng::Text* name = findText(button, "Label_item_name"); name && item) {
        name->setString(uiText(item->name));
    }
}

void DKitemView::setBtn_price(eng::Button* button, sItemdef* item)
{
    if (!button || !item) {
        return;
    }
    // A price of -1 means the item is sold for Zcoin and priceZ holds the amount. Price 500 shows
    // icon 0 and "500"; price -1 with priceZ 20 shows icon 1 and "20".
    const bool inZcoin = item->price == -1;
    const int amount = inZcoin ? item->priceZ : item->price;
    showCoinIcon(button->findChildByName("Panel_coin"), inZcoin ? 1 : 0);
    // Only -2 and -1 replace the amount with a text; every other result shows the number.
    switch (DKplayerdata::ref().isPurchasable(item)) {
        case -2:
            soldoutBtn(button, "SOLD OUT", kSoldOutColour);
            break;
        case -1:
            markBtn(button, "MAX QTY", kSoldOutColour);
            break;
        default:
            if (eng::Text* price = priceLabel(button)) {
                price->setString(dkFormat("%i", amount));
            }
            break;
    }
}

void DKitemView::setBtn_Qty(eng::Button* button, sItemdef* item)
{
    eng::Text* quantity = findText(button, "Label_item_qty");
    if (!quantity || !item) {
        return;
    }
    // Items that do not stack never show a count. For the others, 3 owned shows "3", while none
    // owned blanks and hides the label; a later refresh can make it visible again.
    if (item->stackable < 1) {
        quantity->setVisible(false);
        return;
    }
    const int owned = DKplayerdata::ref().getNumofItem(item->id);
    quantity->setString(owned > 0 ? dkFormat("%i", owned) : std::string(" "));
    quantity->setVisible(owned > 0);
}

void DKitemView::setBtn_etc(eng::Button*, sItemdef*) {}

void DKitemView::setTitle(const sInven&) {}

void DKitemView::getItemList(int group, std::vector<sItemdef*>& list)
{
    DKgamedata::ref().getItemDefGrp(group, list);
}

void DKitemView::updateItemBtn(eng::Button* button)
{
    sItemdef* item = itemOf(button);
    if (!item) {
        return;
    }
    setBtn_Icon(button, item);
    setBtn_name(button, item);
    setBtn_price(button, item);
    setBtn_Qty(button, item);
    // Has to stay last: an override may select the button here, which saves the finished price
    // text and puts its own text over it. Running setBtn_price afterwards would overwrite that
    // text.
    setBtn_etc(button, item);
}

void DKitemView::updateItems(const sInven& inven)
{
    // Cleared without restoring, because the old buttons are about to be removed. It must happen
    // before the fillers run, since setBtn_etc may select a new button and would otherwise restore
    // a removed one.
    selectedBtn = nullptr;
    std::vector<sItemdef*> list;
    getItemList(inven.group, list);
    eng::ScrollView* view = getItemScrollView();
    // On the first build this has to come before populateScrollViewItem, while the template is
    // still in the view.
    eng::Widget* templ = getItemBtnForScrollView();
    const int count = static_cast<int>(list.size());
    populateScrollViewItem(view, templ, count, TAG_FIRST_ITEM_BTN, kItemGap,
                           static_cast<eng::Ref*>(this),
                           static_cast<TouchHandler>(&DKccsUi::onBtn));
    if (view) {
        view->setTag(inven.group);
    }
    setTitle(inven);
    for (int i = 0; i < count; ++i) {
        if (eng::Button* button = findItemBtn(TAG_FIRST_ITEM_BTN + i)) {
            // Set before updateItemBtn, which does nothing for a button without an item. Entry 0
            // belongs to tag 1001, entry 1 to 1002 and so on. The vector is local, but the
            // definitions it points at outlive the window.
            button->setUserData(list[static_cast<std::size_t>(i)]);
            updateItemBtn(button);
        }
    }
}

void DKitemView::onIconBtn(eng::Ref* sender, int event)
{
    auto* holder = dynamic_cast<eng::Widget*>(sender);
    if (event != 2 || !holder) {
        return;
    }
    playUiEffect(kSndClick);
    ActionBoingButton(holder, 1.05f, 0.14f, true);
    onItemIconBtn(holder);
}

void DKitemView::showCoinIcon(eng::Widget* holder, int index)
{
    if (!holder) {
        return;
    }
    holder->removeAllChildren();
    // The holder is already empty at this point, so any index other than 0 or 1 just leaves it
    // without an icon.
    const char* icon = index == 0 ? "coin_g_s.png" : index == 1 ? "coin_cash_s.png" : nullptr;
    if (!icon) {
        return;
    }
    const eng::Size size = holder->getContentSize();
    if (eng::Sprite* coin = dkCreateUiSprite(icon, eng::Vec2{size.width * 0.5f, size.height * 0.5f},
                                             eng::Vec2{0.5f, 0.5f})) {
        coin->setScale(0.9f);
        holder->addChild(coin);
    }
}

void DKitemView::showUpgradeLevel(eng::Widget* holder, const sItemdef* item)
{
    if (!holder || !item) {
        return;
    }
    if (eng::Sprite* badge = DKplayerdata::ref().getUpgradeLevelSprite(item)) {
        const float height = holder->getContentSize().height;
        // Moves the badge down from the holder's anchor by 0.4 of its height, so 32 for a holder
        // 80 high. Order 3 draws it over the icon, which is added at 0. No earlier badge is
        // removed here, so the holder should be emptied first, as setBtn_Icon does.
        badge->setPosition(holder->getAnchorPointInPoints() + eng::Vec2{0, -0.4f * height});
        holder->addChild(badge, 3);
    }
}

sItemdef* DKitemView::itemOf(const eng::Node* button)
{
    // User data is untyped and the cast is unchecked, so a button passed here may carry only an
    // sItemdef pointer or nothing.
    return button ? static_cast<sItemdef*>(button->getUserData()) : nullptr;
}

eng::Text* DKitemView::findText(const eng::Widget* from, const char* name)
{
    return from ? dynamic_cast<eng::Text*>(from->findChildByName(name)) : nullptr;
}

eng::Button* DKitemView::findItemBtn(int tag)
{
    eng::ScrollView* view = getItemScrollView();
    // Looks only at direct children of the inner container, where the list's buttons sit, so equal
    // tags deeper down, such as an icon holder's item id, are not matched.
    return view ? dynamic_cast<eng::Button*>(view->getInnerContainer()->getChildByTag(tag))
                : nullptr;
}
