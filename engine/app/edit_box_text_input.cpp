/*
 * Forwards each input call to whichever edit box is being edited at that moment. The box is looked
 * up per call, not cached, and input is dropped when there is none.
 */
#include "engine/app/edit_box_text_input.h"

#include "engine/ui/edit_box.h"

namespace eng {

bool EditBoxTextInput::isAcceptingText() const { return EditBox::getEditing() != nullptr; }

void EditBoxTextInput::insertText(std::string_view text)
{
    if (EditBox* box = EditBox::getEditing()) {
        box->insertText(text);
    }
}

void EditBoxTextInput::deleteBackward()
{
    if (EditBox* box = EditBox::getEditing()) {
        box->deleteBackward();
    }
}

void EditBoxTextInput::pressReturn()
{
    if (EditBox* box = EditBox::getEditing()) {
        box->pressReturn();
    }
}

}  // namespace eng
