#pragma once

#include <string_view>

namespace eng {

/// Where the keyboard's text goes while something is being edited. The
/// window backend asks `isAcceptingText` each frame to switch the platform's
/// text input (and its on-screen keyboard or input method) on and off.
class TextInputSink {
public:
    virtual ~TextInputSink() = default;

    virtual bool isAcceptingText() const = 0;
    /// UTF-8 text as typed or composed.
    virtual void insertText(std::string_view text) = 0;
    virtual void deleteBackward() = 0;
    virtual void pressReturn() = 0;
};

}  // namespace eng
