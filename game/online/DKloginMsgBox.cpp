#include "game/online/DKloginMsgBox.h"

#include <cstdint>

#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/DKgamedata.h"
#include "game/online/dkEventServer.h"

namespace {

constexpr int kMaxInputLength = 84;
constexpr float kTopPadding = 40;  // the text's padding in every question box
constexpr float kFieldGap = 30;
constexpr float kFieldHeight = 60;
constexpr float kFieldInset = 60;
constexpr std::uint8_t kDimOpacity = 140;  // as every other question's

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
    // A question like any other: in the middle of the window, over a dim
    // that swallows every touch (a desktop has no on-screen keyboard to
    // keep clear of).
    if (!DKmsgBox::init(text, title, tag, style, report, kDimOpacity)) {
        return false;
    }
    eng::ImageView* frame = getFrame();
    const eng::Size frameSize = frame->getContentSize();

    // From the top down: the text under the frame's top padding, then the
    // fields, each a gap below the one above; the answer buttons keep the
    // bottom.
    const float centreX = frameSize.width * 0.5f;
    float below = frameSize.height - kTopPadding;
    if (eng::Text* label = getLabel()) {
        const float height = label->getRendererSize().height;
        label->setPosition(eng::Vec2{centreX, below - height * 0.5f});
        below -= height;
    }
    const eng::Size fieldSize{frameSize.width - kFieldInset, kFieldHeight};
    const float idY = below - kFieldGap - kFieldHeight * 0.5f;
    idBox = createEditBox(DKgamedata::ref().getUIText("Id"), eng::Vec2{centreX, idY}, fieldSize);
    codeBox = createEditBox(DKgamedata::ref().getUIText("Code"),
                            eng::Vec2{centreX, idY - kFieldHeight - kFieldGap}, fieldSize);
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
