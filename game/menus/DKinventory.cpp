/*
 * Fills the base list with what the player owns and shows what is already equipped. The slot
 * number is stored first, because the base init builds the list and calls back into the overrides
 * here for each item: icon with badge, blank price, then the selected or greyed state. A later tap
 * enters through onItemBtn, which moves the selection, reports the button and changes the
 * description. Equipped state is read from the player profile while the list is built.
 */
#include "game/menus/DKinventory.h"

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/DKgamedata.h"
#include "game/data/sItemdef.h"
#include "game/progress/DKplayerdata.h"

namespace {

constexpr eng::Color3B kTakenColour{50, 50, 50};
constexpr eng::Color3B kTakenPartsColour{60, 60, 60};
constexpr float kCloseInset = 10;

}  // namespace

DKinventory::DKinventory() = default;
DKinventory::~DKinventory() = default;

DKinventory* DKinventory::create(const char* layoutFile, const sInven& inven, const sReport& report)
{
    return eng::createAutoreleased(new DKinventory, [&](DKinventory& window) {
        return window.init(layoutFile, inven, report);
    });
}

bool DKinventory::init(const char* layoutFile, const sInven& inven, const sReport& report)
{
    // The list is built inside the base init and marks this slot's item.
    slot = inven.slot;
    if (!DKitemView::init(layoutFile, inven, report)) {
        return false;
    }
    // The close button inside the list's top-right corner: on the corner it
    // ran past the window's right edge, where the list stands.
    eng::Widget* list = getRoot()->findChildByName("Image_listback");
    if (eng::Widget* exit = list ? list->findChildByName("btn_exit") : nullptr) {
        const eng::Size panel = list->getContentSize();
        const eng::Size size = exit->getContentSize();
        const eng::Vec2 anchor = exit->getAnchorPoint();
        // Places the button by its anchor so that its outer edges, at scale 1, end kCloseInset
        // inside the panel. With a panel 300 wide and a button 40 wide anchored at 0.5, x is 300 -
        // 20 - 10 = 270 and the right edge lies at 290.
        exit->setPosition(eng::Vec2{panel.width - size.width * (1.0f - anchor.x) - kCloseInset,
                                    panel.height - size.height * (1.0f - anchor.y) - kCloseInset});
    }
    return true;
}

void DKinventory::onEnter()
{
    DKitemView::onEnter();
    setAlwaysSwallow(true);
    // The selection already exists here, since init built the list and setBtn_etc marked the
    // slot's item. An empty slot leaves nothing to scroll to.
    if (eng::Button* selected = getSelectedBtn()) {
        scrollToItemInScrollView(getItemScrollView(), selected);
    }
}

void DKinventory::onExit()
{
    setAlwaysSwallow(false);
    DKitemView::onExit();
}

void DKinventory::selectBtn(eng::Button* button, const char* text, eng::Color3B colour)
{
    const bool reports = !getReport().isEmpty();
    // Without a report the base gets no text key, so it makes the price label visible but leaves
    // its string alone. The blank is then written below, after the base has saved the old string
    // for restoring.
    DKitemView::selectBtn(button, reports ? text : nullptr, colour);
    if (!reports && button && button == getSelectedBtn()) {
        if (eng::Text* price = findText(button, "Label_item_price")) {
            price->setString(" ");
        }
    }
}

void DKinventory::onItemBtn(eng::Button* button)
{
    // Buttons that carry no item definition, and a null button, stop here, so they neither move
    // the selection nor reach the owner.
    sItemdef* item = itemOf(button);
    if (!item) {
        return;
    }
    selectBtn(button, "SELECTED", eng::Color3B::White);
    // The owner only equips; the window and the button stay.
    getReport().call(button);
    showItemDesc(item);
}

void DKinventory::setBtn_Icon(eng::Button* button, sItemdef* item)
{
    // The base must run first: it empties the icon holder before adding the new icon, which would
    // also remove a badge added earlier.
    DKitemView::setBtn_Icon(button, item);
    if (button) {
        showUpgradeLevel(button->findChildByName("Button_item_icon"), item);
    }
}

void DKinventory::setBtn_price(eng::Button* button, sItemdef*)
{
    if (eng::Text* price = findText(button, "Label_item_price")) {
        price->setVisible(false);
        // Hiding the label is not enough. Selecting a button makes its label visible and later
        // restores the string saved from it, so the template's own text would appear once another
        // item is chosen.
        price->setString(" ");
    }
}

void DKinventory::setBtn_etc(eng::Button* button, sItemdef* item)
{
    if (!button || !item) {
        return;
    }
    // Reset before any selection, because freezing a button saves its current colour as the one to
    // restore.
    button->setColor(eng::Color3B::White);
    if (slot < 0) {
        return;
    }
    DKplayerdata& profile = DKplayerdata::ref();
    const sItemdef* inSlot = profile.getItemDefinSlot(slot);
    // The slot's own item is tested first, so the equipped test below only catches items worn
    // elsewhere. If this slot holds item 7 and another holds item 9, then 7 is selected, 9 is
    // greyed and the rest stay white. Selecting here does not call the report, so opening the
    // window equips nothing.
    if (inSlot && inSlot->id == item->id) {
        selectBtn(button, "SELECTED", eng::Color3B::White);
        showItemDesc(item);
    } else if (profile.isEquipedItem(item->id) >= 0) {
        button->setTouchEnabled(false);
        button->setColor(kTakenColour);
        if (eng::Widget* holder = button->findChildByName("Button_item_icon")) {
            if (eng::Node* icon = holder->getChildByTag(TAG_ITEM_ICON)) {
                icon->setColor(kTakenPartsColour);
            }
        }
        for (const char* name : {"Label_item_name", "Label_item_qty"}) {
            if (eng::Text* text = findText(button, name)) {
                text->setColor(kTakenPartsColour);
            }
        }
    }
}

void DKinventory::setTitle(const sInven& inven)
{
    if (eng::Text* title = findText(getRoot(), "Label_list_title")) {
        title->setString(DKgamedata::ref().getItemCatStr(inven.group));
    }
}

void DKinventory::getItemList(int group, std::vector<sItemdef*>& list)
{
    DKplayerdata::ref().getMyItemDeflist(group, list);
}

void DKinventory::showItemDesc(sItemdef* item)
{
    // Also runs during init, from setBtn_etc, so it relies only on the loaded layout. The widgets
    // are looked up on each call and no pointer is kept.
    eng::Widget* list = getRoot()->findChildByName("Image_listback");
    auto* view =
        list ? dynamic_cast<eng::ScrollView*>(list->findChildByName("ScrollView_desc")) : nullptr;
    eng::Text* label = view ? findText(view, "Label_desc") : nullptr;
    setLabelTextinSrollviewAndMatchScoll(label, view, DKgamedata::ref().getItemDesc(item));
}
