/*
 * Turns touch phases into three reports for the owner (press, click, release elsewhere) and
 * answers them with a sound, a tint and a bump. `reportTouch` acts on the touch state and hands
 * the button itself to the report, so the owner reads the state while that call runs. The position
 * saved at the press decides which of the two endings a release becomes.
 */
#include "game/battle/ui/DKbtn.h"

#include <cmath>

#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/math/color.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkSndEffect.h"

namespace {

constexpr float kMaxClickSlide = 20.0f;
const eng::Color3B kPressedTint{111, 111, 111};
const eng::Color3B kDisabledTint{88, 88, 88};

void playPressSound()
{
    DKsndMgr::ref().playEffect(kSndClick);
}

}  // namespace

DKbtn* DKbtn::create(const char* image, int tag, eng::Vec2 pos, const sReport& report, bool swallow,
                     int priority)
{
    return eng::createAutoreleased(
        new DKbtn, [&](DKbtn& b) { return b.init(image, tag, pos, report, swallow, priority); });
}

DKbtn::~DKbtn() = default;

bool DKbtn::init(const char* image, int tag, eng::Vec2 pos, const sReport& report, bool swallow,
                 int priority)
{
    if (!DKnodeTouch::init(image, pos, report, priority)) {
        return false;
    }
    reportTouchDown(true);
    enableDrag(false);
    setSwallow(swallow);
    setTag(tag);
    return true;
}

void DKbtn::reportTouch(eng::Vec2 local)
{
    switch (getTouchState()) {
        case kTouchPressed:
            playPressSound();
            setColor(kPressedTint);
            pressBump();
            _pressPos = local;
            getReport().call(this);
            break;
        case kTouchIdle:
            setColor(eng::Color3B::White);
            // Each axis is tested alone, so the click zone is a square: a slide of (20, 20) is
            // still a click, one of (21, 0) is not.
            if (std::fabs(local.x - _pressPos.x) <= kMaxClickSlide &&
                std::fabs(local.y - _pressPos.y) <= kMaxClickSlide) {
                getReport().call(this);
            } else {
                // The cancelled state lasts only for the report, so that the owner can tell this
                // release from a click; the button then rests as idle again.
                setTouchState(kTouchCancelled);
                getReport().call(this);
                setTouchState(kTouchIdle);
            }
            break;
        default:
            // Moves and engine cancels stay silent; the tint stays dark until the next release.
            break;
    }
}

void DKbtn::enableTouch(bool on)
{
    DKnodeTouch::enableTouch(on);
    setColor(on ? eng::Color3B::White : kDisabledTint);
}

void DKbtn::pressBump()
{
    // A bump still running would fight over the scale; every other action on the button ends here
    // too.
    stopAllActions();
    setScale(1.2f);
    runAction(eng::ActionEase::create(eng::ActionEase::Curve::In, eng::ScaleTo::create(0.1f, 1.0f),
                                      0.5f));
}

void DKbtn::boingAnim()
{
    stopAllActions();
    setScale(1.2f);
    runAction(eng::ActionEase::create(eng::ActionEase::Curve::ElasticOut,
                                      eng::ScaleTo::create(0.5f, 1.0f), 0.5f));
}
