/*
 * Swaps the title menu and the world map in and out of one layer. Reports from the shown screens
 * arrive in onBtn or onWorldMapBtn, which leave the next step in pending and schedule onDeferred.
 * That then rebuilds the children or, for a battle, empties the layer and reports to the owner.
 * start changes the screen at once, so it is for the owner and not for a screen's own report.
 */
#include "game/shell/DKtitle.h"

#include "engine/core/ref_ptr.h"
#include "engine/platform/platform.h"
#include "game/data/DKgamedata.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKtitleMenu.h"
#include "game/menus/DKworldmap.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"

namespace {

constexpr int kTitleTrack = 0;

// A sender that is null or not a node gives -1, which matches none of the tags tested here.
int tagOf(const eng::Ref* sender)
{
    const auto* node = dynamic_cast<const eng::Node*>(sender);
    return node ? node->getTag() : -1;
}

}  // namespace

DKtitle::DKtitle() = default;
DKtitle::~DKtitle() = default;

DKtitle* DKtitle::create(int tag, const sReport& report)
{
    return eng::createAutoreleased(new DKtitle, [&](DKtitle& t) { return t.init(tag, report); });
}

bool DKtitle::init(int tag, const sReport& report_)
{
    if (!eng::Layer::init()) {
        return false;
    }
    setTag(tag);
    report = report_;
    start(tag);
    return true;
}

void DKtitle::start(int tag)
{
    // Drops a screen change still waiting, so onDeferred cannot replace the screen built below.
    pending = Pending::None;
    if (tag == TAG_WORLD_MAP) {
        DKsndMgr::ref().playBGM(kTitleTrack);
        showWorldMap();
        DKanimMgr::ref().removeUnusedTexture();
        return;
    }
    if (tag != TAG_TITLE) {
        eng::showMessageBox("DKTitle::init - invalid INIT TAG:not TAG_TITLE/TAG_WORLD_MAP", "ERROR");
    }
    showTitle();
    DKsndMgr::ref().playBGM(kTitleTrack);
}

void DKtitle::showTitle()
{
    removeAllChildren();
    if (DKtitleMenu* menu =
            DKtitleMenu::create("ui/rw_title_1.json", {0, 0}, sReport(this, &DKtitle::onBtn))) {
        addChild(menu, 1);
    }
}

void DKtitle::showWorldMap()
{
    removeAllChildren();
    const sReport toMe(this, &DKtitle::onWorldMapBtn);
    DKmapmenu* menu = DKmapmenu::create("ui/rw_mapmenu_1.json", {0, 0}, toMe);
    if (menu) {
        addChild(menu, kPopupZOrder, TAG_MAP_MENU_NODE);
    }
    DKworldmap* map = DKworldmap::create("ui/rw_mapback_1.json", {0, 0}, toMe);
    if (map) {
        addChild(map, 1);
    }
    // Each needs something from the other, so they are joined only once both exist. If one could
    // not be created, the other still shows, without the link.
    if (menu && map) {
        menu->setMapReport(sReport(map, &DKworldmap::onMapmenuReport));
        map->setMapiconPos(menu->getMapviewWorldPos());
    }
}

void DKtitle::onViewResized(const eng::Size& oldSize, const eng::Size& newSize)
{
    // The base call comes first because the menu's frame is read below and must already be in its
    // new place. On the title menu both searches give nullptr and nothing more happens.
    eng::Layer::onViewResized(oldSize, newSize);
    DKmapmenu* menu = findScreen<DKmapmenu>();
    DKworldmap* map = findScreen<DKworldmap>();
    if (menu && map) {
        map->setMapiconPos(menu->getMapviewWorldPos());
    }
}

void DKtitle::onBtn(eng::Ref* sender)
{
    if (tagOf(sender) == TAG_TITLE_DONE) {
        DKsndMgr::ref().playEffect(kSndPowOn);
        defer(Pending::WorldMap);
    }
}

void DKtitle::onWorldMapBtn(eng::Ref* sender)
{
    const int tag = tagOf(sender);
    if (tag == TAG_START_BATTLE) {
        DKgamedata::ref().applyUpgrade();
        DKsndMgr::ref().playEffect(kSndPowOn);
        defer(Pending::Battle);
    } else if (tag == TAG_BACK_TO_TITLE) {
        defer(Pending::Title);
    }
}

void DKtitle::defer(Pending next)
{
    // Only one request is kept: if TAG_BACK_TO_TITLE follows TAG_START_BATTLE before onDeferred
    // runs, the title menu wins.
    pending = next;
    scheduleOnce(&DKtitle::onDeferred, 0);
}

void DKtitle::onDeferred(float /*dt*/)
{
    // Taken and cleared before acting, so a request made by the code called below is not wiped out
    // afterwards.
    const Pending next = pending;
    pending = Pending::None;
    switch (next) {
    case Pending::WorldMap:
        showWorldMap();
        return;
    case Pending::Title:
        showTitle();
        return;
    case Pending::Battle:
        removeAllChildren();
        // The owner tells reports apart by the sender's tag, so it must be set before the call.
        setTag(TAG_START_BATTLE);
        report.call(this);
        return;
    case Pending::None:
        return;
    }
}
