/*
 * Paints the building blocks of the interface: shaded panels, captions fitted to a width, symbols
 * and words on a jagged burst. The two button painters lay a panel first and then put a caption or
 * a symbol over it. paintSymbol also works alone on top of whatever is already there. Sizes follow
 * from the given box or symbol size, except for a few fixed line widths. Colour, line width and
 * cap style are left changed in the context, so callers should set their own before painting on.
 */
#include "tools/content/ui_pictures/ui_painters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content/armatures/figure_painter.h"
#include "tools/content/fonts/game_font.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;

// The largest caption size that fits `text` into `width`.
double fittedSize(cairo_t* cr, const std::string& text, double width, double height)
{
    double size = height;
    // Steps down by 1 from the full height until the text fits or the size is no longer above 6. A
    // very long text therefore comes back at the last size tried and may still be wider than
    // `width`; a height of 6 or less is returned as it is.
    while (size > 6 && captionWidth(cr, text, size) > width) {
        size -= 1;
    }
    return size;
}

}  // namespace

// The path is inset by 1.5, half the width of the 3-wide outline, so the outline's outer edge
// falls exactly on the box. At w = 100 the path runs from 1.5 to 98.5 and the stroke covers 0 to
// 100.
void paintPanel(cairo_t* cr, double w, double h, Rgb fill, double radius)
{
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, radius);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, 0, 0, h);
    // Lighter at the top and darker at the bottom, so the panel looks raised.
    const Rgb light = shade(fill, 1.35);
    const Rgb dark = shade(fill, 0.75);
    cairo_pattern_add_color_stop_rgb(bevel, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(bevel, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, bevel);
    // Keeps the path, which the outline below strokes once more.
    cairo_fill_preserve(cr);
    // Drops only this function's reference; the context holds its own for as long as the pattern
    // is its source.
    cairo_pattern_destroy(bevel);
    setColor(cr, shade(fill, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void paintCaptionButton(cairo_t* cr, int w, int h, Rgb fill, const std::string& caption)
{
    paintPanel(cr, w, h, fill, std::min(w, h) * 0.3);
    // A 200 x 60 button gives the caption at most 168 in width and a size of at most 30. At that
    // size its y is 30 + 10.8 = 40.8, lowered so that the letters sit around the middle.
    const double size = fittedSize(cr, caption, w * 0.84, h * 0.5);
    setColor(cr, {1, 1, 1});
    drawCaption(cr, caption, size, w / 2.0, h / 2.0 + size * 0.36, TextAlign::Center, 2);
}

// (cx, cy) is the centre and `s` the nominal size, with most shapes keeping within 0.4 s of the
// centre. White, a pen of 0.14 s and round caps are set for every symbol, and a case changes only
// what it needs. The switch has no default, so a new symbol paints nothing until it gets a case.
void paintSymbol(cairo_t* cr, double cx, double cy, double s, Symbol symbol)
{
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (symbol) {
        case Symbol::Pause:
            cairo_rectangle(cr, cx - s * 0.3, cy - s * 0.35, s * 0.2, s * 0.7);
            cairo_rectangle(cr, cx + s * 0.1, cy - s * 0.35, s * 0.2, s * 0.7);
            cairo_fill(cr);
            break;
        case Symbol::Play:
            cairo_move_to(cr, cx - s * 0.25, cy - s * 0.35);
            cairo_line_to(cr, cx + s * 0.35, cy);
            cairo_line_to(cr, cx - s * 0.25, cy + s * 0.35);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Symbol::Weapons:
            for (int i = 0; i < 3; ++i) {
                // The corner radius of 0.09 s is half the bar's width, which rounds the ends
                // fully. The bars start at -0.35 s, -0.1 s and 0.15 s from the centre.
                roundedRect(cr, cx - s * 0.35 + i * s * 0.25, cy - s * 0.35, s * 0.18, s * 0.6,
                            s * 0.09);
                cairo_fill(cr);
            }
            break;
        case Symbol::Zombie:
            cairo_arc(cr, cx, cy, s * 0.35, 0, 2 * kPi);
            // Setting the colour after laying the path works because cairo reads it only when it
            // fills.
            setColor(cr, {0.55, 0.75, 0.4});
            cairo_fill(cr);
            setColor(cr, {0.8, 0, 0});
            cairo_arc(cr, cx - s * 0.12, cy - s * 0.05, s * 0.07, 0, 2 * kPi);
            // cairo_arc links to the first eye with a line. Both arcs start at the same height, so
            // that line and the closing one coincide and enclose nothing, and the eyes stay apart.
            cairo_arc(cr, cx + s * 0.14, cy - s * 0.05, s * 0.07, 0, 2 * kPi);
            cairo_fill(cr);
            setColor(cr, {1, 0.9, 0.2});
            drawCaption(cr, "!", s * 0.5, cx + s * 0.38, cy - s * 0.1, TextAlign::Center, 1.5);
            break;
        case Symbol::Yes:
            cairo_move_to(cr, cx - s * 0.3, cy);
            cairo_line_to(cr, cx - s * 0.08, cy + s * 0.25);
            cairo_line_to(cr, cx + s * 0.32, cy - s * 0.28);
            cairo_stroke(cr);
            break;
        case Symbol::No:
        case Symbol::Cross:
            cairo_move_to(cr, cx - s * 0.27, cy - s * 0.27);
            cairo_line_to(cr, cx + s * 0.27, cy + s * 0.27);
            cairo_move_to(cr, cx + s * 0.27, cy - s * 0.27);
            cairo_line_to(cr, cx - s * 0.27, cy + s * 0.27);
            cairo_stroke(cr);
            break;
        case Symbol::Info:
            drawCaption(cr, "i", s * 0.8, cx, cy + s * 0.28, TextAlign::Center);
            break;
        case Symbol::CloudUp:
        case Symbol::CloudDown: {
            // A cloud with a bold arrow through it: into the cloud to back up,
            // out of it to restore, so the two buttons never look alike.
            const double top = cy - s * 0.12;
            cairo_arc(cr, cx - s * 0.17, top + s * 0.04, s * 0.17, 0, 2 * kPi);
            cairo_arc(cr, cx + s * 0.12, top - s * 0.04, s * 0.22, 0, 2 * kPi);
            // Fills the hollow under the two puffs and flattens the cloud's base. All three shapes
            // run the same way round, so the overlaps are filled too.
            cairo_rectangle(cr, cx - s * 0.17, top, s * 0.29, s * 0.21);
            cairo_fill(cr);
            const bool up = symbol == Symbol::CloudUp;
            const double tip = up ? cy - s * 0.12 : cy + s * 0.42;
            const double tail = up ? cy + s * 0.42 : cy - s * 0.05;
            // The signed distance from the tip back to the head's base: downwards on screen for an
            // arrow pointing up, upwards for one pointing down. The same lines can then draw both.
            const double head = up ? s * 0.2 : -s * 0.2;
            setColor(cr, {0.1, 0.14, 0.28});
            cairo_set_line_width(cr, s * 0.12);
            cairo_move_to(cr, cx, tail);
            // Stops inside the head, 0.12 s short of the tip, so the shaft's round cap does not
            // stick out past the point.
            cairo_line_to(cr, cx, tip + head * 0.6);
            cairo_stroke(cr);
            cairo_move_to(cr, cx, tip);
            cairo_line_to(cr, cx - s * 0.2, tip + head);
            cairo_line_to(cr, cx + s * 0.2, tip + head);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        case Symbol::Rally:
        case Symbol::Flag:
            cairo_move_to(cr, cx - s * 0.2, cy + s * 0.35);
            cairo_line_to(cr, cx - s * 0.2, cy - s * 0.35);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - s * 0.2, cy - s * 0.35);
            cairo_line_to(cr, cx + s * 0.3, cy - s * 0.2);
            cairo_line_to(cr, cx - s * 0.2, cy - s * 0.05);
            cairo_close_path(cr);
            setColor(cr, {0.3, 0.7, 1.0});
            cairo_fill(cr);
            break;
        case Symbol::Sell:
        case Symbol::Coin:
            cairo_arc(cr, cx, cy, s * 0.35, 0, 2 * kPi);
            fillOutlined(cr, {1.0, 0.8, 0.15}, s * 0.06);
            setColor(cr, {0.55, 0.35, 0.0});
            // The letter is the only difference between the two coins.
            drawCaption(cr, symbol == Symbol::Sell ? "$" : "Z", s * 0.5, cx, cy + s * 0.18,
                        TextAlign::Center);
            break;
        case Symbol::Star:
            cairo_move_to(cr, cx, cy - s * 0.4);
            // Ten steps of 36 degrees from the top, alternating between the inner radius 0.17 s at
            // odd steps and the outer 0.4 s at even ones. Step 1 is at -54 degrees on the inner
            // radius, step 2 at -18 degrees on the outer, and step 10 is back at the start.
            for (int i = 1; i <= 10; ++i) {
                const double a = kPi * i / 5 - kPi / 2;
                const double r = i % 2 ? s * 0.17 : s * 0.4;
                cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            }
            cairo_close_path(cr);
            fillOutlined(cr, {1.0, 0.85, 0.1}, s * 0.05);
            break;
        case Symbol::Heart:
            cairo_move_to(cr, cx, cy + s * 0.35);
            // From the bottom point up the left side to the notch; the next curve is its mirror
            // image back down.
            cairo_curve_to(cr, cx - s * 0.5, cy, cx - s * 0.3, cy - s * 0.45, cx, cy - s * 0.15);
            cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.45, cx + s * 0.5, cy, cx, cy + s * 0.35);
            fillOutlined(cr, {0.9, 0.15, 0.2}, s * 0.05);
            break;
        case Symbol::Speed:
            for (int i = 0; i < 2; ++i) {
                // The second chevron starts at the x where the first has its point, so the pair
                // reads as a double arrow.
                const double x = cx - s * 0.25 + i * s * 0.25;
                cairo_move_to(cr, x, cy - s * 0.3);
                cairo_line_to(cr, x + s * 0.25, cy);
                cairo_line_to(cr, x, cy + s * 0.3);
            }
            setColor(cr, {0.3, 0.9, 1.0});
            cairo_stroke(cr);
            break;
        case Symbol::Stun:
            for (int i = 0; i < 3; ++i) {
                const double a = 2 * kPi * i / 3;
                cairo_arc(cr, cx + std::cos(a) * s * 0.22, cy + std::sin(a) * s * 0.22, s * 0.12, 0,
                          2 * kPi);
                setColor(cr, {1.0, 0.9, 0.2});
                // Each dot is filled on its own. In one shared path the arcs would be linked by
                // lines, and the triangle between the dots would be filled as well.
                cairo_fill(cr);
            }
            break;
        case Symbol::Up:
            cairo_move_to(cr, cx, cy - s * 0.35);
            cairo_line_to(cr, cx + s * 0.3, cy);
            cairo_line_to(cr, cx + s * 0.12, cy);
            cairo_line_to(cr, cx + s * 0.12, cy + s * 0.35);
            cairo_line_to(cr, cx - s * 0.12, cy + s * 0.35);
            cairo_line_to(cr, cx - s * 0.12, cy);
            cairo_line_to(cr, cx - s * 0.3, cy);
            cairo_close_path(cr);
            fillOutlined(cr, {0.3, 0.95, 0.3}, s * 0.05);
            break;
        case Symbol::Tag:
            roundedRect(cr, cx - s * 0.35, cy - s * 0.2, s * 0.7, s * 0.4, s * 0.08);
            fillOutlined(cr, {1.0, 0.85, 0.3}, s * 0.05);
            break;
        case Symbol::Lock:
            roundedRect(cr, cx - s * 0.28, cy - s * 0.05, s * 0.56, s * 0.4, s * 0.06);
            cairo_fill(cr);
            // The upper half of a circle centred on the body's top edge. The 0.14 s pen set at the
            // start leaves an opening with a radius of 0.11 s.
            cairo_arc(cr, cx, cy - s * 0.05, s * 0.18, kPi, 2 * kPi);
            cairo_stroke(cr);
            break;
    }
}

// The shorter side sets both the rounding and the symbol: a 64 x 48 button gets a corner radius of
// 24 and a symbol of size 38.4.
void paintSymbolButton(cairo_t* cr, int w, int h, Rgb fill, Symbol symbol)
{
    paintPanel(cr, w, h, fill, std::min(w, h) * 0.5);
    paintSymbol(cr, w / 2.0, h / 2.0, std::min(w, h) * 0.8, symbol);
}

void paintPopWord(cairo_t* cr, int w, int h, Rgb fill, const std::string& word)
{
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    cairo_move_to(cr, cx + w * 0.48, cy);
    for (int i = 1; i <= 24; ++i) {
        const double a = 2 * kPi * i / 24;
        const double r = i % 2 ? 0.36 : 0.48;
        cairo_line_to(cr, cx + std::cos(a) * w * r, cy + std::sin(a) * h * r);
    }
    cairo_close_path(cr);
    fillOutlined(cr, fill, 3);
    // 0.72 w is twice the inner radius of 0.36 w, which keeps a fitted word between the notches on
    // either side.
    const double size = fittedSize(cr, word, w * 0.72, h * 0.42);
    setColor(cr, {1, 1, 1});
    drawCaption(cr, word, size, cx, cy + size * 0.36, TextAlign::Center, 3);
}

}  // namespace content
