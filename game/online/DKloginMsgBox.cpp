/*
 * Builds a message box with two text fields and keeps their touch state and delegate in step with
 * the box's life. init sets up the base box first, since the frame and label it lays out come from
 * there, then lifts the label and hangs the fields below it. Each field reports back to this
 * object as its delegate, so the destructor detaches itself before the fields can outlive it.
 * Either field may be missing, and the methods that use them check for null.
 */
#include "game/online/DKloginMsgBox.h"

#include "engine/director/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/online/dkEventServer.h"

namespace {

constexpr int kMaxInputLength = 84;
constexpr float kLabelLift = 112;
constexpr float kFieldHeight = 60;
constexpr float kFieldInset = 60;

}  // namespace

DKloginMsgBox::DKloginMsgBox() = default;

DKloginMsgBox::~DKloginMsgBox()
{
    // The fields are released after this body runs, and may be held elsewhere.
    if (idBox) {
        idBox->setDelegate(nullptr);
    }
    if (codeBox) {
        codeBox->setDelegate(nullptr);
    }
}

bool DKloginMsgBox::init(const char* text, const char* title, int tag, int style,
                         const sReport& report)
{
    // Fully transparent, yet the layer still swallows every touch.
    if (!DKmsgBox::init(text, title, tag, style, report, 0)) {
        return false;
    }
    eng::ImageView* frame = getFrame();
    const eng::Director* director = eng::Director::get();
    const eng::Size window = director ? director->getVisibleSize() : eng::Size{};
    // For a frame anchored at its centre this puts its top edge on the window's top: height 720
    // and a frame of 300 give y = 570, and 570 + 150 = 720.
    const eng::Size frameSize = frame->getContentSize();
    // At the top of the screen, clear of the on-screen keyboard.
    frame->setPositionY(window.height - frameSize.height * 0.5f);

    // Starting point when the box has no label; the lift below then raises it just as it would
    // raise a real label.
    eng::Vec2 labelPos = frame->getAnchorPointInPoints() + eng::Vec2{0, 60};
    if (eng::Text* label = getLabel()) {
        label->setPositionY(label->getPositionY() + kLabelLift);
        labelPos = label->getPosition();
    } else {
        labelPos.y += kLabelLift;
    }
    // The field centres sit 64 and 164 below the lifted label, so they are 100 apart and, at
    // height 60, leave a gap of 40. A label at y = 100 moves to 212, with the fields at 148 and
    // 48.
    const eng::Size fieldSize{frameSize.width - kFieldInset, kFieldHeight};
    idBox = createEditBox("Id", eng::Vec2{labelPos.x, labelPos.y - 64}, fieldSize);
    codeBox = createEditBox("Code", eng::Vec2{labelPos.x, labelPos.y - 164}, fieldSize);
    // A field that could not be made is left out and init still succeeds.
    if (idBox) {
        frame->addChild(idBox);
    }
    if (codeBox) {
        frame->addChild(codeBox);
    }
    return true;
}

eng::EditBox* DKloginMsgBox::createEditBox(const char* placeholder, eng::Vec2 position,
                                           eng::Size size)
{
    eng::EditBox* box = eng::EditBox::create(size, "ui/button_scale9.png");
    if (!box) {
        return nullptr;
    }
    box->setPosition(position);
    box->setFontColor(eng::Color3B{255, 255, 0});
    box->setPlaceholder(placeholder ? placeholder : "");
    box->setPlaceholderFontColor(eng::Color3B::White);
    box->setInputMode(eng::EditBox::InputMode::SingleLine);
    box->setMaxLength(kMaxInputLength);
    box->setText("");
    box->setReturnType(eng::EditBox::ReturnType::Done);
    box->setDelegate(this);
    box->setVisible(true);
    return box;
}

std::string DKloginMsgBox::getInputTextId() const { return idBox ? idBox->getText() : ""; }

std::string DKloginMsgBox::getInputTextPass() const { return codeBox ? codeBox->getText() : ""; }

void DKloginMsgBox::enableInput(bool on)
{
    if (idBox) {
        idBox->setTouchEnabled(on);
    }
    if (codeBox) {
        codeBox->setTouchEnabled(on);
    }
}

void DKloginMsgBox::closingAnim()
{
    // Frozen before the animation starts, so a touch during it cannot start editing again.
    enableInput(false);
    DKmsgBox::closingAnim();
}

// The base receives this box as the sender, whoever made the call.
void DKloginMsgBox::doClose(eng::Ref*) { DKmsgBox::doClose(this); }

void DKloginMsgBox::onEditingBegan(eng::EditBox&) {}

void DKloginMsgBox::onEditingEnded(eng::EditBox& box)
{
    // The cast is needed because %p takes a void pointer in a variadic call.
    dkOnlineLog("editBox %p DidEnd !", static_cast<void*>(&box));
}

void DKloginMsgBox::onEditingEndedWithAction(eng::EditBox&, EndAction) {}

void DKloginMsgBox::onTextChanged(eng::EditBox& box, const std::string& text) { box.setText(text); }

void DKloginMsgBox::onReturn(eng::EditBox& box)
{
    dkOnlineLog("editBox %p was returned !", static_cast<void*>(&box));
}
