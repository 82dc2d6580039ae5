#pragma once

#include "engine/app/text_input_sink.h"

namespace eng {

/// Sends text input to the edit box being edited, if any.
class EditBoxTextInput : public TextInputSink {
public:
    // eng::TextInputSink
    bool isAcceptingText() const override;
    void insertText(std::string_view text) override;
    void deleteBackward() override;
    void pressReturn() override;
};

}  // namespace eng
