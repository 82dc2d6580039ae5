/*
 * Shows a string through a Label made on demand, and keeps the label and the widget's content size
 * in agreement. Text, font, colour and alignment are also held in members, so they can be set
 * before a label exists. While adapting, the size flows from the label to the widget; otherwise it
 * flows from the widget to the label. Setters that can affect the size end in layoutRenderer(),
 * which also centres the label.
 */
#include "engine/ui/text.h"

#include "engine/labels/label.h"

namespace eng {

Text::Text() = default;

Text::~Text() = default;

Text* Text::create()
{
    return createAutoreleased(new Text, [](Text& t) { return t.init(); });
}

Text* Text::create(std::string_view text, std::string_view fontName, float fontSize)
{
    return createAutoreleased(new Text, [&](Text& t) {
        if (!t.init()) {
            return false;
        }
        // The font must be stored before setString(), which creates the label from these fields. A
        // font that fails to load still gives a valid Text, only without a label.
        t.m_fontName = fontName;
        t.m_fontSize = fontSize;
        t.setString(text);
        return true;
    });
}

bool Text::init() { return Widget::init(); }

// On failure m_label stays null, so callers must test it afterwards. The next setString(),
// setFontName() or setFontSize() tries again, which lets a text recover once it gets a usable
// font.
void Text::ensureRenderer()
{
    if (m_label) {
        return;
    }
    m_label =
        Label::createWithTTF(m_text, m_fontName, m_fontSize, Size{}, m_hAlignment, m_vAlignment);
    if (!m_label) {
        return;
    }
    m_label->setAnchorPoint(Vec2{0.5f, 0.5f});
    m_label->setTextColor(m_textColor);
    // A fixed size may have been set while there was no label to receive it.
    if (!m_adaptToContent) {
        const Size area = getContentSize();
        m_label->setDimensions(area.width, area.height);
    }
    addRenderer(m_label);
    // Colour and opacity changes made before the label existed were skipped, so they are applied
    // now.
    onDisplayColorChanged();
}

void Text::layoutRenderer()
{
    if (!m_label || m_layingOut) {
        return;
    }
    // While this is set, a setContentSize() that arrives during the layout is stored as given and
    // its nested layoutRenderer() returns at once.
    m_layingOut = true;
    if (m_adaptToContent) {
        Widget::setContentSize(m_label->getContentSize());
    }
    const Size size = getContentSize();
    m_label->setPosition(Vec2{size.width * 0.5f, size.height * 0.5f});
    m_layingOut = false;
}

// While adapting, a given size is dropped once a label exists. Before that it is stored, and the
// first label's size replaces it.
void Text::setContentSize(const Size& size)
{
    if (m_adaptToContent && m_label && !m_layingOut) {
        // The renderer decides the size while adapting.
        layoutRenderer();
        return;
    }
    Widget::setContentSize(size);
    if (m_label && !m_adaptToContent) {
        m_label->setDimensions(size.width, size.height);
        // A text area holds its text: too long a text is drawn smaller, not cut.
        m_label->setFitBox(size);
    }
    layoutRenderer();
}

void Text::setString(std::string_view text)
{
    m_text = text;
    ensureRenderer();
    if (m_label) {
        m_label->setString(text);
    }
    layoutRenderer();
}

void Text::setFontName(std::string_view fontName)
{
    m_fontName = fontName;
    ensureRenderer();
    if (m_label) {
        m_label->setFontName(fontName);
    }
    layoutRenderer();
}

void Text::setFontSize(float size)
{
    m_fontSize = size;
    ensureRenderer();
    if (m_label) {
        m_label->setFontSize(size);
    }
    layoutRenderer();
}

// Needs no layout, and makes no label: the colour waits in m_textColor until ensureRenderer()
// applies it.
void Text::setTextColor(const Color4B& color)
{
    m_textColor = color;
    if (m_label) {
        m_label->setTextColor(color);
    }
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment)
{
    m_hAlignment = alignment;
    if (m_label) {
        m_label->setHorizontalAlignment(alignment);
    }
    layoutRenderer();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment)
{
    m_vAlignment = alignment;
    if (m_label) {
        m_label->setVerticalAlignment(alignment);
    }
    layoutRenderer();
}

// True makes the widget follow the label's size; false freezes the area at the current content
// size.
void Text::ignoreContentAdaptWithSize(bool ignore)
{
    if (m_adaptToContent == ignore) {
        return;
    }
    m_adaptToContent = ignore;
    if (m_label) {
        // An empty fit box ends the shrinking used for fixed areas. The label's dimensions are
        // left as they are in that case.
        const Size area = ignore ? Size{} : getContentSize();
        if (!ignore) {
            m_label->setDimensions(area.width, area.height);
        }
        m_label->setFitBox(area);
    }
    layoutRenderer();
}

Size Text::getRendererSize() const { return m_label ? m_label->getContentSize() : Size{}; }

void Text::draw(DrawList& list, const AffineTransform& nodeToWorld)
{
    // The renderer's dimensions may have been changed directly.
    layoutRenderer();
    Widget::draw(list, nodeToWorld);
}

void Text::onDisplayColorChanged()
{
    if (m_label) {
        m_label->setColor(getColor());
        m_label->setOpacity(getOpacity());
    }
}

Widget* Text::createCloneInstance() const { return Text::create(); }

// The source must be a Text, as the cast is unchecked. A fresh clone has no label, so the fields
// are filled first and setString() then builds the label from them.
void Text::copyProperties(const Widget& source)
{
    const auto& text = static_cast<const Text&>(source);
    m_fontName = text.m_fontName;
    m_fontSize = text.m_fontSize;
    m_textColor = text.m_textColor;
    m_hAlignment = text.m_hAlignment;
    m_vAlignment = text.m_vAlignment;
    m_adaptToContent = text.m_adaptToContent;
    setString(text.m_text);
    if (m_label && text.m_label) {
        // The source label's dimensions may have been set directly and differ from its content
        // size, so they are copied from the label itself.
        const Size dimensions = text.m_label->getDimensions();
        m_label->setDimensions(dimensions.width, dimensions.height);
        m_label->setFitBox(text.m_label->getFitBox());
    }
    Widget::copyProperties(source);
    // Centres the label again for the size in force after the base class has copied its part.
    layoutRenderer();
}

}  // namespace eng
