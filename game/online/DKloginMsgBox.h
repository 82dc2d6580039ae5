#pragma once

#include <string>

#include "engine/math/size.h"
#include "engine/math/vec2.h"
#include "engine/ui/edit_box.h"
#include "game/battle/ui/DKmsgBox.h"

/// A question box with two single-line input fields (an id and a code) over a
/// transparent layer that still swallows every touch; the frame sits at the
/// top of the screen so the keyboard leaves it visible.
class DKloginMsgBox : public DKmsgBox, public eng::EditBoxDelegate {
public:
    ~DKloginMsgBox() override;

    // DKmsgBox
    void doClose(eng::Ref* sender) override;

    // eng::EditBoxDelegate
    void onEditingBegan(eng::EditBox& box) override;
    void onEditingEnded(eng::EditBox& box) override;
    void onEditingEndedWithAction(eng::EditBox& box, EndAction action) override;
    void onTextChanged(eng::EditBox& box, const std::string& text) override;
    void onReturn(eng::EditBox& box) override;

    /// Freezes both fields, then the box's closing animation.
    void closingAnim() override;

    bool init(const char* text, const char* title, int tag, int style, const sReport& report);
    /// One field of `size` centred at `position` (the frame's coordinates),
    /// with this box as its delegate; nullptr when it cannot be made.
    eng::EditBox* createEditBox(const char* placeholder, eng::Vec2 position, eng::Size size);
    /// The texts as typed (empty when a field is missing).
    std::string getInputTextId() const;
    std::string getInputTextPass() const;
    /// Switches the touch of both fields.
    void enableInput(bool on);

    eng::EditBox* getIdBox() const { return idBox; }
    eng::EditBox* getCodeBox() const { return codeBox; }

protected:
    DKloginMsgBox();

    using DKmsgBox::init;

private:
    eng::EditBox* idBox = nullptr;    // a child of the frame, or null
    eng::EditBox* codeBox = nullptr;  // a child of the frame, or null
};
