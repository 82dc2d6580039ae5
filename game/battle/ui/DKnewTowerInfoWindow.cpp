#include "game/battle/ui/DKnewTowerInfoWindow.h"

#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/labels/text_alignment.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/dkImageView.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkText.h"
#include "game/shell/dkEscape.h"

namespace {

eng::Size windowSize()
{
    const eng::Director* director = eng::Director::get();
    return director ? director->getVisibleSize() : eng::Size{};
}

}  // namespace

DKnewTowerInfoWindow::DKnewTowerInfoWindow() = default;

DKnewTowerInfoWindow::~DKnewTowerInfoWindow() = default;

DKnewTowerInfoWindow* DKnewTowerInfoWindow::create(const sReport& report)
{
    return eng::createAutoreleased(new DKnewTowerInfoWindow, [&](DKnewTowerInfoWindow& window) {
        return window.init(report);
    });
}

bool DKnewTowerInfoWindow::init(const sReport& owner)
{
    if (!initWithColor(eng::Color4B{0, 0, 0, 150})) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    // Escape closes the bubble on show, as a tap does.
    dkOnEscape(this, [this] {
        onTouched();
        return true;
    });
    report = owner;
    stepPop = nullptr;
    ended = false;
    return true;
}

void DKnewTowerInfoWindow::onExit()
{
    eng::LayerColor::onExit();
    removeAllChildrenWithCleanup(true);
    // The bubble was one of the children just removed, so the raw pointer has to be cleared with
    // them.
    stepPop = nullptr;
    DKanimMgr::ref().removeArmatureFile("rw_tutorial1", "ui");
}

bool DKnewTowerInfoWindow::onTouchBegan(eng::Touch&, const eng::TouchEvent&) { return true; }

void DKnewTowerInfoWindow::onTouchEnded(eng::Touch&, const eng::TouchEvent&) { onTouched(); }

// A cancelled touch counts as a tap, so an interrupted press still moves on.
void DKnewTowerInfoWindow::onTouchCancelled(eng::Touch&, const eng::TouchEvent&) { onTouched(); }

void DKnewTowerInfoWindow::setNewTowerInfo(const int levels[kTreeCount])
{
    for (int i = 0; i < kTreeCount; ++i) {
        if (levels[i] != 0) {
            // Levels {2, 0, 1, 0} queue 102 and 301, and 301 is shown first. Levels must stay
            // below 100, or ids of neighbouring trees would collide.
            towerIds.push_back(100 * (i + 1) + levels[i]);
        }
    }
    loadTowerInfo();
}

void DKnewTowerInfoWindow::loadTowerInfo()
{
    if (towerIds.empty()) {
        return;
    }
    const int id = towerIds.back();
    towerIds.pop_back();
    // Composed here: the description lives in the shared path buffer.
    const std::string text = std::string("  \n") + DKgamedata::ref().getTowerDesc(id);

    if (stepPop) {
        stepPop->closingAnim();
    }
    const eng::Size window = windowSize();
    stepPop = DKmsgPop::create(text.c_str(), eng::Vec2{window.width / 2, window.height / 2},
                               sReport(this, &DKnewTowerInfoWindow::onInfoClose), -1,
                               eng::Color4B{0, 0, 0, 0}, 30, 0, false);
    if (!stepPop) {
        return;
    }
    stepPop->setRemoveOnClose(false);
    addChild(stepPop, 100, kStepPopTag);

    if (eng::ImageView* icon = dkCreateImageView("ui/menu_build_btn_1.png", eng::Vec2{0, 0},
                                                 eng::Vec2{0.5f, 0.5f}, false)) {
        icon->setIgnoreAnchorPointForPosition(true);
        if (eng::ImageView* tower =
                dkCreateImageView("ui/menu_build_" + std::to_string(id) + ".png", eng::Vec2{32, 32},
                                  eng::Vec2{0.5f, 0.5f}, false)) {
            icon->addChild(tower);
        }
        stepPop->addIconImage(icon);
    }

    eng::ImageView* bubble = stepPop->getWindow();
    if (!bubble) {
        return;
    }
    const eng::Size bubbleSize = stepPop->getWindowSize();
    // The frame reaches kTitleBand above the bubble, where the title stands
    // clear of the tower icon that sits on the bubble's top edge.
    constexpr float kTitleBand = 150;
    const eng::Size frameSize{bubbleSize.width + 20, bubbleSize.height + kTitleBand + 10};
    const float rise = (kTitleBand - 10) / 2;  // frame centre above the bubble's
    eng::ImageView* frame = dkCreateImageView(
        "ui/button_scale9.png", eng::Vec2{bubbleSize.width / 2, bubbleSize.height / 2 + rise},
        eng::Vec2{0.5f, 0.5f}, true);
    if (!frame) {
        return;
    }
    frame->setContentSize(frameSize);
    frame->setColor(eng::Color3B{200, 200, 200});
    bubble->addChild(frame, -2);

    // At the top of the frame, in an area as wide as the frame less its rim,
    // so a long translation is drawn smaller rather than past the frame.
    const eng::Vec2 titleAt{frameSize.width / 2, frameSize.height - 34};
    if (eng::Text* title = dkCreateText(DKgamedata::ref().getUIText("New tower available!"),
                                        titleAt, eng::TextHAlignment::Center,
                                        eng::TextVAlignment::Center, 40, false,
                                        eng::Size{frameSize.width - 40, 52})) {
        title->setTextColor(eng::Color4B{255, 168, 0, 255});
        frame->addChild(title, 2);
    }
}

void DKnewTowerInfoWindow::onTouched()
{
    DKccsUi::playUiEffect(kSndClick);
    if (stepPop) {
        stepPop->closingAnim();
    } else {
        // Nothing to show (no tower given, or its bubble could not be made):
        // a tap must still let the player out.
        onEnd();
    }
}

void DKnewTowerInfoWindow::onInfoClose(eng::Ref*)
{
    if (towerIds.empty()) {
        onEnd();
        return;
    }
    // This runs inside the old bubble's own report, so the bubble is forgotten here, not removed.
    stepPop = nullptr;
    loadTowerInfo();
}

void DKnewTowerInfoWindow::onEnd()
{
    if (ended) {
        return;
    }
    ended = true;
    // The owner may drop the window inside the report.
    eng::RefPtr<DKnewTowerInfoWindow> self(this);
    // The copy carries the call, since the member is cleared first. The window is still in its
    // parent while the owner is told; removal follows.
    const sReport owner = report;
    report.clear();
    owner.call(this);
    removeAllChildrenWithCleanup(true);
    stepPop = nullptr;
    removeFromParentAndCleanup(true);
}
