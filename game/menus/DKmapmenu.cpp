/*
 * Drives the bar over the world map by turning a released button's tag into a sub-window placed on
 * top of the menu. Every sub-window except the tower notice gets onSubWindowBtn as its report, so
 * results come back through one switch on the sender's tag, with the balances redrawn from the
 * profile first. Mission start and return to title go on through the menu's own report, a reloaded
 * save through the separate mapReport. A cartoon can stand between the mission button and the
 * setup window; it is marked viewed before its viewer opens, so it is not offered twice.
 */
#include "game/menus/DKmapmenu.h"

#include "engine/core/ref_ptr.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKnewTowerInfoWindow.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/menus/DKcartoonShow.h"
#include "game/menus/DKoption.h"
#include "game/menus/DKshop.h"
#include "game/menus/DKstartSetup.h"
#include "game/menus/DKupgradeSelect.h"
#include "game/menus/DKwikiSelect.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkDevMode.h"
#include "game/shell/dkZOrder.h"

namespace {

constexpr int kStartMission = 100;
constexpr int kShop = 101;
constexpr int kUpgrade = 102;
constexpr int kWiki = 103;
constexpr int kNewTowerInfo = 104;
constexpr int kOption = 150;
constexpr int kCaptionTag = 69000;
constexpr int kShopFirstGroup = 10;  // mercenaries

// The cartoon viewers carry these tags so that onSubWindowBtn can tell which one has ended: an
// intro leads on to the mission setup, a pending one only clears the profile's request.
constexpr int TAG_INTRO_CARTOON = 65656;
constexpr int TAG_PENDING_CARTOON = 65657;

const char* uiText(const char* key) { return DKgamedata::ref().getUIText(key); }

// Looks up each name below the widget found for the one before. A null start or a missing step
// gives nullptr, so callers need to test only the final result; an empty list gives back `from`
// itself.
eng::Widget* findPath(eng::Widget* from, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (!from) {
            return nullptr;
        }
        from = from->findChildByName(name);
    }
    return from;
}

}  // namespace

DKmapmenu::DKmapmenu() = default;
DKmapmenu::~DKmapmenu() = default;

DKmapmenu* DKmapmenu::create(const char* layoutFile, eng::Vec2 position, const sReport& report)
{
    return eng::createAutoreleased(
        new DKmapmenu, [&](DKmapmenu& m) { return m.init(layoutFile, position, report); });
}

void DKmapmenu::onInit()
{
    eng::Widget* root = getRoot();
    eng::Widget* right = root->findChildByName("group_right");
    const struct {
        int tag;
        const char* caption;
    } captions[] = {{kShop, "SHOP"}, {kUpgrade, "UPGRADE"}, {kWiki, "ZOMBIE DEX"}};
    // A missing group or button ends as a null pointer here, which setButtonText accepts, so an
    // incomplete layout only leaves captions unwritten.
    for (const auto& c : captions) {
        eng::Widget* button = right ? right->findChildByTag(c.tag) : nullptr;
        setButtonText(dynamic_cast<eng::Button*>(button), uiText(c.caption));
    }
    updatePlayerStat();
    // The notice button replays the new-tower notice on demand: a test aid.
    dkHideUnlessDev(root->findChildByTag(kNewTowerInfo));
    if (eng::Widget* star = findPath(root, {"group_left", "Button_star"})) {
        star->setTouchEnabled(false);
    }
    DKplayerdata& profile = DKplayerdata::ref();
    const int pending = profile.pendingCartoon;
    // Three conditions must hold: a stage of at least 1, a non-zero id, and a cartoon not viewed
    // yet. An id that was already viewed is left in pendingCartoon and simply not shown.
    if (profile.stageId >= 1 && pending != 0 && !profile.isCartoonViewed(pending)) {
        profile.setCartoonViewed(pending);
        openPendingCartoon(pending);
    }
}

// Both numbers are read afresh from the profile and no copy is kept, so this must run after
// anything that may have changed them. A label missing from the layout is skipped without
// affecting the other.
void DKmapmenu::updatePlayerStat()
{
    eng::Widget* root = getRoot();
    const DKplayerdata& profile = DKplayerdata::ref();
    if (auto* cash = dynamic_cast<eng::Text*>(
            findPath(root, {"group_left", "Button_player", "Label_cash"}))) {
        cash->setString(dkFormat("%i", profile.zcoin));
    }
    if (auto* star =
            dynamic_cast<eng::Text*>(findPath(root, {"group_left", "Button_star", "Label_star"}))) {
        star->setString(dkFormat("%i", profile.zstar));
    }
}

void DKmapmenu::setButtonText(eng::Button* button, const char* text)
{
    auto* caption =
        button ? dynamic_cast<eng::Text*>(button->findChildByTag(kCaptionTag)) : nullptr;
    // With a null text the caption keeps what the layout gave it.
    if (caption && text) {
        caption->setString(text);
    }
}

eng::Vec2 DKmapmenu::getMapviewWorldPos()
{
    eng::Widget* place = findPath(getRoot(), {"group_left", "Panel_mapview_pos"});
    return place ? place->convertToWorldSpace(place->getAnchorPointInPoints()) : eng::Vec2{};
}

void DKmapmenu::onUiControl(int /*type*/, int event, eng::Widget* widget)
{
    if (event != 2 || !widget) {
        return;
    }
    switch (widget->getTag()) {
        case kStartMission: {
            DKplayerdata& profile = DKplayerdata::ref();
            // Without a stage of at least 1 the press does nothing, the same limit onInit sets for
            // pending cartoons.
            if (profile.stageId < 1) {
                return;
            }
            const int intro = profile.getMapIntroId(profile.stageId);
            // An intro id of 0 means there is none. With an unviewed id 7, the first press marks 7
            // and plays it, and its report opens the setup; the second press goes straight to the
            // setup.
            if (intro != 0 && !profile.isCartoonViewed(intro)) {
                profile.setCartoonViewed(intro);
                openIntroCartoon(intro);
            } else {
                openStartSetup();
            }
            return;
        }
        case kShop:
            openShop();
            return;
        case kUpgrade:
            openUpgradeSelect();
            return;
        case kWiki:
            openWikiSelect();
            return;
        case kNewTowerInfo:
            openNewTowerInfo();
            return;
        case kOption:
            openOption();
            DKanimMgr::ref().removeUnusedTexture();
            return;
        case TAG_BACK_TO_TITLE:
            // The layout's back button: the owner returns to the title menu.
            getReport().call(widget);
            return;
        default:
            return;
    }
}

// Runs for every report, including those of windows that stay open, so a purchase or a restored
// save shows in the bar at once. The switch reads the sender's tag, which means a sub-window has
// to set its tag before it reports.
void DKmapmenu::onSubWindowBtn(eng::Ref* sender)
{
    updatePlayerStat();
    const auto* node = dynamic_cast<eng::Node*>(sender);
    // A sender that is null or not a node has no tag to read, so it gets only the refresh above.
    if (!node) {
        return;
    }
    switch (node->getTag()) {
        case TAG_CLOSE:
            // Any closing window brings the star box back, although openUpgradeSelect alone hides
            // it; no record of who hid it is needed.
            showStarBox(true);
            DKanimMgr::ref().removeUnusedTexture();
            return;
        case TAG_INTRO_CARTOON:
            openStartSetup();
            return;
        case TAG_PENDING_CARTOON:
            DKplayerdata::ref().pendingCartoon = 0;
            return;
        case TAG_BACK_TO_TITLE: {
            // Copied to the stack because the call may destroy this menu, and with it the report
            // that getReport refers to.
            const sReport owner = getReport();
            owner.call(sender);  // may free this menu: nothing after it
            return;
        }
        case DKstartSetup::TAG_SETUP_START: {
            // Here the menu itself is the sender, so its own tag has to carry the result before
            // the owner is called.
            setTag(TAG_START_BATTLE);
            const sReport owner = getReport();
            owner.call(this);  // may free this menu: nothing after it
            return;
        }
        case TAG_SAVE_RELOADED:
            mapReport.call(sender);
            return;
        default:
            return;
    }
}

void DKmapmenu::openStartSetup()
{
    if (DKstartSetup* setup = DKstartSetup::create("ui/rw_start_setup2.json", eng::Vec2{},
                                                   sReport(this, &DKmapmenu::onSubWindowBtn))) {
        addChild(setup, kPopupZOrder);
    }
}
// The mission start continues from the viewer's report, so without a viewer the setup window must
// be opened directly or the press would lead nowhere.
void DKmapmenu::openIntroCartoon(int cartoon)
{
    DKcartoonShow* viewer =
        DKcartoonShow::create(cartoon, sReport(this, &DKmapmenu::onSubWindowBtn));
    if (!viewer) {
        openStartSetup();  // the intro is already marked seen: go on to the mission
        return;
    }
    viewer->setTag(TAG_INTRO_CARTOON);
    addChild(viewer, kPopupZOrder);
}

void DKmapmenu::openPendingCartoon(int cartoon)
{
    if (DKcartoonShow* viewer =
            DKcartoonShow::create(cartoon, sReport(this, &DKmapmenu::onSubWindowBtn))) {
        viewer->setTag(TAG_PENDING_CARTOON);
        addChild(viewer, kPopupZOrder);
    } else {
        DKplayerdata::ref().pendingCartoon = 0;  // skipped (it said why), not asked again
    }
}
void DKmapmenu::openShop()
{
    sInven inven;
    inven.group = kShopFirstGroup;
    if (DKshop* shop =
            DKshop::create("ui/rw_shop_2.json", inven, sReport(this, &DKmapmenu::onSubWindowBtn))) {
        addChild(shop, kPopupZOrder);
    }
}

void DKmapmenu::openUpgradeSelect()
{
    if (DKupgradeSelect* window =
            DKupgradeSelect::create("ui/rw_upgrade_select_1.json", eng::Vec2{},
                                    sReport(this, &DKmapmenu::onSubWindowBtn))) {
        // The star box is hidden only once the window exists. If creation failed, no TAG_CLOSE
        // report would arrive to show the box again.
        addChild(window, kPopupZOrder);
        // The upgrade screens show the stars as free/total in their own box
        // at the same place: one box, not two drawn over each other.
        showStarBox(false);
    }
}

void DKmapmenu::showStarBox(bool shown)
{
    if (eng::Widget* star = findPath(getRoot(), {"group_left", "Button_star"})) {
        star->setVisible(shown);
    }
}
void DKmapmenu::openWikiSelect()
{
    if (DKwikiSelect* wiki = DKwikiSelect::create("ui/rw_wiki_1.json", eng::Vec2{},
                                                  sReport(this, &DKmapmenu::onSubWindowBtn))) {
        addChild(wiki, kPopupZOrder);
    }
}

void DKmapmenu::openNewTowerInfo()
{
    // An empty report: the notice sends nothing back to onSubWindowBtn, so closing it refreshes
    // nothing here.
    DKnewTowerInfoWindow* notice = DKnewTowerInfoWindow::create(sReport{});
    if (!notice) {
        return;
    }
    // The menu's record names one level per tower tree: gun 2 and mine 1.
    const int levels[DKnewTowerInfoWindow::kTreeCount] = {2, 0, 0, 1};
    notice->setNewTowerInfo(levels);
    addChild(notice, kWindowZOrder, TAG_TIP_WINDOW);
}
void DKmapmenu::openOption()
{
    if (DKoption* option = DKoption::create("ui/rw_option_1.json", eng::Vec2{},
                                            sReport(this, &DKmapmenu::onSubWindowBtn))) {
        addChild(option, kPopupZOrder);
    }
}
