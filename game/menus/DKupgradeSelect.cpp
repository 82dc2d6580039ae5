/*
 * Lets the player choose between two upgrade screens while a side panel shows an animated figure
 * and the zstar count. A released button adds a sub-window as a child, between the choice and the
 * side panel, and moves the choice off the screen. Both sub-windows report to onSubWindowBtn,
 * which reads the sender's tag to pick the sound and movement, refresh the count or bring the
 * choice back. The profile is the only state shared with the sub-windows, so the count is read
 * from it again after each change. Leaving the stage frees the pictures first and then reports to
 * the owner.
 */
#include "game/menus/DKupgradeSelect.h"

#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/core/ref_ptr.h"
#include "engine/labels/label.h"
#include "engine/platform/random48.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/menus/DKitemView.h"
#include "game/menus/DKupgradeItem.h"
#include "game/menus/DKupgradeTower.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"

namespace {

constexpr int kTowerTree = 101;
constexpr int kHeroItems = 301;
constexpr int kMoreButton = 201;
// Higher than kSubWindowZ, so the side panel with the count stays drawn over an open sub-window.
constexpr int kPanelZ = 15;
constexpr int kSubWindowZ = 1;
constexpr float kHiddenY = 900;
// The caption band of a choice, from the bottom of its frame.
constexpr float kCaptionBottom = 12;
constexpr float kCaptionHeight = 56;

// Owned items that have upgrade levels, base camps left out.
constexpr int kUpgradeItemGroup = 23;


constexpr const char* kJimmy = "ui_jimmy";

const char* uiText(const char* key) { return DKgamedata::ref().getUIText(key); }

// Does nothing when the menu is null or the tag does not belong to a button, so a layout without
// one of the choices still opens.
void setChoiceTitle(eng::Widget* menu, int tag, const char* text)
{
    auto* button = menu ? dynamic_cast<eng::Button*>(menu->findChildByTag(tag)) : nullptr;
    if (!button) {
        return;
    }
    button->setTitleText(uiText(text));
    // In a band under the button's picture, inside the button's frame.
    button->setTitleArea({0, kCaptionBottom, button->getContentSize().width, kCaptionHeight});
}

}  // namespace

DKupgradeSelect::DKupgradeSelect() = default;
DKupgradeSelect::~DKupgradeSelect() = default;

DKupgradeSelect* DKupgradeSelect::create(const char* layoutFile, eng::Vec2 position,
                                         const sReport& report)
{
    return eng::createAutoreleased(new DKupgradeSelect, [&](DKupgradeSelect& w) {
        return w.init(layoutFile, position, report);
    });
}

void DKupgradeSelect::onInit()
{
    // A copy of its own, because onExit empties it before reporting; the base's report is left as
    // it is.
    exitReport = getReport();
    addBackLayer(220);
    setAlwaysSwallow(true);

    DKccsUi* panel = DKccsUi::create("ui/rw_panel_common_1.json", eng::Vec2{}, sReport{});
    if (panel) {
        addChild(panel, kPanelZ);
    }

    eng::Widget* menu = getRoot()->findChildByName("Panel_root");
    if (menu) {
        if (auto* title = dynamic_cast<eng::Text*>(menu->findChildByName("Label_title"))) {
            title->setString(uiText("SELECT UPGRADE"));
        }
    }
    setChoiceTitle(menu, kTowerTree, "TOWER/BASECAMP");
    setChoiceTitle(menu, kHeroItems, "HERO/MAIN WEAPONS");

    // If the panel or its stand is missing, jimmy and zstarLabel stay null. The window still
    // works, since playJimmy and updateZetStar check them before use.
    eng::Widget* panelRoot = panel ? panel->getRoot() : nullptr;
    eng::Widget* stand = panelRoot ? panelRoot->findChildByName("Panel_jimmy") : nullptr;
    // The sprite is made only after the armature has been obtained, as it is built from that
    // armature's name.
    if (stand && DKanimMgr::ref().getArmature(kJimmy, dkResFolder(kUiFolder), false)) {
        jimmy = DKccsSpr::create(kJimmy, stand->getAnchorPointInPoints(), sReport{});
    }
    if (jimmy) {
        // jimmy is a descendant of this window, so it never outlives it.
        jimmy->getAnimation()->setMovementEventCallback(
            [this](eng::Armature& armature, const eng::MovementEvent& e) {
                onAnimationEvent(&armature, e.type, e.movementName);
            });
        jimmy->playAni("idle1", DKccsSpr::kLoop);
        stand->addChild(jimmy);
    }

    zstarLabel =
        panelRoot ? dynamic_cast<eng::Text*>(panelRoot->findChildByName("Label_cash")) : nullptr;
    updateZetStar();
    startAnim();
}

void DKupgradeSelect::playJimmy(const char* movement, int loop)
{
    if (jimmy) {
        jimmy->playAni(movement, loop);
    }
}

// Since idles are played in a loop, each finished round also arrives here and draws the next idle.
// One-shot movements such as "buy1" return to an idle the same way.
void DKupgradeSelect::onAnimationEvent(eng::Armature* /*armature*/,
                                       eng::MovementEventType movementType,
                                       std::string_view /*movementName*/)
{
    if (movementType != eng::MovementEventType::Complete &&
        movementType != eng::MovementEventType::LoopComplete) {
        return;
    }
    // Two of the three remainders keep "idle1", and a second draw splits the rest. A draw of 7
    // leaves 1 and gives "idle1"; a draw of 6 leaves 0, and then 4 would give "idle2" and 5
    // "idle3".
    if (eng::Random48::next() % 3 > 0) {
        playJimmy("idle1", DKccsSpr::kLoop);
    } else {
        playJimmy(eng::Random48::next() % 2 == 0 ? "idle2" : "idle3", DKccsSpr::kLoop);
    }
}

void DKupgradeSelect::updateZetStar()
{
    if (zstarLabel) {
        const DKplayerdata& profile = DKplayerdata::ref();
        zstarLabel->setString(dkFormat("%i/%i", profile.zstarFree, profile.zstar));
    }
}

// Moves the parts instead of changing their visibility, and refreshes the count in both
// directions, so callers that show the menu need no separate updateZetStar.
void DKupgradeSelect::showMainMenu(bool show)
{
    const float y = show ? 0 : kHiddenY;
    for (const char* name : {"Panel_root", "group_right"}) {
        if (eng::Widget* widget = getRoot()->findChildByName(name)) {
            widget->setPositionY(y);
        }
    }
    updateZetStar();
}

void DKupgradeSelect::onUiControl(int type, int event, eng::Widget* widget)
{
    if (type != UICTRL_BUTTON || event != 2 || !widget) {
        return;
    }
    switch (widget->getTag()) {
        case kTowerTree:
            if (DKupgradeTower* tree =
                    DKupgradeTower::create("ui/rw_upgrade_tower_1.json", eng::Vec2{},
                                           sReport(this, &DKupgradeSelect::onSubWindowBtn))) {
                addChild(tree, kSubWindowZ);
            }
            showMainMenu(false);
            playJimmy("change", DKccsSpr::kPlayOnce);
            return;
        case kHeroItems: {
            sInven inven;
            inven.group = kUpgradeItemGroup;
            if (DKupgradeItem* items =
                    DKupgradeItem::create("ui/rw_inventory_1.json", inven,
                                          sReport(this, &DKupgradeSelect::onSubWindowBtn))) {
                addChild(items, kSubWindowZ);
            }
            playUiEffect(kSndClick);
            showMainMenu(false);
            playJimmy("change", DKccsSpr::kPlayOnce);
            return;
        }
        case kMoreButton:
        case TAG_CLOSE:
            // The base's button handler closes the window for TAG_CLOSE.
            playUiEffect(kSndClick);
            return;
        default:
            return;
    }
}

// The tower screen sends itself with its tag changed for the call, while the item screen sends the
// pressed button. Only the node's tag is therefore read here, never its type.
void DKupgradeSelect::onSubWindowBtn(eng::Ref* sender)
{
    const auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) {
        return;
    }
    switch (node->getTag()) {
        case TAG_CLOSE:
            playJimmy("change", DKccsSpr::kPlayOnce);
            showMainMenu(true);
            return;
        case TAG_BUY:
        case DKupgradeTower::TAG_UPGRADE_BOUGHT:
            playUiEffect(kSndNiceShot);
            playJimmy("buy1", DKccsSpr::kPlayOnce);
            updateZetStar();
            return;
        case DKupgradeItem::TAG_ITEM_DOWNGRADE:
            playUiEffect(kSndBuildComp);
            playJimmy("change", DKccsSpr::kPlayOnce);
            updateZetStar();
            return;
        // The count is all that changes here: a refund plays no sound or movement of this window.
        case DKupgradeTower::TAG_UPGRADES_RESET:
            updateZetStar();
            return;
        default:
            return;
    }
}

void DKupgradeSelect::onClose()
{
    // Levels bought or given back in the item screen may still be unsaved in the profile, so it is
    // written before the base closes the window.
    DKplayerdata::ref().saveOrWarn();
    DKccsUi::onClose();
}

// The order matters. The reference keeps this window alive if the owner drops it during the
// report, and the armature and children go first so that their textures are unused when the owner
// is told. The pointers are nulled before the children they point to are removed.
void DKupgradeSelect::onExit()
{
    eng::RefPtr<DKupgradeSelect> self(this);
    DKanimMgr::ref().removeArmatureFile(kJimmy, dkResFolder(kUiFolder));
    jimmy = nullptr;
    zstarLabel = nullptr;
    removeAllChildren();
    const int own = getTag();
    setTag(TAG_CLOSE);
    // The report is moved to a local and cleared before the call, so a second pass through onExit
    // cannot send it again to the owner.
    const sReport owner = exitReport;
    exitReport.clear();
    owner.call(this);
    setTag(own);
    DKccsUi::onExit();
}
