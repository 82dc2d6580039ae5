/*
 * Draws small battlefield sketches with cairo, one picture per call, picked by a number. Both
 * public functions lay the ground and the road first and then stack figures, buttons and symbols
 * on top, so the order of the calls decides what covers what. The helpers share nothing but the
 * cairo context, and colour, line width and cap style stay as the last one left them. A figure
 * takes a position and one size that its parts scale with. Lesson scenes use fixed coordinates,
 * while tip scenes place things by fractions of the picture.
 */
#include "tools/content/ui_pictures/help_scenes.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tools/content/armatures/figure_painter.h"
#include "tools/content/fonts/game_font.h"
#include "tools/content/ui_pictures/ui_painters.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;
using Point = std::pair<double, double>;

// The pebbles come from fixed multipliers wrapped by fmod, not from random numbers, so the same
// size gives the same picture on every run. At w = 512 pebble 5 lands at x = 498, and pebble 6, at
// 595, wraps round to 83. The radii cycle through 3, 4, 5 and 6.
void paintGround(cairo_t* cr, int w, int h)
{
    setColor(cr, {0.33, 0.35, 0.32});
    // Covers the whole picture, so the ground has to come before anything else in a scene.
    cairo_paint(cr);
    // A few pebbles, so the ground reads as ground and not as a panel.
    setColor(cr, {0.28, 0.3, 0.27});
    for (int i = 0; i < 24; ++i) {
        const double x = std::fmod(i * 97.0 + 13, w);
        const double y = std::fmod(i * 61.0 + 29, h);
        cairo_arc(cr, x, y, 3 + i % 4, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Strokes one polyline three times, each over the last: a pale band 6 wider than the road, the
// dark surface, then a thin dashed centre line. For width 56 the pale edge shows 3 on either side,
// and dashes and gaps are 22.4 long. `points` must hold at least one point, since the first is
// read straight away. Roads that should run out of the picture start or end beyond its edge, which
// hides their round ends.
void paintRoad(cairo_t* cr, const std::vector<Point>& points, double width)
{
    // cairo_stroke clears the path, so it has to be traced afresh for each of the three strokes.
    auto trace = [&] {
        cairo_move_to(cr, points[0].first, points[0].second);
        for (std::size_t i = 1; i < points.size(); ++i) {
            cairo_line_to(cr, points[i].first, points[i].second);
        }
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    trace();
    setColor(cr, {0.85, 0.8, 0.62});
    cairo_set_line_width(cr, width + 6);
    cairo_stroke(cr);
    trace();
    setColor(cr, {0.16, 0.16, 0.18});
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    trace();
    const double dashes[] = {width * 0.4, width * 0.4};
    cairo_set_dash(cr, dashes, 2, 0);
    setColor(cr, {0.95, 0.85, 0.3});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The dash pattern stays in the context; without this reset the lines stroked afterwards would
    // be broken up too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A disk squeezed to 0.62 of its height, so that it seems to lie flat on the ground, with (x, y)
// as its centre.
void paintMount(cairo_t* cr, double x, double y, double r)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    // The path keeps its squeezed shape after the restore, but a pen follows the matrix in force
    // when it strokes. Restoring first gives the outline an even width instead of one thinned at
    // the top and bottom.
    cairo_restore(cr);
    fillOutlined(cr, {0.62, 0.6, 0.55}, 2);
    setColor(cr, {0.95, 0.95, 0.9});
    drawCaption(cr, "+", r * 0.9, x, y + r * 0.3, TextAlign::Center, 1.5);
}

// `s` is the radius of the base and (x, y) its centre, so most of the tower stands above y, up to
// y - 1.05 s. At (256, 282) with s = 40 the barrel covers x 251.2 to 287.2 and y 240 to 248.8,
// which is where the shot of lesson step 2 starts.
void paintGunTower(cairo_t* cr, double x, double y, double s)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, s, 0, 2 * kPi);
    cairo_restore(cr);
    fillOutlined(cr, {0.62, 0.6, 0.55}, 2);
    roundedRect(cr, x - s * 0.55, y - s * 0.75, s * 1.1, s * 0.7, s * 0.15);
    fillOutlined(cr, {0.78, 0.68, 0.45}, 2);
    roundedRect(cr, x - s * 0.12, y - s * 1.05, s * 0.9, s * 0.22, s * 0.08);
    fillOutlined(cr, {0.3, 0.35, 0.3}, 1.5);
}

// (x, y) is the ground point between the feet. The head's top is at y - 1.38 s, so the figure is
// taller than `s`, and the arm reaches out to x + 0.6 s: it faces right, the way the hordes walk.
void paintZombie(cairo_t* cr, double x, double y, double s)
{
    roundedRect(cr, x - s * 0.28, y - s * 0.9, s * 0.56, s * 0.65, s * 0.12);
    fillOutlined(cr, {0.45, 0.45, 0.62}, 1.5);
    cairo_arc(cr, x, y - s * 1.12, s * 0.26, 0, 2 * kPi);
    fillOutlined(cr, {0.55, 0.75, 0.4}, 1.5);
    roundedRect(cr, x + s * 0.1, y - s * 0.85, s * 0.5, s * 0.14, s * 0.06);
    fillOutlined(cr, {0.55, 0.75, 0.4}, 1);
    roundedRect(cr, x - s * 0.22, y - s * 0.28, s * 0.16, s * 0.3, s * 0.05);
    fillOutlined(cr, {0.3, 0.3, 0.35}, 1);
    roundedRect(cr, x + s * 0.06, y - s * 0.28, s * 0.16, s * 0.3, s * 0.05);
    fillOutlined(cr, {0.3, 0.3, 0.35}, 1);
}

// Stands on (x, y) as the zombie does, so the two line up when given the same y and size.
void paintSoldier(cairo_t* cr, double x, double y, double s)
{
    roundedRect(cr, x - s * 0.25, y - s * 0.85, s * 0.5, s * 0.6, s * 0.12);
    fillOutlined(cr, {0.35, 0.48, 0.28}, 1.5);
    cairo_arc(cr, x, y - s * 1.05, s * 0.22, 0, 2 * kPi);
    fillOutlined(cr, {0.95, 0.8, 0.65}, 1.5);
    // With y pointing down, angles grow clockwise, so pi to 2 pi passes over the top and gives the
    // upper half of a disk.
    cairo_arc(cr, x, y - s * 1.12, s * 0.24, kPi, 2 * kPi);
    fillOutlined(cr, {0.3, 0.42, 0.25}, 1.5);
    roundedRect(cr, x - s * 0.2, y - s * 0.28, s * 0.4, s * 0.28, s * 0.05);
    fillOutlined(cr, {0.25, 0.3, 0.2}, 1);
}

// (x, y) is the middle of the ground patch, 2 s wide and 1.1 s high. The flag rises to y - 0.9 s,
// well above the patch, so the camp needs more room upwards than downwards.
void paintCamp(cairo_t* cr, double x, double y, double s)
{
    roundedRect(cr, x - s, y - s * 0.55, s * 2, s * 1.1, s * 0.1);
    // Half transparent, so a road that ends under the camp still shows through the patch.
    setColor(cr, {0.55, 0.5, 0.3}, 0.5);
    cairo_fill(cr);
    cairo_move_to(cr, x - s * 0.7, y + s * 0.3);
    cairo_line_to(cr, x, y - s * 0.45);
    cairo_line_to(cr, x + s * 0.7, y + s * 0.3);
    cairo_close_path(cr);
    fillOutlined(cr, {0.6, 0.42, 0.25}, 2);
    cairo_move_to(cr, x, y - s * 0.45);
    cairo_line_to(cr, x, y - s * 0.9);
    setColor(cr, {0.2, 0.2, 0.2});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y - s * 0.9);
    cairo_line_to(cr, x + s * 0.35, y - s * 0.8);
    cairo_line_to(cr, x, y - s * 0.7);
    cairo_close_path(cr);
    fillOutlined(cr, {0.3, 0.55, 0.9}, 1);
}

void paintHeroFace(cairo_t* cr, double x, double y, double r)
{
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    fillOutlined(cr, {0.95, 0.8, 0.65}, 2);
    // The arc stops short of a half circle at both ends, and the fill joins them with a straight
    // fringe about 0.36 r above the face's centre. That keeps the hair clear of the eyes, which
    // sit 0.05 r below the centre.
    cairo_arc(cr, x, y - r * 0.2, r * 1.02, kPi * 1.05, kPi * 1.95);
    fillOutlined(cr, {0.35, 0.22, 0.12}, 1.5);
    setColor(cr, {0.1, 0.1, 0.1});
    cairo_arc(cr, x - r * 0.35, y + r * 0.05, r * 0.1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, x + r * 0.35, y + r * 0.05, r * 0.1, 0, 2 * kPi);
    cairo_fill(cr);
}

// A round button of the ring menu or the HUD with a symbol or a face inside.
void paintRoundButton(cairo_t* cr, double x, double y, double r, Rgb fill)
{
    // Paints the disk only. Callers add the symbol or face afterwards, because the fill would
    // cover it.
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    fillOutlined(cr, fill, 2.5);
}

// The head is a triangle with its point on `to` and its back corners 18 away, turned 0.45 radians
// to either side of the line. From (100, 410) to (310, 205) the direction is about -0.77 radians,
// up and to the right. Dashes and head have fixed sizes and do not grow with the picture.
void paintArrow(cairo_t* cr, Point from, Point to)
{
    const double dashes[] = {10, 7};
    cairo_set_dash(cr, dashes, 2, 0);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, from.first, from.second);
    cairo_line_to(cr, to.first, to.second);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double a = std::atan2(to.second - from.second, to.first - from.first);
    cairo_move_to(cr, to.first, to.second);
    cairo_line_to(cr, to.first - 18 * std::cos(a - 0.45), to.second - 18 * std::sin(a - 0.45));
    cairo_line_to(cr, to.first - 18 * std::cos(a + 0.45), to.second - 18 * std::sin(a + 0.45));
    cairo_close_path(cr);
    cairo_fill(cr);
}

// (x, y) is the middle of the flame's foot and `s` half its width. The tip is 2 s up and the
// bright core's tip 1.2 s, both standing on the same foot line.
void paintFlame(cairo_t* cr, double x, double y, double s)
{
    cairo_move_to(cr, x - s, y);
    cairo_curve_to(cr, x - s, y - s * 1.2, x - s * 0.2, y - s * 1.1, x, y - s * 2);
    cairo_curve_to(cr, x + s * 0.3, y - s * 1.1, x + s, y - s * 1.2, x + s, y);
    cairo_close_path(cr);
    fillOutlined(cr, {0.98, 0.55, 0.12}, 1.5);
    cairo_move_to(cr, x - s * 0.5, y);
    cairo_curve_to(cr, x - s * 0.5, y - s * 0.7, x, y - s * 0.8, x, y - s * 1.2);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.7, x + s * 0.5, y - s * 0.7, x + s * 0.5, y);
    cairo_close_path(cr);
    setColor(cr, {1, 0.9, 0.3});
    cairo_fill(cr);
}

// One closed outline, left to right along the top of both wings and back along their underside.
// (x, y) is the dip between the wings and the span is 2 s.
void paintCrow(cairo_t* cr, double x, double y, double s)
{
    cairo_move_to(cr, x - s, y - s * 0.4);
    cairo_curve_to(cr, x - s * 0.5, y - s * 0.6, x - s * 0.2, y - s * 0.2, x, y);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.2, x + s * 0.5, y - s * 0.6, x + s, y - s * 0.4);
    cairo_curve_to(cr, x + s * 0.5, y - s * 0.1, x + s * 0.2, y + s * 0.2, x, y + s * 0.25);
    cairo_curve_to(cr, x - s * 0.2, y + s * 0.2, x - s * 0.5, y - s * 0.1, x - s, y - s * 0.4);
    fillOutlined(cr, {0.12, 0.12, 0.15}, 1);
}

// A zombie group walking right along a road at height y.
void paintHorde(cairo_t* cr, double x0, double y, double s, int count)
{
    // The last zombie is the front one, at x0 + (count - 1) * 0.9 s, and is painted over those
    // behind. Scenes aim shots and symbols by this spacing. With x0 = 60, s = 40 and three zombies
    // they stand at 60, 96 and 132, the middle one 6 lower.
    for (int i = 0; i < count; ++i) {
        paintZombie(cr, x0 + i * s * 0.9, y + (i % 2) * s * 0.15, s);
    }
}

// The common strip of the tips: a road from the left to the camp on the right.
void paintTipField(cairo_t* cr, int w, int h)
{
    paintGround(cr, w, h);
    // Level at 0.62 h, climbing from 0.55 w to 0.75 w, then level at 0.45 h. paintTipScene repeats
    // the 0.62 for its figures and the 0.55 for the flame at the bend, so a change here has to be
    // made there too.
    paintRoad(cr, {{-10, h * 0.62}, {w * 0.55, h * 0.62}, {w * 0.75, h * 0.45}, {w + 10.0, h * 0.45}},
              h * 0.14);
    paintCamp(cr, w * 0.9, h * 0.36, h * 0.13);
}

}  // namespace

// Only the ground follows `w` and `h`; everything else stays at its fixed spot whatever the size.
void paintTutorialScene(cairo_t* cr, int w, int h, int step)
{
    paintGround(cr, w, h);
    switch (step) {
        case 1: {
            // Beside the road, the lesson's own tower place (the game's
            // picture) lies at (256, 282); tapped, its ring offers the towers.
            paintRoad(cr, {{-10, 440}, {180, 400}, {330, 400}, {522, 330}}, 56);
            const Symbol kinds[4] = {Symbol::Info, Symbol::Star, Symbol::Flag, Symbol::Up};
            for (int i = 0; i < 4; ++i) {
                // Starts at the top and goes clockwise by quarter turns: (256, 182), (356, 282),
                // (256, 382) and (156, 282), in the order of `kinds`.
                const double a = -kPi / 2 + i * kPi / 2;
                const double bx = 256 + 100 * std::cos(a);
                const double by = 282 + 100 * std::sin(a);
                paintRoundButton(cr, bx, by, 26, {0.4, 0.45, 0.5});
                paintSymbol(cr, bx, by, 30, kinds[i]);
            }
            break;
        }
        case 2: {
            // A gun tower shoots the zombie in front; its ring holds the hero button.
            paintRoad(cr, {{-10, 420}, {522, 420}}, 56);
            paintHorde(cr, 60, 430, 40, 3);
            paintGunTower(cr, 256, 282, 40);
            cairo_move_to(cr, 268, 245);
            // Ends just beyond the outstretched arm of the front zombie, which stands at x = 132
            // and reaches to 156.
            cairo_line_to(cr, 160, 400);
            setColor(cr, {1, 0.9, 0.4}, 0.9);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            paintRoundButton(cr, 256, 192, 26, {0.4, 0.45, 0.5});
            paintSymbol(cr, 256, 192, 30, Symbol::Up);
            paintRoundButton(cr, 166, 282, 26, {0.4, 0.45, 0.5});
            paintSymbol(cr, 166, 282, 30, Symbol::Sell);
            // Sits 90 from the tower's centre like the other two buttons, but is larger and gold
            // so that it stands out.
            paintRoundButton(cr, 346, 282, 30, {0.95, 0.75, 0.25});
            paintHeroFace(cr, 346, 282, 18);
            break;
        }
        case 3: {
            // Zombies wait off the field until Start Wave is pressed.
            paintRoad(cr, {{-10, 250}, {522, 250}}, 56);
            paintHorde(cr, 20, 262, 44, 3);
            paintRoundButton(cr, 440, 442, 40, {0.3, 0.6, 0.3});
            paintSymbol(cr, 440, 442, 44, Symbol::Play);
            break;
        }
        case 4: {
            // A weapon button at the bottom, dragged onto the road.
            paintRoad(cr, {{-10, 182}, {522, 182}}, 56);
            paintHorde(cr, 250, 194, 40, 3);
            roundedRect(cr, 34, 406, 72, 72, 10);
            fillOutlined(cr, {0.75, 0.2, 0.15}, 2.5);
            paintSymbol(cr, 70, 442, 44, Symbol::Star);
            // Leads from the button's upper right corner to the road's lower edge, among the
            // zombies: the road covers y 154 to 210.
            paintArrow(cr, {100, 410}, {310, 205});
            break;
        }
        // Step 5, and also any number without a case of its own.
        default: {
            // Zombies that reach the camp hurt it.
            paintRoad(cr, {{60, 522}, {60, 300}, {256, 300}, {256, 110}}, 56);
            paintHorde(cr, 110, 312, 40, 3);
            // Comes after the road so that the patch, y 53.5 to 130.5, lies over the road's round
            // end at y = 110.
            paintCamp(cr, 256, 92, 70);
            paintSymbol(cr, 380, 80, 44, Symbol::Heart);
            break;
        }
    }
}

// Across, things are placed by `w`, but figure sizes and the spacing of a horde follow `h`. In a
// narrow picture the figures therefore move closer together instead of shrinking.
void paintTipScene(cairo_t* cr, int w, int h, int tip)
{
    paintTipField(cr, w, h);
    const double road = h * 0.62;
    const double s = h * 0.16;
    switch (tip) {
        case 0:  // nearest the camp first
            paintHorde(cr, w * 0.08, road + s * 0.1, s, 3);
            paintGunTower(cr, w * 0.55, h * 0.3, s * 0.8);
            cairo_move_to(cr, w * 0.56, h * 0.24);
            // Aims at the third zombie, two spacings of 0.9 s from the first, at the top of its
            // body: the feet are at road + 0.1 s and the body's top is 0.9 s higher.
            cairo_line_to(cr, w * 0.08 + 2 * s * 0.9, road - s * 0.8);
            setColor(cr, {1, 0.9, 0.4});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case 1:  // an early call pays
            paintHorde(cr, w * 0.05, road + s * 0.1, s, 2);
            paintRoundButton(cr, w * 0.5, h * 0.28, s * 0.8, {0.3, 0.6, 0.3});
            paintSymbol(cr, w * 0.5, h * 0.28, s, Symbol::Play);
            paintSymbol(cr, w * 0.66, h * 0.22, s * 0.9, Symbol::Coin);
            break;
        case 2:  // soldiers hold the road
            paintHorde(cr, w * 0.05, road + s * 0.1, s, 2);
            paintSoldier(cr, w * 0.36, road + s * 0.1, s);
            paintSoldier(cr, w * 0.44, road + s * 0.2, s);
            paintSymbol(cr, w * 0.52, road - s * 0.4, s * 0.8, Symbol::Flag);
            paintMount(cr, w * 0.42, h * 0.25, s * 0.8);
            break;
        case 3:  // molotovs at the bend
            paintHorde(cr, w * 0.45, road + s * 0.1, s, 2);
            // The road bends at 0.55 w. Both flames are painted after the zombies, so they burn in
            // front of them.
            paintFlame(cr, w * 0.55, road + s * 0.2, s * 0.45);
            paintFlame(cr, w * 0.48, road + s * 0.3, s * 0.35);
            break;
        case 4:  // crows fly over
            paintCrow(cr, w * 0.25, h * 0.3, s * 0.7);
            paintCrow(cr, w * 0.4, h * 0.2, s * 0.6);
            paintGunTower(cr, w * 0.6, h * 0.3, s * 0.8);
            break;
        case 5:  // runners
            paintZombie(cr, w * 0.3, road + s * 0.1, s);
            paintSymbol(cr, w * 0.18, road - s * 0.5, s * 0.9, Symbol::Speed);
            paintGunTower(cr, w * 0.5, h * 0.3, s * 0.8);
            break;
        case 6:  // a hero on a tower
            paintGunTower(cr, w * 0.45, h * 0.42, s);
            // The face just touches the top of the gun: 0.18 h plus its radius of 0.072 h is 0.252
            // h, the same as 0.42 h less 1.05 times 0.16 h. Moving or resizing one means adjusting
            // the other.
            paintHeroFace(cr, w * 0.45, h * 0.18, s * 0.45);
            paintSymbol(cr, w * 0.6, h * 0.22, s, Symbol::Up);
            break;
        case 7:  // diggers and mines
            // The upper half of a disk, a mound rising from the middle of the road.
            cairo_arc(cr, w * 0.3, road, s * 0.45, kPi, 2 * kPi);
            fillOutlined(cr, {0.45, 0.35, 0.25}, 2);
            paintRoundButton(cr, w * 0.45, road, s * 0.25, {0.3, 0.3, 0.3});
            setColor(cr, {0.9, 0.2, 0.1});
            cairo_arc(cr, w * 0.45, road, s * 0.08, 0, 2 * kPi);
            cairo_fill(cr);
            break;
        case 8:  // wreckers jam towers
            paintZombie(cr, w * 0.3, road + s * 0.1, s * 1.2);
            paintGunTower(cr, w * 0.5, h * 0.3, s * 0.8);
            paintSymbol(cr, w * 0.5, h * 0.1, s * 0.8, Symbol::Stun);
            break;
        case 9:  // nurses heal
            paintHorde(cr, w * 0.08, road + s * 0.1, s, 3);
            // One spacing from the first zombie, so the heart floats above the head of the middle
            // one.
            paintSymbol(cr, w * 0.08 + s * 0.9, road - s * 1.9, s * 0.8, Symbol::Heart);
            break;
        case 10:  // selling
            paintGunTower(cr, w * 0.4, h * 0.3, s * 0.8);
            paintSymbol(cr, w * 0.55, h * 0.22, s, Symbol::Sell);
            paintSymbol(cr, w * 0.68, h * 0.22, s * 0.9, Symbol::Coin);
            break;
        case 11:  // three stars need an untouched camp
            for (int i = 0; i < 3; ++i) {
                paintSymbol(cr, w * (0.3 + 0.14 * i), h * 0.25, s * 1.1, Symbol::Star);
            }
            break;
        case 12:  // upgrading the camp
            paintSymbol(cr, w * 0.72, h * 0.14, s, Symbol::Up);
            paintSymbol(cr, w * 0.6, h * 0.2, s, Symbol::Heart);
            break;
        case 13:  // the sniper's ring
            paintZombie(cr, w * 0.35, road + s * 0.1, s);
            cairo_arc(cr, w * 0.35, road - s * 0.7, s * 0.75, 0, 2 * kPi);
            setColor(cr, {1, 0.3, 0.2});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        // Tip 14, and also any number without a case of its own.
        default:  // Hard opens with two stars on Normal
            paintSymbol(cr, w * 0.35, h * 0.25, s * 1.1, Symbol::Star);
            paintSymbol(cr, w * 0.5, h * 0.25, s * 1.1, Symbol::Star);
            paintSymbol(cr, w * 0.66, h * 0.25, s * 1.1, Symbol::Lock);
            break;
    }
}

}  // namespace content
