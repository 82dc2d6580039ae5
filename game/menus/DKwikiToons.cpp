#include "game/menus/DKwikiToons.h"

#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/math/color.h"
#include "engine/ui/widget.h"
#include "game/menus/DKcartoonShow.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"

namespace {

constexpr eng::Color3B kLocked{88, 88, 88};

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
    leaveReport = getReport();
    eng::Widget* panel = getRoot()->findChildByName("Panel_root");
    for (int n = 1; n <= kCartoonCount && panel; ++n) {
        eng::Widget* button = panel->findChildByTag(1000 + n);
        if (button && !DKplayerdata::ref().isCartoonViewed(n)) {
            button->setColor(kLocked);
            button->setTouchEnabled(false);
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
    if (tag >= 1000 && tag <= 1999) {
        showDesc(tag, widget);
    }
}

void DKwikiToons::showDesc(int tag, eng::Widget* /*button*/)
{
    const int cartoon = tag - 1000;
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
    setTag(TAG_CLOSE);
    leaveReport.call(this);
    setTag(tag);
}
