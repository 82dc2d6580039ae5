#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/ui/widget.h"

namespace eng {

class EditBox;
class Label;

namespace detail {
class ImageRenderer;
}

/// What an edit box tells while it is edited. Every call-back may change the
/// box (for example set its text) but must not destroy it.
class EditBoxDelegate {
public:
    enum class EndAction { Unknown, Return };

    virtual ~EditBoxDelegate() = default;

    virtual void onEditingBegan(EditBox& box) = 0;
    virtual void onEditingEnded(EditBox& box) = 0;
    virtual void onEditingEndedWithAction(EditBox& box, EndAction action) = 0;
    /// The player changed the text; `text` is the new text.
    virtual void onTextChanged(EditBox& box, const std::string& text) = 0;
    virtual void onReturn(EditBox& box) = 0;
};

/// A single-line text field over a nine-slice background. A tap starts
/// editing; while editing, the backend's text input (or a test) feeds it
/// through `insertText`, `deleteBackward` and `pressReturn`. Setting the
/// text in code tells the delegate nothing.
class EditBox : public Widget {
public:
    enum class ReturnType { Default, Done, Send, Search, Go, Next };
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };

    /// Autoreleased; `size` is the content size. A missing background
    /// picture leaves the box without one.
    [[nodiscard]] static EditBox* create(const Size& size, std::string_view backgroundImage);

    ~EditBox() override;

    // eng::Node
    bool init() override;
    void onExit() override;
    void setContentSize(const Size& size) override;

    // eng::Widget
    std::string_view getDescription() const override { return "EditBox"; }

    /// Cut to the maximum length.
    void setText(std::string_view text);
    const std::string& getText() const { return m_text; }
    void setPlaceholder(std::string_view text);
    const std::string& getPlaceholder() const { return m_placeholder; }
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return m_fontColor; }
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return m_placeholderColor; }
    void setFontSize(float size);
    /// In characters (code points); 0 or less: unlimited.
    void setMaxLength(int length);
    int getMaxLength() const { return m_maxLength; }
    void setReturnType(ReturnType type) { m_returnType = type; }
    ReturnType getReturnType() const { return m_returnType; }
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    InputMode getInputMode() const { return m_inputMode; }
    /// Borrowed; the delegate must outlive the box or be cleared first.
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    /// The box being edited, or nullptr. The backend sends typed text there.
    static EditBox* getEditing();
    bool isEditing() const { return getEditing() == this; }
    /// Starts editing (ending any other box's) and tells the delegate.
    void beginEditing();
    /// Ends editing and tells the delegate; harmless when not editing.
    void endEditing();
    /// Typed text, cut at the maximum length; ignored when not editing.
    void insertText(std::string_view text);
    /// Removes the last character; ignored when not editing.
    void deleteBackward();
    /// The return key: tells the delegate, then ends editing.
    void pressReturn();

protected:
    EditBox();

    // eng::Widget
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void onTouchEnded(Touch& touch) override;
    void onDisplayColorChanged() override;

private:
    void refreshLabel();
    std::string clampToMaxLength(std::string_view text) const;
    void changeTextByPlayer(std::string text);

    detail::ImageRenderer* m_background = nullptr;  // one of this widget's renderers
    Label* m_label = nullptr;                       // one of this widget's renderers, or null
    std::string m_backgroundPath;
    std::string m_text;
    std::string m_placeholder;
    Color3B m_fontColor = Color3B::White;
    Color3B m_placeholderColor{160, 160, 160};
    float m_fontSize = 24;
    int m_maxLength = 0;
    ReturnType m_returnType = ReturnType::Default;
    InputMode m_inputMode = InputMode::SingleLine;
    EditBoxDelegate* m_delegate = nullptr;
};

}  // namespace eng
