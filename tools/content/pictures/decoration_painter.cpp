/*
 * Draws the small stage props with cairo, building a prop from a few flat shapes at fixed
 * coordinates on a 60 x 60 canvas. A single table maps picture names to drawing functions; one
 * public function lists its keys and the other looks a name up and runs its entry, so a listed
 * name can be painted. The entries share helpers for outlined boxes, outlined discs and a ground
 * shadow. Drawing order matters, since later shapes cover earlier ones.
 */
#include "tools/content/pictures/decoration_painter.h"

#include <map>
#include <numbers>

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;

// The fill keeps the path so that the same outline can be stroked in half-transparent black, which
// darkens the edge whatever the fill colour. The stroke is centred on the path, so its width of 2
// reaches one unit outside the box: x 4 with w 52 covers 3 to 57.
void rect(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b)
{
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void disc(cairo_t* cr, double x, double y, double radius, double r, double g, double b)
{
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The circle is built under the scale but filled after the restore: cairo resets the matrix and
// keeps the path, so it stays an ellipse. It spans x 4 to 56 and y 48 to 60, down to the canvas's
// bottom edge. Call it before the prop's shapes, or it darkens them.
void shadow(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, 30, 54);
    cairo_scale(cr, 26, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
}

using Painter = void (*)(cairo_t*);

// Built once, on the first call, and shared by both public functions. The lambdas capture nothing,
// which lets them convert to plain function pointers.
const std::map<std::string, Painter>& painters()
{
    static const std::map<std::string, Painter> table = {
        {"deco_cart.png", [](cairo_t* cr) {
             shadow(cr);
             rect(cr, 10, 20, 40, 22, 0.75, 0.75, 0.80);
             disc(cr, 18, 48, 5, 0.2, 0.2, 0.2);
             disc(cr, 42, 48, 5, 0.2, 0.2, 0.2);
         }},
        {"deco_car.png", [](cairo_t* cr) {
             shadow(cr);
             rect(cr, 4, 26, 52, 20, 0.60, 0.15, 0.12);
             rect(cr, 14, 14, 30, 14, 0.55, 0.70, 0.80);
             disc(cr, 16, 48, 6, 0.15, 0.15, 0.15);
             disc(cr, 44, 48, 6, 0.15, 0.15, 0.15);
         }},
        // A wooden crate: planks, a frame and a cross brace, so it reads as
        // a crate and not as a flat brown square.
        {"deco_crate.png", [](cairo_t* cr) {
             shadow(cr);
             rect(cr, 12, 16, 36, 36, 0.62, 0.46, 0.26);
             cairo_set_source_rgba(cr, 0.30, 0.20, 0.10, 0.55);
             cairo_set_line_width(cr, 1.2);
             for (const double y : {25.0, 34.0, 43.0}) {
                 cairo_move_to(cr, 14, y);
                 cairo_line_to(cr, 46, y);
             }
             cairo_stroke(cr);
             cairo_set_source_rgb(cr, 0.45, 0.31, 0.15);
             cairo_set_line_width(cr, 4);
             // A line of width 4 runs two units to each side of its path, so the frame's outer
             // edge falls at 12 to 48 and 16 to 52, exactly on the box's sides.
             cairo_rectangle(cr, 14, 18, 32, 32);
             cairo_stroke(cr);
             cairo_move_to(cr, 16, 48);
             cairo_line_to(cr, 44, 20);
             cairo_stroke(cr);
         }},
        {"deco_hydrant.png", [](cairo_t* cr) {
             shadow(cr);
             rect(cr, 22, 18, 16, 34, 0.85, 0.15, 0.10);
             disc(cr, 30, 16, 9, 0.85, 0.15, 0.10);
         }},
        {"deco_bin.png", [](cairo_t* cr) { rect(cr, 16, 20, 28, 32, 0.25, 0.45, 0.25); }},
        {"deco_grave.png", [](cairo_t* cr) {
             shadow(cr);
             // Y grows downwards, so the half turn from pi to 2 pi passes over the top, from (16,
             // 22) to (44, 22), and the lines carry on from there.
             cairo_arc(cr, 30, 22, 14, kPi, 2 * kPi);
             cairo_line_to(cr, 44, 52);
             cairo_line_to(cr, 16, 52);
             cairo_close_path(cr);
             cairo_set_source_rgb(cr, 0.55, 0.55, 0.58);
             cairo_fill(cr);
         }},
        {"deco_tree.png", [](cairo_t* cr) {
             shadow(cr);
             rect(cr, 26, 30, 8, 24, 0.35, 0.22, 0.12);
             disc(cr, 30, 22, 18, 0.15, 0.35, 0.15);
         }},
        {"deco_cross.png", [](cairo_t* cr) {
             rect(cr, 26, 10, 8, 44, 0.45, 0.40, 0.35);
             rect(cr, 16, 20, 28, 8, 0.45, 0.40, 0.35);
         }},
        {"deco_balloon.png", [](cairo_t* cr) {
             cairo_move_to(cr, 30, 34);
             cairo_line_to(cr, 30, 56);
             cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
             cairo_stroke(cr);
             // Drawn after the string, the balloon reaches down to y 35 and hides the string's
             // start at 34.
             disc(cr, 30, 20, 15, 0.85, 0.25, 0.55);
         }},
        {"deco_tent.png", [](cairo_t* cr) {
             shadow(cr);
             cairo_move_to(cr, 30, 8);
             cairo_line_to(cr, 56, 52);
             cairo_line_to(cr, 4, 52);
             cairo_close_path(cr);
             cairo_set_source_rgb(cr, 0.85, 0.75, 0.20);
             cairo_fill(cr);
         }},
        {"deco_booth.png", [](cairo_t* cr) {
             rect(cr, 8, 22, 44, 30, 0.30, 0.50, 0.80);
             rect(cr, 6, 14, 48, 10, 0.90, 0.90, 0.90);
         }},
        {"deco_ambulance.png", [](cairo_t* cr) {
             shadow(cr);
             rect(cr, 4, 18, 52, 28, 0.92, 0.92, 0.92);
             rect(cr, 26, 24, 8, 16, 0.85, 0.10, 0.10);
             rect(cr, 22, 28, 16, 8, 0.85, 0.10, 0.10);
             disc(cr, 16, 48, 6, 0.15, 0.15, 0.15);
             disc(cr, 44, 48, 6, 0.15, 0.15, 0.15);
         }},
        {"deco_bed.png", [](cairo_t* cr) {
             rect(cr, 6, 26, 48, 16, 0.85, 0.88, 0.92);
             rect(cr, 6, 22, 12, 8, 0.95, 0.95, 0.95);
         }},
        {"deco_sign.png", [](cairo_t* cr) {
             rect(cr, 27, 26, 6, 28, 0.40, 0.40, 0.40);
             rect(cr, 10, 8, 40, 20, 0.90, 0.80, 0.10);
         }},
        // Shown once a passage is blown open: the broken fence and rubble.
        {"deco_breach.png", [](cairo_t* cr) {
             disc(cr, 18, 40, 10, 0.45, 0.40, 0.36);
             disc(cr, 38, 44, 8, 0.50, 0.45, 0.40);
             disc(cr, 30, 30, 7, 0.40, 0.36, 0.32);
             rect(cr, 6, 20, 14, 4, 0.55, 0.55, 0.58);
             rect(cr, 40, 18, 14, 4, 0.55, 0.55, 0.58);
         }},
    };
    return table;
}

}  // namespace

// The names come out in ascending order, because the map iterates by key and not in the order the
// table is written.
std::vector<std::string> decorationPictureNames()
{
    std::vector<std::string> names;
    for (const auto& [name, painter] : painters()) {
        names.push_back(name);
    }
    return names;
}

bool paintDecoration(cairo_t* cr, const std::string& name)
{
    const auto it = painters().find(name);
    // Checked before any drawing, so an unknown name leaves the canvas untouched.
    if (it == painters().end()) {
        return false;
    }
    it->second(cr);
    return true;
}

}  // namespace content
