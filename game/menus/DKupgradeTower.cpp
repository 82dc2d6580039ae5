/*
 * Shows the tower levels and base-camp levels as buttons whose tags are the level ids, and sells
 * them in two taps. The first tap stores the id in selectedId and opens a description; a second
 * tap on the same button goes to upgradeTower, which hands base-camp ids on to onBaseCampClick.
 * What is owned is never stored here: colours, marks and hints are worked out from the profile, so
 * updatePointStr and updateUpgradeState have to run after each change. onInit must add the price
 * children before the first updateUpgradeState, which only switches their visibility.
 */
#include "game/menus/DKupgradeTower.h"

#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/sItemdef.h"
#include "game/menus/dkDescPop.h"
#include "game/menus/dkStarsText.h"
#include "game/menus/dkToast.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"

namespace {

// The camp ids must stay consecutive, because ownership and the next level to buy are found by
// comparing an id with the one in the slot.
constexpr int kFirstCampLevel = 8002;
constexpr int kLastCampLevel = 8005;
constexpr int kFirstLevelTag = 101;
constexpr eng::Color3B kGrey{80, 80, 80};
constexpr eng::Color3B kPriceColour{255, 185, 0};
// Levels of one item chain differ in the last digit, so no chain can be
// given back more often than this; it also ends a chain that loops in the data.
constexpr int kMaxCampDowngrades = 9;


constexpr const char* kLabels[] = {"Label_title", "Label_gun",      "Label_molotov",
                                   "Label_mine",  "Label_barracks", "Label_basecamp"};

const char* uiText(const char* key) { return DKgamedata::ref().getUIText(key); }

// Tree 3, level 4 gives 304, which serves both as the button's tag and as the id passed to
// sUpgradedef.
int treeId(int tree, int level) { return tree * 100 + level; }

// An empty slot gives 0, which lies below each camp id: no camp then counts as owned, and none is
// the next one to buy.
int campLevelInSlot()
{
    const sItemdef* item = DKplayerdata::ref().getItemDefinSlot(0);
    return item ? item->id : 0;
}

constexpr float kMarkOffset = 24;

// A child that was not created is skipped, for instance the price text of a level without a star
// price.
void showChild(eng::Node* button, int tag, bool visible)
{
    if (eng::Node* child = button->getChildByTag(tag)) {
        child->setVisible(visible);
    }
}

// The owned mark and the price exclude each other, so switching all three together keeps a button
// from showing both.
void showOwned(eng::Node* button, bool owned)
{
    showChild(button, DKupgradeTower::TAG_OWNED_MARK, owned);
    showChild(button, DKupgradeTower::TAG_PRICE_TAG, !owned);
    showChild(button, DKupgradeTower::TAG_PRICE_TEXT, !owned);
}

}  // namespace

DKupgradeTower::DKupgradeTower() = default;
DKupgradeTower::~DKupgradeTower() = default;

DKupgradeTower* DKupgradeTower::create(const char* layoutFile, eng::Vec2 position,
                                       const sReport& report)
{
    return eng::createAutoreleased(new DKupgradeTower, [&](DKupgradeTower& w) {
        return w.init(layoutFile, position, report);
    });
}

// Looks the button up by tag below the root. The tags 10001 to 10003 of the added children lie
// outside the level ids, so they cannot be found in place of a button.
eng::Widget* DKupgradeTower::levelButton(int id) const { return getRoot()->findChildByTag(id); }

void DKupgradeTower::onInit()
{
    eng::Widget* root = getRoot();
    cursor = root->findChildByName("cursor");
    if (cursor) {
        cursor->setVisible(false);
    }
    // No level has the tag -1, so the first tap after this selects and cannot buy.
    selectedId = -1;
    pointLabel = dynamic_cast<eng::Text*>(root->findChildByName("point"));
    updatePointStr();

    for (int tree = 1; tree <= 4; ++tree) {
        for (int level = 1; level <= 5; ++level) {
            const int id = treeId(tree, level);
            if (eng::Widget* button = levelButton(id)) {
                addPriceTag(button, sUpgradedef::getCost(id));
            }
        }
    }
    for (int id = kFirstCampLevel; id <= kLastCampLevel; ++id) {
        if (eng::Widget* button = levelButton(id)) {
            const sItemdef* item = DKgamedata::ref().getItemDef(id);
            // An unknown item gets the price -1, which makes addPriceTag leave out the number.
            addPriceTag(button, item ? item->price : -1);
        }
    }
    for (const char* name : kLabels) {
        if (auto* label = dynamic_cast<eng::Text*>(root->findChildByName(name))) {
            // The layout text is the key; copy it, the setter replaces it.
            const std::string key = label->getString();
            label->setString(uiText(key.c_str()));
        }
    }

    // The root itself listens for taps that land beside the buttons; they clear the selection.
    bindTouch(root, this, &DKupgradeTower::onBackTouch);
    root->setTouchEnabled(true);
    updateUpgradeState();
    startAnim();
}

// Creates all parts hidden; showOwned later decides which of them appear. Calling it twice for one
// button would add a second set with the same tags.
void DKupgradeTower::addPriceTag(eng::Widget* button, int price)
{
    if (!button) {
        return;
    }
    const eng::Vec2 centre = button->getAnchorPointInPoints();
    // The owned mark sits on the button's top-right corner, clear of its
    // numeral and picture.
    if (eng::ImageView* mark = createImageView("ui/upgrade_icon_up.png",
                                               centre + eng::Vec2{kMarkOffset, kMarkOffset},
                                               eng::Vec2{0.5f, 0.5f}, false)) {
        mark->setVisible(false);
        button->addChild(mark, 4, TAG_OWNED_MARK);
    }
    eng::ImageView* tag = createImageView("ui/upgrade_icon_cost.png", centre + eng::Vec2{0, -40},
                                          eng::Vec2{0.5f, 0.5f}, false);
    if (tag) {
        tag->setVisible(false);
        button->addChild(tag, 5, TAG_PRICE_TAG);
    }
    // A negative price is no amount of stars, so only the mark and the star picture are added and
    // the star keeps its centred place.
    if (price < 0) {
        return;
    }
    if (eng::TextBMFont* text = createBMFont("ui/rwfont_58.fnt", dkFormat("%i", price).c_str(),
                                             kPriceColour, centre + eng::Vec2{10, -40})) {
        text->setScale(0.5f);
        text->setVisible(false);
        button->addChild(text, 6, TAG_PRICE_TEXT);
        // The star and the number side by side, the pair centred under the
        // button: the number never covers its star.
        constexpr float kGap = 2;
        // With a star 20 wide, a number 30 wide after scaling and the centre at 50, the pair takes
        // 20 + 2 + 30 = 52. It starts at 24, the star's centre lies at 34 and the number runs from
        // 46 to 76. Without a star picture its width counts as 0.
        const float star = tag ? tag->getContentSize().width : 0;
        const float number = text->getContentSize().width * text->getScaleX();
        const float left = centre.x - (star + kGap + number) / 2;
        if (tag) {
            tag->setPosition({left + star / 2, centre.y - 40});
        }
        text->setAnchorPoint({0, 0.5f});
        text->setPosition({left + star + kGap, centre.y - 40});
    }
}

void DKupgradeTower::updatePointStr()
{
    if (pointLabel) {
        pointLabel->setString(dkFormat("%i", DKplayerdata::ref().zstarFree));
    }
}

void DKupgradeTower::updateUpgradeState()
{
    sUpgradedef& tree = DKplayerdata::ref().upgrades;
    for (int t = 1; t <= 4; ++t) {
        for (int level = 1; level <= 5; ++level) {
            const int id = treeId(t, level);
            eng::Widget* button = levelButton(id);
            if (!button) {
                return;
            }
            // White means that the level before it allows buying, whether or not the points
            // suffice; an owned level is told by its mark.
            button->setColor(tree.checkPrev(id) ? eng::Color3B::White : kGrey);
            showOwned(button, tree.getUpgradeState(id) == 1);
        }
    }
    const int inSlot = campLevelInSlot();
    for (int id = kFirstCampLevel; id <= kLastCampLevel; ++id) {
        eng::Widget* button = levelButton(id);
        if (!button) {
            return;
        }
        // With 8003 in the slot, 8002 and 8003 are marked as owned, 8004 is white with its price,
        // and 8005 is grey with its price.
        button->setColor(id <= inSlot + 1 ? eng::Color3B::White : kGrey);
        showOwned(button, id <= inSlot);
    }
}

void DKupgradeTower::onUiControl(int type, int event, eng::Widget* widget)
{
    DKccsUi::onUiControl(type, event, widget);
    if (type != UICTRL_BUTTON || event != 2 || !widget) {
        return;
    }
    const int tag = widget->getTag();
    if (tag == TAG_RESET_UPGRADES) {
        DKplayerdata& profile = DKplayerdata::ref();
        profile.upgrades.resetUpradePoint();
        for (int i = 0; i < kMaxCampDowngrades; ++i) {
            // Read again on each turn, because a successful downgrade puts another item into the
            // slot. The loop ends as soon as the slot is empty or the profile refuses to go lower.
            const sItemdef* camp = profile.getItemDefinSlot(0);
            if (!camp || !profile.downGradeitem(camp->id)) {
                break;
            }
        }
        // Every change on this screen is saved at once, not only at closing.
        profile.saveOrWarn();
        updatePointStr();
        updateUpgradeState();
        // Sent after the refund is done, so the owner reads the new star count from the profile.
        reportWithTag(TAG_UPGRADES_RESET);
        return;
    }
    // Tags outside the level ids, such as the close button's, end here and leave the selection
    // alone.
    if (tag < kFirstLevelTag || tag > kLastCampLevel) {
        return;
    }
    if (tag == selectedId) {
        upgradeTower(dynamic_cast<eng::Button*>(widget));
    } else {
        // The cursor and the button may have different parents, so the position goes through world
        // space into that of the cursor's parent.
        if (cursor && cursor->getParent() && widget->getParent()) {
            cursor->setPosition(cursor->getParent()->convertToNodeSpace(
                widget->getParent()->convertToWorldSpace(widget->getPosition())));
            cursor->setVisible(true);
        }
        selectedId = tag;
    }
    // Runs after a purchase too: the old pop has been removed by then, and the new one is built
    // from the changed profile, without the hint to tap again.
    showDesc(tag, widget);
}

void DKupgradeTower::upgradeTower(eng::Button* button)
{
    if (!button) {
        return;
    }
    const int id = button->getTag();
    // Tree ids end at 405 and camp ids start at 8002, so any limit between them separates the two
    // kinds.
    if (id > 8000) {
        onBaseCampClick(button);
        return;
    }
    // This one call both checks the level and buys it, and its result says which happened. The
    // refresh below the switch runs for each result.
    switch (DKplayerdata::ref().upgrades.setUpgradeState(id, true)) {
        case sUpgradedef::kBought:
            DKplayerdata::ref().saveOrWarn();
            removeChildByTag(TAG_DESC_POP, true);  // its "tap again to buy" is out of date
            reportUpgraded(TAG_UPGRADE_BOUGHT);
            break;
        case sUpgradedef::kNotEnoughPoints:
            showNoMoney(button);
            break;
        case sUpgradedef::kNotAllowed:
            showNoMoney(button);  // says to buy the level before it
            break;
        default:
            break;
    }
    updatePointStr();
    updateUpgradeState();
}

// With 8003 in the slot, a tap on 8003 is ignored, 8005 gets a toast, and only 8004 reaches
// purchaseItem. Camps replace one another in the slot, so a level must not be skipped.
void DKupgradeTower::onBaseCampClick(eng::Button* button)
{
    if (!button) {
        return;
    }
    const int id = button->getTag();
    if (id <= campLevelInSlot()) {
        return;
    }
    if (id != campLevelInSlot() + 1) {
        showNoMoney(button);  // says to buy the level before it
        return;
    }
    if (DKplayerdata::ref().purchaseItem(id)) {
        // Saved before the owner is told, so the purchase is already written when the report runs.
        DKplayerdata::ref().saveOrWarn();
        removeChildByTag(TAG_DESC_POP, true);
        reportUpgraded(TAG_UPGRADE_BOUGHT);
    } else {
        showNoMoney(button);
    }
    updatePointStr();
    updateUpgradeState();
}

const char* DKupgradeTower::getItemDesc(int id)
{
    DKgamedata& data = DKgamedata::ref();
    return id < kFirstCampLevel ? data.getUpgradeDef(id) : data.getItemDesc(id);
}

// The description is copied into a string, with null becoming an empty text, before buyHint adds
// its line, since the pointer from getItemDesc lasts only until the next description is built.
void DKupgradeTower::showDesc(int id, eng::Widget* button)
{
    // A pop still shrinking from a background tap would be kept for its
    // button and then vanish; start afresh instead.
    if (auto* old = dynamic_cast<DKmsgPop*>(getChildByTag(TAG_DESC_POP)); old && old->isClosing()) {
        old->removeFromParentAndCleanup(true);
    }
    // A level still to buy says how, or why it cannot be bought yet.
    std::string text = getItemDesc(id) ? getItemDesc(id) : "";
    if (const std::string how = buyHint(id); !how.empty()) {
        text += "\n";
        text += how;
    }
    dkShowDescPop(this, button, text.c_str(), TAG_DESC_POP,
                  getRoot()->findChildByName("Image_tree_back"));
}

// The checks run from owned, through the level before, to the price, so the first obstacle is the
// one named. An empty result means owned, and both showDesc and showNoMoney rely on that.
std::string DKupgradeTower::buyHint(int id)
{
    DKplayerdata& profile = DKplayerdata::ref();
    if (id < kFirstCampLevel) {
        if (profile.upgrades.getUpgradeState(id) != 0) {
            return "";
        }
        if (!profile.upgrades.checkPrev(id)) {
            return uiText("Buy the level before it first");
        }
        const int cost = sUpgradedef::getCost(id);
        // Exactly enough stars will do: a cost of 3 is refused with 2 free stars and offered with
        // 3.
        return profile.zstarFree < cost ? dkNotEnoughStars(cost) : uiText("Tap again to buy");
    }
    const int inSlot = campLevelInSlot();
    if (id <= inSlot) {
        return "";
    }
    if (id != inSlot + 1) {
        return uiText("Buy the level before it first");
    }
    const sItemdef* item = DKgamedata::ref().getItemDef(id);
    if (item && !profile.canAfford(item)) {
        // A price of -1 marks an item that is not paid in stars, so the message names Zcoin
        // instead of a number of stars.
        return item->price == -1 ? uiText("Not enough Zcoin") : dkNotEnoughStars(item->price);
    }
    return uiText("Tap again to buy");
}

// Works out the reason afresh from the profile instead of taking the failed result. A null button
// gives an empty reason, so the early return also guards the use of the button below.
void DKupgradeTower::showNoMoney(eng::Widget* button)
{
    // An owned level has nothing left to say.
    const std::string why = button ? buyHint(button->getTag()) : "";
    if (why.empty()) {
        return;
    }
    playUiEffect(kSndError);
    // The toast becomes a child of this window, not of the button, so the button's centre is
    // converted into the window's space.
    const eng::Vec2 at =
        convertToNodeSpace(button->convertToWorldSpace(button->getAnchorPointInPoints()));
    if (DKmsgPop* pop = dkCreateToast(why.c_str(), at)) {
        addChild(pop, kPopupZOrder);
    }
}

void DKupgradeTower::reportWithTag(int tag)
{
    // The owner only refreshes its own labels, but keep this window alive
    // through the call all the same.
    eng::RefPtr<DKupgradeTower> self(this);
    const int own = getTag();
    setTag(tag);
    // The owner tells events apart by the sender's tag, which is why the tag has to be changed
    // before the call and put back only after it.
    getReport().call(this);
    setTag(own);
}

// The sound comes after the report, so it follows whatever the owner plays in answer.
void DKupgradeTower::reportUpgraded(int tag)
{
    reportWithTag(tag);
    playUiEffect(kSndSell);
}

// Dropping selectedId along with the pop matters: otherwise the next tap on that button would buy
// at once, without a description on show.
void DKupgradeTower::onBackTouch(eng::Ref* /*sender*/, int event)
{
    if (event != 2) {
        return;
    }
    dkCloseDescPop(this, TAG_DESC_POP);
    if (cursor) {
        cursor->setVisible(false);
    }
    selectedId = -1;
}

void DKupgradeTower::onClose()
{
    DKplayerdata::ref().saveOrWarn();
    DKccsUi::onClose();
}
