/*
 * Runs a HUD button that either fires by being dragged away or works as a plain click, and that
 * can be blocked by a cool-down or carry a countdown. A press shows the aim marker and the
 * accuracy ring, moves keep the drop point up to date, and the release decides between a hint, a
 * report and nothing. The cool-down is counted by a scheduled tick and the countdown by an action,
 * but both draw on the same radial overlay, so each start first stops the other through
 * `stopCooling`. Icon, overlay, label and marker may each be absent, and the code checks for them
 * before use.
 */
#include "game/battle/ui/DKbtnSpawn.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/actions/progress_to.h"
#include "engine/armature/bone.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/progress/progress_timer.h"
#include "engine/sprites/sprite.h"
#include "engine/touch/touch.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/sItemdef.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkActions.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkSprite.h"
#include "game/shell/dkText.h"

namespace {

constexpr const char* kFramePicture = "btn1_frm_b.png";
constexpr float kFrameScale = 0.7f;
// A release this close to the press (on both axes) is a change of mind.
constexpr float kNearRelease = 50.0f;
constexpr const char* kDragHint = "Drag onto the road\nto fire";
constexpr float kHintRise = 110.0f;   // from the button's centre to the pop's
constexpr float kHintMargin = 8.0f;   // between the pop and the window's edges
constexpr int kIconZ = 1;
constexpr int kOverlayZ = 2;
constexpr int kLabelZ = 3;
constexpr int kAimZ = 3;

const eng::Color3B kPressedTint{111, 111, 111};
const eng::Color3B kOffTint{50, 50, 50};
const eng::Color3B kCountdownTint{100, 100, 100};
const eng::Color3B kCountTint{255, 168, 0};

// True for the eight-digit codes that start with 1; such items get the accuracy ring.
bool isAccuracyPattern(int exType) { return exType >= 10000000 && exType <= 19999999; }

void playEffect(int index) { DKsndMgr::ref().playEffect(index); }

}  // namespace

DKbtnSpawn* DKbtnSpawn::create(int tag, const char* image, const sReport& report, eng::Vec2 pos,
                               bool swallow)
{
    return eng::createAutoreleased(
        new DKbtnSpawn, [&](DKbtnSpawn& o) { return o.init(tag, image, pos, report, swallow); });
}

DKbtnSpawn* DKbtnSpawn::create(sItemdef* item, const sReport& report, eng::Vec2 pos, bool swallow)
{
    return eng::createAutoreleased(
        new DKbtnSpawn, [&](DKbtnSpawn& o) { return o.init(item, pos, report, swallow); });
}

DKbtnSpawn::~DKbtnSpawn() = default;

void DKbtnSpawn::onEnter()
{
    // On the first entry `init` has already added these parts, so `reattach` finds a parent and
    // does nothing; it only acts when the button comes back to a scene.
    reattach(_pIcon.get(), kIconZ);
    reattach(_pCoolOverlay.get(), kOverlayZ);
    reattach(_pCountLabel.get(), kLabelZ);
    reattach(_pAimPoint.get(), kAimZ);
    DKnodeTouch::onEnter();
}

void DKbtnSpawn::reattach(eng::Node* part, int z)
{
    if (part && !part->getParent()) {
        addChild(part, z);
    }
}

bool DKbtnSpawn::init(int tag, const char* image, eng::Vec2 pos, const sReport& report, bool swallow)
{
    // The frame sprite is required, since later code scales and measures it; the icon and the
    // overlay may fail to load without failing the button.
    if (!DKnodeTouch::init(dkResPath(kUiFolder, kFramePicture), pos, report, 0) || !getSprite()) {
        return false;
    }
    getSprite()->setScale(kFrameScale);
    setTag(tag);
    reportTouchDown(true);
    enableDrag(false);
    setSwallow(swallow);
    _aimable = true;
    _accuracyMode = 0;
    _pCursorBone.reset();
    _pAimPoint.reset();
    _coolElapsed = 0.0f;
    _coolLength = 0.0f;
    _pCountLabel.reset();

    const std::string picture = image ? image : "";
    _pIcon = dkCreateUiSprite(picture, {0, 0}, {0.5f, 0.5f});
    if (_pIcon) {
        addChild(_pIcon.get(), kIconZ);
    }
    // The sweep gets a second sprite of the same picture, because the icon stays visible beneath
    // it with its own tint.
    eng::Sprite* sweep = dkCreateUiSprite(picture, {0, 0}, {0.5f, 0.5f});
    _pCoolOverlay = sweep ? eng::ProgressTimer::create(sweep) : nullptr;
    if (_pCoolOverlay) {
        _pCoolOverlay->setType(eng::ProgressTimer::Type::Radial);
        _pCoolOverlay->setPercentage(0);
        _pCoolOverlay->setVisible(false);
        addChild(_pCoolOverlay.get(), kOverlayZ);
    }
    return true;
}

bool DKbtnSpawn::init(sItemdef* item, eng::Vec2 pos, const sReport& report, bool swallow)
{
    // The plain setup comes first: it sets the tag to the item id, which `reportTouch` later uses
    // to take from the stock, and it creates the frame measured below.
    if (!item || !init(item->id, item->btn_icon, pos, report, swallow)) {
        return false;
    }
    if (isAccuracyPattern(item->exType)) {
        _accuracyMode = 1;
    }
    // The bounding box includes the frame's scale: a picture 100 units high counts as 70, which
    // puts the label 28 units below the centre.
    const float frameHeight = getSprite()->getBoundingBox().size.height;
    // Only stackable items get the label, so elsewhere a label that exists also means that the
    // button's stock must be checked.
    if (item->stackable >= 1) {
        const std::string font = dkResPath(kUiFolder, "rwfont_58.fnt");
        _pCountLabel = dkCreateBMLabel(font, "0",
                                       {0, -0.4f * frameHeight}, {0.5f, 0}, 0.8f, kCountTint);
        if (_pCountLabel) {
            // `enableTouch` and `checkItmeEmtyBtn` read the item back from here, so it must
            // outlive the button and be set before the check below.
            _pCountLabel->setUserData(item);
            addChild(_pCountLabel.get(), kLabelZ);
            updateInfoLabel(DKplayerdata::ref().getNumofItem(item->id));
            checkItmeEmtyBtn();
        }
    }
    if (eng::Sprite* badge = DKgamedata::ref().getUpgradeLevelSprite(item)) {
        addChild(badge, 3);
        badge->setPositionY(-0.4f * frameHeight);
    }
    loadAimPoint(item->aimpoint_ani);
    return true;
}

// Without a marker the button still works, but `_aimOffset` keeps its default value. The ring is
// the marker's bone "frame2"; if that is absent, `accuCursorAni` does nothing and no accuracy is
// measured.
void DKbtnSpawn::loadAimPoint(const char* armatureName)
{
    DKccsSpr* marker = DKccsSpr::create(armatureName, {0, 0}, sReport{});
    if (!marker) {
        return;
    }
    _pAimPoint = marker;
    _pCursorBone = marker->getBone("frame2");
    marker->playAni("default", DKccsSpr::kLoopAsDescribed);
    addChild(marker, kAimZ);
    marker->setVisible(false);
    const float perInch = static_cast<float>(DKgamedata::ref().unitsPerInch);
    const float height = marker->getContentSize().height;
    // Lifts the marker above the finger by 0.15 inch plus 40 percent of its height: with 160 units
    // per inch and a height of 100 that is 24 + 40 = 64 units. The drop point gets the same
    // offset, so the weapon lands where the marker stands.
    _aimOffset = eng::Vec2{0, perInch * 0.15f + height * 0.4f};
    marker->setPosition(_aimOffset);
}

// Undoes what a press did to the marker and the frame. The pulse can be stopped at any phase, so
// scale and rotation are set back by hand.
void DKbtnSpawn::resetAim()
{
    if (_pAimPoint) {
        _pAimPoint->setVisible(false);
        _pAimPoint->setPosition(_aimOffset);
    }
    if (eng::Sprite* frame = getSprite()) {
        frame->stopAllActions();
        frame->setScale(kFrameScale);
        frame->setRotation(0);
    }
}

void DKbtnSpawn::stopCooling()
{
    if (_pCoolOverlay) {
        _pCoolOverlay->stopAllActions();
    }
    stopActionByTag(TAG_START_WAVE);
    unschedule(&DKbtnSpawn::onCoolTimer);
}

void DKbtnSpawn::reportTouch(eng::Vec2 local)
{
    // The owner may drop the HUD from inside its report.
    const eng::RefPtr<DKbtnSpawn> hold(this);
    switch (getTouchState()) {
        case kTouchPressed:
            // As a move sets it (before the press pop scales the button), so
            // a release that comes without a move has a drop point too.
            _dropPos = convertToWorldSpaceAR(local) + _aimOffset;
            playEffect(kSndClickPow);
            setColor(kPressedTint);
            dkPopScale(this, true, 0.14f, 1.2f);
            _pressPos = local;
            // The ring starts to shrink at the press, so the moment of release decides the
            // accuracy.
            if (_accuracyMode == 1) {
                accuCursorAni(true);
            }
            if (_aimable && _pAimPoint) {
                _pAimPoint->setVisible(true);
                _pAimPoint->stopAllActions();
                _pAimPoint->setPosition(_pressPos + _aimOffset);
                if (getParent()) {
                    // Raises the button among its siblings while aiming, so the marker, which is
                    // its child, is not covered by them; release and cancel put it back to 1.
                    getParent()->reorderChild(this, 2);
                }
                dkPulseRotate(getSprite(), 0.9f, 1.1f);
            }
            break;
        case kTouchIdle: {
            setColor(eng::Color3B::White);
            resetAim();
            if (_accuracyMode == 1 && _pCursorBone) {
                // Must be read before the ring is stopped, because `accuCursorAni(false)` sets the
                // scale back to 1.0.
                _accuracy = _pCursorBone->getScale();
                accuCursorAni(false);
            }
            // Measured per axis from the press: a release 50 units right and 10 up is still near,
            // one 51 units right is not.
            const bool near = std::fabs(local.x - _pressPos.x) <= kNearRelease &&
                              std::fabs(local.y - _pressPos.y) <= kNearRelease;
            if (_aimable) {
                if (getParent()) {
                    getParent()->reorderChild(this, 1);
                }
                // An aimable button fires only on a far release; a near one just explains how to
                // drag and uses nothing up.
                if (near) {
                    playEffect(kSndClick);
                    showDragHint();
                } else {
                    if (_pCountLabel) {
                        // The stock is reduced before the report, so the owner already sees the
                        // new count when it fires the weapon.
                        updateInfoLabel(DKplayerdata::ref().ItemUsed(getTag()));
                    }
                    getReport().call(this);
                }
            } else if (near) {
                // The click replaces a running countdown; without this its action would still run
                // later, on top of the report. A far release of a plain button does nothing and
                // lets the countdown go on.
                stopCooling();
                getReport().call(this);
            }
            break;
        }
        // A cancelled touch restores the looks and lowers the button again, but sends no report
        // and uses no stock.
        case kTouchCancelled:
        case kTouchCancelling:
            setColor(eng::Color3B::White);
            resetAim();
            accuCursorAni(false);
            if (getParent()) {
                getParent()->reorderChild(this, 1);
            }
            stopCooling();
            break;
        default:
            break;
    }
}

void DKbtnSpawn::onTouchMove(eng::Touch& touch)
{
    _dropPos = touch.getLocation() + _aimOffset;
    if (_pAimPoint) {
        // The drop point is kept in screen coordinates for the owner, while the marker is a child
        // of the button and needs node coordinates.
        _pAimPoint->setPosition(convertToNodeSpaceAR(_dropPos));
    }
}

void DKbtnSpawn::enableTouch(bool on)
{
    // Checking the stock here lets callers such as `onCoolTimeComp` and `reset` ask for touch
    // without knowing about it: with 0 left, the request turns into off and the icon stays dark.
    if (on && _pCountLabel) {
        const auto* item = static_cast<const sItemdef*>(_pCountLabel->getUserData());
        if (item && DKplayerdata::ref().getNumofItem(item->id) <= 0) {
            on = false;
        }
    }
    if (_pIcon) {
        _pIcon->setColor(on ? eng::Color3B::White : kOffTint);
    }
    DKnodeTouch::enableTouch(on);
}

void DKbtnSpawn::accuCursorAni(bool on)
{
    if (!_pCursorBone) {
        return;
    }
    // The ring is reset in both cases, so a new run starts at full size and a stopped ring is left
    // white and unscaled.
    _pCursorBone->setScale(1.0f);
    _pCursorBone->setColor(eng::Color3B::White);
    _pCursorBone->stopAllActions();
    if (!on) {
        return;
    }
    // Shrinks and reddens once a second, then snaps back.
    auto* shrink = eng::Spawn::create({
        eng::ActionEase::create(eng::ActionEase::Curve::Out, eng::ScaleTo::create(1.0f, 0.2f), 0.3f),
        eng::ActionEase::create(eng::ActionEase::Curve::Out,
                                eng::TintTo::create(1.0f, eng::Color3B{255, 0, 0}), 0.1f),
    });
    auto* snap = eng::Spawn::create({
        eng::ScaleTo::create(0.01f, 1.0f),
        eng::TintTo::create(0.01f, eng::Color3B::White),
    });
    _pCursorBone->runAction(eng::RepeatForever::create(eng::Sequence::create({shrink, snap})));
}

void DKbtnSpawn::showDragHint()
{
    eng::Node* host = getParent();
    if (!host) {
        return;
    }
    // Repeated taps replace the bubble instead of stacking several.
    host->removeChildByTag(kTagDragHint, true);
    const std::string text = DKgamedata::ref().getUIText(kDragHint);
    DKmsgPop* pop = DKmsgPop::create(text.c_str(), getPosition() + eng::Vec2{0, kHintRise}, sReport(),
                                     -1, eng::Color4B{0, 0, 0, 0}, 24, 2.0f, false);
    if (!pop) {
        return;
    }
    // The first button stands near the left edge: the bubble moves in whole.
    const eng::Director* director = eng::Director::get();
    const eng::Size screen = director ? director->getVisibleSize() : eng::Size{};
    // The bubble is placed in the parent's coordinates, so the window's corners are converted to
    // them first. In a 960 by 640 window with an unmoved, unscaled parent the allowed area runs
    // from (8, 8) to (952, 632).
    const eng::Vec2 lb = host->convertToNodeSpace({kHintMargin, kHintMargin});
    const eng::Vec2 rt =
        host->convertToNodeSpace({screen.width - kHintMargin, screen.height - kHintMargin});
    pop->fixPositionInRect({lb.x, lb.y, rt.x - lb.x, rt.y - lb.y});
    host->addChild(pop, 10, kTagDragHint);
}

void DKbtnSpawn::updateInfoLabel(int count)
{
    if (_pCountLabel) {
        _pCountLabel->setString(std::to_string(count));
    }
}

// Also switches an empty button off. Buttons without a stock label always pass.
bool DKbtnSpawn::checkItmeEmtyBtn()
{
    if (!_pCountLabel) {
        return true;
    }
    const auto* item = static_cast<const sItemdef*>(_pCountLabel->getUserData());
    if (!item || DKplayerdata::ref().getNumofItem(item->id) >= 1) {
        return true;
    }
    // Kept so the weapon-menu button can still copy the length.
    _coolLength = item->cooltime;
    enableTouch(false);
    return false;
}

void DKbtnSpawn::coolTime(float seconds, bool)
{
    stopCooling();
    enableTouch(false);
    // With the stock used up there is nothing to wait for: the button stays off and no sweep
    // starts.
    if (!checkItmeEmtyBtn()) {
        return;
    }
    _coolElapsed = 0.0f;
    _coolLength = seconds;
    if (_pCoolOverlay) {
        _pCoolOverlay->setPercentage(0);
        _pCoolOverlay->setVisible(true);
    }
    schedule(&DKbtnSpawn::onCoolTimer, 0.0f);
}

void DKbtnSpawn::onCoolTimer(float dt)
{
    _coolElapsed += dt;
    // A length of 0 would divide by zero; such a cool-down skips the sweep and ends on its first
    // tick. Otherwise 1 second of 4 shows as 25 percent.
    if (_pCoolOverlay && _coolLength > 0.0f) {
        _pCoolOverlay->setPercentage(_coolElapsed / _coolLength * 100.0f);
    }
    if (_coolElapsed >= _coolLength) {
        if (_pCoolOverlay) {
            _pCoolOverlay->setVisible(false);
        }
        _coolElapsed = 0.0f;
        _coolLength = 0.0f;
        // The tick is removed and the times are cleared before the completion step, which then
        // finds the button with no cool-down running.
        unschedule(&DKbtnSpawn::onCoolTimer);
        onCoolTimeComp();
    }
}

void DKbtnSpawn::onCoolTimeComp()
{
    enableTouch(true);
    playEffect(kSndPowOn);
    stopAllActions();
    // Read after the actions are stopped, so the pop returns to the scale the button has at this
    // moment, not to a fixed 1.0.
    const float scale = getScale();
    setScale(scale * 1.2f);
    runAction(
        eng::ActionEase::create(eng::ActionEase::Curve::In, eng::ScaleTo::create(0.14f, scale), 0.5f));
}

void DKbtnSpawn::addCoolElapsed(float seconds)
{
    // Only the time moves here; ending the cool-down is left to the next `onCoolTimer`. Going from
    // 8 to 13 seconds of 10 therefore shows a full 100 percent until that tick. With no cool-down
    // running the added time has no lasting effect, as `coolTime` starts from 0.
    _coolElapsed += seconds;
    // The sweep shows the jump at once, not only from the next tick.
    if (_pCoolOverlay && _coolLength > 0.0f && isScheduled(&DKbtnSpawn::onCoolTimer)) {
        _pCoolOverlay->setPercentage(std::fmin(_coolElapsed / _coolLength, 1.0f) * 100.0f);
    }
}

void DKbtnSpawn::autoTimer(float seconds, std::function<void()> action)
{
    stopCooling();
    // Touch stays on during a countdown, so a click can end it early. The tint has to follow this
    // call, which sets the icon's colour itself.
    enableTouch(true);
    if (_pIcon) {
        _pIcon->setColor(kCountdownTint);
    }
    if (!_pCoolOverlay) {
        // Without its picture the countdown still runs out, unseen.
        eng::Action* wait = runAction(eng::Sequence::create({
            eng::DelayTime::create(seconds),
            eng::CallFunc::create(std::move(action)),
        }));
        if (wait) {
            // The tag is how `stopCooling` finds this wait, since there is no overlay whose
            // actions it could stop.
            wait->setTag(TAG_START_WAVE);
        }
        return;
    }
    _pCoolOverlay->setVisible(true);
    _pCoolOverlay->setPercentage(0);
    // Runs on the overlay, so stopping the button's own actions does not end the countdown.
    // `addCoolElapsed` does not move it either, because the cool-down tick is not scheduled. The
    // overlay stays visible at 100 percent afterwards until something such as `reset` hides it.
    _pCoolOverlay->runAction(eng::Sequence::create({
        eng::ProgressTo::create(seconds, 100.0f),
        eng::CallFunc::create(std::move(action)),
    }));
}

void DKbtnSpawn::reset()
{
    stopAllActions();
    // Also replaces the countdown tint on the icon; a used-up consumable still ends up off.
    enableTouch(true);
    stopCooling();
    _coolElapsed = 0.0f;
    _coolLength = 0.0f;
    if (_pCoolOverlay) {
        _pCoolOverlay->setPercentage(0);
        _pCoolOverlay->setVisible(false);
    }
}

float DKbtnSpawn::getPercentage() const
{
    return _pCoolOverlay ? _pCoolOverlay->getPercentage() : 0.0f;
}
