/*
 * Prepares a battle from the player's profile: it equips item slots, picks a difficulty, sells
 * extra unit slots and reports the start to its owner. onInit fills the layout's widgets, which
 * are afterwards found again by tag; a slot's tag gives both its index in the profile and the tag
 * of its count label. Taps come in through onUiControl, which either acts at once or opens an
 * inventory or message box whose answer returns through a report. Between opening an inventory and
 * its answer, pendingSlotBtn remembers the slot being filled, so code that replaces that button
 * must keep the pointer current.
 */
#include "game/menus/DKstartSetup.h"

#include <algorithm>
#include <string_view>

#include "engine/labels/label.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/sItemdef.h"
#include "game/menus/DKinventory.h"
#include "game/menus/DKitemView.h"
#include "game/menus/dkReleasePicture.h"
#include "game/menus/dkToast.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkImageView.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"

namespace {

// A slot button's tag minus 100 is its index in the profile's slots: 100 to 103 are the main
// slots, 104 to 107 the unit slots. The count label's tag is the button's tag times ten, so slot 4
// has button 104 and label 1040.
constexpr int kFirstSlotTag = 100;
constexpr int kLastSlotTag = 107;
constexpr int kFirstUnitSlot = 4;
constexpr int kSlotCount = 8;
// The three difficulty tags are consecutive: 2000 normal, 2001 easy, 2002 hard. The distance from
// kNormal is also what goes into the stage level.
constexpr int kNormal = 2000;
constexpr int kHard = 2002;
constexpr int kBadgeZ = 3;
constexpr eng::Color3B kLockedGrey{88, 88, 88};
constexpr float kSlotCaptionSize = 15;

// The item group each main slot button (100 to 103) lists.
constexpr int kMainSlotGroups[4] = {8, 4, 3, 2};
constexpr int kUnitGroup = 20;
// Fire support is only shown: choosing in its list equips nothing.
constexpr int kFireSupportGroup = 2;

const char* uiText(const char* key) { return DKgamedata::ref().getUIText(key); }

// Maps tags 104 to 107 to price entries 0 to 3. The clamp keeps a tag outside that range from
// reading past the table.
int unlockPrice(int slotTag)
{
    return DKplayerdata::UNIT_SLOT_PRICE[std::clamp(slotTag - 104, 0, 3)];
}

int slotCount()
{
    // A profile is normalised when read, but the buttons stop at eight.
    return std::min(static_cast<int>(DKplayerdata::ref().slots.size()), kSlotCount);
}

// Layout pictures of this window, dropped with it.
constexpr std::string_view kScreenPictures[] = {
    "ui/ready_back.png",     "ui/ready_btn_dif1.png",  "ui/ready_btn_dif2.png",
    "ui/ready_btn_dif3.png", "ui/ready_btn_start.png",
};

}  // namespace

DKstartSetup::DKstartSetup() = default;

DKstartSetup::~DKstartSetup()
{
    // Done on destruction and not in onClose, so the pictures are dropped even when the window is
    // freed without being closed.
    for (const std::string_view picture : kScreenPictures) {
        dkReleasePicture(picture);
    }
}

DKstartSetup* DKstartSetup::create(const char* layoutFile, eng::Vec2 position,
                                   const sReport& report)
{
    return eng::createAutoreleased(new DKstartSetup, [&](DKstartSetup& window) {
        return window.init(layoutFile, position, report);
    });
}

void DKstartSetup::onEnter()
{
    DKccsUi::onEnter();
    // Swallowing is on exactly while the window is on stage; onExit turns it off again before the
    // base class leaves.
    setAlwaysSwallow(true);
}

void DKstartSetup::onExit()
{
    setAlwaysSwallow(false);
    DKccsUi::onExit();
}

eng::Widget* DKstartSetup::findTagged(int tag) const { return getRoot()->findChildByTag(tag); }

void DKstartSetup::onInit()
{
    pendingSlotBtn = nullptr;
    addBackLayer(200);
    DKplayerdata& profile = DKplayerdata::ref();
    // Slot index 1 supplies the selected hero; a profile with fewer than two slots selects -1.
    profile.setSelectedHero(profile.slots.size() > 1 ? profile.slots[1] : -1);

    const int n = slotCount();
    // The four main slots are never treated as locked, even if the profile holds fewer entries: n
    // = 2 still gives 104. With n = 5 the first locked button is 105; with n = 8 it is 108 and the
    // loop below does not run.
    const int firstLocked = kFirstSlotTag + std::max(n, kFirstUnitSlot);
    for (int tag = firstLocked; tag <= kLastSlotTag; ++tag) {
        auto* button = dynamic_cast<eng::Button*>(findTagged(tag));
        if (!button) {
            continue;
        }
        // Say what the price buys, not only the number: two short lines in
        // the band under the slot's padlock, inside its frame.
        button->setTitleFontSize(kSlotCaptionSize);
        button->setTitleText(dkFormat("%s\n%i Z", uiText("Unit slot"), unlockPrice(tag)));
        button->setTitleArea({0, 2, button->getContentSize().width, 34});
        // Unit slots are sold strictly in order: only the first locked button can be touched, and
        // the others stay grey until onUnlockSlotConfirm opens the next one.
        const bool next = tag == firstLocked;
        button->setTouchEnabled(next);
        button->setColor(next ? eng::Color3B::White : kLockedGrey);
    }
    // Owned slots get a fresh button for their item, and the count labels of the remaining ones
    // are hidden. The last pass, i = 8, is past the final slot and only hides a label tagged 1080
    // if the layout has one.
    for (int i = 0; i <= kSlotCount; ++i) {
        if (i < n) {
            updataBtn(kFirstSlotTag + i, profile.getItemDefinSlot(i));
        } else {
            updateItemLabel(kFirstSlotTag + i, -1);
        }
    }

    std::string picture;
    profile.getStageImageName(picture);
    // Kept in a member because onClose needs the same path to release the picture.
    stageImage = dkResPath(kStageFolder, picture);
    if (eng::Widget* holder = getRoot()->findChildByName("Panel_map")) {
        if (eng::ImageView* image = dkCreateImageView(stageImage, {0, 0}, {0, 0}, false)) {
            const eng::Size size = holder->getContentSize();
            DKsetScale(image, size.width, size.height);
            holder->addChild(image);
        }
    }
    if (auto* brief =
            dynamic_cast<eng::ScrollView*>(getRoot()->findChildByName("ScrollView_brief"))) {
        setLabelTextinSrollviewAndMatchScoll(DKitemView::findText(brief, "Label_1st_obj"), brief,
                                             DKgamedata::ref().getstageDesc(profile.stageId));
    }

    // Each opening starts on normal, which also overwrites the profile's stageLevel.
    toggleDifficultyBtn(kNormal);
    if (eng::Widget* hard = findTagged(kHard)) {
        hard->setTouchEnabled(true);
        hard->setColor(kLockedGrey);
        // Hard starts out locked under a different tag, so a tap reaches the hint in onUiControl
        // and not toggleDifficultyBtn. It stays touchable so that the hint can appear.
        hard->setTag(TAG_HARD_LOCKED);
        const int clear = profile.getCurStageClearDat();
        // One decimal digit per difficulty, units first: normal, easy, hard. A value of 32 gives
        // {2, 3, 0}: mark 2 on Image_dif0, mark 3 on Image_dif1, none on Image_dif2, and hard
        // opens because normal has at least 2. Zero or less draws no marks.
        const int digits[3] = {clear % 10, clear / 10 % 10, clear / 100 % 10};
        for (int j = 0; j < 3 && clear > 0; ++j) {
            if (digits[j] == 0) {
                continue;
            }
            if (j == 0 && digits[0] >= 2) {
                hard->setColor(eng::Color3B::White);
                hard->setTag(kHard);
            }
            eng::Widget* grades = getRoot()->findChildByName(dkFormat("Image_dif%i", j));
            const std::string grade = dkFormat("ui/ready_clr%i.png", std::min(digits[j], 3));
            eng::ImageView* image = dkCreateImageView(grade, {0, 0}, {0.5f, 0.5f}, false);
            if (grades && image) {
                // Centred in the box the layout keeps for the marks, at its
                // height: clear of the buttons' words and of the next button.
                const eng::Size box = grades->getContentSize();
                // A box without height would scale the mark to nothing, so then it keeps its own
                // size.
                if (box.height > 0) {
                    DKsetScale(image, -1, box.height);
                }
                image->setPosition(eng::Vec2{box.width * 0.5f, box.height * 0.5f});
                grades->addChild(image);
            }
        }
    }

    const struct {
        const char* name;
        const char* key;
    } labels[] = {{"Label_item_main", "MAIN SELECT"},
                  {"Label_item_extra", "UNIT SELECT"},
                  {"Label_start", "START DEFENCE"}};
    for (const auto& l : labels) {
        if (eng::Text* text = DKitemView::findText(getRoot(), l.name)) {
            text->setString(uiText(l.key));
        }
    }
    startAnim();
}

// Moves the cursor, names the difficulty and stores the choice in the profile. Tags outside 2000
// to 2002 are refused first, since the tag indexes kNames.
void DKstartSetup::toggleDifficultyBtn(int tag)
{
    static constexpr const char* kNames[3] = {"Normal", "Easy", "Hard"};
    if (tag < kNormal || tag > kHard) {
        return;
    }
    eng::Widget* button = findTagged(tag);
    eng::Widget* cursor = getRoot()->findChildByName("cursor_dif");
    if (button && cursor && button->getParent() && cursor->getParent()) {
        // The button and the cursor may have different parents, so the position goes through world
        // space.
        const eng::Vec2 world = button->getParent()->convertToWorldSpace(button->getPosition());
        cursor->setPosition(cursor->getParent()->convertToNodeSpace(world));
    }
    if (eng::Text* label = DKitemView::findText(getRoot(), "Label_item_dif")) {
        label->setString(dkFormat("%s - %s", uiText("DIFFICULTY"), uiText(kNames[tag - kNormal])));
    }
    DKplayerdata& profile = DKplayerdata::ref();
    // Stage 12 on hard is stored as 12 * 100 + 2 = 1202.
    profile.stageLevel = profile.stageId * 100 + (tag - kNormal);
}

// Replaces the slot's button with a new one at the same place, under the same tag, and returns it.
// Pointers to the old button are invalid afterwards. A null item gives the empty-slot picture and
// leaves the count label as it was; nullptr comes back when the tag is not found or the new button
// cannot be created.
eng::Button* DKstartSetup::updataBtn(int slotTag, const sItemdef* item)
{
    eng::Widget* old = findTagged(slotTag);
    if (!old) {
        return nullptr;
    }
    const eng::Vec2 position = old->getPosition();
    const eng::Vec2 anchor = old->getAnchorPoint();
    // Compared before the removal, which may free the old button. The pointer is cleared next, so
    // it does not dangle if creation fails, and is set to the replacement once that exists.
    const bool wasPending = old == pendingSlotBtn;
    old->removeFromParentAndCleanup(true);
    if (wasPending) {
        pendingSlotBtn = nullptr;
    }
    const char* picture = dkResPath(kUiFolder, item ? item->btn_icon : "btn1_0.png");
    eng::Button* button = createUIButton(picture, position, anchor, static_cast<DKccsUi*>(this),
                                         &DKccsUi::onBtn, false);
    if (!button) {
        return nullptr;
    }
    getRoot()->addChild(button, 1, slotTag);
    button->setTag(slotTag);
    if (wasPending) {
        pendingSlotBtn = button;
    }
    if (item) {
        if (eng::Sprite* badge = DKplayerdata::ref().getUpgradeLevelSprite(item)) {
            const float height = button->getContentSize().height;
            // The badge sits below the button's anchor point by 40% of its height, 40 units on a
            // button 100 high.
            badge->setPosition(button->getAnchorPointInPoints() + eng::Vec2{0, -0.4f * height});
            button->addChild(badge, kBadgeZ);
        }
        updateItemLabel(slotTag,
                        item->stackable > 0 ? DKplayerdata::ref().getNumofItem(item->id) : -1);
    }
    return button;
}

// A count of -1 hides the label, while 0 is shown as a number. A slot without a label is ignored.
void DKstartSetup::updateItemLabel(int slotTag, int count)
{
    eng::Widget* label = findTagged(slotTag * 10);
    if (!label) {
        return;
    }
    if (count == -1) {
        label->setVisible(false);
        return;
    }
    if (auto* text = dynamic_cast<eng::Text*>(label)) {
        text->setString(dkFormat("%i", count));
    }
    label->setVisible(true);
}

void DKstartSetup::onUiControl(int type, int event, eng::Widget* widget)
{
    DKccsUi::onUiControl(type, event, widget);
    // Only button event 2 is acted on; the base class has already seen every event by then.
    if (type != UICTRL_BUTTON || event != 2 || !widget) {
        return;
    }
    const int tag = widget->getTag();
    if (tag >= kNormal && tag <= kHard) {
        toggleDifficultyBtn(tag);
        return;
    }
    if (tag == TAG_HARD_LOCKED) {
        const eng::Vec2 at{widget->getPositionX() + getRoot()->getPositionX(),
                           widget->getPositionY()};
        if (DKmsgPop* pop = dkCreateToast(uiText("Clear normal level with 2star\nto play hard level"), at)) {
            addChild(pop, kPopupZOrder);
            pop->alignRight();
        }
        return;
    }
    if (tag == TAG_SETUP_START) {
        onStartGameButton();  // may free this window: nothing after it
        return;
    }
    if (tag >= kFirstSlotTag && tag < kFirstSlotTag + kFirstUnitSlot) {
        // Tag 102, for example, lists group 3 for slot 2.
        showInventory(widget, kMainSlotGroups[tag - kFirstSlotTag], tag - kFirstSlotTag);
        return;
    }
    if (tag < kFirstSlotTag + kFirstUnitSlot || tag > kLastSlotTag) {
        return;
    }
    const int slot = tag - kFirstSlotTag;
    // The profile decides what a unit button does: below the slot count it opens the unit list,
    // from there on it offers the unlock.
    if (slot < slotCount()) {
        showInventory(widget, kUnitGroup, slot);
        return;
    }
    const int price = unlockPrice(tag);
    if (DKplayerdata::ref().zcoin >= price) {
        const std::string text = dkFormat("%s\n \n [%s: %i %s]", uiText("Unlock extra unit slot?"),
                                          uiText("cost"), price, uiText("Zcoin"));
        // The box carries the slot's tag, from which onUnlockSlotConfirm knows which button to
        // renew.
        if (DKmsgBox* box = DKmsgBox::create(text.c_str(), "", tag, 1,
                                             sReport(this, &DKstartSetup::onUnlockSlotConfirm))) {
            addChild(box, kPopupZOrder);
        }
    } else if (DKmsgPop* pop =
                   dkCreateToast(uiText("Not enough Zcoin\nto unlock unit slot"), widget->getPosition())) {
        addChild(pop, kPopupZOrder);
    }
}

void DKstartSetup::showInventory(eng::Widget* button, int group, int slot)
{
    if (!button) {
        return;
    }
    sInven inven;
    // Places the list 40% of the button's width to the right of its position, less the window's
    // left offset: x 300, width 100 and offset 20 give 320.
    inven.pos = eng::Vec2{
        button->getPositionX() + 0.4f * button->getContentSize().width - getLeftOffset().x,
        -getLeftOffset().y};
    inven.group = group;
    inven.slot = slot;
    // With an empty report no choice and no closing comes back to this window.
    const sReport report =
        group == kFireSupportGroup ? sReport() : sReport(this, &DKstartSetup::onItemSelected);
    if (DKinventory* inventory =
            DKinventory::create("ui/rw_inventory_desc_1.json", inven, report)) {
        addChild(inventory, kPopupZOrder);
        pendingSlotBtn = button;
    }
}

// Handles both outcomes of the inventory: closing forgets the slot, a chosen item is equipped in
// it. A sender without an item, or with no slot waiting, changes nothing.
void DKstartSetup::onItemSelected(eng::Ref* sender)
{
    const auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) {
        return;
    }
    if (node->getTag() == TAG_CLOSE) {
        pendingSlotBtn = nullptr;
        return;
    }
    const sItemdef* item = DKitemView::itemOf(node);
    if (!item || !pendingSlotBtn) {
        return;
    }
    DKplayerdata& profile = DKplayerdata::ref();
    const int slotTag = pendingSlotBtn->getTag();
    const bool equipped = profile.equipIteminSlot(slotTag - kFirstSlotTag, item->id);
    // The button is rebuilt from what the profile now holds, so a refused item leaves the slot's
    // actual content on show. Storing the new button lets a further choice find its slot.
    pendingSlotBtn = updataBtn(slotTag, profile.getItemDefinSlot(slotTag - kFirstSlotTag));
    if (equipped) {
        profile.saveOrWarn();  // equipment is saved at once, not only at closing
        updateItemLabel(slotTag, item->stackable > 0 ? profile.getNumofItem(item->id) : -1);
    }
}

void DKstartSetup::onUnlockSlotConfirm(eng::Ref* sender)
{
    const auto* box = dynamic_cast<DKmsgBox*>(sender);
    if (!box || box->getResult() != DKmsgBox::kYes) {
        return;
    }
    // Nothing on screen changes until the profile has accepted the purchase; a refusal only plays
    // the error sound.
    if (!DKplayerdata::ref().addUnitSlot()) {
        DKsndMgr::ref().playEffect(kSndError);
        return;
    }
    DKplayerdata::ref().saveOrWarn();  // the slot was paid for: keep it whatever comes next
    const int tag = box->getTag();
    // The rebuilt button has neither the price caption nor the grey tint, and later taps on it
    // open the unit list because the slot count has grown.
    updataBtn(tag, nullptr);
    DKsndMgr::ref().playEffect(kSndSell);
    // Buying slot 107 leaves no further button to open.
    if (tag + 1 <= kLastSlotTag) {
        if (eng::Widget* next = findTagged(tag + 1)) {
            next->setTouchEnabled(true);
            next->setColor(eng::Color3B::White);
        }
    }
}

void DKstartSetup::onStartGameButton()
{
    // The owner receives the window itself as sender, so the tag tells it that start was pressed.
    setTag(TAG_SETUP_START);
    // A local copy, so the report being called outlives the window if the owner frees it.
    const sReport owner = getReport();
    owner.call(this);  // the owner may start the battle and free this window
}

void DKstartSetup::onClose()
{
    DKplayerdata::ref().saveOrWarn();
    // The stage image leaves the window before its picture is released below.
    if (eng::Widget* holder = getRoot()->findChildByName("Panel_map")) {
        holder->removeAllChildren();
        holder->removeFromParentAndCleanup(true);
    }
    dkReleasePicture(stageImage);
    DKccsUi::onClose();
}
