/*
 * Runs a single-line text field: which box is being edited, what its label shows and what the
 * delegate hears. One file-level pointer marks the edited box, so at most one box is edited at a
 * time. Text set in code goes through setText and is silent, while typed text goes through
 * changeTextByPlayer, which reports only real changes; both cut to the maximum length. State and
 * label are updated before the delegate is called, so a callback sees the new state; onReturn is
 * the exception, as it is heard while the box is still editing.
 */
#include "engine/ui/edit_box.h"

#include <algorithm>

#include "engine/labels/label.h"
#include "engine/labels/utf8.h"
#include "engine/touch/touch.h"
#include "engine/ui/image_renderer.h"

namespace eng {

namespace {

// Non-owning: cleared when the box stops editing, leaves the scene or dies.
EditBox* s_editing = nullptr;

constexpr float kTextInset = 10;

/// Byte length of the first `count` code points of UTF-8 text.
std::size_t prefixBytes(std::string_view text, std::size_t count)
{
    std::size_t bytes = 0;
    // Steps from lead byte to lead byte, so a cut never splits a well-formed character. For "aé€"
    // and a count of 2 the result is 1 + 2 = 3 bytes.
    for (std::size_t seen = 0; bytes < text.size() && seen < count; ++seen) {
        const auto lead = static_cast<unsigned char>(text[bytes]);
        std::size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        // A sequence broken off at the end of the text claims more bytes than are left; the limit
        // keeps the result usable as a length within the text.
        bytes = std::min(text.size(), bytes + length);
    }
    return bytes;
}

}  // namespace

EditBox::EditBox() = default;

EditBox::~EditBox()
{
    // The delegate hears nothing here. Without the reset, the next beginEditing on another box
    // would call endEditing on a destroyed object.
    if (s_editing == this) {
        s_editing = nullptr;
    }
}

EditBox* EditBox::create(const Size& size, std::string_view backgroundImage)
{
    return createAutoreleased(new EditBox, [&](EditBox& box) {
        if (!box.init()) {
            return false;
        }
        // Kept so that createCloneInstance can load the same picture again.
        box.m_backgroundPath = backgroundImage;
        box.m_background->loadTexture(backgroundImage);
        box.setContentSize(size);
        return true;
    });
}

bool EditBox::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_background = detail::ImageRenderer::create();
    if (!m_background) {
        return false;
    }
    m_background->setScale9Enabled(true);
    addRenderer(m_background);
    m_label = Label::createWithTTF("", "", m_fontSize);
    if (m_label) {
        // Anchored at the middle of its left edge, so refreshLabel centres the text vertically by
        // placing it at half the height.
        m_label->setAnchorPoint(Vec2{0, 0.5f});
        addRenderer(m_label);
    }
    setTouchEnabled(true);
    refreshLabel();
    return true;
}

void EditBox::onExit()
{
    // Done before the base call, so the delegate gets its end calls before Widget::onExit runs.
    endEditing();
    Widget::onExit();
}

void EditBox::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    // The background is null until init has made it; before that, only the base class gets the
    // size.
    if (m_background) {
        m_background->setContentSize(size);
        refreshLabel();
    }
}

void EditBox::refreshLabel()
{
    if (!m_label) {
        return;
    }
    // Starting to edit an empty box hides the placeholder, and ending with no text brings it back.
    // Both therefore have to call refreshLabel.
    const bool showPlaceholder = m_text.empty() && !isEditing();
    const Color3B& c = showPlaceholder ? m_placeholderColor : m_fontColor;
    m_label->setString(showPlaceholder ? m_placeholder : m_text);
    m_label->setTextColor(Color4B{c.r, c.g, c.b, 255});
    const Size size = getContentSize();
    m_label->setPosition(Vec2{kTextInset, size.height * 0.5f});
}

std::string EditBox::clampToMaxLength(std::string_view text) const
{
    if (m_maxLength <= 0) {
        return std::string(text);
    }
    // The limit counts code points while substr counts bytes: a maximum of 3 turns "añb€" into
    // "añb", which is 4 bytes.
    return std::string(text.substr(0, prefixBytes(text, static_cast<std::size_t>(m_maxLength))));
}

void EditBox::setText(std::string_view text)
{
    m_text = clampToMaxLength(text);
    refreshLabel();
}

void EditBox::setPlaceholder(std::string_view text)
{
    m_placeholder = text;
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& color)
{
    m_fontColor = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    m_placeholderColor = color;
    refreshLabel();
}

void EditBox::setFontSize(float size)
{
    m_fontSize = size;
    if (m_label) {
        m_label->setFontSize(size);
    }
    refreshLabel();
}

void EditBox::setMaxLength(int length)
{
    m_maxLength = length;
    // A lower limit shortens the present text at once, without telling the delegate.
    m_text = clampToMaxLength(m_text);
    refreshLabel();
}

EditBox* EditBox::getEditing() { return s_editing; }

void EditBox::beginEditing()
{
    if (s_editing == this) {
        return;
    }
    // The other box ends first, so its delegate hears the end before this box's delegate hears the
    // beginning.
    if (s_editing) {
        s_editing->endEditing();
    }
    s_editing = this;
    refreshLabel();
    if (m_delegate) {
        m_delegate->onEditingBegan(*this);
    }
}

void EditBox::endEditing()
{
    if (s_editing != this) {
        return;
    }
    // Cleared before the callbacks, so a nested endEditing on this box returns at once instead of
    // reporting the end twice.
    s_editing = nullptr;
    refreshLabel();
    if (m_delegate) {
        m_delegate->onEditingEnded(*this);
        m_delegate->onEditingEndedWithAction(*this, EditBoxDelegate::EndAction::Unknown);
    }
}

void EditBox::changeTextByPlayer(std::string text)
{
    // Cut before the comparison, so typing into a full box changes nothing and reports nothing:
    // with a maximum of 3, "abc" plus "d" is "abc" again.
    text = clampToMaxLength(text);
    if (text == m_text) {
        return;
    }
    m_text = text;
    refreshLabel();
    if (m_delegate) {
        // Passes the local string, not m_text, so the argument stays unchanged even if the
        // callback calls setText.
        m_delegate->onTextChanged(*this, text);
    }
}

void EditBox::insertText(std::string_view text)
{
    if (!isEditing()) {
        return;
    }
    // Single line: a typed line break is the return key.
    const auto newline = text.find_first_of("\r\n");
    // Without a line break the length is npos and the whole text is added. With one, "ab\ncd" adds
    // "ab" and the rest is dropped.
    changeTextByPlayer(m_text + std::string(text.substr(0, newline)));
    // Asked again because onTextChanged may have ended the editing.
    if (newline != std::string_view::npos && isEditing()) {
        pressReturn();
    }
}

void EditBox::deleteBackward()
{
    if (!isEditing() || m_text.empty()) {
        return;
    }
    // Removes one code point, not one byte: "aé" has 3 bytes and 2 code points, so the first byte
    // is kept. A symbol built from several code points loses only its last one.
    const std::size_t count = decodeUtf8(m_text).size();
    changeTextByPlayer(m_text.substr(0, prefixBytes(m_text, count - 1)));
}

// Ends the editing itself instead of through endEditing, which would report the action as Unknown.
void EditBox::pressReturn()
{
    if (!isEditing()) {
        return;
    }
    if (m_delegate) {
        m_delegate->onReturn(*this);
    }
    s_editing = nullptr;
    refreshLabel();
    if (m_delegate) {
        m_delegate->onEditingEnded(*this);
        m_delegate->onEditingEndedWithAction(*this, EditBoxDelegate::EndAction::Return);
    }
}

void EditBox::onTouchEnded(Touch& touch)
{
    // Read before the base call, so the answer does not depend on what the base handler does to
    // the highlight.
    const bool tapped = isHighlighted() && hitTest(touch.getLocation());
    // Keeps the box alive if a listener run by the base handler releases it; isRunning then tells
    // whether it is still in the scene.
    RefPtr<EditBox> hold(this);
    Widget::onTouchEnded(touch);
    if (tapped && isRunning()) {
        beginEditing();
    }
}

void EditBox::onDisplayColorChanged()
{
    m_background->setTint(getColor(), getOpacity());
    if (m_label) {
        m_label->setColor(getColor());
        m_label->setOpacity(getOpacity());
    }
}

Widget* EditBox::createCloneInstance() const
{
    return EditBox::create(getContentSize(), m_backgroundPath);
}

void EditBox::copyProperties(const Widget& source)
{
    // The cast is unchecked, so the source must be an EditBox. The delegate is not among the
    // fields copied here.
    const auto& box = static_cast<const EditBox&>(source);
    m_placeholder = box.m_placeholder;
    m_fontColor = box.m_fontColor;
    m_placeholderColor = box.m_placeholderColor;
    m_maxLength = box.m_maxLength;
    m_returnType = box.m_returnType;
    m_inputMode = box.m_inputMode;
    // The limit and colours are already in place, so setText cuts by the copied limit and the
    // refreshed label uses the copied colours.
    setFontSize(box.m_fontSize);
    setText(box.m_text);
    Widget::copyProperties(source);
    onDisplayColorChanged();
}

}  // namespace eng
