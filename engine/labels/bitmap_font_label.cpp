/*
 * Lays out text as one textured rectangle per visible glyph and submits those rectangles when
 * drawn. The create functions obtain a font and run the initial layout; changing the text or
 * alignment runs it again. Drawing only transforms the stored glyphs, so anything that affects
 * their position has to go through layout, while colour, opacity and blending are picked up at
 * draw time.
 */
#include "engine/labels/bitmap_font_label.h"

#include <algorithm>

#include "engine/labels/font_cache.h"
#include "engine/labels/utf8.h"

namespace eng {

BitmapFontLabel::BitmapFontLabel() = default;

BitmapFontLabel::~BitmapFontLabel() = default;

BitmapFontLabel* BitmapFontLabel::create(std::string_view fntPath, std::string_view text,
                                         TextHAlignment alignment)
{
    FontCache* fonts = FontCache::get();
    // A failed load leaves font null, which createWithFont turns into a null label.
    BitmapFont* font = fonts ? fonts->getBitmapFont(fntPath) : BitmapFont::createFromFile(fntPath);
    return createWithFont(font, text, alignment);
}

BitmapFontLabel* BitmapFontLabel::createWithFont(BitmapFont* font, std::string_view text,
                                                 TextHAlignment alignment)
{
    if (!font) {
        return nullptr;
    }
    return createAutoreleased(new BitmapFontLabel, [&](BitmapFontLabel& l) {
        return l.initWithFont(font, text, alignment);
    });
}

bool BitmapFontLabel::initWithFont(BitmapFont* font, std::string_view text,
                                   TextHAlignment alignment)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2{0.5f, 0.5f});
    m_font = font;
    m_text = text;
    m_alignment = alignment;
    // Needs the font, text and alignment set above; layout uses the font without a null check.
    layout();
    return true;
}

void BitmapFontLabel::setString(std::string_view text)
{
    // Unchanged text skips the layout, so setting the same string repeatedly costs one comparison.
    if (text != m_text) {
        m_text = text;
        layout();
    }
}

void BitmapFontLabel::setAlignment(TextHAlignment alignment)
{
    m_alignment = alignment;
    layout();
}

void BitmapFontLabel::layout()
{
    // Works in two passes. The first places glyphs from x = 0 on each line, with y measured from
    // that line's own top; the second aligns and flips them, which needs the widest line and the
    // total height.
    m_glyphs.clear();
    const std::vector<char32_t> codePoints = decodeUtf8(m_text);
    const float lineHeight = static_cast<float>(m_font->getLineHeight());

    // A line's glyphs run from firstGlyph up to the next line's firstGlyph; advance is the pen
    // position at its end.
    struct Line {
        std::size_t firstGlyph;
        float advance;
    };
    // Starts with one line, so back() is valid even for empty text.
    std::vector<Line> lines{Line{0, 0}};
    float pen = 0;
    char32_t previous = 0;
    for (const char32_t cp : codePoints) {
        // Closes the current line and clears previous, so no kerning carries over the break. A
        // trailing newline leaves an empty last line that still adds height.
        if (cp == U'\n') {
            lines.back().advance = pen;
            lines.push_back(Line{m_glyphs.size(), 0});
            pen = 0;
            previous = 0;
            continue;
        }
        const BMFontChar* c = m_font->findChar(cp);
        // The pen and previous stay as they are, so the characters on both sides of a skipped one
        // are kerned as neighbours.
        if (!c) {
            continue;
        }
        // Zero marks the start of a line, where there is nothing to kern against.
        if (previous) {
            pen += static_cast<float>(m_font->getKerning(previous, cp));
        }
        const Texture* page = m_font->getPage(c->page);
        // Glyphs without a picture, typically spaces, get no rectangle but still move the pen
        // below.
        if (c->width > 0 && c->height > 0 && page) {
            const float pw = static_cast<float>(page->getPixelsWide());
            const float ph = static_cast<float>(page->getPixelsHigh());
            Glyph g;
            // y is measured down from the line's top here and flipped below.
            g.rect = Rect{pen + static_cast<float>(c->xoffset),
                          static_cast<float>(c->yoffset + c->height),
                          static_cast<float>(c->width), static_cast<float>(c->height)};
            // Divides texels by the page size to get texture coordinates from 0 to 1, with v
            // growing downwards.
            g.uvTopLeft = Vec2{static_cast<float>(c->x) / pw, static_cast<float>(c->y) / ph};
            g.uvBottomRight = Vec2{static_cast<float>(c->x + c->width) / pw,
                                   static_cast<float>(c->y + c->height) / ph};
            g.page = c->page;
            m_glyphs.push_back(g);
        }
        pen += static_cast<float>(c->xadvance);
        previous = cp;
    }
    lines.back().advance = pen;

    // Measured from advances, not pictures, so a glyph's rectangle may reach beyond the content
    // width.
    float width = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.advance);
    }
    const float height = lineHeight * static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].firstGlyph : m_glyphs.size();
        float shift = 0;
        // For a width of 100 and a line advance of 60, centring shifts by 20 and right alignment
        // by 40.
        if (m_alignment == TextHAlignment::Center) {
            shift = (width - lines[i].advance) * 0.5f;
        } else if (m_alignment == TextHAlignment::Right) {
            shift = width - lines[i].advance;
        }
        const float lineTop = height - lineHeight * static_cast<float>(i);
        for (std::size_t k = lines[i].firstGlyph; k < end; ++k) {
            m_glyphs[k].rect.origin.x += shift;
            // Until here origin.y holds the distance from the line's top down to the glyph's
            // bottom. With two lines of height 20, a first-line glyph with yoffset 3 and height 12
            // has 15, which becomes 40 - 15 = 25; its top is then at 37, 3 below the line's top.
            m_glyphs[k].rect.origin.y = lineTop - m_glyphs[k].rect.origin.y;
        }
    }
    m_lineCount = lines.size();
    // Empty text has zero height although its line count is 1.
    setContentSize(Size{width, m_text.empty() ? 0.0f : height});
}

void BitmapFontLabel::draw(DrawList& list, const AffineTransform& nodeToWorld)
{
    const Color3B& c = getColor();
    const Color4B color{c.r, c.g, c.b, getOpacity()};
    for (const Glyph& g : m_glyphs) {
        const Rect& r = g.rect;
        // Corners run bottom left, bottom right, top right, top left. The bottom ones take the
        // larger v, because node y points up and texture v points down.
        const DrawVertex corners[4] = {
            {nodeToWorld.apply(Vec2{r.getMinX(), r.getMinY()}),
             Vec2{g.uvTopLeft.x, g.uvBottomRight.y}, color},
            {nodeToWorld.apply(Vec2{r.getMaxX(), r.getMinY()}), g.uvBottomRight, color},
            {nodeToWorld.apply(Vec2{r.getMaxX(), r.getMaxY()}),
             Vec2{g.uvBottomRight.x, g.uvTopLeft.y}, color},
            {nodeToWorld.apply(Vec2{r.getMinX(), r.getMaxY()}), g.uvTopLeft, color},
        };
        // The page is looked up per glyph, since one text may draw from several pages.
        list.addQuad(m_font->getPage(g.page), m_blend, corners);
    }
}

}  // namespace eng
