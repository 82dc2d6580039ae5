/*
 * Draws the game font's glyphs onto one PNG page and describes them in a matching BMFont text
 * file. A first pass measures each glyph and places its cell in rows from left to right, which
 * fixes the page height. A second pass draws the glyphs into those cells and records their
 * metrics. Both passes must use the same face and size, or the ink would miss its cell.
 */
#include "tools/content/fonts/bitmap_font_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/formats/bmfont.h"
#include "tools/content/fonts/game_font.h"
#include "tools/content/pack_writer.h"
#include "tools/content/pictures/png_output.h"

namespace content {

namespace {

constexpr int kPageWidth = 512;
constexpr int kFirst = 32;
constexpr int kLast = 126;

struct Glyph {
    char c;
    cairo_text_extents_t extents;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

}  // namespace

void writeBitmapFont(PackWriter& pack, const std::string& base, const BitmapFontStyle& style)
{
    // Measure with a scratch surface first; the page size follows from it.
    Canvas scratch(1, 1);
    cairo_set_font_face(scratch.cr(), gameFontFace());
    cairo_set_font_size(scratch.cr(), style.size);
    cairo_font_extents_t font;
    cairo_font_extents(scratch.cr(), &font);
    // The outline reaches style.outline pixels beyond the ink, and one more pixel leaves room for
    // soft edges: outline 2 gives pad 3.
    const int pad = static_cast<int>(std::ceil(style.outline)) + 1;
    std::vector<Glyph> glyphs;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (int code = kFirst; code <= kLast; ++code) {
        Glyph g;
        g.c = static_cast<char>(code);
        const char text[2] = {g.c, 0};
        cairo_text_extents(scratch.cr(), text, &g.extents);
        // A space has no ink, so its cell is just the padding on both sides.
        g.width = std::max(1, static_cast<int>(std::ceil(g.extents.width)) + 2 * pad);
        g.height = std::max(1, static_cast<int>(std::ceil(g.extents.height)) + 2 * pad);
        // At x = 500 a 20-pixel cell would end at 520, past 512, so it opens a new row below the
        // tallest cell of this one.
        if (x + g.width > kPageWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
        rowHeight = std::max(rowHeight, g.height);
        glyphs.push_back(g);
    }
    int pageHeight = 1;
    // Doubling from 1 keeps the height a power of two: 70 used rows give 128.
    while (pageHeight < y + rowHeight) {
        pageHeight *= 2;
    }
    Canvas page(kPageWidth, pageHeight);
    cairo_t* cr = page.cr();
    cairo_set_font_face(cr, gameFontFace());
    cairo_set_font_size(cr, style.size);
    eng::BMFont bm;
    bm.face = "NanumGothicExtraBold";
    bm.size = style.size;
    bm.base = static_cast<int>(std::lround(font.ascent)) + pad;
    bm.lineHeight = static_cast<int>(std::lround(font.ascent + font.descent)) + 2 * pad;
    bm.scaleW = kPageWidth;
    bm.scaleH = pageHeight;
    // The page is named without its folder, so "ui/score" becomes "score.png"; a base without a
    // slash is kept whole.
    const std::string file = base.substr(base.find_last_of('/') + 1) + ".png";
    bm.pages = {file};
    for (const Glyph& g : glyphs) {
        // Origin of the glyph's pen so its ink starts `pad` inside its cell.
        const double penX = g.x + pad - g.extents.x_bearing;
        const double penY = g.y + pad - g.extents.y_bearing;
        const char text[2] = {g.c, 0};
        cairo_move_to(cr, penX, penY);
        cairo_text_path(cr, text);
        if (style.outline > 0) {
            cairo_set_source_rgba(cr, 0.08, 0.05, 0.02, 1);
            // A stroke is centred on the path, so only half its width shows outside; the fill then
            // covers the inner half.
            cairo_set_line_width(cr, style.outline * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        // The gradient spans this glyph's own ink, so short and tall glyphs both run from top to
        // bottom colour.
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, g.y + pad, 0, g.y + g.height - pad);
        cairo_pattern_add_color_stop_rgb(fill, 0, style.top[0], style.top[1], style.top[2]);
        cairo_pattern_add_color_stop_rgb(fill, 1, style.bottom[0], style.bottom[1],
                                         style.bottom[2]);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
        eng::BMFontChar ch;
        ch.id = static_cast<std::uint32_t>(static_cast<unsigned char>(g.c));
        ch.x = g.x;
        ch.y = g.y;
        ch.width = g.width;
        ch.height = g.height;
        ch.xoffset = static_cast<int>(std::lround(g.extents.x_bearing)) - pad;
        // y_bearing is negative above the baseline: base 20, bearing -15 and pad 3 give 2, which
        // puts the ink at 5, 15 above the baseline.
        ch.yoffset = bm.base + static_cast<int>(std::lround(g.extents.y_bearing)) - pad;
        // The advance leaves out the padding, so outlines don't widen the spacing and neighbouring
        // cells may overlap.
        ch.xadvance = static_cast<int>(std::lround(g.extents.x_advance));
        bm.chars.push_back(ch);
    }
    const std::vector<std::uint8_t> png = page.png();
    // Checked before either write, so a failed render leaves no .fnt without its page.
    if (png.empty()) {
        pack.fail("cannot render the bitmap font " + base);
        return;
    }
    pack.writeFile(base + ".png", png);
    pack.writeText(base + ".fnt", eng::writeBMFont(bm));
}

}  // namespace content
