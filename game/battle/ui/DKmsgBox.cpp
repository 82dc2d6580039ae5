/*
 * Builds a modal yes/no box from a text and hands the answer to its owner through an sReport.
 * `init` sizes the frame round the text, hangs the label, buttons and corner ornaments on it and
 * starts the opening animation. A press goes from `onBtn` through `onBtnClicked` and `closingAnim`
 * to `doClose`, which reports and then removes the box. The stages after the press run as actions
 * on the frame, so the answer arrives some frames later, with `result` already set.
 */
#include "game/battle/ui/DKmsgBox.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/labels/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkEscape.h"

namespace {

constexpr eng::Color3B kFrozenGrey{100, 100, 100};
constexpr float kMinTextWidth = 500;
constexpr eng::Size kMinTextArea{500, 150};
constexpr float kCornerInset = 14;
// Room round the text: the corner ornaments reach 38 in from each corner,
// and the text keeps clear of them.
constexpr float kTextPadding = 40;

}  // namespace

DKmsgBox::DKmsgBox() = default;

DKmsgBox::~DKmsgBox() = default;

DKmsgBox* DKmsgBox::create(const char* text, const char* title, int tag, int style,
                           const sReport& report)
{
    return eng::createAutoreleased(new DKmsgBox, [&](DKmsgBox& box) {
        return box.init(text, title, tag, style, report, 140);
    });
}

bool DKmsgBox::init(const char* text, const char*, int tag, int style, const sReport& owner,
                    std::uint8_t opacity)
{
    if (!initWithColor(eng::Color4B{0, 0, 0, opacity})) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setTag(tag);
    report = owner;
    // Zero is neither `kYes` nor `kNo`, so it reads as "not answered yet".
    result = 0;
    started = false;
    buttons.clear();

    const eng::Director* director = eng::Director::get();
    const eng::Size window = director ? director->getVisibleSize() : eng::Size{};
    frame =
        DKccsUi::createImageView("ui/button_scale9.png", eng::Vec2{}, eng::Vec2{0.5f, 0.5f}, true);
    label = DKccsUi::createLabel(text, eng::Vec2{}, 40, false, eng::Size{},
                                 eng::TextHAlignment::Center, eng::TextVAlignment::Center);

    eng::Size area = label ? label->getRendererSize() : eng::Size{};
    // A text narrower than 500, or a missing label, takes the whole 500 × 150 minimum, height
    // included.
    if (area.width < kMinTextWidth) {
        area = kMinTextArea;
    }
    const float k = (style == 2 || style == 3) ? 2.0f : 1.0f;
    // The extra 120 leaves height for the buttons under the text. A 600 × 50 text gives 170 in
    // style 1 and 220 in style 2, so with padding the frame is 680 × 250 or 680 × 300.
    const float areaHeight = 120 + k * area.height;
    frame->setContentSize(
        eng::Size{area.width + 2 * kTextPadding, areaHeight + 2 * kTextPadding});
    frame->setPosition(eng::Vec2{window.width * 0.5f, window.height * 0.5f});
    addChild(frame);

    // Both values depend on the content size set above, so they must be read after it. Everything
    // below is placed in the frame's own coordinates, whose origin is its bottom-left corner.
    const eng::Vec2 centre = frame->getAnchorPointInPoints();
    const eng::Size frameSize = frame->getContentSize();
    if (label) {
        label->setPosition(centre + eng::Vec2{0, 60});
        frame->addChild(label, 1);
    }

    const char* const images[2] = {"ui/btn1_yes.png", "ui/btn1_no.png"};
    const int tags[2] = {kYes, kNo};
    const float offsets[2] = {-120, 120};
    for (int i = 0; i < 2; ++i) {
        eng::Button* button = DKccsUi::createUIButton(images[i], eng::Vec2{}, eng::Vec2{0.5f, 0.5f},
                                                      this, &DKmsgBox::onBtn, false);
        if (!button) {
            // A button that could not be made is left out, so `buttons` may hold fewer than two
            // entries and an index into it does not prove which answer it is; the tag does.
            continue;
        }
        button->setTag(tags[i]);
        const float height = button->getContentSize().height;
        // Half the frame down and half the button up: the button's bottom edge stands on the
        // frame's bottom edge, 120 to the left or right of the middle.
        button->setPosition(
            eng::Vec2{centre.x + offsets[i], centre.y - frameSize.height * 0.5f + height * 0.5f});
        frame->addChild(button, 2);
        buttons.push_back(button);
    }

    const eng::Vec2 corners[4] = {
        {kCornerInset, kCornerInset},
        {frameSize.width - kCornerInset, kCornerInset},
        {kCornerInset, frameSize.height - kCornerInset},
        {frameSize.width - kCornerInset, frameSize.height - kCornerInset},
    };
    for (const eng::Vec2& corner : corners) {
        if (eng::ImageView* deco = DKccsUi::createImageView("ui/inven_deco3.png", corner,
                                                            eng::Vec2{0.5f, 0.5f}, false)) {
            frame->addChild(deco);
        }
    }

    // Escape is the answer that backs out (no), or the only button there is.
    dkOnEscape(this, [this] {
        // Yes was pushed first, so walking backwards meets no first. Buttons frozen by an earlier
        // press are skipped, which keeps Escape from answering again while the box closes.
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            if ((*it)->isTouchEnabled() && (*it)->isVisible()) {
                onBtn(*it, 2);
                break;
            }
        }
        return true;  // modal: nothing under the box hears it
    });
    startAnim();
    return true;
}

bool DKmsgBox::onTouchBegan(eng::Touch&, const eng::TouchEvent&) { return true; }

void DKmsgBox::startAnim()
{
    frame->setScale(0);
    frame->runAction(eng::Sequence::create({
        eng::easeBackOut(eng::ScaleTo::create(0.3f, 1.0f)),
        eng::CallFunc::create([this] { onStartAniEnd(); }),
    }));
}

void DKmsgBox::onStartAniEnd() { started = true; }

void DKmsgBox::enableAllBtn(bool on)
{
    for (eng::Button* button : buttons) {
        button->setTouchEnabled(on);
        button->setColor(on ? eng::Color3B::White : kFrozenGrey);
    }
}

// Both buttons and Escape end here. Freezing the buttons comes first, so a second press cannot
// overwrite `result` or start another closing animation.
void DKmsgBox::onBtn(eng::Ref* sender, int event)
{
    auto* button = dynamic_cast<eng::Button*>(sender);
    if (event != 2 || !button) {
        return;
    }
    enableAllBtn(false);
    button->setColor(kFrozenGrey);
    result = button->getTag();
    DKccsUi::ActionBoingButton(button, 1.2f, 0.14f, true);
    DKccsUi::playUiEffect(kSndClick);
    onBtnClicked();
}

void DKmsgBox::onBtnClicked() { closingAnim(); }

void DKmsgBox::closingAnim()
{
    // This sequence runs beside the opening one if a button is pressed early. The first wait is as
    // long as the opening, so the frame has reached full size before it starts to shrink.
    frame->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.3f),
        eng::easeBackIn(eng::ScaleTo::create(0.3f, 0.0f)),
        eng::DelayTime::create(0.1f),
        eng::CallFunc::create([this] { onCloingAniEnd(); }),
    }));
}

void DKmsgBox::onCloingAniEnd() { doClose(this); }

void DKmsgBox::doClose(eng::Ref* sender)
{
    // The owner may free the box's parent inside the report.
    eng::RefPtr<DKmsgBox> self(this);
    const sReport owner = report;
    // The member is emptied before the call, and the copy is used instead, so a nested `doClose`
    // from inside the report does not send the same report again.
    report.clear();
    owner.call(sender);
    removeFromParentAndCleanup(true);
}
