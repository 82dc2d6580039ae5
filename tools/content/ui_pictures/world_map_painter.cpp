/*
 * Paints a town seen from above as a stack of opaque and translucent layers on a cairo context.
 * paintWorldMap at the end flips the axes and then runs the painters from ground to sky: grass,
 * wood, river, streets, five district lots, smoke and a fading rim. Nothing is clipped or depth
 * sorted, so what is drawn later covers what is below it, and the order of calls is part of the
 * picture. The painters share only the context and the small helpers at the top. Those that
 * scatter things seed a Dice of their own, so a change in one of them leaves the layout of the
 * others alone.
 */
#include "tools/content/ui_pictures/world_map_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/content/fonts/game_font.h"
#include "tools/content/layouts/world_map_districts.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;

struct Colour {
    double r, g, b;
};

// The picture is drawn in the map's design space (y up); these place the
// design screen's centre in the middle of the picture.
constexpr double kLeft = 683.0 - kWorldMapPictureWidth / 2;
constexpr double kBottom = 384.0 - kWorldMapPictureHeight / 2;
// Right and top are derived from left and bottom, so the four edges stay one picture apart if its
// size changes.
constexpr double kRight = kLeft + kWorldMapPictureWidth;
constexpr double kTop = kBottom + kWorldMapPictureHeight;

// Cairo takes channels from 0 to 1, hence the division by 255.0. The base coat and the rim both
// use this colour, which is what lets the rim dissolve into plain grass.
constexpr Colour kGrass{kTownGrass.r / 255.0, kTownGrass.g / 255.0, kTownGrass.b / 255.0};
constexpr Colour kAsphalt{0.13, 0.13, 0.145};
constexpr Colour kKerb{0.42, 0.42, 0.40};
constexpr Colour kPavement{0.50, 0.49, 0.46};
constexpr Colour kLine{0.86, 0.72, 0.24};
constexpr Colour kPaint{0.82, 0.82, 0.78};
constexpr Colour kBlood{0.45, 0.05, 0.04};

// xorshift32: the same town on every run.
class Dice {
public:
    // The seed must not be zero: xorshift maps zero to zero, so next() would return 0 for ever.
    // From any other seed the state never becomes zero.
    explicit Dice(std::uint32_t seed) : m_state(seed) {}
    double next()  // 0..1
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Dividing by 2^32 keeps the result below 1, since the largest state is 4294967295.
        // Callers can therefore scale it to an index without reaching the upper bound.
        return static_cast<double>(m_state) / 4294967296.0;
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t m_state;
};

// The source colour stays on the context until something replaces it, and box, disc, line and blot
// all do. Code that builds its own path must call this after the last helper, not before.
void set(cairo_t* cr, Colour c, double alpha = 1)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Factors above 1 lighten and those below 1 darken; the clamp keeps a bright channel from leaving
// the 0 to 1 range.
Colour shade(Colour c, double f)
{
    return {std::clamp(c.r * f, 0.0, 1.0), std::clamp(c.g * f, 0.0, 1.0),
            std::clamp(c.b * f, 0.0, 1.0)};
}

void box(cairo_t* cr, double x, double y, double w, double h, Colour c, double alpha = 1)
{
    set(cr, c, alpha);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void disc(cairo_t* cr, double x, double y, double r, Colour c, double alpha = 1)
{
    set(cr, c, alpha);
    // cairo_arc joins the arc to the current point if there is one. This relies on the path being
    // empty, which holds because the fills and strokes before it consume their path.
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Colour c,
          double alpha = 1)
{
    set(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

// Text reads upright although the picture's y runs up.
void sign(cairo_t* cr, const char* text, double size, double x, double y, Colour c)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The second flip cancels the one in paintWorldMap. It comes after the translation, so the
    // text turns over about its own anchor and not about the map's origin.
    cairo_scale(cr, 1, -1);
    set(cr, c);
    // Local y runs down again here, so the offset of 0.36 of the size moves the text down in the
    // picture, about 5 units at size 14, to centre it on y.
    drawCaption(cr, text, size, 0, size * 0.36, TextAlign::Center, 1.5);
    cairo_restore(cr);
}

// A soft blot whose edge fades out: shadows, smoke, fog, stains.
void blot(cairo_t* cr, double x, double y, double r, Colour c, double alpha)
{
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the pattern set as its source, so this releases only
    // the one taken at creation.
    cairo_pattern_destroy(glow);
}

// The shadow lies to the lower right and the two lighter discs to the upper left, which gives the
// crown its roundness. The shadow has to come first, as the crown covers most of it.
void tree(cairo_t* cr, double x, double y, double r, Colour leaves)
{
    disc(cr, x + r * 0.25, y - r * 0.3, r, {0, 0, 0}, 0.3);
    disc(cr, x, y, r, leaves);
    disc(cr, x - r * 0.25, y + r * 0.25, r * 0.6, shade(leaves, 1.25));
    disc(cr, x - r * 0.35, y + r * 0.35, r * 0.25, shade(leaves, 1.5));
}

// Draws from the caller's Dice, ten numbers for each tree, so the branch count also affects
// whatever the caller scatters afterwards.
void deadTree(cairo_t* cr, double x, double y, double size, Dice& dice)
{
    const Colour bark{0.25, 0.19, 0.14};
    for (int i = 0; i < 5; ++i) {
        const double a = dice.between(0, 2 * kPi);
        const double len = size * dice.between(0.5, 1.0);
        line(cr, x, y, x + std::cos(a) * len, y + std::sin(a) * len, 2, bark);
    }
    disc(cr, x, y, 3, bark);
}

// The car is built round its own centre, 18 long and 10 wide, with its front towards local +x. An
// angle of 0 therefore faces right and kPi / 2 faces up the picture.
void car(cairo_t* cr, double x, double y, double angle, Colour body)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    box(cr, -9 + 2, -5 - 2, 18, 10, {0, 0, 0}, 0.35);
    set(cr, body);
    cairo_rectangle(cr, -9, -5, 18, 10);
    cairo_fill(cr);
    box(cr, 2, -4, 4, 8, {0.15, 0.2, 0.25});    // windscreen
    box(cr, -6, -4, 3, 8, {0.15, 0.2, 0.25});   // rear window
    box(cr, -2.5, -4, 4, 8, shade(body, 1.2));  // roof
    cairo_restore(cr);
}

Colour carColour(Dice& dice)
{
    const Colour colours[] = {{0.62, 0.12, 0.1}, {0.2, 0.32, 0.55}, {0.75, 0.75, 0.72},
                              {0.18, 0.18, 0.2}, {0.75, 0.6, 0.2},  {0.25, 0.42, 0.3}};
    // next() stays below 1, so the product stays below 6 and the index runs from 0 to 5: a draw of
    // 0.5 picks entry 3, the near-black one. The list length is written twice here and must follow
    // the table.
    return colours[static_cast<int>(dice.next() * 6) % 6];
}

// A road strip with kerbs; `horizontal` runs along x.
void road(cairo_t* cr, double x, double y, double w, double h, bool horizontal, bool dashes)
{
    // The pavement reaches 4 units beyond the given rectangle on all four sides, ends included.
    // Where roads cross, the later call covers the earlier one, pavement and all, so the order of
    // calls decides which road runs through.
    box(cr, x - 4, y - 4, w + 8, h + 8, kPavement);
    box(cr, x, y, w, h, kAsphalt);
    if (horizontal) {
        box(cr, x, y, w, 1.5, kKerb);
        box(cr, x, y + h - 1.5, w, 1.5, kKerb);
    } else {
        box(cr, x, y, 1.5, h, kKerb);
        box(cr, x + w - 1.5, y, 1.5, h, kKerb);
    }
    if (!dashes) {
        return;
    }
    set(cr, kLine, 0.8);
    if (horizontal) {
        // Only whole dashes are laid. A road 880 long from x = 262 gets 29 of them, at 270, 300
        // and so on to 1110; one at 1140 would pass the end at 1142.
        for (double d = x + 8; d + 14 < x + w; d += 30) {
            cairo_rectangle(cr, d, y + h / 2 - 1, 14, 2);
        }
    } else {
        for (double d = y + 8; d + 14 < y + h; d += 30) {
            cairo_rectangle(cr, x + w / 2 - 1, d, 2, 14);
        }
    }
    // The dashes were collected as one path and are painted in a single fill with the line colour
    // set above.
    cairo_fill(cr);
}

void grassAndSpecks(cairo_t* cr)
{
    // This opaque coat hides whatever the surface held inside the picture, so it has to be the
    // first layer.
    box(cr, kLeft, kBottom, kWorldMapPictureWidth, kWorldMapPictureHeight, kGrass);
    Dice dice(0x6a55u);
    for (int i = 0; i < 260; ++i) {
        const double x = dice.between(kLeft, kRight);
        const double y = dice.between(kBottom, kTop);
        blot(cr, x, y, dice.between(30, 110), dice.next() < 0.5 ? Colour{0.1, 0.16, 0.09}
                                                                  : Colour{0.22, 0.3, 0.16},
             0.35);
    }
    for (int i = 0; i < 5000; ++i) {
        const double x = dice.between(kLeft, kRight);
        const double y = dice.between(kBottom, kTop);
        box(cr, x, y, 2, 2, dice.next() < 0.5 ? Colour{0.1, 0.17, 0.09} : Colour{0.26, 0.36, 0.2},
            0.6);
    }
}

void forest(cairo_t* cr)
{
    Dice dice(0xf0e57u);
    for (double y = kBottom; y < kTop; y += 34) {
        for (double x = kLeft; x < 236; x += 36) {
            // Thinner towards the town, with a clearing for the road west.
            const double edge = (236 - x) / 300;
            // The chance of a tree is 0.3 at x = 236 and grows leftwards, reaching certainty at x
            // = 26, where edge is 0.7. The clearing is centred on 413, the middle of the west
            // road. The roll comes first in the condition, so grid points in the clearing use one
            // up as well.
            if (dice.next() > 0.3 + edge || std::abs(y - 413) < 26) {
                continue;
            }
            const Colour leaves{0.1 + dice.between(0, 0.05), 0.2 + dice.between(0, 0.08), 0.1};
            // The jitter breaks up the 36 by 34 grid. It can carry a crown back over the edge of
            // the clearing, where the road, painted later, covers it.
            tree(cr, x + dice.between(-10, 10), y + dice.between(-10, 10), dice.between(14, 22),
                 leaves);
        }
    }
    // A few trees scattered around the town's edges.
    for (int i = 0; i < 60; ++i) {
        const double x = dice.between(240, 1140);
        // Both bands lie outside the ring road, which spans y from 150 to 720.
        const double y = dice.next() < 0.5 ? dice.between(kBottom, 140) : dice.between(730, kTop);
        tree(cr, x, y, dice.between(10, 18), {0.12, 0.24, 0.12});
    }
}

void river(cairo_t* cr)
{
    constexpr double bank = 1160;
    // The sand runs from 1148 to 1164 and the water starts at 1160, so the overlap leaves no gap
    // and 12 units of bank stay visible.
    box(cr, bank - 12, kBottom, 16, kWorldMapPictureHeight, {0.36, 0.32, 0.22});
    // The colour varies along x only, from the shallow bank to the deeper far edge, so the two y
    // values have no effect.
    cairo_pattern_t* water = cairo_pattern_create_linear(bank, 0, kRight, 0);
    cairo_pattern_add_color_stop_rgb(water, 0, 0.14, 0.26, 0.34);
    cairo_pattern_add_color_stop_rgb(water, 0.3, 0.09, 0.19, 0.28);
    cairo_pattern_add_color_stop_rgb(water, 1, 0.07, 0.15, 0.23);
    cairo_set_source(cr, water);
    cairo_rectangle(cr, bank, kBottom, kRight - bank, kWorldMapPictureHeight);
    cairo_fill(cr);
    cairo_pattern_destroy(water);
    Dice dice(0x71e5u);
    for (int i = 0; i < 220; ++i) {
        // Starting 20 units out keeps the ripples off the bank. On the other side they may run
        // past the picture's edge.
        const double x = dice.between(bank + 20, kRight);
        const double y = dice.between(kBottom, kTop);
        const double w = dice.between(12, 40);
        set(cr, {0.45, 0.6, 0.7}, 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w / 3, y + 3, x + 2 * w / 3, y - 3, x + w, y);
        cairo_stroke(cr);
    }
    // The bridge carries the avenue over the river.
    for (double x = bank + 60; x < kRight; x += 120) {
        // The shadows of the piers span y from 392 to 434 and the deck from 398 to 428, so only 6
        // units show on either side once the deck is painted.
        box(cr, x + 4, 392, 16, 42, {0, 0, 0}, 0.35);
    }
    box(cr, bank - 20, 398, kRight - bank + 20, 30, {0.42, 0.38, 0.33});
    // The roadway matches the avenue in streets(), which also starts at y = 402 and is 22 wide.
    // Move one and the other has to follow.
    box(cr, bank - 20, 402, kRight - bank + 20, 22, kAsphalt);
    for (double x = bank; x < kRight; x += 14) {
        // The posts fill the 4-unit strips between the roadway and the edges of the deck.
        box(cr, x, 398, 3, 4, {0.55, 0.52, 0.46});
        box(cr, x, 424, 3, 4, {0.55, 0.52, 0.46});
    }
}

// Must run after forest() and river(), since the west road covers stray crowns and one of the
// wrecks stands on the bridge.
void streets(cairo_t* cr)
{
    // The avenues that leave town: west into the wood, north and south.
    road(cr, kLeft, 402, 262 - kLeft, 22, true, true);
    road(cr, 581, 720, 20, kTop - 720, false, true);
    road(cr, 861, kBottom, 20, 150 - kBottom, false, true);
    // The ring road and the avenues between the districts.
    road(cr, 262, 150, 880, 20, true, true);
    road(cr, 262, 700, 880, 20, true, true);
    road(cr, 262, 150, 20, 570, false, false);
    road(cr, 1122, 150, 20, 570, false, false);
    road(cr, 262, 402, 880, 22, true, true);
    road(cr, 581, 150, 20, 570, false, false);
    // This one starts at the upper edge of the middle avenue, 424, and ends at the ring road, so
    // there is no street below it on this side of town.
    road(cr, 861, 424, 20, 276, false, false);
    // Zebra crossings by the middle junctions.
    for (const double x : {560.0, 610.0, 840.0, 890.0}) {
        // Gives four bars, at 405, 410, 415 and 420. The last ends at 422.5, inside the avenue's
        // edge at 424.
        for (double y = 405; y < 422; y += 5) {
            box(cr, x, y, 10, 2.5, kPaint, 0.8);
        }
    }
    // Cars left where their drivers fled.
    Dice dice(0xca75u);
    const struct {
        double x, y, angle;
    } wrecks[] = {{330, 412, 0.1},  {700, 160, 3.0},  {1000, 709, 0.3}, {591, 630, 1.4},
                  {272, 300, 1.7},  {1132, 560, 1.5}, {-120, 410, 0.2}, {760, 416, -0.4},
                  {1300, 409, 0.05}, {871, 40, 1.6},  {591, 900, 1.5}};
    for (const auto& w : wrecks) {
        // Colours are handed out in list order, so a wreck inserted in the middle recolours those
        // after it; add new ones at the end to keep the rest.
        car(cr, w.x, w.y, w.angle, carColour(dice));
    }
}

// The supermarket: a flat roof with its plant, the red sign along the roof's
// back edge (clear of the location buttons on the shop front) and the car
// park in front.
void wellMart(cairo_t* cr, const District& d)
{
    const double x = d.corner.x, y = d.corner.y, w = d.size.width, h = d.size.height;
    box(cr, x, y, w, h, {0.27, 0.28, 0.3});
    // The roof hangs from the back of the lot, 80 deep with 16 left behind it, so a deeper lot
    // gains room in front and not a larger roof.
    const double roofY = y + h - 96;
    box(cr, x + 18 + 5, roofY - 5, w - 36, 80, {0, 0, 0}, 0.35);
    box(cr, x + 18, roofY, w - 36, 80, {0.66, 0.66, 0.63});
    box(cr, x + 22, roofY + 4, w - 44, 72, {0.72, 0.72, 0.69});
    Dice dice(0x3a27u);
    for (int i = 0; i < 6; ++i) {
        // These steps are fixed and do not follow the lot's width. The sixth unit ends at x + 258,
        // so a lot narrower than 276 would push it over the roof's edge.
        const double ax = x + 40 + i * 40, ay = roofY + 14 + (i % 2) * 16;
        box(cr, ax, ay, 18, 14, {0.5, 0.52, 0.54});
        disc(cr, ax + 9, ay + 7, 5, {0.32, 0.34, 0.36});
    }
    box(cr, x + 18, roofY - 6, w - 36, 6, {0.62, 0.08, 0.07});  // the awning over the doors
    // The board reaches 6 units beyond the back of the roof, and the caption is centred on its
    // middle at roofY + 76.
    box(cr, x + w / 2 - 62, roofY + 66, 124, 20, {0.62, 0.08, 0.07});
    sign(cr, "WELLMART", 14, x + w / 2, roofY + 76, {1, 1, 1});
    // The car park: stalls in two rows, half of them still taken.
    for (int row = 0; row < 2; ++row) {
        const double rowY = y + 14 + row * 56;
        for (double sx = x + 16; sx + 22 < x + w - 10; sx += 22) {
            line(cr, sx, rowY, sx, rowY + 36, 1.5, kPaint, 0.7);
            // A taken stall uses up further draws for the angle and colour, so changing this
            // chance reshuffles every stall after it.
            if (dice.next() < 0.5) {
                car(cr, sx + 11, rowY + 18, kPi / 2 + dice.between(-0.15, 0.15), carColour(dice));
            }
        }
    }
    for (int i = 0; i < 5; ++i) {
        box(cr, x + dice.between(20, w - 20), y + dice.between(120, 130), 5, 4, {0.7, 0.7, 0.72});
    }
    blot(cr, x + w * 0.55, roofY - 28, 16, kBlood, 0.8);
}

// Houses along a side street: pitched orange roofs, lawns, hedges, drives.
void orangeStreet(cairo_t* cr, const District& d)
{
    const double x = d.corner.x, y = d.corner.y, w = d.size.width, h = d.size.height;
    box(cr, x, y, w, h, {0.26, 0.38, 0.22});
    // Minus 10 centres the street, which is 20 wide, on the lot.
    const double streetY = y + h / 2 - 10;
    road(cr, x, streetY, w, 20, true, false);
    Dice dice(0x0a4eu);
    for (int side = 0; side < 2; ++side) {
        // A plot is 60 wide and the step is 64, which leaves 4 units between neighbours.
        for (double hx = x + 10; hx + 50 < x + w; hx += 64) {
            const double hy = side == 0 ? streetY - 78 : streetY + 40;
            // Lawn, hedge and the drive down to the street.
            box(cr, hx - 4, hy - 6, 60, 74, {0.3, 0.44, 0.25});
            // The hedge belongs at the back of the plot, away from the street: the lower edge for
            // side 0 and the upper edge for side 1.
            line(cr, hx - 4, side == 0 ? hy - 6 : hy + 68, hx + 56, side == 0 ? hy - 6 : hy + 68,
                 3, {0.16, 0.28, 0.14});
            // Below the street the drive reaches 6 units under the house, which is painted later
            // and hides that end.
            box(cr, hx + 36, side == 0 ? hy + 34 : streetY + 20, 12, side == 0 ? 44 : 20,
                kPavement);
            const double fy = side == 0 ? hy + 6 : hy + 14;
            box(cr, hx + 4, fy - 4, 44, 34, {0, 0, 0}, 0.35);
            // The roof in two pitches, lit from the upper left.
            box(cr, hx, fy, 44, 17, {0.62, 0.27, 0.1});
            box(cr, hx, fy + 17, 44, 17, {0.82, 0.42, 0.16});
            line(cr, hx, fy + 17, hx + 44, fy + 17, 1.5, {0.45, 0.2, 0.08});
            box(cr, hx + 30, fy + 22, 5, 8, {0.4, 0.36, 0.32});  // chimney
            if (dice.next() < 0.2) {
                // The offsets keep the hole inside the roof of 44 by 34: at most 24 + 10 across
                // and 20 + 8 up.
                box(cr, hx + dice.between(6, 24), fy + dice.between(4, 20), 10, 8,
                    {0.12, 0.08, 0.06});  // a hole in the roof
            }
            if (dice.next() < 0.6) {
                tree(cr, hx + 8, side == 0 ? hy + 2 : hy + 62, 8, {0.14, 0.3, 0.14});
            }
        }
    }
    car(cr, x + w * 0.3, streetY + 10, 0.05, {0.2, 0.32, 0.55});
    car(cr, x + w * 0.74, streetY + 10, 3.1, {0.75, 0.6, 0.2});
}

// Rows of headstones inside a railing, a chapel, bare trees and ground fog.
void cemetery(cairo_t* cr, const District& d)
{
    const double x = d.corner.x, y = d.corner.y, w = d.size.width, h = d.size.height;
    box(cr, x, y, w, h, {0.2, 0.29, 0.18});
    box(cr, x + w / 2 - 8, y, 16, h, {0.52, 0.48, 0.4});
    box(cr, x, y + h / 2 - 7, w, 14, {0.52, 0.48, 0.4});
    set(cr, {0.08, 0.08, 0.09});
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, x + 4, y + 4, w - 8, h - 8);
    cairo_stroke(cr);
    for (double px = x + 4; px < x + w - 4; px += 8) {
        disc(cr, px, y + 4, 1.6, {0.08, 0.08, 0.09});
        disc(cr, px, y + h - 4, 1.6, {0.08, 0.08, 0.09});
    }
    Dice dice(0xce3eu);
    for (double gy = y + 18; gy + 20 < y + h - 10; gy += 30) {
        // Leaves out a row whose middle would fall on the cross path; the test on gx below does
        // the same for the upright path.
        if (std::abs(gy + 8 - (y + h / 2)) < 16) {
            continue;
        }
        for (double gx = x + 16; gx + 14 < x + w - 10; gx += 24) {
            // A column on the path is skipped before the roll, so it uses no number, unlike the
            // roll in forest().
            if (std::abs(gx + 6 - (x + w / 2)) < 16 || dice.next() < 0.12) {
                continue;
            }
            const double tilt = dice.between(-0.15, 0.15);
            box(cr, gx - 1, gy - 9, 14, 10, {0.28, 0.22, 0.16});  // the grave
            cairo_save(cr);
            // The origin moves to the foot of the stone, centred over its grave, so the tilt leans
            // it about its base.
            cairo_translate(cr, gx + 6, gy + 2);
            cairo_rotate(cr, tilt);
            if (dice.next() < 0.25) {
                box(cr, -1.5 + 2, -2, 3, 16, {0, 0, 0}, 0.4);
                box(cr, -1.5, 0, 3, 16, {0.7, 0.7, 0.68});
                box(cr, -5, 9, 10, 3, {0.7, 0.7, 0.68});
            } else {
                set(cr, {0, 0, 0}, 0.4);
                cairo_rectangle(cr, -4, -2, 11, 10);
                cairo_fill(cr);
                set(cr, {0.58, 0.6, 0.58});
                cairo_move_to(cr, -5, 0);
                cairo_line_to(cr, -5, 9);
                cairo_arc(cr, 0, 9, 5, kPi, 0);
                cairo_line_to(cr, 5, 0);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    }
    // The chapel in the far corner.
    const double cx = x + w - 58, cy = y + h - 60;
    box(cr, cx + 4, cy - 4, 44, 44, {0, 0, 0}, 0.4);
    box(cr, cx, cy, 44, 22, {0.3, 0.28, 0.3});
    box(cr, cx, cy + 22, 44, 22, {0.4, 0.38, 0.4});
    box(cr, cx + 20, cy + 8, 4, 28, {0.82, 0.8, 0.72});
    box(cr, cx + 13, cy + 26, 18, 4, {0.82, 0.8, 0.72});
    for (int i = 0; i < 4; ++i) {
        // The trunks stop at w - 80 and branches reach at most 14, so they end short of the
        // chapel, which starts at w - 58.
        deadTree(cr, x + dice.between(20, w - 80), y + dice.between(h - 30, h - 14), 14, dice);
    }
    for (int i = 0; i < 7; ++i) {
        // The fog comes last so that it veils stones and chapel alike. Its blots can spread up to
        // 70 units beyond the lot, where districts painted later cover them.
        blot(cr, x + dice.between(0, w), y + dice.between(0, h), dice.between(40, 70),
             {0.75, 0.78, 0.8}, 0.14);
    }
}

// The fair: a ferris wheel, the big top, a coaster loop and stalls.
void amusementPark(cairo_t* cr, const District& d)
{
    const double x = d.corner.x, y = d.corner.y, w = d.size.width, h = d.size.height;
    box(cr, x, y, w, h, {0.46, 0.42, 0.38});
    for (int i = 0; i < 4; ++i) {
        box(cr, x + 10 + i * 64, y + 8, 50, 30, {0.28, 0.4, 0.24});
    }
    // The coaster's track: two rails and their ties along a loop.
    set(cr, {0.25, 0.22, 0.2});
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, x + 30, y + 60);
    cairo_curve_to(cr, x + 20, y + h - 30, x + w * 0.5, y + h + 10, x + w - 30, y + h - 50);
    cairo_curve_to(cr, x + w + 5, y + h * 0.4, x + w * 0.6, y + 30, x + 30, y + 60);
    // Keeps the path for a second stroke. The dark one is 7 wide and the red one 3, which leaves a
    // dark border of 2 on each side.
    cairo_stroke_preserve(cr);
    set(cr, {0.85, 0.25, 0.15});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The big top: red and white gores round a pole.
    const double tx = x + w * 0.68, ty = y + h * 0.36, tr = 40;
    disc(cr, tx + 6, ty - 6, tr, {0, 0, 0}, 0.4);
    for (int i = 0; i < 12; ++i) {
        set(cr, i % 2 ? Colour{0.85, 0.85, 0.8} : Colour{0.75, 0.12, 0.1});
        cairo_move_to(cr, tx, ty);
        // The arc is joined to the centre point set just before, and closing the path completes a
        // wedge of 30 degrees.
        cairo_arc(cr, tx, ty, tr, i * kPi / 6, (i + 1) * kPi / 6);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    disc(cr, tx, ty, 5, {0.85, 0.65, 0.15});
    // The wheel, seen from above at a slant: spokes and coloured gondolas.
    const double wx = x + w * 0.32, wy = y + h * 0.62, wr = 48;
    set(cr, {0, 0, 0}, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, wx + 6, wy - 6, wr, 0, 2 * kPi);
    cairo_stroke(cr);
    set(cr, {0.82, 0.82, 0.85});
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, wx, wy, wr, 0, 2 * kPi);
    cairo_stroke(cr);
    const Colour gondolas[] = {{0.85, 0.65, 0.15}, {0.2, 0.45, 0.75}, {0.75, 0.15, 0.12}};
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        line(cr, wx, wy, wx + std::cos(a) * wr, wy + std::sin(a) * wr, 1.5, {0.7, 0.7, 0.74});
        // Twelve gondolas over three colours gives four of each, repeating evenly round the rim.
        disc(cr, wx + std::cos(a) * wr, wy + std::sin(a) * wr, 5, gondolas[i % 3]);
    }
    disc(cr, wx, wy, 6, {0.4, 0.4, 0.45});
    // Stalls with striped awnings, and the carousel.
    for (int i = 0; i < 4; ++i) {
        const double sx = x + 20 + i * 30, sy = y + h - 34;
        for (int s = 0; s < 4; ++s) {
            box(cr, sx + s * 5, sy, 5, 16, s % 2 ? Colour{0.9, 0.9, 0.85} : Colour{0.2, 0.45, 0.75});
        }
    }
    disc(cr, x + w * 0.78, y + h * 0.78, 20, {0.85, 0.65, 0.15});
    disc(cr, x + w * 0.78, y + h * 0.78, 14, {0.75, 0.15, 0.12});
    disc(cr, x + w * 0.78, y + h * 0.78, 4, {0.9, 0.9, 0.85});
    blot(cr, x + w * 0.5, y + h * 0.2, 14, kBlood, 0.7);
}

// The hospital: wings round a courtyard, the helipad, the red cross on the
// roof and ambulances at the door.
void hospital(cairo_t* cr, const District& d)
{
    const double x = d.corner.x, y = d.corner.y, w = d.size.width, h = d.size.height;
    box(cr, x, y, w, h, {0.3, 0.31, 0.33});
    const Colour roof{0.8, 0.82, 0.8};
    const Colour edge{0.62, 0.64, 0.63};
    // The building keeps 26 units free at the sides, 60 in front for the ambulances and 40 behind.
    const double bx = x + 26, by = y + 60, bw = w - 52, bh = h - 100;
    box(cr, bx + 6, by - 6, bw, bh, {0, 0, 0}, 0.4);
    box(cr, bx, by, bw, bh, edge);
    // Insetting the roof by 4 leaves the darker slab below showing as a parapet.
    box(cr, bx + 4, by + 4, bw - 8, bh - 8, roof);
    // The courtyard between the wings.
    box(cr, bx + bw * 0.3, by + bh * 0.36, bw * 0.4, bh * 0.28, {0.28, 0.4, 0.24});
    tree(cr, bx + bw * 0.5, by + bh * 0.5, 10, {0.14, 0.3, 0.14});
    // The helipad on the north wing, the cross on the south wing.
    const double hx = bx + bw * 0.5, hy = by + bh * 0.82;
    disc(cr, hx, hy, 24, {0.3, 0.32, 0.34});
    set(cr, kPaint);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, hx, hy, 20, 0, 2 * kPi);
    cairo_stroke(cr);
    box(cr, hx - 9, hy - 10, 4, 20, kPaint);
    box(cr, hx + 5, hy - 10, 4, 20, kPaint);
    // The bar fills the gap from -5 to 5 between the two posts and completes the letter H.
    box(cr, hx - 5, hy - 2, 10, 4, kPaint);
    const double crossX = bx + bw * 0.5, crossY = by + bh * 0.18;
    box(cr, crossX - 18, crossY - 6, 36, 12, {0.75, 0.1, 0.08});
    box(cr, crossX - 6, crossY - 18, 12, 36, {0.75, 0.1, 0.08});
    // Ambulances by the entrance, one left with its doors open.
    for (int i = 0; i < 3; ++i) {
        const double ax = x + 50 + i * 36, ay = y + 28;
        cairo_save(cr);
        cairo_translate(cr, ax, ay);
        box(cr, -8 + 2, -12 - 2, 16, 26, {0, 0, 0}, 0.35);
        box(cr, -8, -12, 16, 26, {0.92, 0.92, 0.9});
        box(cr, -8, -2, 16, 4, {0.8, 0.12, 0.1});
        // The windscreen sits near the top end, so the ambulances face the building.
        box(cr, -6, 9, 12, 4, {0.15, 0.2, 0.25});
        cairo_restore(cr);
    }
    for (double ty = y + 20; ty < y + h - 20; ty += 34) {
        tree(cr, x + 10, ty, 8, {0.14, 0.28, 0.14});
        // The right-hand column is shifted by 14 so that the two rows of trees do not mirror each
        // other.
        tree(cr, x + w - 10, ty + 14, 8, {0.14, 0.28, 0.14});
    }
}

// Smoke from fires across town, drawn last so it drifts over the roofs.
void smoke(cairo_t* cr)
{
    const struct {
        double x, y;
    } fires[] = {{470, 330}, {940, 240}, {700, 640}, {1040, 520}, {350, 560}, {-200, 700}};
    for (const auto& f : fires) {
        disc(cr, f.x, f.y, 5, {0.95, 0.55, 0.1}, 0.9);
        for (int i = 0; i < 5; ++i) {
            // Each puff is further up and to the right, wider and fainter: the first has radius 14
            // and alpha 0.5, the fifth is offset by 36 and 56 with radius 38 and alpha 0.22.
            blot(cr, f.x + i * 9, f.y + i * 14, 14 + i * 6, {0.15, 0.15, 0.16}, 0.5 - i * 0.07);
        }
    }
}

// The rim fades into the grass of the window's fill, so no edge shows when
// a window is wider or taller than the picture.
void fadeRim(cairo_t* cr)
{
    constexpr double rim = 140;
    const struct {
        // The first four numbers run the gradient from the picture's edge inwards, the last four
        // give the strip to fill. The coordinate that does not change along a gradient has no
        // effect and is left at 0.
        double x0, y0, x1, y1, rx, ry, rw, rh;
    } sides[] = {
        {kLeft, 0, kLeft + rim, 0, kLeft, kBottom, rim, kWorldMapPictureHeight},
        {kRight, 0, kRight - rim, 0, kRight - rim, kBottom, rim, kWorldMapPictureHeight},
        {0, kBottom, 0, kBottom + rim, kLeft, kBottom, kWorldMapPictureWidth, rim},
        {0, kTop, 0, kTop - rim, kLeft, kTop - rim, kWorldMapPictureWidth, rim},
    };
    for (const auto& s : sides) {
        cairo_pattern_t* fade = cairo_pattern_create_linear(s.x0, s.y0, s.x1, s.y1);
        cairo_pattern_add_color_stop_rgba(fade, 0, kGrass.r, kGrass.g, kGrass.b, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, kGrass.r, kGrass.g, kGrass.b, 0);
        cairo_set_source(cr, fade);
        // The strips overlap in the corners and both veils apply there: 70 units in from two
        // edges, two halves hide three quarters of the picture.
        cairo_rectangle(cr, s.rx, s.ry, s.rw, s.rh);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
}

}  // namespace

void paintWorldMap(cairo_t* cr)
{
    cairo_save(cr);
    // Together with the flip below, this maps a design point (x, y) to (x - kLeft, kTop - y), so
    // the top left corner lands on the surface's origin. The translation must come first, as it is
    // given in unflipped units.
    cairo_translate(cr, -kLeft, kTop);
    cairo_scale(cr, 1, -1);
    grassAndSpecks(cr);
    forest(cr);
    river(cr);
    streets(cr);
    const auto& districts = worldMapDistricts();
    // Districts are matched to painters by position alone, so the table needs at least five
    // entries in this order. Reordering it would put a building on another district's lot.
    wellMart(cr, districts[0]);
    orangeStreet(cr, districts[1]);
    cemetery(cr, districts[2]);
    amusementPark(cr, districts[3]);
    hospital(cr, districts[4]);
    smoke(cr);
    // Has to stay last: anything painted after it would show a hard edge at the picture's border.
    fadeRim(cr);
    cairo_restore(cr);
}

}  // namespace content
