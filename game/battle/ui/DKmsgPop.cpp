/*
 * Shows a text in a framed bubble and reports to its owner when the bubble has closed. `init`
 * decides whether a touch catcher lies behind it, measures and if need be wraps the text, builds
 * the frame to that size and starts one of two animations. A timed pop runs opening, pause and
 * shrink as a single sequence; an untimed one stays until `closingAnim` is called, by a tap, by
 * Escape or by its owner. Both routes meet in `onCloingAniEnd`, where `removeOnClose` decides
 * whether the pop also leaves its parent.
 */
#include "game/battle/ui/DKmsgPop.h"

#include <algorithm>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/labels/label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/dkEscape.h"
#include "game/shell/dkSndEffect.h"

namespace {

constexpr float kCornerInset = 14;
// Room round the text: the corner ornaments reach 38 in from each corner,
// and the text keeps clear of them.
constexpr float kTextPadding = 40;
// The bubble's frame adds 60 to the text; a little air beside it.
constexpr float kWrapMargin = 120;
// Keeps the wrap width positive on a narrow or unknown window: a width of 300 would give 180, and
// no director would give −120; both become 200.
constexpr float kMinWrapWidth = 200;

}  // namespace

DKmsgPop::DKmsgPop() = default;

DKmsgPop::~DKmsgPop() = default;

DKmsgPop* DKmsgPop::create(const char* text, eng::Vec2 position, const sReport& report, int mode,
                           eng::Color4B backColour, float fontSize, float autoClose, bool arialFont)
{
    return eng::createAutoreleased(new DKmsgPop, [&](DKmsgPop& pop) {
        return pop.init(text, position, report, mode, backColour, fontSize, autoClose, arialFont);
    });
}

bool DKmsgPop::init(const char* text, eng::Vec2 position, const sReport& owner, int popMode,
                    eng::Color4B backColour, float fontSize, float autoClose, bool arialFont)
{
    if (!eng::Node::init()) {
        return false;
    }
    closing = false;
    report = owner;
    removeOnClose = true;
    mode = popMode;

    const eng::Director* director = eng::Director::get();
    const eng::Size screen = director ? director->getVisibleSize() : eng::Size{};
    // Mode 1 gets a catcher with or without a timer, mode 0 only without one, and mode −1 none at
    // all.
    if (mode != -1 && (mode == 1 || autoClose <= 0)) {
        // The panel reaches 200 past the window on both sides: for a window 800 wide it runs from
        // −200 to 1000 in the pop's coordinates.
        catcher = DKccsUi::createPanel(backColour, eng::Size{screen.width + 400, screen.height},
                                       false, true, eng::Vec2{-200, 0});
        if (catcher) {
            DKccsUi::bindTouch(catcher, this, &DKmsgPop::onBtn);
            addChild(catcher);
        }
    }
    // A pop a tap closes is a window of its own: Esc closes it, and only it.
    if (catcher && mode == 0) {
        dkOnEscape(this, [this] {
            // Taking the tap's route applies the same `closing` check, so Escape during the shrink
            // does nothing more.
            onBtn(this, 2);
            return true;
        });
    }

    eng::Text* label =
        DKccsUi::createLabel(text, eng::Vec2{}, fontSize, false, eng::Size{},
                             eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    // The font must be chosen before the text is measured, since the frame and the wrapping are
    // worked out from that size.
    if (label && arialFont) {
        label->setFontName("Arial");
    }
    eng::Size textSize = label ? label->getRendererSize() : eng::Size{};
    // A line wider than the window would run off it, and one wider than a
    // texture can be is not drawn at all (an empty bubble): such a text wraps
    // to the window's width instead.
    const float wrapWidth = std::max(screen.width - kWrapMargin, kMinWrapWidth);
    eng::Label* renderer = label ? label->getVirtualRenderer() : nullptr;
    // An empty text also measures zero wide, which is no failure, so it is kept out of the
    // wrapping by the check on its first character.
    if (renderer && text && *text && (textSize.width > wrapWidth || textSize.width <= 0)) {
        renderer->setWidth(wrapWidth);
        // Wrapping makes the text narrower and taller, so the old size no longer fits the frame.
        textSize = label->getRendererSize();
    }

    window =
        DKccsUi::createImageView("ui/button_scale9.png", position, eng::Vec2{0.5f, 0.5f}, true);
    // A text of 300 × 40 gives a frame of 380 × 120. The label and the corners below are placed
    // from this size, so it has to be set first.
    window->setContentSize(
        eng::Size{textSize.width + 2 * kTextPadding, textSize.height + 2 * kTextPadding});
    addChild(window);
    if (label) {
        label->setPosition(window->getAnchorPointInPoints());
        window->addChild(label, 2);
    }

    const eng::Size size = window->getContentSize();
    const eng::Vec2 corners[4] = {
        {kCornerInset, kCornerInset},
        {size.width - kCornerInset, kCornerInset},
        {kCornerInset, size.height - kCornerInset},
        {size.width - kCornerInset, size.height - kCornerInset},
    };
    for (const eng::Vec2& corner : corners) {
        if (eng::ImageView* deco = DKccsUi::createImageView("ui/inven_deco3.png", corner,
                                                            eng::Vec2{0.5f, 0.5f}, false)) {
            window->addChild(deco, 1);
        }
    }

    if (autoClose > 0) {
        startAnimAuto(autoClose);
    } else {
        startAnim();
    }
    return true;
}

void DKmsgPop::startAnim()
{
    window->setScale(0);
    window->runAction(eng::Sequence::create({
        eng::easeBackOut(eng::ScaleTo::create(0.2f, 1.0f)),
        eng::CallFunc::create([this] { onStartAniEnd(); }),
    }));
}

// The steps add up to `seconds`, the two 0.2 s scalings included: for 2 s they are 0.2 + 1.58 +
// 0.2 + 0.02. This sequence leaves `closing` false, so `closingAnim` can still cut in at any point
// and close the pop early.
void DKmsgPop::startAnimAuto(float seconds)
{
    window->setScale(0);
    window->runAction(eng::Sequence::create({
        eng::easeBackOut(eng::ScaleTo::create(0.2f, 1.0f)),
        eng::DelayTime::create(seconds - 0.42f),
        eng::easeBackIn(eng::ScaleTo::create(0.2f, 0.0f)),
        eng::DelayTime::create(0.02f),
        eng::CallFunc::create([this] { onCloingAniEnd(); }),
    }));
}

void DKmsgPop::onStartAniEnd() {}

// The sender is not looked at, which lets Escape pass the pop itself. Checking `closing` here as
// well as in `closingAnim` keeps repeated taps from playing the click again.
void DKmsgPop::onBtn(eng::Ref*, int event)
{
    if (event == 2 && mode != 1 && !closing) {
        DKccsUi::playUiEffect(kSndClick);
        closingAnim();
    }
}

void DKmsgPop::closingAnim()
{
    if (closing) {
        return;
    }
    // Outside `init` nothing sets this back, so a pop that stays after closing cannot be closed a
    // second time.
    closing = true;
    // A pending automatic close would otherwise close (and report) a second time.
    window->stopAllActions();
    // The shrink starts from whatever scale the bubble has now, so a close during the opening does
    // not jump to full size first.
    window->runAction(eng::Sequence::create({
        eng::easeBackIn(eng::ScaleTo::create(0.2f, 0.0f)),
        eng::DelayTime::create(0.1f),
        eng::CallFunc::create([this] { onCloingAniEnd(); }),
    }));
}

void DKmsgPop::onCloingAniEnd()
{
    if (removeOnClose) {
        doClose(this);
        return;
    }
    // The pop stays with its parent here, but the owner may remove it inside the report; the
    // reference keeps it alive until the call returns.
    eng::RefPtr<DKmsgPop> self(this);
    report.call(this);
}

void DKmsgPop::doClose(eng::Ref* sender)
{
    // The owner may free the pop's parent inside the report.
    eng::RefPtr<DKmsgPop> self(this);
    const sReport owner = report;
    owner.call(sender);
    removeFromParentAndCleanup(true);
}

// The content size does not include the scale, so the full size is available right after creation,
// while the bubble is still at scale 0.
eng::Size DKmsgPop::getWindowSize() const { return window->getContentSize(); }

void DKmsgPop::alignRight()
{
    // The bubble is anchored at its centre, so half a width moves its right edge to where the
    // centre was. The shift is relative: a second call moves it again.
    window->setPositionX(window->getPositionX() - window->getContentSize().width * 0.5f);
}

void DKmsgPop::fixPositionInRect(const eng::Rect& rect)
{
    const eng::Vec2 start = window->getPosition();
    const float hw = window->getContentSize().width * 0.5f;
    const float hh = window->getContentSize().height * 0.5f;
    float x = start.x;
    float y = start.y;
    // With a half width of 150 and a rect from 0 to 800, a centre at 100 would put the left edge
    // at −50, so x becomes 150. The tests use the starting position, and the later one overwrites
    // the earlier: in a rect from 0 to 200 the same bubble fails both and ends at 50, with its
    // right edge at 200.
    if (rect.getMinX() > start.x - hw) {
        x = rect.getMinX() + hw;
    }
    if (rect.getMaxX() < start.x + hw) {
        x = rect.getMaxX() - hw;
    }
    if (rect.getMinY() > start.y - hh) {
        y = rect.getMinY() + hh;
    }
    if (rect.getMaxY() < start.y + hh) {
        y = rect.getMaxY() - hh;
    }
    window->setPosition(eng::Vec2{x, y});
}

void DKmsgPop::addIconImage(eng::Widget* widget)
{
    if (!widget) {
        return;
    }
    // The anchor point is the bubble's centre in its own coordinates; for a 380 × 120 bubble the
    // result is (190, 120), the middle of the top edge.
    const eng::Vec2 top =
        window->getAnchorPointInPoints() + eng::Vec2{0, window->getContentSize().height * 0.5f};
    widget->setPosition(top);
    window->addChild(widget, 100);
}
