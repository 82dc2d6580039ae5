/*
 * Offers four entries and opens the page that belongs to the released button as a child of this
 * window. The entries are hidden while a page is open, and a report from the page shows them
 * again. Only one page opens at a time, since the hidden entries are also disabled. On leaving the
 * stage the children are removed before the owner is told, through a copy of the report taken in
 * onInit.
 */
#include "game/menus/DKwikiSelect.h"

#include "engine/labels/label.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/data/DKgamedata.h"
#include "game/menus/DKwikiToons.h"
#include "game/menus/DKwikiTower.h"
#include "game/menus/DKwikiUnit.h"
#include "game/shell/DKtags.h"

namespace {

constexpr int kPageZ = 10;
// The caption band of an entry, under its picture, from the bottom of its frame.
constexpr float kCaptionBottom = 10;
constexpr float kCaptionHeight = 44;

}  // namespace

DKwikiSelect::DKwikiSelect() = default;

DKwikiSelect::~DKwikiSelect() = default;

DKwikiSelect* DKwikiSelect::create(const char* layoutFile, eng::Vec2 position,
                                   const sReport& report)
{
    return eng::createAutoreleased(new DKwikiSelect, [&](DKwikiSelect& window) {
        return window.init(layoutFile, position, report);
    });
}

// Puts the right group at the root's full width, so it follows the right edge: a root 1000 wide
// gives x 1000.
void DKwikiSelect::initPosition(eng::Vec2 position)
{
    DKccsUi::initPosition(position);
    eng::Widget* root = getRoot();
    if (eng::Widget* right = root ? root->findChildByName("group_right") : nullptr) {
        right->setPositionX(root->getContentSize().width);
    }
}

void DKwikiSelect::onInit()
{
    // Kept for onExit, which reports once more after the page and the entries are gone.
    leaveReport = getReport();
    setAlwaysSwallow(true);
    addBackLayer(220);
    const struct {
        int tag;
        const char* caption;
    } entries[] = {{TAG_TOWER_INFO, "Tower Info"},
                   {TAG_ZOMBIE_INFO, "Zombie Info"},
                   {TAG_VIEW_TIPS, "View Tips"},
                   {TAG_VIEW_CUTSCENE, "View Cutscene"}};
    eng::Widget* panel = getRoot()->findChildByName("Panel_root");
    // A missing panel or button only skips its caption; the remaining entries are still set up.
    for (const auto& entry : entries) {
        auto* button = dynamic_cast<eng::Button*>(panel ? panel->findChildByTag(entry.tag) : nullptr);
        if (!button) {
            continue;
        }
        button->setTitleText(DKgamedata::ref().getUIText(entry.caption));
        button->setTitleArea({0, kCaptionBottom, button->getContentSize().width, kCaptionHeight});
    }
    startAnim();
}

void DKwikiSelect::onUiControl(int type, int event, eng::Widget* widget)
{
    DKccsUi::onUiControl(type, event, widget);
    if (type != UICTRL_BUTTON || event != 2 || !widget) {
        return;
    }
    const sReport back(this, &DKwikiSelect::onSubWindowBtn);
    DKccsUi* page = nullptr;
    switch (widget->getTag()) {
    case TAG_TOWER_INFO:
        page = DKwikiTower::create("ui/rw_wiki_tower_1.json", eng::Vec2{0, 0}, back);
        break;
    case TAG_ZOMBIE_INFO:
        page = DKwikiUnit::create("ui/rw_wiki_unit_1.json", eng::Vec2{0, 0}, back);
        break;
    case TAG_VIEW_CUTSCENE:
        page = DKwikiToons::create("ui/rw_wiki_toons_1.json", eng::Vec2{0, 0}, back);
        break;
    case TAG_VIEW_TIPS:
        page = DKtipWindow::create("ui/rw_tip_window_1.json", eng::Vec2{0, 0}, back, 0);
        break;
    default:
        return;
    }
    // If the page could not be created, the entries stay visible and the player can choose again.
    if (!page) {
        return;
    }
    addChild(page, kPageZ);
    showMainMenu(false);
}

// The sender is not looked at, so any report from a page brings the entries back.
void DKwikiSelect::onSubWindowBtn(eng::Ref* /*sender*/) { showMainMenu(true); }

// Visibility and the enabled state change together, so that a hidden entry cannot be pressed
// through an open page.
void DKwikiSelect::showMainMenu(bool show)
{
    for (const char* name : {"Panel_root", "group_right"}) {
        if (eng::Widget* part = getRoot()->findChildByName(name)) {
            part->setVisible(show);
            part->setEnabled(show);
        }
    }
}

// The tag is TAG_CLOSE only during the call, so the owner can recognise the report, and is then
// restored.
void DKwikiSelect::onExit()
{
    DKccsUi::onExit();
    removeAllChildrenWithCleanup(true);
    const int tag = getTag();
    setTag(TAG_CLOSE);
    leaveReport.call(this);
    setTag(tag);
}
