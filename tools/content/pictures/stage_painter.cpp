/*
 * Paints a stage background from its layout, in layers from the ground up to the darkened border.
 * Positions come from the layout's nodes, mounts and camp, converted by screenY, and colours
 * mostly from the palette of the area. The helpers share one cairo context, so a dash pattern set
 * by one must be cleared before the next draws. Speckles come from a generator seeded by the map
 * id, so the same layout gives the same picture. Each tag in a route or opening must name an
 * existing node, since lookups are used without a null check.
 */
#include "tools/content/pictures/stage_painter.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/content/stages/stage_layout.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;

struct Rgb {
    double r, g, b;
};

struct AreaPalette {
    Rgb ground;
    Rgb speckle;
    Rgb roadEdge;
    Rgb road;
    bool laneMarks;  // dashed centre line on streets and car parks
};

// Areas 1 to 4 have their own colours; any other number gets the last set. Areas 3 and 4 have no
// lane marks.
AreaPalette paletteOf(int area)
{
    switch (area) {
    case 1: return {{0.36, 0.40, 0.42}, {0.30, 0.33, 0.35}, {0.78, 0.74, 0.52}, {0.22, 0.23, 0.25}, true};
    case 2: return {{0.55, 0.40, 0.28}, {0.48, 0.34, 0.24}, {0.70, 0.66, 0.60}, {0.25, 0.24, 0.24}, true};
    case 3: return {{0.22, 0.33, 0.20}, {0.18, 0.27, 0.16}, {0.30, 0.25, 0.18}, {0.45, 0.38, 0.28}, false};
    case 4: return {{0.62, 0.55, 0.38}, {0.55, 0.48, 0.32}, {0.80, 0.30, 0.25}, {0.42, 0.36, 0.30}, false};
    default: return {{0.66, 0.68, 0.66}, {0.58, 0.60, 0.58}, {0.85, 0.85, 0.85}, {0.30, 0.32, 0.34}, true};
    }
}

// Map y grows upwards and cairo's y downwards, so map y 0 lands on the bottom edge, at
// kStageHeight.
double screenY(float mapY)
{
    return static_cast<double>(kStageHeight) - static_cast<double>(mapY);
}

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// A small generator of our own so the speckles come out the same everywhere.
std::uint32_t nextRandom(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    // The multiplication wraps at 32 bits, and the low bits of such a generator repeat in short
    // cycles. Dropping eight of them makes the remainders taken by the callers less regular.
    return state >> 8;
}

void paintGround(cairo_t* cr, const AreaPalette& palette, int mapId)
{
    setColor(cr, palette.ground);
    cairo_paint(cr);
    // The large odd factor spreads neighbouring map ids far apart, so their speckle patterns
    // differ.
    std::uint32_t state = static_cast<std::uint32_t>(mapId) * 2654435761u;
    setColor(cr, palette.speckle, 0.6);
    for (int i = 0; i < 900; ++i) {
        // Three separate statements fix the order of the draws. As arguments of one call, their
        // order would be up to the compiler. The radius comes out between 2 and 8.
        const double x = nextRandom(state) % kStageWidth;
        const double y = nextRandom(state) % kStageHeight;
        const double r = 2 + nextRandom(state) % 7;
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void tracePath(cairo_t* cr, const StageLayout& layout, const std::vector<int>& tags,
               const RouteOpening* skip)
{
    bool drawing = false;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const PathNode* node = layout.findNode(tags[i]);
        // The stretch of the opening is left out of the road. For tags 1, 2, 3, 4 and an opening
        // from 2 to 3, the pen moves to 1, draws to 2, jumps to 3 and draws to 4. Only the order
        // tagA then tagB counts as the gap.
        const bool gap = skip && i > 0 && tags[i - 1] == skip->tagA && tags[i] == skip->tagB;
        if (!drawing || gap) {
            cairo_move_to(cr, node->pos.x, screenY(node->pos.y));
            drawing = true;
        } else {
            cairo_line_to(cr, node->pos.x, screenY(node->pos.y));
        }
    }
}

void strokeRoutes(cairo_t* cr, const StageLayout& layout, double width, Rgb color)
{
    const RouteOpening* opening = layout.openings.empty() ? nullptr : &layout.openings.front();
    cairo_set_line_width(cr, width);
    setColor(cr, color);
    for (const std::vector<int>& route : layout.routes) {
        tracePath(cr, layout, route, opening);
        cairo_stroke(cr);
    }
}

void paintRoads(cairo_t* cr, const StageLayout& layout, const AreaPalette& palette)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The edge of all routes is stroked before any road surface, so where routes cross, no edge
    // line cuts through the other road. The widths leave (64 - 50) / 2 = 7 units of edge visible
    // on each side.
    strokeRoutes(cr, layout, 64, palette.roadEdge);
    strokeRoutes(cr, layout, 50, palette.road);
    if (palette.laneMarks) {
        const double dashes[] = {18, 16};
        cairo_set_dash(cr, dashes, 2, 0);
        strokeRoutes(cr, layout, 3, {0.92, 0.88, 0.55});
        // The dash pattern would otherwise carry over to the strokes that follow, such as the
        // fence of a closed passage.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

// The closed passage: a stretch of rubble behind a fence until it is blown open.
void paintClosedPassage(cairo_t* cr, const StageLayout& layout, const RouteOpening& opening)
{
    const MapPoint a = layout.findNode(opening.tagA)->pos;
    const MapPoint b = layout.findNode(opening.tagB)->pos;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 46);
    cairo_set_source_rgb(cr, 0.35, 0.30, 0.26);
    cairo_move_to(cr, a.x, screenY(a.y));
    cairo_line_to(cr, b.x, screenY(b.y));
    cairo_stroke(cr);
    const double mx = (a.x + b.x) / 2.0;
    const double my = (screenY(a.y) + screenY(b.y)) / 2.0;
    const double dx = b.x - a.x;
    const double dy = screenY(b.y) - screenY(a.y);
    // The minimum of 1 prevents a division by zero when both nodes lie on the same point.
    const double len = std::max(1.0, std::hypot(dx, dy));
    // (nx, ny) is perpendicular to the passage and 40 long. For a passage running straight right
    // it is (0, 40), so the fence stands upright across it and is 80 long.
    const double nx = -dy / len * 40;
    const double ny = dx / len * 40;
    cairo_set_line_width(cr, 8);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.58);
    cairo_move_to(cr, mx - nx, my - ny);
    cairo_line_to(cr, mx + nx, my + ny);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    // Seven short bars parallel to the passage, spaced along the fence. t runs from about -0.86 to
    // 0.86, which keeps them off the fence's ends.
    for (int k = -3; k <= 3; ++k) {
        const double t = k / 3.5;
        cairo_move_to(cr, mx + nx * t - dx / len * 8, my + ny * t - dy / len * 8);
        cairo_line_to(cr, mx + nx * t + dx / len * 8, my + ny * t + dy / len * 8);
    }
    cairo_stroke(cr);
}

void paintMountPads(cairo_t* cr, const StageLayout& layout)
{
    for (const MapPoint& mount : layout.mounts) {
        cairo_arc(cr, mount.x, screenY(mount.y), 36, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.25);
        cairo_fill(cr);
        // The pad sits 3 units above its dark disc and is 4 smaller in radius, so before the
        // outline 7 units of shadow show below it and only 1 above.
        cairo_arc(cr, mount.x, screenY(mount.y) - 3, 32, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.62, 0.60, 0.56);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.40, 0.38, 0.35);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void paintCampYard(cairo_t* cr, const StageLayout& layout)
{
    const double x = layout.camp.x;
    const double y = screenY(layout.camp.y);
    cairo_rectangle(cr, x - 85, y - 85, 170, 170);
    cairo_set_source_rgb(cr, 0.42, 0.44, 0.36);
    cairo_fill_preserve(cr);
    const double dashes[] = {10, 6};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 0.75, 0.72, 0.62);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Where a route comes in: a dark stain fading out, so the player sees where
// the dead appear.
void paintEntries(cairo_t* cr, const StageLayout& layout)
{
    // A route must have at least one tag. Routes that start at the same node stain it once each,
    // which makes it darker.
    for (const std::vector<int>& route : layout.routes) {
        const MapPoint p = layout.findNode(route.front())->pos;
        cairo_pattern_t* glow =
            cairo_pattern_create_radial(p.x, screenY(p.y), 10, p.x, screenY(p.y), 110);
        cairo_pattern_add_color_stop_rgba(glow, 0, 0.25, 0.05, 0.05, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, 0.25, 0.05, 0.05, 0.0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, p.x, screenY(p.y), 110, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
}

void paintVignette(cairo_t* cr)
{
    // The shade is clear up to 45% of the height from the centre and reaches its full 0.45 opacity
    // at 75% of the width.
    cairo_pattern_t* shade = cairo_pattern_create_radial(
        kStageWidth / 2.0, kStageHeight / 2.0, kStageHeight * 0.45, kStageWidth / 2.0,
        kStageHeight / 2.0, kStageWidth * 0.75);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
}

}  // namespace

// The order decides what stays visible: roads run over the stains and the yard, the closed passage
// fills the gap left in the road, pads lie on top, and the shade goes over everything.
void paintStage(cairo_t* cr, const StageLayout& layout)
{
    const AreaPalette palette = paletteOf(layout.area);
    paintGround(cr, palette, layout.mapId);
    paintEntries(cr, layout);
    paintCampYard(cr, layout);
    paintRoads(cr, layout, palette);
    for (const RouteOpening& opening : layout.openings) {
        paintClosedPassage(cr, layout, opening);
    }
    paintMountPads(cr, layout);
    paintVignette(cr);
}

}  // namespace content
