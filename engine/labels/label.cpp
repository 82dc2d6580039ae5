/*
 * Rasterises text through the font cache and draws the result as one or two tinted quads. Setters
 * that affect shape or layout end in updateTexture, which renders, shrinks to the fit box, places
 * the text and sets the content size. Colours and shadow are only stored and are read by draw, so
 * changing them costs no new raster.
 */
#include "engine/labels/label.h"

#include <algorithm>
#include <cmath>

#include "engine/labels/font_cache.h"

namespace eng {

namespace {

// Multiplies two channels as fractions of 255, rounding to nearest: 128 by 129 is 16512, plus 127
// and divided by 255 gives 65, where plain division would give 64. A factor of 255 leaves the
// other value unchanged.
std::uint8_t mul(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>((unsigned{a} * b + 127) / 255);
}

}  // namespace

Label::Label() = default;

Label::~Label() = default;

Label* Label::createWithTTF(std::string_view text, std::string_view fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment)
{
    return createAutoreleased(new Label, [&](Label& l) {
        return l.initWithFont(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label* Label::createWithSystemFont(std::string_view text, std::string_view fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createWithTTF(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::initWithFont(std::string_view text, std::string_view fontName, float fontSize,
                         const Size& dimensions, TextHAlignment h, TextVAlignment v)
{
    FontCache* fonts = FontCache::get();
    // Asking for the line height opens the font at this size, so a font that cannot be opened
    // fails creation here. The handle stays cached for the render below.
    if (!Node::init() || !fonts || fonts->getTtfLineHeight(fontName, fontSize) <= 0) {
        return false;
    }
    setAnchorPoint(Vec2{0.5f, 0.5f});
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = h;
    m_vAlignment = v;
    m_ready = true;
    updateTexture();
    return true;
}

void Label::setString(std::string_view text)
{
    if (text != m_text) {
        m_text = text;
        updateTexture();
    }
}

void Label::setFontName(std::string_view fontFile)
{
    m_fontName = fontFile;
    updateTexture();
}

void Label::setFontSize(float size)
{
    m_fontSize = size;
    updateTexture();
}

void Label::setDimensions(float width, float height)
{
    m_dimensions = Size{std::max(0.0f, width), std::max(0.0f, height)};
    updateTexture();
}

void Label::setFitBox(const Size& box)
{
    // Clamped before the comparison, so a negative box counts as the empty one and causes no
    // needless raster.
    const Size fit{std::max(0.0f, box.width), std::max(0.0f, box.height)};
    if (fit.width != m_fitBox.width || fit.height != m_fitBox.height) {
        m_fitBox = fit;
        updateTexture();
    }
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    m_hAlignment = h;
    m_vAlignment = v;
    updateTexture();
}

void Label::enableShadow(const Color4B& color, const Vec2& offset, int)
{
    // The offset is applied at draw time, so the shadow adds nothing to the content size.
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
}

Size Label::getTextSize() const
{
    return m_texture ? m_texture->getContentSize() : Size{};
}

Rect Label::getTextRect() const
{
    const Size size = getTextSize();
    return Rect{m_textOrigin.x, m_textOrigin.y, size.width, size.height};
}

void Label::updateTexture()
{
    if (!m_ready) {
        return;
    }
    FontCache* fonts = FontCache::get();
    // Rounded down so the wrap limit stays within the set width: 99.7 wraps at 99.
    const int wrap = static_cast<int>(std::floor(m_dimensions.width));
    m_drawnFontSize = m_fontSize;
    m_texture = fonts ? fonts->renderTtfText(m_fontName, m_fontSize, m_text, wrap, m_hAlignment)
                      : nullptr;
    // Measures whatever texture is current, so the loop below sees the result of its latest
    // render.
    const auto tooLarge = [this] {
        const Size text = getTextSize();
        return (m_fitBox.width > 0 && text.width > m_fitBox.width) ||
               (m_fitBox.height > 0 && text.height > m_fitBox.height);
    };
    // A point at a time: the sizes are small, and each one is a single rasterisation.
    const float smallest = std::max(1.0f, std::floor(m_fontSize * 0.5f));
    // For size 21 the floor is 10, so the sizes tried are 20, 19 and on down to 10. A fractional
    // size drops to a whole one first, 12.5 to 11. Text still too large at the floor is kept and
    // overflows; a failed render also ends the loop.
    while (fonts && m_texture && tooLarge() && m_drawnFontSize > smallest) {
        m_drawnFontSize = std::max(smallest, std::floor(m_drawnFontSize - 1));
        m_texture = fonts->renderTtfText(m_fontName, m_drawnFontSize, m_text, wrap, m_hAlignment);
    }
    const Size text = getTextSize();
    Size content = text;
    // A height without a width has no effect here: the content is then the text's own size.
    if (m_dimensions.width > 0) {
        content.width = m_dimensions.width;
        content.height = m_dimensions.height > 0 ? m_dimensions.height : text.height;
    }
    // With content 200 wide and text 150, centre gives 25 and right gives 50. Text wider than the
    // content gives a negative centre offset, so it sticks out equally on both sides.
    float x = 0;
    if (m_hAlignment == TextHAlignment::Center) {
        x = (content.width - text.width) * 0.5f;
    } else if (m_hAlignment == TextHAlignment::Right) {
        x = content.width - text.width;
    }
    // Y grows upwards, so top alignment is the largest offset: content 60 and text 20 give 40 for
    // top, 20 for centre, 0 for bottom.
    float y = content.height - text.height;
    if (m_vAlignment == TextVAlignment::Center) {
        y = (content.height - text.height) * 0.5f;
    } else if (m_vAlignment == TextVAlignment::Bottom) {
        y = 0;
    }
    // Whole units keep the text's pixels on the output's pixels.
    m_textOrigin = Vec2{std::round(x), std::round(y)};
    setContentSize(content);
}

// The shift is added before the transform, so the shadow's offset turns and scales with the node.
void Label::emitQuad(DrawList& list, const AffineTransform& nodeToWorld, Vec2 shift,
                     Color4B color) const
{
    const Size size = getTextSize();
    const Vec2 o = m_textOrigin + shift;
    // Corners run from bottom-left to bottom-right, top-right and top-left. V is 1 at the bottom
    // because the picture's first row is its top.
    const DrawVertex corners[4] = {
        {nodeToWorld.apply(o), Vec2{0, 1}, color},
        {nodeToWorld.apply(o + Vec2{size.width, 0}), Vec2{1, 1}, color},
        {nodeToWorld.apply(o + Vec2{size.width, size.height}), Vec2{1, 0}, color},
        {nodeToWorld.apply(o + Vec2{0, size.height}), Vec2{0, 0}, color},
    };
    list.addQuad(m_texture.get(), m_blend, corners);
}

void Label::draw(DrawList& list, const AffineTransform& nodeToWorld)
{
    if (!m_texture) {
        return;
    }
    const std::uint8_t opacity = getOpacity();
    if (m_shadow) {
        // The shadow takes the node's opacity but not its colour tint.
        emitQuad(list, nodeToWorld, m_shadowOffset,
                 Color4B{m_shadowColor.r, m_shadowColor.g, m_shadowColor.b,
                         mul(m_shadowColor.a, opacity)});
    }
    const Color3B& tint = getColor();
    emitQuad(list, nodeToWorld, Vec2{},
             Color4B{mul(m_textColor.r, tint.r), mul(m_textColor.g, tint.g),
                     mul(m_textColor.b, tint.b), mul(m_textColor.a, opacity)});
}

}  // namespace eng
