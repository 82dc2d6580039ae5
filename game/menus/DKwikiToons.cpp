/*
 * Shows which cartoons the player has seen and routes taps on their buttons. onInit compares the
 * profile with the layout's buttons once and keeps the result in `locked`; onUiControl decides
 * from that array, not from the profile. A locked button leads to a short pop built from the
 * stage's name, any other cartoon to a viewer laid over the page. Leaving the stage empties the
 * window before the owner hears of it.
 */
#include "game/menus/DKwikiToons.h"

#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/math/color.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/menus/DKcartoonShow.h"
#include "game/menus/DKworldmap.h"
#include "game/menus/dkToast.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkSprite.h"
#include "game/shell/dkZOrder.h"

namespace {

constexpr eng::Color3B kLocked{88, 88, 88};
constexpr float kLockScale = 1.4f;
constexpr float kLockedPopFontSize = 24;
constexpr float kLockedPopRise = 110;  // above the button's centre

}  // namespace

DKwikiToons::DKwikiToons() = default;

DKwikiToons::~DKwikiToons() = default;

DKwikiToons* DKwikiToons::create(const char* layoutFile, eng::Vec2 position, const sReport& report)
{
    return eng::createAutoreleased(new DKwikiToons, [&](DKwikiToons& window) {
        return window.init(layoutFile, position, report);
    });
}

void DKwikiToons::onInit()
{
    // Copied while the base still holds it; onExit calls this copy.
    leaveReport = getReport();
    eng::Widget* panel = getRoot()->findChildByName("Panel_root");
    // Cartoon n has tag 1000 + n. Without a panel the loop never starts, and a number without a
    // button stays false in `locked`.
    for (int n = 1; n <= kCartoonCount && panel; ++n) {
        eng::Widget* button = panel->findChildByTag(1000 + n);
        if (button && !DKplayerdata::ref().isCartoonViewed(n)) {
            // Dark with a padlock; it stays touchable: a tap says what
            // unlocks it.
            button->setColor(kLocked);
            // The array has one entry more than there are cartoons, so the number is the index and
            // entry 0 stays false.
            locked[static_cast<std::size_t>(n)] = true;
            const eng::Size size = button->getContentSize();
            // Under the number, which stays readable.
            if (eng::Sprite* lock = dkCreateSprite("icon_lock.png",
                                                   {size.width * 0.5f, size.height * 0.18f},
                                                   {0.5f, 0.5f})) {
                lock->setScale(kLockScale);
                button->addChild(lock, 5, kTagLock);
            }
        }
    }
    if (panel) {
        panel->setScaleY(0.1f);
        panel->runAction(eng::easeBounceOut(eng::ScaleTo::create(0.1f, 1.0f)));
    }
    playUiEffect(kSndMenuPop1);
}

void DKwikiToons::onUiControl(int type, int event, eng::Widget* widget)
{
    DKccsUi::onUiControl(type, event, widget);
    if (type != UICTRL_BUTTON || event != 2 || !widget) {
        return;
    }
    const int tag = widget->getTag();
    // This range is wider than the cartoons, so the number is checked again before it indexes
    // `locked`: tag 1008 gives 8, one past the last entry. Such tags fall through to showDesc,
    // which ignores them.
    if (tag >= 1000 && tag <= 1999) {
        const int cartoon = tag - 1000;
        if (cartoon >= 1 && cartoon <= kCartoonCount && locked[static_cast<std::size_t>(cartoon)]) {
            showLockedReason(cartoon, widget);
            return;
        }
        showDesc(tag, widget);
    }
}

std::string DKwikiToons::lockedReason(int cartoon)
{
    const auto stage = DKplayerdata::cartoonStage(cartoon);
    if (!stage) {
        return {};
    }
    const char* key = stage->atStart ? "Start %s\nto unlock this cutscene"
                                     : "Clear %s\nto unlock this cutscene";
    // The looked-up text is itself the format and takes one string. Map 15 gives area 1 and stage
    // 5, so its %s becomes "WellMart 5".
    return dkFormat(DKgamedata::ref().getUIText(key), DKworldmap::stageName(stage->mapId).c_str());
}

void DKwikiToons::showLockedReason(int cartoon, eng::Widget* button)
{
    playUiEffect(kSndError);
    // Taken away before the new text is known, so repeated taps leave one pop at most.
    removeChildByTag(kTagLockedPop, true);
    const std::string text = lockedReason(cartoon);
    if (text.empty()) {
        return;
    }
    const eng::Size size = button->getContentSize();
    // The pop is a child of the window, not of the button, so the button's centre goes through
    // world space. A centre that lands at (300, 200) puts the pop at (300, 310).
    const eng::Vec2 at = convertToNodeSpace(button->convertToWorldSpace(
                             {size.width * 0.5f, size.height * 0.5f})) +
                         eng::Vec2{0, kLockedPopRise};
    if (DKmsgPop* pop = dkCreateToast(text.c_str(), at, kLockedPopFontSize)) {
        addChild(pop, kPopupZOrder, kTagLockedPop);
    }
}

void DKwikiToons::showDesc(int tag, eng::Widget* /*button*/)
{
    const int cartoon = tag - 1000;
    // Checked here too, because onUiControl passes on tags such as 1000 and 1008.
    if (cartoon < 1 || cartoon > kCartoonCount) {
        return;
    }
    if (DKcartoonShow* viewer =
            DKcartoonShow::create(cartoon, sReport(this, &DKwikiToons::onSubWindowBtn))) {
        addChild(viewer, kPopupZOrder, TAG_CARTOON_VIEW);
    }
}

void DKwikiToons::onSubWindowBtn(eng::Ref* /*sender*/) {}

void DKwikiToons::onExit()
{
    DKccsUi::onExit();
    removeAllChildrenWithCleanup(true);
    const int tag = getTag();
    // The owner receives this window as the sender. It carries TAG_CLOSE just for the call and
    // gets its own tag back afterwards.
    setTag(TAG_CLOSE);
    leaveReport.call(this);
    setTag(tag);
}
