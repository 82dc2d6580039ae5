/*
 * Paints single body parts of a figure into a cairo context, one part per call. paintFigurePart
 * picks the painter for the part, and each painter places its shapes at fractions of the width and
 * height it gets, so one drawing serves textures of different sizes. Shapes are laid down back to
 * front, which makes the order of statements the order of layers. The painters share the context's
 * path, source colour and line width: a fill or stroke must use up one shape's path before an
 * unrelated shape begins, and colours have to be set anew after fillOutlined.
 */
#include "tools/content/armatures/figure_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Multiplies each channel and clamps the result to 0..1, so factors above 1 are allowed: 0.7 times
// 1.6 gives 1.12 and ends as 1.0. A channel at 0 stays 0, so black can't be brightened this way.
Rgb shade(Rgb c, double factor)
{
    return {std::clamp(c.r * factor, 0.0, 1.0), std::clamp(c.g * factor, 0.0, 1.0),
            std::clamp(c.b * factor, 0.0, 1.0)};
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A radius above half the shorter side would make the corner arcs overlap. A 10 x 4 box asked
    // for radius 5 gets 2 and turns into a pill.
    r = std::min({r, w / 2, h / 2});
    const double pi = std::numbers::pi;
    // cairo_arc draws a line from the current point to its start, so a new sub-path keeps the box
    // from being joined to whatever was added before it. The same rule supplies the four straight
    // sides between the corner arcs below.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double lineWidth)
{
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, shade(fill, 0.45));
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kMetal{0.55, 0.57, 0.60};
constexpr Rgb kWood{0.55, 0.38, 0.20};

void bloodStains(cairo_t* cr, double w, double h, Rgb color)
{
    setColor(cr, color, 0.8);
    cairo_arc(cr, w * 0.3, h * 0.35, w * 0.09, 0, 2 * kPi);
    // Filling here clears the path; otherwise a line would join the first stain to the second.
    cairo_fill(cr);
    cairo_arc(cr, w * 0.65, h * 0.65, w * 0.07, 0, 2 * kPi);
    cairo_fill(cr);
}

// Layers from back to front: sack, body, armour, apron cross, spots, stains or belt, glow. Moving
// a block changes what it covers.
void paintTorso(cairo_t* cr, double w, double h, const FigureLook& look)
{
    if (look.sack) {  // a bulging sack on the back, drawn behind the shirt
        // The figure faces right, so its back is on the left. The circle spans 0 to 0.44 of the
        // width and the straight shirt starts at 0.12, which leaves a strip of the sack in view.
        cairo_arc(cr, w * 0.22, h * 0.45, w * 0.22, 0, 2 * kPi);
        fillOutlined(cr, {0.75, 0.65, 0.45});
    }
    if (look.belly) {
        // A unit circle under a scaled matrix becomes an ellipse. The matrix is restored before
        // the outline is drawn, because a stroke under it would be thicker in one direction than
        // in the other; the path survives the restore. Width and height must not be 0, as cairo
        // rejects a scale of 0 and puts the context into an error state.
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, h * 0.5);
        cairo_scale(cr, w * 0.48, h * 0.48);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        fillOutlined(cr, look.shirt);
        // The bare skin sits right of the middle, on the side the figure faces.
        cairo_arc(cr, w * 0.62, h * 0.55, w * 0.22, 0, 2 * kPi);
        fillOutlined(cr, shade(look.skin, 1.05));
    } else {
        // The inset of 1 at top and bottom leaves room for the 0.75 units of outline outside the
        // path.
        roundedRect(cr, w * 0.12, 1, w * 0.76, h - 2, w * 0.25);
        fillOutlined(cr, look.shirt);
    }
    if (look.armour) {
        roundedRect(cr, w * 0.2, h * 0.15, w * 0.6, h * 0.45, 3);
        fillOutlined(cr, shade(look.shirt, 1.6));
        setColor(cr, look.accent);
        cairo_rectangle(cr, w * 0.25, h * 0.62, w * 0.5, h * 0.08);
        cairo_fill(cr);
    }
    // The cross depends on the head gear, so choosing the nurse cap also changes the torso. Both
    // bars go into one path, and cairo's default winding rule keeps their overlap filled.
    if (look.gear == HeadGear::NurseCap) {  // a red cross on the apron
        setColor(cr, look.accent);
        cairo_rectangle(cr, w * 0.45, h * 0.25, w * 0.12, h * 0.35);
        cairo_rectangle(cr, w * 0.33, h * 0.36, w * 0.36, h * 0.12);
        cairo_fill(cr);
    }
    if (look.spots) {
        setColor(cr, look.accent, 0.9);
        for (int i = 0; i < 4; ++i) {
            // The remainder of i makes a zigzag: x runs 0.30, 0.43, 0.56, 0.69 of the width while
            // y alternates between 0.30 and 0.45 of the height.
            cairo_arc(cr, w * (0.3 + 0.13 * i), h * (0.3 + 0.15 * (i % 2)), w * 0.06, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    if (look.zombie) {
        bloodStains(cr, w, h, {0.55, 0.05, 0.05});
    } else {  // a belt and a badge
        setColor(cr, shade(look.pants, 0.7));
        cairo_rectangle(cr, w * 0.12, h * 0.82, w * 0.76, h * 0.1);
        cairo_fill(cr);
        setColor(cr, look.accent);
        cairo_arc(cr, w * 0.62, h * 0.3, w * 0.08, 0, 2 * kPi);
        cairo_fill(cr);
    }
    if (look.glow) {
        // The accent colour fades from half opaque in the centre to clear at half the width.
        // Beyond that radius the gradient keeps its last, clear stop, so painting the whole
        // surface adds nothing there. It comes last in order to tint all the layers below.
        cairo_pattern_t* glow =
            cairo_pattern_create_radial(w * 0.5, h * 0.5, 0, w * 0.5, h * 0.5, w * 0.5);
        cairo_pattern_add_color_stop_rgba(glow, 0, look.accent.r, look.accent.g, look.accent.b,
                                          0.5);
        cairo_pattern_add_color_stop_rgba(glow, 1, look.accent.r, look.accent.g, look.accent.b, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        // The context holds its own reference to the pattern, so only the one from creation is
        // dropped here.
        cairo_pattern_destroy(glow);
    }
}

// Both eyes lie right of the centre and the pupils another 0.03 of the width further, which is
// what turns the face to the right. The goggles in paintHead repeat the x values 0.55 and 0.78 and
// must move along with them.
void paintEyes(cairo_t* cr, double w, double h, const FigureLook& look)
{
    for (const double x : {0.55, 0.78}) {
        cairo_arc(cr, w * x, h * 0.45, w * 0.09, 0, 2 * kPi);
        setColor(cr, look.zombie ? Rgb{1.0, 0.95, 0.6} : Rgb{1, 1, 1});
        cairo_fill(cr);
        cairo_arc(cr, w * x + w * 0.03, h * 0.46, w * 0.045, 0, 2 * kPi);
        setColor(cr, look.zombie ? Rgb{0.8, 0.0, 0.0} : Rgb{0.1, 0.1, 0.1});
        cairo_fill(cr);
    }
}

void paintHead(cairo_t* cr, double w, double h, const FigureLook& look)
{
    // The radius follows the shorter side, while gear and face are measured by width and height
    // separately, so they fit the skull best on a nearly square texture. At 20 x 20 the circle has
    // its centre at (10, 11) and a radius of 8.4.
    cairo_arc(cr, w * 0.5, h * 0.55, std::min(w, h) * 0.42, 0, 2 * kPi);
    fillOutlined(cr, look.skin);
    paintEyes(cr, w, h, look);
    // Mouth: a grim line, jagged teeth, or a wide open scream.
    if (look.mouthOpen) {
        cairo_arc(cr, w * 0.72, h * 0.72, w * 0.12, 0, 2 * kPi);
        setColor(cr, {0.25, 0.0, 0.0});
        cairo_fill(cr);
    } else {
        setColor(cr, look.zombie ? Rgb{0.3, 0.05, 0.05} : Rgb{0.45, 0.2, 0.15});
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, w * 0.55, h * 0.74);
        if (look.zombie) {
            // Odd steps go up to 0.70 and even ones down to 0.76 of the height, which gives the
            // teeth; the living get one line that rises slightly towards the front.
            for (int i = 1; i <= 4; ++i) {
                cairo_line_to(cr, w * (0.55 + 0.07 * i), h * (i % 2 ? 0.70 : 0.76));
            }
        } else {
            cairo_line_to(cr, w * 0.82, h * 0.72);
        }
        cairo_stroke(cr);
    }
    // Gear comes after skin, eyes and mouth so that it can cover them.
    switch (look.gear) {
        case HeadGear::Helmet:
            // With y pointing down, the angles from pi to 2 pi run over the top of the circle.
            // Closing the path adds the flat lower rim.
            cairo_arc(cr, w * 0.5, h * 0.45, w * 0.46, kPi, 2 * kPi);
            cairo_close_path(cr);
            fillOutlined(cr, look.zombie ? shade(look.shirt, 1.8) : shade(look.shirt, 0.8));
            break;
        case HeadGear::HardHat:
            cairo_arc(cr, w * 0.5, h * 0.42, w * 0.4, kPi, 2 * kPi);
            cairo_close_path(cr);
            fillOutlined(cr, {0.98, 0.80, 0.10});
            cairo_rectangle(cr, w * 0.05, h * 0.38, w * 0.9, h * 0.08);
            fillOutlined(cr, {0.98, 0.80, 0.10}, 1);
            break;
        case HeadGear::NurseCap:
            roundedRect(cr, w * 0.22, h * 0.05, w * 0.56, h * 0.22, 2);
            fillOutlined(cr, {1, 1, 1}, 1);
            setColor(cr, look.accent);
            cairo_rectangle(cr, w * 0.46, h * 0.08, w * 0.08, h * 0.16);
            cairo_rectangle(cr, w * 0.40, h * 0.13, w * 0.2, h * 0.06);
            cairo_fill(cr);
            break;
        case HeadGear::Hood:
            // The arc covers 1.2 pi, or 216 degrees, over the top and a little down both sides. It
            // is stroked and not filled, so the face stays visible inside it.
            cairo_arc(cr, w * 0.5, h * 0.55, w * 0.47, kPi * 0.9, kPi * 2.1);
            cairo_set_line_width(cr, w * 0.12);
            setColor(cr, shade(look.shirt, 1.3));
            cairo_stroke(cr);
            break;
        case HeadGear::Horns:
            for (const double x : {0.25, 0.75}) {
                cairo_move_to(cr, w * (x - 0.1), h * 0.25);
                // The tips lean outwards: the horn at 0.25 ends at 0.10 of the width, the one at
                // 0.75 at 0.90.
                cairo_line_to(cr, w * x + (x < 0.5 ? -w * 0.15 : w * 0.15), 1);
                cairo_line_to(cr, w * (x + 0.1), h * 0.25);
                cairo_close_path(cr);
                fillOutlined(cr, {0.9, 0.85, 0.7}, 1);
            }
            break;
        case HeadGear::Crown:
            cairo_move_to(cr, w * 0.2, h * 0.28);
            cairo_line_to(cr, w * 0.2, h * 0.05);
            cairo_line_to(cr, w * 0.35, h * 0.18);
            cairo_line_to(cr, w * 0.5, h * 0.02);
            cairo_line_to(cr, w * 0.65, h * 0.18);
            cairo_line_to(cr, w * 0.8, h * 0.05);
            cairo_line_to(cr, w * 0.8, h * 0.28);
            cairo_close_path(cr);
            fillOutlined(cr, look.accent, 1);
            break;
        case HeadGear::Beanie:
            cairo_arc(cr, w * 0.5, h * 0.42, w * 0.42, kPi, 2 * kPi);
            cairo_close_path(cr);
            fillOutlined(cr, shade(look.accent, look.zombie ? 1.0 : 0.9));
            break;
        case HeadGear::Goggles:
            setColor(cr, {0.15, 0.15, 0.15});
            cairo_rectangle(cr, w * 0.1, h * 0.38, w * 0.85, h * 0.1);
            cairo_fill(cr);
            for (const double x : {0.55, 0.78}) {
                cairo_arc(cr, w * x, h * 0.43, w * 0.1, 0, 2 * kPi);
                fillOutlined(cr, {0.4, 0.8, 0.9}, 1);
            }
            break;
        case HeadGear::None:
            // Without gear a zombie stays bald. The chord that closes the hair ends higher on the
            // right, which clears the face.
            if (!look.zombie) {  // hair
                cairo_arc(cr, w * 0.45, h * 0.45, w * 0.42, kPi * 1.05, kPi * 1.85);
                cairo_close_path(cr);
                fillOutlined(cr, {0.25, 0.15, 0.08}, 1);
            }
            break;
    }
}

void paintHandItem(cairo_t* cr, double w, double h, const FigureLook& look)
{
    // The arm hangs down the texture; the item sticks out of the hand at the
    // bottom, pointing forward once the arm is raised.
    const double hx = w * 0.5;
    // This is the centre of the hand that paintArm draws, half a width above the lower edge;
    // change both together.
    const double hy = h - w * 0.5;
    switch (look.hand) {
        case Hand::Rifle:
            roundedRect(cr, hx - w * 0.35, hy - h * 0.45, w * 0.7, h * 0.5, 2);
            fillOutlined(cr, {0.2, 0.2, 0.22}, 1);
            break;
        case Hand::Pistol:
            roundedRect(cr, hx - w * 0.3, hy - h * 0.18, w * 0.6, h * 0.22, 1);
            fillOutlined(cr, {0.15, 0.15, 0.15}, 1);
            break;
        case Hand::Wrench:
            roundedRect(cr, hx - w * 0.12, hy - h * 0.3, w * 0.24, h * 0.32, 1);
            fillOutlined(cr, kMetal, 1);
            cairo_arc(cr, hx, hy - h * 0.32, w * 0.3, 0, 2 * kPi);
            fillOutlined(cr, kMetal, 1);
            break;
        case Hand::Shovel:
            cairo_rectangle(cr, hx - w * 0.08, hy - h * 0.45, w * 0.16, h * 0.45);
            fillOutlined(cr, kWood, 1);
            roundedRect(cr, hx - w * 0.35, hy - h * 0.6, w * 0.7, h * 0.2, 3);
            fillOutlined(cr, kMetal, 1);
            break;
        case Hand::Cleaver:
            roundedRect(cr, hx - w * 0.4, hy - h * 0.4, w * 0.8, h * 0.34, 2);
            fillOutlined(cr, {0.78, 0.8, 0.85}, 1);
            setColor(cr, look.zombie ? Rgb{0.6, 0.0, 0.0} : Rgb{0.3, 0.4, 0.6});
            cairo_rectangle(cr, hx - w * 0.4, hy - h * 0.4, w * 0.25, h * 0.34);
            cairo_fill(cr);
            break;
        case Hand::Syringe:
            roundedRect(cr, hx - w * 0.15, hy - h * 0.35, w * 0.3, h * 0.3, 1);
            fillOutlined(cr, {0.6, 0.95, 0.6}, 1);
            break;
        case Hand::Empty:
            break;
    }
}

void paintArm(cairo_t* cr, double w, double h, const FigureLook& look, bool front)
{
    // The item goes in before sleeve and hand, so these cover it where they overlap and the hand
    // seems to grip it. The back arm never shows an item, and its darker shades set it behind the
    // body.
    if (front) {
        paintHandItem(cr, w, h, look);
    }
    roundedRect(cr, w * 0.2, 1, w * 0.6, h * 0.7, w * 0.3);
    fillOutlined(cr, front ? look.shirt : shade(look.shirt, 0.8));
    cairo_arc(cr, w * 0.5, h - w * 0.5, w * 0.32, 0, 2 * kPi);
    fillOutlined(cr, front ? look.skin : shade(look.skin, 0.85));
}

void paintLeg(cairo_t* cr, double w, double h, const FigureLook& look)
{
    roundedRect(cr, w * 0.15, 0, w * 0.7, h * 0.85, w * 0.25);
    fillOutlined(cr, look.pants);
    // The shoe starts at 0.78 of the height, above the trouser end at 0.85, and hides its rounded
    // corners. It reaches the right edge, so the toe points forward.
    roundedRect(cr, w * 0.1, h * 0.78, w * 0.9, h * 0.2, 2);
    fillOutlined(cr, look.zombie ? shade(look.skin, 0.7) : Rgb{0.15, 0.12, 0.1});
}

void paintWing(cairo_t* cr, double w, double h, const FigureLook& look)
{
    cairo_move_to(cr, w * 0.5, 0);
    cairo_curve_to(cr, w, h * 0.3, w, h * 0.8, w * 0.5, h);
    cairo_curve_to(cr, 0, h * 0.7, 0, h * 0.3, w * 0.5, 0);
    fillOutlined(cr, look.shirt);
    setColor(cr, shade(look.shirt, 1.8));
    cairo_set_line_width(cr, 1);
    for (int i = 1; i <= 3; ++i) {
        cairo_move_to(cr, w * 0.5, h * 0.2 * i);
        cairo_line_to(cr, w * 0.8, h * (0.2 * i + 0.15));
    }
    cairo_stroke(cr);
}

void paintWall(cairo_t* cr, double w, double h, const FigureLook& look)
{
    // Spikes go first: their bases reach down to 0.35 of the height and the top plank, which
    // starts at 0.30, hides them.
    if (look.spikes) {
        for (int i = 0; i < 5; ++i) {
            const double x = w * (0.1 + 0.2 * i);
            cairo_move_to(cr, x - w * 0.05, h * 0.35);
            cairo_line_to(cr, x, 0);
            cairo_line_to(cr, x + w * 0.05, h * 0.35);
            cairo_close_path(cr);
            fillOutlined(cr, {0.85, 0.87, 0.9}, 1);
        }
    }
    // Planks start at 0.30, 0.52 and 0.74 of the height and are 0.18 high, which leaves gaps of
    // 0.04. The middle one is darker.
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, 1, h * (0.3 + 0.22 * i), w - 2, h * 0.18, 3);
        fillOutlined(cr, i % 2 ? shade(look.shirt, 0.85) : look.shirt);
    }
    for (const double x : {0.15, 0.85}) {
        cairo_rectangle(cr, w * x - w * 0.05, h * 0.25, w * 0.1, h * 0.75);
        fillOutlined(cr, shade(look.pants, 0.9), 1);
    }
    // Hazard stripes, so the wall reads as a barricade and not a crate.
    setColor(cr, {0.95, 0.8, 0.1});
    // The stripes run from 0.52 to 0.70 of the height, exactly the middle plank, so they have to
    // follow any change to the plank spacing.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, w * (0.25 + 0.15 * i), h * 0.52);
        cairo_line_to(cr, w * (0.32 + 0.15 * i), h * 0.52);
        cairo_line_to(cr, w * (0.25 + 0.15 * i), h * 0.70);
        cairo_line_to(cr, w * (0.18 + 0.15 * i), h * 0.70);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

}  // namespace

// Draws with the origin at the top left and doesn't save the context, so the line join, colour and
// line width set here remain afterwards. The round join blunts sharp corners such as horns and
// teeth. A new FigurePart needs its own case, as there is no default and it would paint nothing.
void paintFigurePart(cairo_t* cr, int width, int height, const FigureLook& look, FigurePart part)
{
    const auto w = static_cast<double>(width);
    const auto h = static_cast<double>(height);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (part) {
        case FigurePart::Torso:
            paintTorso(cr, w, h, look);
            break;
        case FigurePart::Head:
            paintHead(cr, w, h, look);
            break;
        case FigurePart::FrontArm:
            paintArm(cr, w, h, look, true);
            break;
        case FigurePart::BackArm:
            paintArm(cr, w, h, look, false);
            break;
        case FigurePart::Leg:
            paintLeg(cr, w, h, look);
            break;
        case FigurePart::Wing:
            paintWing(cr, w, h, look);
            break;
        case FigurePart::Wall:
            paintWall(cr, w, h, look);
            break;
    }
}

}  // namespace content
