/*
 * Runs the window where the player selects an item and trades it one level up or down. onInit
 * loads a detail panel and places it beside the list; from then on the item stored on the upgrade
 * button as user data is the shared state that the panel, the purchase, the downgrade and the
 * shortage message read. Taps arrive in onItemBtn, which either moves the selection or changes the
 * level through the profile. A successful change is saved, then written into the buttons and the
 * panel, then reported to the owner, and last animated.
 */
#include "game/menus/DKupgradeItem.h"

#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/sItemdef.h"
#include "game/menus/dkStarsText.h"
#include "game/menus/dkToast.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkActions.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"

namespace {

constexpr int kLayoutZ = 100;
constexpr float kListY = 40;
constexpr eng::Color3B kSelectionColour{100, 100, 255};
constexpr eng::Color4B kCaptionOn{255, 145, 0, 255};
constexpr eng::Color4B kCaptionOff{111, 111, 111, 255};
constexpr eng::Color4B kNameOnPlate{30, 30, 30, 255};  // dark on the gold plate
constexpr eng::Color4B kPrompt{236, 228, 204, 255};    // light on the panel
constexpr float kCloseInset = 10;


const char* uiText(const char* key) { return DKgamedata::ref().getUIText(key); }

// A label missing from the layout is skipped, so callers need not test for it.
void setText(eng::Widget* from, const char* name, const std::string& text)
{
    if (eng::Text* label = DKitemView::findText(from, name)) {
        label->setString(text);
    }
}

}  // namespace

DKupgradeItem::DKupgradeItem() = default;
DKupgradeItem::~DKupgradeItem() = default;

DKupgradeItem* DKupgradeItem::create(const char* layoutFile, const sInven& inven,
                                     const sReport& report)
{
    return eng::createAutoreleased(
        new DKupgradeItem, [&](DKupgradeItem& w) { return w.init(layoutFile, inven, report); });
}

void DKupgradeItem::onInit()
{
    startAnim();
    eng::Widget* root = getRoot();
    root->setTouchEnabled(false);
    root->setLocalZOrder(kLayoutZ);

    eng::Widget* panelLayout = loadJson("ui/rw_upgrade_item_1.json");
    // The panel layout takes the root's position so that the list's x, set in the root, can be
    // reused for the info panel further down.
    panelLayout->setPosition(root->getPosition());
    addChild(panelLayout, kLayoutZ);
    infoPanel = panelLayout->findChildByName("Image_ItemInfo");
    upgradeBtn = dynamic_cast<eng::Button*>(panelLayout->findChildByName("Button_upgrade"));
    if (upgradeBtn) {
        upgradeBtn->setTitleAlignment(eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    }
    setText(panelLayout, "Label_upgrade", uiText("UPGRADE"));
    alignRightgrp(panelLayout);
    closeButton = panelLayout->findChildByTag(TAG_CLOSE);

    eng::Widget* list = root->findChildByName("Image_listback");
    if (list) {
        // The panel's close button does its job: no second, dead one.
        if (eng::Widget* exit = list->findChildByName("btn_exit")) {
            exit->setEnabled(false);
            exit->setVisible(false);
        }
        if (eng::Widget* title = list->findChildByName("Label_list_title")) {
            title->setVisible(false);
        }
        // List and panel side by side, centred together.
        const float listWidth = list->getContentSize().width;
        const float panelWidth = infoPanel ? infoPanel->getContentSize().width : 0;
        // With a root 1200 wide, a list of 400 and a panel of 300, the list goes to x 250 and the
        // panel to 650. Without an info panel its width counts as 0 and the list is centred alone.
        list->setPosition(eng::Vec2{
            root->getContentSize().width * 0.5f - (listWidth + panelWidth) * 0.5f, kListY});
        if (infoPanel) {
            infoPanel->setPositionX(list->getPositionX() + listWidth);
        }
    }
    // Must follow the move of the info panel, because the corner is computed from where the panel
    // stands now.
    placeCloseButton();
    updateInfoPanel();
}

void DKupgradeItem::placeCloseButton()
{
    // In the panel's top-right corner, inside it, rather than on the
    // window's edge.
    eng::Node* holder = closeButton ? closeButton->getParent() : nullptr;
    if (!holder || !infoPanel) {
        return;
    }
    const eng::Size panel = infoPanel->getContentSize();
    const eng::Size size = closeButton->getContentSize();
    // This is the point for the button's centre. A 40 by 40 button on a 300 by 400 panel gets
    // (270, 370), which leaves a gap of 10 to the right and top edges. It goes through world space
    // because the button's parent may be another node than the panel.
    const eng::Vec2 corner = infoPanel->convertToWorldSpace(
        {panel.width - size.width * 0.5f - kCloseInset, panel.height - size.height * 0.5f - kCloseInset});
    const eng::Vec2 anchor = closeButton->getAnchorPoint();
    // Corrects for the anchor, since setPosition places the anchor and not the centre: an anchor
    // of (0.5, 0.5) adds nothing, while (0, 0) moves a 40 by 40 button by -20 on both axes.
    closeButton->setPosition(holder->convertToNodeSpace(corner) +
                             eng::Vec2{size.width * (anchor.x - 0.5f), size.height * (anchor.y - 0.5f)});
}

void DKupgradeItem::setBtn_Icon(eng::Button* button, sItemdef* item)
{
    DKitemView::setBtn_Icon(button, item);
    if (button) {
        showUpgradeLevel(button->findChildByName("Button_item_icon"), item);
    }
}

// The list shows no prices; the cost of the next level stands on the panel's upgrade button
// instead.
void DKupgradeItem::setBtn_price(eng::Button* button, sItemdef* /*item*/)
{
    setText(button, "Label_item_price", " ");
}

void DKupgradeItem::setBtn_etc(eng::Button* /*button*/, sItemdef* /*item*/) {}

void DKupgradeItem::getItemList(int group, std::vector<sItemdef*>& list)
{
    DKplayerdata::ref().getMyItemDeflist(group, list);
}

// Tags below TAG_FIRST_PANEL_BTN belong to the list and change the selection; the others are the
// panel's own buttons and act on the item already selected.
void DKupgradeItem::onItemBtn(eng::Button* button)
{
    if (!button) {
        return;
    }
    const int tag = button->getTag();
    if (tag < TAG_FIRST_PANEL_BTN) {
        selectBtn(button, nullptr, kSelectionColour);
        if (upgradeBtn) {
            // Has to come before updateInfoPanel, which reads the selected item back from this
            // button.
            upgradeBtn->setUserData(itemOf(button));
        }
        updateInfoPanel();
        return;
    }
    sItemdef* item = itemOf(upgradeBtn);
    DKplayerdata& profile = DKplayerdata::ref();
    if (tag == TAG_BUY) {
        if (!item) {
            return;
        }
        // The levels of an item have consecutive ids, so item 41 is upgraded by purchasing 42.
        const int next = item->id + 1;
        if (!profile.purchaseItem(next)) {
            playUiEffect(kSndError);
            showNoMoney(button);
            return;
        }
        // Saved at once: a quit with the window open must not lose the purchase.
        profile.saveOrWarn();
        showChangedItem(profile.getItemDef(next));
        playUiEffect(kSndSell);
        // Holds a reference through the report, so that upgradeAnim still has a live window if the
        // owner lets go of it there.
        eng::RefPtr<DKupgradeItem> self(this);
        getReport().call(button);
        upgradeAnim(true);
        return;
    }
    if (tag == TAG_ITEM_DOWNGRADE) {
        // An upgrade_from of 1 or less means there is no lower level to return to. updateInfoPanel
        // hides the downgrade button by the same test.
        sItemdef* prev =
            item && item->upgrade_from > 1 ? profile.getItemDef(item->upgrade_from) : nullptr;
        if (!prev) {
            playUiEffect(kSndError);
            return;
        }
        // When the profile refuses, nothing is saved, redrawn or reported.
        if (!profile.downGradeitem(item->id)) {
            return;
        }
        profile.saveOrWarn();
        showChangedItem(prev);
        playUiEffect(kSndSell);
        eng::RefPtr<DKupgradeItem> self(this);
        getReport().call(button);
        upgradeAnim(false);
    }
}

// Puts the new level on both the selected list button and the upgrade button before the panel is
// redrawn. With a stale item on the upgrade button, a second tap after going from 41 to 42 would
// ask for 42 again instead of 43.
void DKupgradeItem::showChangedItem(sItemdef* item)
{
    if (eng::Button* selected = getSelectedBtn()) {
        selected->setUserData(item);
        updateItemBtn(selected);
    }
    if (upgradeBtn) {
        upgradeBtn->setUserData(item);
    }
    updateInfoPanel();
}

void DKupgradeItem::showNoMoney(eng::Widget* button)
{
    // The button sits deeper in the panel layout while the message is added to the window itself,
    // so the point is converted through world space.
    const eng::Vec2 at =
        convertToNodeSpace(button->convertToWorldSpace(button->getAnchorPointInPoints()));
    // What the next level costs, when it costs stars; the plain line otherwise.
    const sItemdef* item = itemOf(upgradeBtn);
    const sItemdef* next = item ? DKgamedata::ref().getItemDef(item->id + 1) : nullptr;
    const std::string text = next && next->price > 0 ? dkNotEnoughStars(next->price)
                                                     : std::string(uiText("Not enough Zstar"));
    if (DKmsgPop* pop = dkCreateToast(text.c_str(), at)) {
        pop->alignRight();
        addChild(pop, kPopupZOrder);
    }
}

// Redraws the panel from the item on the upgrade button, in one of three states: a prompt when
// nothing is selected, the next level's cost, or the maximum level.
void DKupgradeItem::updateInfoPanel()
{
    if (!infoPanel) {
        return;
    }
    const sItemdef* item = itemOf(upgradeBtn);
    eng::Widget* old = infoPanel->findChildByTag(TAG_INFO_ICON);
    if (!item) {
        if (old) {
            // Hidden rather than removed, because the next item's icon copies its position,
            // rotation and z order.
            old->setVisible(false);
        }
        setText(infoPanel, "Label_ItemName", uiText("Select item to Upgrade"));
        setText(infoPanel, "Label_ItemDesc", " ");
        enableUpgradeBtn(false);
        showItemControls(false, false);
        return;
    }
    showItemControls(true, item->upgrade_from > 1);

    DKgamedata& data = DKgamedata::ref();
    if (old && old->getParent()) {
        eng::Node* holder = old->getParent();
        if (eng::ImageView* icon =
                createImageView(dkResPath(kUiFolder, item->btn_icon), old->getPosition(),
                                eng::Vec2{0.5f, 0.5f}, false)) {
            icon->setRotation(old->getRotation());
            const int z = old->getLocalZOrder();
            // Parent, position, rotation and z order are all read before this, as the removal may
            // free the old icon. The new one takes over the same tag, so the next redraw and
            // upgradeAnim find it; if it could not be created, the old one stays in place.
            old->removeFromParentAndCleanup(true);
            holder->addChild(icon, z, TAG_INFO_ICON);
            showUpgradeLevel(icon, item);
        }
    }
    setText(infoPanel, "Label_ItemName", uiText(item->name));
    setText(infoPanel, "Label_ItemDesc", data.getItemDesc(item));

    // No definition under the following id means the item is at its highest level.
    const sItemdef* next = data.getItemDef(item->id + 1);
    if (next) {
        if (upgradeBtn) {
            // Blanks the title so that a MAX LEVEL left from an earlier item does not cover the
            // cost.
            upgradeBtn->setTitleText(" ");
            setText(upgradeBtn, "Label_cost", dkFormat("%i", next->price));
        }
        enableUpgradeBtn(true);
    } else {
        enableUpgradeBtn(false);
        if (upgradeBtn) {
            upgradeBtn->setTitleText(uiText("MAX\nLEVEL"));
            setText(upgradeBtn, "Label_cost", "0");
        }
    }
}

// Needs a non-null infoPanel; updateInfoPanel, which calls it, has returned by then if there is
// none.
void DKupgradeItem::showItemControls(bool shown, bool canGiveBack)
{
    // Without an item the panel is only a prompt: no empty buy button, no
    // give-back button, and the prompt is plain text, not a name plate.
    if (upgradeBtn) {
        upgradeBtn->setVisible(shown);
    }
    if (eng::Widget* back = infoPanel->findChildByTag(TAG_ITEM_DOWNGRADE)) {
        back->setVisible(shown && canGiveBack);
    }
    if (eng::Widget* caption = infoPanel->findChildByName("Label_upgrade")) {
        caption->setVisible(shown);
    }
    if (eng::Widget* plate = infoPanel->findChildByName("Image_upgrade_deco")) {
        plate->setVisible(shown);
    }
    if (eng::Text* name = findText(infoPanel, "Label_ItemName")) {
        name->setTextColor(shown ? kNameOnPlate : kPrompt);
    }
}

// Off, the button stays visible so it can carry the MAX LEVEL title, but it takes no touch, its
// coin and cost are hidden and the caption turns grey.
void DKupgradeItem::enableUpgradeBtn(bool on)
{
    if (upgradeBtn) {
        upgradeBtn->setTouchEnabled(on);
        for (const char* name : {"Image_coin", "Label_cost"}) {
            if (eng::Widget* part = upgradeBtn->findChildByName(name)) {
                part->setVisible(on);
            }
        }
    }
    if (infoPanel) {
        if (eng::Text* caption = findText(infoPanel, "Label_upgrade")) {
            caption->setTextColor(on ? kCaptionOn : kCaptionOff);
        }
    }
}

void DKupgradeItem::upgradeAnim(bool up)
{
    if (infoPanel) {
        // Looks the icon up by tag each time, since updateInfoPanel replaces it. It pops larger
        // (1.3) for an upgrade and smaller (0.8) for a downgrade.
        dkPopScale(infoPanel->findChildByTag(TAG_INFO_ICON), true, 0.14f, up ? 1.3f : 0.8f);
    }
}

void DKupgradeItem::onExit()
{
    DKanimMgr& anim = DKanimMgr::ref();
    anim.removeSpriteFrameAndTexture("ui/upgrade_btn.png");
    anim.removeSpriteFrameAndTexture("ui/upgrade_deco1.png");
    DKitemView::onExit();
}
