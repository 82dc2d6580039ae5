/*
 * Shows text through a bitmap font label that exists only while a font is loaded. A new font
 * replaces the label and a new string updates it; both then resize the widget to the label, or to
 * zero without one. The string is also kept in m_text, so it outlives the label.
 */
#include "engine/ui/text_bmfont.h"

#include "engine/labels/bitmap_font_label.h"

namespace eng {

TextBMFont::TextBMFont() = default;

TextBMFont::~TextBMFont() = default;

TextBMFont* TextBMFont::create()
{
    return createAutoreleased(new TextBMFont, [](TextBMFont& t) { return t.init(); });
}

TextBMFont* TextBMFont::create(std::string_view text, std::string_view fntFile)
{
    return createAutoreleased(new TextBMFont, [&](TextBMFont& t) {
        if (!t.init()) {
            return false;
        }
        // Stored directly so that setFntFile creates the label with this text. Its result is
        // ignored: a font that fails to load still gives a widget.
        t.m_text = text;
        t.setFntFile(fntFile);
        return true;
    });
}

bool TextBMFont::setFntFile(std::string_view fntFile)
{
    m_fntFile = fntFile;
    if (m_label) {
        removeRenderer(m_label);
        m_label = nullptr;
    }
    m_label = fntFile.empty() ? nullptr : BitmapFontLabel::create(fntFile, m_text);
    if (m_label) {
        m_label->setAnchorPoint(Vec2{0.5f, 0.5f});
        addRenderer(m_label);
        onDisplayColorChanged();
    }
    layoutRenderer();
    return m_label != nullptr;
}

void TextBMFont::setString(std::string_view text)
{
    m_text = text;
    if (m_label) {
        m_label->setString(text);
    }
    layoutRenderer();
}

void TextBMFont::layoutRenderer()
{
    const Size size = m_label ? m_label->getContentSize() : Size{};
    setContentSize(size);
    if (m_label) {
        m_label->setPosition(Vec2{size.width * 0.5f, size.height * 0.5f});
    }
}

void TextBMFont::onDisplayColorChanged()
{
    if (m_label) {
        m_label->setColor(getColor());
        m_label->setOpacity(getOpacity());
    }
}

Widget* TextBMFont::createCloneInstance() const { return TextBMFont::create(); }

void TextBMFont::copyProperties(const Widget& source)
{
    const auto& text = static_cast<const TextBMFont&>(source);
    m_text = text.m_text;
    setFntFile(text.m_fntFile);
    // The base copies the source's content size; the layout after it puts back the size of this
    // widget's own label.
    Widget::copyProperties(source);
    layoutRenderer();
}

}  // namespace eng
