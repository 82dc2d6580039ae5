/*
 * Pages through the zombies the player has met, using a fixed set of slot buttons that are
 * refilled for each page. onInit collects the slots and the unit definitions, and both must be
 * ready before the first changePage. `page` is not the page on show but the index just after it,
 * so going forward is a plain changePage and going back first steps over two pages. A filled slot
 * takes the unit's id as its tag, which is how a tap finds the zombie to show.
 */
#include "game/menus/DKwikiUnit.h"

#include <algorithm>

#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/battle/ui/DKunitInfo.h"
#include "game/data/DKgamedata.h"
#include "game/data/sUnitdef.h"
#include "game/menus/dkToast.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"

namespace {

constexpr eng::Color3B kCaptionColour{70, 238, 255};
constexpr float kHiddenY = 1000;
constexpr float kFigureScale = 1.2f;
constexpr float kFigureDrop = -14;
// Wider figures are shrunk to this width so that they stay near their slot.
constexpr float kFigureMaxWidth = 100;

}  // namespace

DKwikiUnit::DKwikiUnit() = default;

DKwikiUnit::~DKwikiUnit() = default;

DKwikiUnit* DKwikiUnit::create(const char* layoutFile, eng::Vec2 position, const sReport& report)
{
    return eng::createAutoreleased(new DKwikiUnit, [&](DKwikiUnit& window) {
        return window.init(layoutFile, position, report);
    });
}

void DKwikiUnit::onInit()
{
    // Kept from the start for onExit, which reports once more after the base has closed.
    leaveReport = getReport();
    eng::Widget* layout = getRoot();
    if (auto* title = dynamic_cast<eng::Text*>(layout->findChildByName("Label_title"))) {
        title->setString(DKgamedata::ref().getUIText("Zombie Info"));
        title->setTextColor(
            eng::Color4B{kCaptionColour.r, kCaptionColour.g, kCaptionColour.b, 255});
    }
    page = 0;
    cursor = layout->findChildByName("cursor");
    if (cursor) {
        cursor->setOpacity(40);
        cursor->setEnabled(false);
    }
    layout->setTouchEnabled(true);
    bindTouch(layout, this, &DKwikiUnit::onBackTouch);

    eng::Widget* panel = layout->findChildByName("Panel_root");
    // The slots are kept as pointers because their layout tags last only until the first page is
    // drawn: changePage overwrites them with 0 or a unit id, and a later search by 101 to 115
    // would not find them.
    slotBtns.clear();
    for (int i = 0; i < kSlotCount && panel; ++i) {
        if (eng::Widget* slot = panel->findChildByTag(kFirstSlotTag + i)) {
            slot->setTouchEnabled(false);
            slotBtns.push_back(slot);
        }
    }

    // A met id the tables do not know (an old or damaged profile) is left out.
    unitDefs.clear();
    for (const int id : DKplayerdata::ref().getEncounteredZombies()) {
        if (sUnitdef* def = DKgamedata::ref().getUnitDef(id)) {
            unitDefs.push_back(def);
        }
    }

    changePage();
    if (panel) {
        panel->setScaleY(0.1f);
        panel->runAction(eng::easeBounceOut(eng::ScaleTo::create(0.1f, 1.0f)));
    }
    playUiEffect(kSndMenuPop1);
}

// With 15 slots and 32 zombies, the first call shows 0 to 14 and leaves `page` at 15, the next
// leaves it at 30, and the third shows 30 and 31 and leaves it at 45. A further call finds 45 past
// the end and keeps the last page on show.
void DKwikiUnit::changePage()
{
    const int count = static_cast<int>(unitDefs.size());
    if (count == 0) {
        const eng::Director* director = eng::Director::get();
        const eng::Size screen = director ? director->getVisibleSize() : eng::Size{};
        if (DKmsgPop* pop = dkCreateToast(DKgamedata::ref().getUIText("No zombie encountered"),
                                          eng::Vec2{screen.width * 0.5f, screen.height * 0.5f},
                                          40)) {
            addChild(pop, kPopupZOrder);
        }
        page = 0;
        return;
    }
    if (page < 0 || page >= count) {
        return;
    }
    // Every slot is reset before any is filled. On a short last page the leftover slots would
    // otherwise keep the previous zombies and still open their statistics.
    for (eng::Widget* slot : slotBtns) {
        slot->removeChildByTag(TAG_FIGURE);
        slot->setTag(0);
        slot->setTouchEnabled(false);
    }
    for (eng::Widget* slot : slotBtns) {
        if (page < count) {
            attachUnitSpr(unitDefs[static_cast<std::size_t>(page)], slot, page);
        }
        // Counts empty slots too, so each drawn page moves `page` by the full number of slots.
        // Going back relies on that.
        ++page;
    }
    if (cursor) {
        // The marked slot now holds another zombie or none, so the mark is taken away.
        cursor->setPositionY(kHiddenY);
        cursor->setEnabled(false);
    }
}

void DKwikiUnit::onUiControl(int type, int event, eng::Widget* widget)
{
    DKccsUi::onUiControl(type, event, widget);
    if (type != UICTRL_BUTTON || event != 2 || !widget) {
        return;
    }
    const int tag = widget->getTag();
    if (tag == TAG_PREV_PAGE) {
        // One page back is two slot counts back, since `page` already points past the page on
        // show. From 45 with 15 slots this gives 15, which draws the second page; from 15 it is
        // held at 0 and draws the first again.
        page = std::max(0, page - 2 * static_cast<int>(slotBtns.size()));
        changePage();
    } else if (tag == TAG_NEXT_PAGE) {
        changePage();
    } else if (tag >= 1000 && tag <= 8999) {
        showDesc(tag, widget);
    }
}

void DKwikiUnit::attachUnitSpr(const sUnitdef* def, eng::Widget* slot, int /*index*/)
{
    if (!def || !slot) {
        // A null definition leaves the slot as changePage reset it: untouchable and tagged 0.
        return;
    }
    // Without a figure the slot still leads to the zombie's statistics.
    if (DKccsSpr* figure = DKanimMgr::ref().getUnitccsSpr(def, true)) {
        figure->setScale(kFigureScale);
        figure->setPosition(slot->getAnchorPointInPoints() + eng::Vec2{0, kFigureDrop});
        // Measured after scaling, so this is the width on show. At 150 the scale becomes 1.2 * 100
        // / 150 = 0.8, which brings the figure to 100 with its proportions kept.
        const float width = figure->getBoundingBox().size.width;
        if (width > kFigureMaxWidth) {
            figure->setScale(figure->getScaleY() * kFigureMaxWidth / width);
        }
        slot->addChild(figure, 1, TAG_FIGURE);
    }
    // onUiControl reads this tag back as the unit id and opens ids from 1000 to 8999. An empty
    // slot's 0 is outside that range.
    slot->setTag(def->id);
    slot->setTouchEnabled(true);
}

void DKwikiUnit::showDesc(int unitId, eng::Widget* button)
{
    if (cursor && button && cursor->getParent() && button->getParent()) {
        cursor->setPosition(cursor->getParent()->convertToNodeSpace(
            button->getParent()->convertToWorldSpace(button->getPosition())));
        cursor->setEnabled(true);
    }
    // The empty report means this page is not called back by the statistics window, which lies on
    // top as a child.
    DKunitInfo* info = DKunitInfo::create("ui/rw_unit_info_1.json", eng::Vec2{0, 0}, sReport{});
    if (!info) {
        return;
    }
    addChild(info, kWindowZOrder);
    info->setUnitId(unitId);
    info->showNextUnitInfo();
}

void DKwikiUnit::onBackTouch(eng::Ref* /*sender*/, int /*event*/) {}

void DKwikiUnit::onExit()
{
    DKccsUi::onExit();
    // Cursor and slots belong to the layout and die with the children, so they are dropped first.
    // `unitDefs` points into the game data and can stay.
    cursor = nullptr;
    slotBtns.clear();
    removeAllChildrenWithCleanup(true);
    const int tag = getTag();
    setTag(TAG_CLOSE);
    leaveReport.call(this);
    setTag(tag);
}
