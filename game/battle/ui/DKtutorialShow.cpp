/*
 * Plays the basic-controls lesson over a dimmed screen, one animation and one text bubble per
 * step. init builds the scene and shows step 1; after that, touches and Escape go through
 * playTutorialIndex, which either shows another step or sets ending and queues onEnd. onEnd
 * reports to the owner and removes the layer. Steps count from 1, and once ending is set no
 * further step is accepted.
 */
#include "game/battle/ui/DKtutorialShow.h"

#include <algorithm>
#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/dkImageView.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkSprite.h"
#include "game/shell/dkEscape.h"

namespace {

constexpr const char* kArmature = "rw_tutorial1";
constexpr float kSquareSide = 512;
constexpr float kFrameMargin = 7;
constexpr float kEndDelay = 0.01f;
// Added to the step number for the text id, so step 1 shows text 5001.
constexpr int kStepTextBase = 5000;

// Without a director the size is zero, and positions derived from it fall around the origin.
eng::Size windowSize()
{
    const eng::Director* director = eng::Director::get();
    return director ? director->getVisibleSize() : eng::Size{};
}

}  // namespace

DKtutorialShow::DKtutorialShow() = default;

DKtutorialShow::~DKtutorialShow() = default;

DKtutorialShow* DKtutorialShow::create(const sReport& report)
{
    return eng::createAutoreleased(new DKtutorialShow,
                                   [&](DKtutorialShow& tutorial) { return tutorial.init(report); });
}

// A false return makes create give nullptr, which showGameTip checks before it pauses the battle.
// The armature and both panels are required; the frame and the title are left out if they cannot
// be made.
bool DKtutorialShow::init(const sReport& owner)
{
    if (!eng::Layer::init()) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    report = owner;
    // Escape ends the lesson as the tap after its last step does.
    dkOnEscape(this, [this] {
        // Adding the full step count passes the last step from wherever the lesson stands, as the
        // step is at least 1.
        playTutorialIndex(kStepCount);
        return true;
    });

    // The demonstration shows an empty mount point and the aiming reticle,
    // which the battle may not have cached yet.
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get();
    if (frames && !frames->hasSpriteFrame("tower_anc.png")) {
        dkLoadSpriteFrame("tower_anc.png", "towerccs");
    }
    if (frames && !frames->hasSpriteFrame("reticle1.png")) {
        frames->addSpriteFramesWithFile(dkResPath(kUiFolder, "rw_aim_reticle10.plist"));
    }

    // The armature has to be loaded before the sprite below is created from it.
    if (!DKanimMgr::ref().getArmature(kArmature, dkResFolder(kUiFolder), false)) {
        return false;
    }
    demoSprite =
        DKccsSpr::create(kArmature, eng::Vec2{0, 0}, sReport(this, &DKtutorialShow::onAnimEvent));
    if (!demoSprite) {
        return false;
    }

    const eng::Size window = windowSize();
    dimPanel =
        DKccsUi::createPanel(eng::Color4B{0, 0, 0, 150}, window, false, false, eng::Vec2{0, 0});
    if (!dimPanel) {
        return false;
    }
    addChild(dimPanel);

    // In a window of 1280 by 720 the square's corner is at (384, 172): centred across, and 188
    // units below the middle.
    const eng::Vec2 squareAt{window.width * 0.5f - kSquareSide / 2, window.height * 0.5f - 188};
    demoSquare = DKccsUi::createPanel(eng::Color4B{0, 0, 0, 255},
                                      eng::Size{kSquareSide, kSquareSide}, true, false, squareAt);
    if (!demoSquare) {
        return false;
    }
    dimPanel->addChild(demoSquare, 2);
    demoSquare->addChild(demoSprite, 20);

    // The frame is 512 + 2 * 7 = 526 wide and starts 7 units further out. It lies under the opaque
    // square, so just that margin shows as a border.
    const float frameSide = kSquareSide + 2 * kFrameMargin;
    const eng::Vec2 frameAt{squareAt.x - kFrameMargin, squareAt.y - kFrameMargin};
    if (eng::ImageView* frame =
            dkCreateImageView("ui/button_scale9.png", frameAt, eng::Vec2{0, 0}, true)) {
        frame->setContentSize(eng::Size{frameSide, frameSide});
        frame->setColor(eng::Color3B{200, 200, 200});
        dimPanel->addChild(frame, 1);
    }

    // Centred over the frame and 19 units above its top edge; for the 1280 by 720 window that is
    // (640, 710).
    const eng::Vec2 titleAt{frameAt.x + frameSide / 2, frameAt.y + frameSide + 19};
    if (eng::ImageView* title =
            DKccsUi::createHelpTxt(DKgamedata::ref().getUIText("BASIC CONTROLS"), titleAt, 30)) {
        dimPanel->addChild(title, 2);
    }

    step = 1;
    stepPop = nullptr;
    ending = false;
    // A delta of 0 shows the current step without moving on, which is how step 1 appears.
    playTutorialIndex(0);
    return true;
}

// The children go first, since the demo sprite plays from the armature that is released last. They
// are built in init alone, so a tutorial that has left the scene must be created anew.
void DKtutorialShow::onExit()
{
    eng::Layer::onExit();
    removeAllChildrenWithCleanup(true);
    demoSprite = nullptr;
    stepPop = nullptr;
    dimPanel = nullptr;
    demoSquare = nullptr;
    DKanimMgr::ref().removeArmatureFile(kArmature, dkResFolder(kUiFolder));
}

// Claiming the touch keeps it from the battle below and brings its end or cancellation here,
// either of which counts as a tap.
bool DKtutorialShow::onTouchBegan(eng::Touch&, const eng::TouchEvent&) { return true; }

void DKtutorialShow::onTouchEnded(eng::Touch&, const eng::TouchEvent&) { onTouched(); }

void DKtutorialShow::onTouchCancelled(eng::Touch&, const eng::TouchEvent&) { onTouched(); }

// Moves by delta and shows the step reached. A result below 1 is held at step 1; one past the last
// ends the lesson.
void DKtutorialShow::playTutorialIndex(int delta)
{
    if (ending) {
        return;
    }
    const int s = std::max(step + delta, 1);
    step = s;
    if (s > kStepCount) {
        step = kStepCount;
        // Set before the delay starts, so a second tap within it cannot queue onEnd again. The
        // delay also lets the touch or key handler return before the layer is taken down.
        ending = true;
        runAction(eng::Sequence::create({
            eng::DelayTime::create(kEndDelay),
            eng::CallFunc::create(this, &DKtutorialShow::onEnd),
        }));
        return;
    }

    if (demoSprite) {
        demoSprite->playAni("tut" + std::to_string(s), DKccsSpr::kPlayOnce);
    }
    // The old bubble closes by itself while stepPop already moves on to the new one.
    if (stepPop) {
        stepPop->closingAnim();
    }
    const eng::Size window = windowSize();
    stepPop = DKmsgPop::create(DKgamedata::ref().getTipDesc(kStepTextBase + s),
                               eng::Vec2{window.width * 0.5f, 100}, sReport{}, -1,
                               eng::Color4B{0, 0, 0, 0}, 30, 0, false);
    if (stepPop) {
        addChild(stepPop, 100, kStepPopTag);
    }
}

void DKtutorialShow::onTouched()
{
    // Played before the ending test in playTutorialIndex, so a tap during the end delay still
    // clicks.
    DKccsUi::playUiEffect(kSndClick);
    playTutorialIndex(1);
}

void DKtutorialShow::onEnd()
{
    // The owner may drop the tutorial inside the report.
    eng::RefPtr<DKtutorialShow> self(this);
    // The report is copied and cleared before the call, so it fires once even if the owner's
    // handler leads back here.
    const sReport owner = report;
    report.clear();
    owner.call(this);
    removeAllChildrenWithCleanup(true);
    demoSprite = nullptr;
    stepPop = nullptr;
    dimPanel = nullptr;
    demoSquare = nullptr;
    removeFromParentAndCleanup(true);
}

// The demo sprite needs a receiver for its reports, but the lesson moves on by touch or Escape,
// not when an animation finishes.
void DKtutorialShow::onAnimEvent(eng::Ref*) {}
