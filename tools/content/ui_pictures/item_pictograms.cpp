/*
 * Maps an item number to a small vector picture and paints it in the middle of an icon.
 * paintItemPictogram picks one of the static painters and moves the origin to the icon's centre
 * before calling it. Each painter draws around (0, 0) in multiples of `s` and stays within about
 * half of `s` on every side, so new shapes should keep to that too. Within a painter the parts are
 * laid from back to front.
 */
#include "tools/content/ui_pictures/item_pictograms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content/armatures/figure_painter.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kWood{0.62, 0.42, 0.22};
constexpr Rgb kWhite{0.95, 0.95, 0.92};
constexpr Rgb kWarnRed{0.85, 0.15, 0.12};
constexpr Rgb kMetal{0.72, 0.75, 0.78};
constexpr Rgb kDarkMetal{0.3, 0.32, 0.35};
constexpr Rgb kFlame{1.0, 0.55, 0.1};
// Used for napalm's inner flame and for the satellite's beam, so a change shows in both pictures.
constexpr Rgb kFlameCore{1.0, 0.9, 0.3};
constexpr Rgb kPanelBlue{0.3, 0.5, 0.95};

// A road barricade: a striped board on two legs.
void barricade(cairo_t* cr, double s)
{
    // The legs come first so that the board hides their tips, which end at -0.05 s, inside the
    // board's span of -0.2 s to 0.02 s.
    for (const double x : {-0.3, 0.3}) {
        cairo_move_to(cr, s * (x - 0.08), s * 0.38);
        cairo_line_to(cr, s * x, s * -0.05);
        cairo_line_to(cr, s * (x + 0.08), s * 0.38);
        cairo_close_path(cr);
        fillOutlined(cr, kWood, s * 0.025);
    }
    cairo_rectangle(cr, s * -0.42, s * -0.2, s * 0.84, s * 0.22);
    fillOutlined(cr, kWhite, s * 0.03);
    cairo_save(cr);
    // The same rectangle again, now as the clip that trims the slanted stripes to the board. The
    // stripe at i = -2, for instance, starts at -0.52 s at the bottom, left of the board's edge at
    // -0.42 s.
    cairo_rectangle(cr, s * -0.42, s * -0.2, s * 0.84, s * 0.22);
    cairo_clip(cr);
    setColor(cr, kWarnRed);
    for (int i = -3; i <= 3; ++i) {
        const double x = i * s * 0.24;
        cairo_move_to(cr, x - s * 0.04, s * 0.02);
        cairo_line_to(cr, x + s * 0.08, s * -0.2);
        cairo_line_to(cr, x + s * 0.16, s * -0.2);
        cairo_line_to(cr, x + s * 0.04, s * 0.02);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Ends the clip as well; without it, later painting would be cut to the board.
    cairo_restore(cr);
}

// A spike wall: a row of planks with steel spikes on top.
void spikeWall(cairo_t* cr, double s)
{
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, s * (-0.4 + i * 0.2), s * -0.05, s * 0.2, s * 0.42);
        fillOutlined(cr, kWood, s * 0.025);
    }
    // One spike more than there are planks: they stand on the three joints and on both outer
    // edges, from -0.4 s to 0.4 s. Each is 0.14 s wide, which leaves gaps of 0.06 s.
    for (int i = 0; i < 5; ++i) {
        const double x = s * (-0.4 + i * 0.2);
        cairo_move_to(cr, x - s * 0.07, s * -0.05);
        cairo_line_to(cr, x, s * -0.4);
        cairo_line_to(cr, x + s * 0.07, s * -0.05);
        cairo_close_path(cr);
        fillOutlined(cr, kMetal, s * 0.02);
    }
}

// A plane seen from above, nose up, and two bombs falling beside it.
void airStrike(cairo_t* cr, double s)
{
    // The outline runs from the nose down the right side and back up the left. The left points
    // mirror the right ones, so a change to one side needs its twin with the sign of x turned.
    cairo_move_to(cr, 0, s * -0.42);
    cairo_curve_to(cr, s * 0.06, s * -0.38, s * 0.06, s * -0.3, s * 0.06, s * -0.2);
    cairo_line_to(cr, s * 0.42, s * 0.0);
    cairo_line_to(cr, s * 0.42, s * 0.08);
    cairo_line_to(cr, s * 0.06, s * 0.0);
    cairo_line_to(cr, s * 0.05, s * 0.22);
    cairo_line_to(cr, s * 0.18, s * 0.32);
    cairo_line_to(cr, s * 0.18, s * 0.38);
    cairo_line_to(cr, 0, s * 0.33);
    cairo_line_to(cr, s * -0.18, s * 0.38);
    cairo_line_to(cr, s * -0.18, s * 0.32);
    cairo_line_to(cr, s * -0.05, s * 0.22);
    cairo_line_to(cr, s * -0.06, s * 0.0);
    cairo_line_to(cr, s * -0.42, s * 0.08);
    cairo_line_to(cr, s * -0.42, s * 0.0);
    cairo_line_to(cr, s * -0.06, s * -0.2);
    cairo_curve_to(cr, s * -0.06, s * -0.3, s * -0.06, s * -0.38, 0, s * -0.42);
    cairo_close_path(cr);
    fillOutlined(cr, kWhite, s * 0.03);
    for (const double x : {-0.27, 0.27}) {
        cairo_save(cr);
        cairo_translate(cr, s * x, s * 0.28);
        cairo_scale(cr, 1.0, 1.6);
        cairo_arc(cr, 0, 0, s * 0.06, 0, 2 * kPi);
        // Stretching the circle makes a bomb 0.12 s wide and 0.192 s high. The matrix is restored
        // before the outline is stroked, so the pen is not stretched with it.
        cairo_restore(cr);
        fillOutlined(cr, kDarkMetal, s * 0.02);
    }
}

// Napalm: a flame over a canister.
void napalm(cairo_t* cr, double s)
{
    cairo_rectangle(cr, s * -0.2, s * 0.12, s * 0.4, s * 0.28);
    fillOutlined(cr, kDarkMetal, s * 0.03);
    // The flame's foot, at 0.22 s, reaches below the canister's top at 0.12 s, so the flame has to
    // be painted after it to seem to rise out of it.
    cairo_move_to(cr, 0, s * -0.45);
    cairo_curve_to(cr, s * 0.1, s * -0.25, s * 0.34, s * -0.15, s * 0.3, s * 0.05);
    cairo_curve_to(cr, s * 0.28, s * 0.18, s * 0.15, s * 0.22, 0, s * 0.22);
    cairo_curve_to(cr, s * -0.15, s * 0.22, s * -0.28, s * 0.18, s * -0.3, s * 0.05);
    cairo_curve_to(cr, s * -0.32, s * -0.12, s * -0.12, s * -0.2, 0, s * -0.45);
    cairo_close_path(cr);
    fillOutlined(cr, kFlame, s * 0.03);
    cairo_move_to(cr, 0, s * -0.2);
    cairo_curve_to(cr, s * 0.08, s * -0.08, s * 0.16, s * 0.0, s * 0.14, s * 0.08);
    cairo_curve_to(cr, s * 0.12, s * 0.17, s * -0.12, s * 0.17, s * -0.14, s * 0.08);
    cairo_curve_to(cr, s * -0.16, s * 0.0, s * -0.06, s * -0.08, 0, s * -0.2);
    cairo_close_path(cr);
    setColor(cr, kFlameCore);
    cairo_fill(cr);
}

// A satellite with two solar wings and its beam going down.
void satellite(cairo_t* cr, double s)
{
    cairo_move_to(cr, s * -0.06, s * -0.05);
    cairo_line_to(cr, s * -0.2, s * 0.42);
    cairo_line_to(cr, s * 0.2, s * 0.42);
    cairo_line_to(cr, s * 0.06, s * -0.05);
    cairo_close_path(cr);
    setColor(cr, kFlameCore, 0.85);
    cairo_fill(cr);
    // These are left edges, not centres. With a width of 0.28 s the wings cover -0.44 s to -0.16 s
    // and 0.16 s to 0.44 s, even on both sides of the body.
    for (const double x : {-0.44, 0.16}) {
        cairo_rectangle(cr, s * x, s * -0.28, s * 0.28, s * 0.16);
        fillOutlined(cr, kPanelBlue, s * 0.025);
    }
    cairo_rectangle(cr, s * -0.12, s * -0.34, s * 0.24, s * 0.28);
    fillOutlined(cr, kMetal, s * 0.03);
}

// A scoped rifle lying on the diagonal, muzzle to the upper right.
void sniperRifle(cairo_t* cr, double s)
{
    cairo_save(cr);
    // Drawn lying level and turned as a whole; a negative angle turns counterclockwise on the
    // screen and lifts the muzzle. A rotation leaves the pen's width alone, so outlines can be
    // stroked inside it.
    cairo_rotate(cr, -kPi / 6);
    cairo_rectangle(cr, s * -0.1, s * -0.03, s * 0.58, s * 0.06);  // barrel
    fillOutlined(cr, kDarkMetal, s * 0.02);
    cairo_move_to(cr, s * -0.5, s * 0.02);                           // stock and grip
    cairo_line_to(cr, s * -0.1, s * -0.05);
    cairo_line_to(cr, s * -0.1, s * 0.07);
    cairo_line_to(cr, s * -0.2, s * 0.07);
    cairo_line_to(cr, s * -0.24, s * 0.2);
    cairo_line_to(cr, s * -0.3, s * 0.2);
    cairo_line_to(cr, s * -0.3, s * 0.08);
    cairo_line_to(cr, s * -0.5, s * 0.14);
    cairo_close_path(cr);
    fillOutlined(cr, kWood, s * 0.025);
    cairo_rectangle(cr, s * -0.14, s * -0.16, s * 0.28, s * 0.08);  // scope
    fillOutlined(cr, kWhite, s * 0.02);
    cairo_restore(cr);
}

// A rocket flying to the upper right on its flame.
void rocket(cairo_t* cr, double s)
{
    cairo_save(cr);
    cairo_rotate(cr, -kPi / 4);
    cairo_move_to(cr, s * -0.3, 0);  // flame
    cairo_line_to(cr, s * -0.5, s * -0.08);
    cairo_line_to(cr, s * -0.44, 0);
    cairo_line_to(cr, s * -0.5, s * 0.08);
    cairo_close_path(cr);
    setColor(cr, kFlame);
    cairo_fill(cr);
    // `y` is only a sign that mirrors the fin. Both fins come before the body, which covers their
    // inner corners.
    for (const double y : {-1.0, 1.0}) {  // fins
        cairo_move_to(cr, s * -0.3, 0);
        cairo_line_to(cr, s * -0.32, s * 0.2 * y);
        cairo_line_to(cr, s * -0.14, s * 0.08 * y);
        cairo_close_path(cr);
        fillOutlined(cr, kWarnRed, s * 0.02);
    }
    cairo_move_to(cr, s * -0.3, s * -0.09);  // body and nose
    cairo_line_to(cr, s * 0.22, s * -0.09);
    cairo_curve_to(cr, s * 0.36, s * -0.09, s * 0.46, s * -0.02, s * 0.48, 0);
    cairo_curve_to(cr, s * 0.46, s * 0.02, s * 0.36, s * 0.09, s * 0.22, s * 0.09);
    cairo_line_to(cr, s * -0.3, s * 0.09);
    cairo_close_path(cr);
    fillOutlined(cr, kWhite, s * 0.03);
    cairo_restore(cr);
}

}  // namespace

// Items of one range share a picture: 2011 to 2013 all get the plane, while 2014 matches nothing
// and returns false. That return comes before the context is touched, so the caller can go on to
// paint something else.
bool paintItemPictogram(cairo_t* cr, int itemId, int w, int h)
{
    void (*paint)(cairo_t*, double) = nullptr;
    if (itemId == 1101) {
        paint = barricade;
    } else if (itemId == 1102) {
        paint = spikeWall;
    } else if (itemId >= 2011 && itemId <= 2013) {
        paint = airStrike;
    } else if (itemId == 2021) {
        paint = napalm;
    } else if (itemId == 2031) {
        paint = satellite;
    } else if (itemId >= 3031 && itemId <= 3033) {
        paint = sniperRifle;
    } else if (itemId == 3041) {
        paint = rocket;
    }
    if (!paint) {
        return false;
    }
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Halving as doubles keeps odd sizes centred: a width of 75 gives 37.5.
    cairo_translate(cr, w / 2.0, h / 2.0);
    // A 100 x 80 icon gives s = 72 around (50, 40), so the shorter side sets the size and the
    // picture keeps its proportions.
    paint(cr, std::min(w, h) * 0.9);
    cairo_restore(cr);
    return true;
}

}  // namespace content
