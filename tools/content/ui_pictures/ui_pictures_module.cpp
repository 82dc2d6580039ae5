/*
 * Paints the game's interface pictures and stores them as PNG files in the content pack.
 * generateUiPictures runs the group writers one after another, and each pairs a path and a pixel
 * size with a Painter, a callable that draws on a canvas of that size. They all hand these to
 * write(), which paints, encodes and stores one picture at once. Item, tower and unit icons follow
 * the rows of the content tables, while the rest come from lists and loops in the code. The pack
 * is the one thing the writers share and change, and no writer reads what another has stored.
 */
#include "tools/content/content_modules.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tools/content/armatures/figure_look.h"
#include "tools/content/armatures/figure_painter.h"
#include "tools/content/fonts/game_font.h"
#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/world_map_districts.h"
#include "tools/content/pack_writer.h"
#include "tools/content/pictures/png_output.h"
#include "tools/content/tables/item_rows.h"
#include "tools/content/tables/tower_rows.h"
#include "tools/content/tables/unit_rows.h"
#include "tools/content/ui_pictures/help_scenes.h"
#include "tools/content/ui_pictures/item_pictograms.h"
#include "tools/content/ui_pictures/ui_painters.h"
#include "tools/content/ui_pictures/world_map_painter.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;
// Components run from 0 to 1, as cairo takes them. These fills are shared between groups, so
// changing one recolours unrelated pictures: kGold is behind some item icons, the sell button, the
// ticked check box and the BONUS tag.
constexpr Rgb kGreen{0.25, 0.6, 0.25};
constexpr Rgb kRed{0.75, 0.2, 0.15};
constexpr Rgb kBlue{0.2, 0.4, 0.75};
constexpr Rgb kGold{0.85, 0.65, 0.15};
constexpr Rgb kSteel{0.35, 0.4, 0.45};
constexpr Rgb kDark{0.18, 0.2, 0.22};
constexpr Rgb kRust{0.82, 0.45, 0.12};

using Painter = std::function<void(cairo_t*, int, int)>;

// Each picture gets its own canvas, so line widths, caps and colours left set by one painter
// cannot reach the next picture. The painter runs before this returns, so it may use whatever is
// still alive at the call.
void write(PackWriter& pack, const std::string& path, int w, int h, const Painter& paint)
{
    Canvas canvas(w, h);
    paint(canvas.cr(), w, h);
    const std::vector<std::uint8_t> png = canvas.png();
    // An empty result means the encoding failed. The failure is reported to the pack and this one
    // file is left out, but nothing is returned to the caller, so the remaining pictures are still
    // painted.
    if (png.empty()) {
        pack.fail("cannot paint " + path);
        return;
    }
    pack.writeFile(path, png);
}

// The colour and caption are captured by value because the returned Painter outlives this call's
// parameters; a reference capture would dangle by the time write() runs it.
Painter button(Rgb fill, std::string caption)
{
    return
        [fill, caption](cairo_t* cr, int w, int h) { paintCaptionButton(cr, w, h, fill, caption); };
}

// A button that cannot be pressed now: flat grey, its word grey on grey.
Painter offButton(std::string caption)
{
    return [caption](cairo_t* cr, int w, int h) {
        paintPanel(cr, w, h, {0.36, 0.37, 0.38}, std::min(w, h) * 0.3);
        setColor(cr, {0.62, 0.63, 0.64});
        // Text size follows the height: at 72 px high it is about 30, and the y passed on is 36 +
        // 10.9, or about 47. The shift of 0.36 of the size below the middle has to change along
        // with the size.
        const double size = h * 0.42;
        drawCaption(cr, caption, size, w / 2.0, h / 2.0 + size * 0.36, TextAlign::Center, 0);
    };
}

Painter symbolButton(Rgb fill, Symbol symbol)
{
    return [fill, symbol](cairo_t* cr, int w, int h) { paintSymbolButton(cr, w, h, fill, symbol); };
}

// Draws the bare symbol with no panel behind it. Sizing by the shorter side keeps it inside a
// picture that is not square, and the 0.95 leaves a narrow margin.
Painter symbolOnly(Symbol symbol)
{
    return [symbol](cairo_t* cr, int w, int h) {
        paintSymbol(cr, w / 2.0, h / 2.0, std::min(w, h) * 0.95, symbol);
    };
}

// The radius is in pixels and does not follow the picture's size, so it needs another look when a
// panel's width or height changes.
Painter panel(Rgb fill, double radius)
{
    return [fill, radius](cairo_t* cr, int w, int h) { paintPanel(cr, w, h, fill, radius); };
}

// Searches the unit table from the top and returns the first match's file name, which is the
// table's own string and not a copy. An id with no row falls back to a fixed figure, so a wrong id
// gives a wrong portrait and not an error.
const char* unitFileOf(int unitId)
{
    for (const UnitRow& unit : unitRows()) {
        if (unit.id == unitId) {
            return unit.filename;
        }
    }
    return "unit_zom_adam";
}

// A portrait inside a frame: the figure's head over its torso.
void paintPortrait(cairo_t* cr, int w, int h, const FigureLook& look, Rgb back)
{
    // The parts' boxes overlap on purpose. In an 80 px icon the torso's box runs from y 44 to 76
    // and the head's from 8 to 52, so the head must be painted second to cover the neck end of the
    // torso.
    paintPanel(cr, w, h, back, 8);
    cairo_save(cr);
    cairo_translate(cr, w * 0.3, h * 0.55);
    paintFigurePart(cr, static_cast<int>(w * 0.4), static_cast<int>(h * 0.4), look,
                    FigurePart::Torso);
    // Drops the torso's shift, so that the head's offset is again counted from the icon's corner.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.2, h * 0.1);
    paintFigurePart(cr, static_cast<int>(w * 0.6), static_cast<int>(h * 0.55), look,
                    FigurePart::Head);
    cairo_restore(cr);
}

// Chooses between three looks for each item row: the item's own pictogram, the portrait of a unit,
// or a general symbol. The unit id worked out first decides which are tried, and 0 stands for no
// unit.
void writeItemIcons(PackWriter& pack)
{
    for (const ItemRow& item : itemRows()) {
        // The thousands of the id give the kind: item 4012 is kind 4.
        const int kind = item.id / 1000;
        const std::string path = "ui/item_" + std::to_string(item.id) + ".png";
        int unit = 0;
        if (kind == 1 || kind == 4) {
            unit = item.spawnId;
        } else if (kind == 5) {
            // The tens digit of the item id picks the unit: for 5021, 5021 / 10 is 502, its last
            // digit is 2, and the unit is 9402.
            unit = 9400 + (item.id / 10) % 10;  // the hero whose level this is
        }
        write(pack, path, 80, 80, [kind, unit, id = item.id](cairo_t* cr, int w, int h) {
            static const Rgb kBacks[9] = {kDark, kGreen, kRed,   kSteel, kBlue,
                                          kBlue, kGold,  kSteel, kGold};
            // Kinds above 8 share the last colour, since the table has nine entries and the clamp
            // keeps the index inside it.
            const Rgb back = kBacks[std::min(kind, 8)];
            // Road items and weapons show what they are, each its own picture.
            if (unit == 0 || kind == 1) {
                paintPanel(cr, w, h, back, 8);
                // A false result means there is no pictogram to show, and painting goes on to the
                // portrait or the symbol below. Both start with a full panel of their own, which
                // covers the one just laid.
                if (paintItemPictogram(cr, id, w, h)) {
                    return;
                }
            }
            // Kinds 4 and 5 with a unit come straight here without asking for a pictogram; kind 1
            // comes here only when it has a unit but no pictogram.
            if (unit != 0) {
                paintPortrait(cr, w, h, lookOf(unitFileOf(unit)), back);
            } else {
                paintPanel(cr, w, h, back, 8);
                const Symbol symbol = kind == 2   ? Symbol::Star
                                      : kind == 3 ? Symbol::Cross
                                      : kind == 8 ? Symbol::Flag
                                                  : Symbol::Tag;
                paintSymbol(cr, w / 2.0, h * 0.5, w * 0.66, symbol);
            }
            // No name painted in: a picture cannot follow the player's language,
            // and the battle's count badge sits where a name would be. Lists
            // show the translated name beside the icon.
        });
    }
}

// A pictogram per tower kind instead of a word, so the ring reads the same in
// every language: a gun sight, a flame, a flag for the barracks, a spiked mine
// and a tent for the camp.
void paintTowerKind(cairo_t* cr, int type, double cx, double cy, double s)
{
    // The shapes are placed in fractions of s around the centre, so one drawing serves both the
    // build icons (s is 32 px) and the smaller perk icons (about 18 px). The line width scales
    // with it, from 2.9 px down to 1.6 px.
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, s * 0.09);
    switch (type) {
        case 1:
            cairo_arc(cr, cx, cy, s * 0.3, 0, 2 * kPi);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - s * 0.45, cy);
            cairo_line_to(cr, cx + s * 0.45, cy);
            cairo_move_to(cr, cx, cy - s * 0.45);
            cairo_line_to(cr, cx, cy + s * 0.45);
            cairo_stroke(cr);
            break;
        case 2:
            // The flame is two mirrored curves, from the tip down the right side to the base and
            // back up the left.
            cairo_move_to(cr, cx, cy - s * 0.5);
            cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.05, cx + s * 0.35, cy + s * 0.42, cx,
                           cy + s * 0.42);
            cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.42, cx - s * 0.45, cy - s * 0.05, cx,
                           cy - s * 0.5);
            // Replaces the white set at the top. Cairo reads the colour when it fills, so it can
            // be set after the path is built, but it stays set for whatever is painted next.
            setColor(cr, {1.0, 0.92, 0.45});
            cairo_fill(cr);
            break;
        case 3:
            paintSymbol(cr, cx, cy, s, Symbol::Flag);
            break;
        case 4:
            for (int i = 0; i < 8; ++i) {
                // Eight spokes, 45 degrees apart. The disc drawn afterwards has a radius of 0.25
                // s, so only the outer 0.17 s of each spoke shows as a spike.
                const double a = i * kPi / 4;
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, cx + std::cos(a) * s * 0.42, cy + std::sin(a) * s * 0.42);
            }
            // The spokes must be stroked before the disc is added: stroking clears the path, and
            // otherwise cairo_arc would join the last spoke's end to the circle with a line.
            cairo_stroke(cr);
            cairo_arc(cr, cx, cy, s * 0.25, 0, 2 * kPi);
            cairo_fill(cr);
            break;
        // The tent is used for any type without a case of its own, not just for the camp's 9.
        default:
            cairo_move_to(cr, cx - s * 0.45, cy + s * 0.35);
            cairo_line_to(cr, cx, cy - s * 0.4);
            cairo_line_to(cr, cx + s * 0.45, cy + s * 0.35);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
    }
}

// A tower kind's colour, by kind (1 gun, 2 molotov, 3 barracks, 4 mine, 9 camp).
const Rgb kBuildColours[10] = {kDark, {0.4, 0.48, 0.25}, {0.85, 0.45, 0.1}, kGreen,
                               {0.75, 0.65, 0.1}, kDark, kDark, kDark, kDark, kBlue};

// What a star-upgrade perk does, as a picture: the tree shows perks with
// their own emblem, never a tower level's numeral.
enum class Perk { Sell, Range, Pierce, Damage, Critical, Cost, Burn, Splash, Health, Armour, Faster, Medic, Hold };

// Ids are the tower kind times 100 plus the perk's level, so 203 is the third perk of kind 2. Of
// the ids writePerkIcons asks for, only 305 reaches the default; a new id that is not listed here
// would quietly get the Hold emblem too.
Perk perkOf(int id)
{
    switch (id) {
        case 101: return Perk::Sell;
        case 102: case 202: case 401: return Perk::Range;
        case 103: case 402: return Perk::Pierce;
        case 104: case 201: case 404: return Perk::Damage;
        case 105: return Perk::Critical;
        case 203: case 403: return Perk::Cost;
        case 204: return Perk::Burn;
        case 205: case 405: return Perk::Splash;
        case 301: return Perk::Health;
        case 302: return Perk::Armour;
        case 303: return Perk::Faster;
        case 304: return Perk::Medic;
        default: return Perk::Hold;
    }
}

void paintPerkEmblem(cairo_t* cr, Perk perk, double cx, double cy, double s)
{
    // White has to be set again, because paintTowerKind draws on the same canvas just before and
    // leaves its yellow behind for kind 2.
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, s * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Each case returns by itself and there is no default, so compilers that check enum switches
    // can point out a Perk that was added without an emblem. Such a perk would paint nothing.
    switch (perk) {
        case Perk::Sell: paintSymbol(cr, cx, cy, s, Symbol::Sell); return;
        case Perk::Critical: paintSymbol(cr, cx, cy, s, Symbol::Star); return;
        case Perk::Cost: paintSymbol(cr, cx, cy, s, Symbol::Tag); return;
        case Perk::Health: paintSymbol(cr, cx, cy, s, Symbol::Heart); return;
        case Perk::Medic: paintSymbol(cr, cx, cy, s, Symbol::Cross); return;
        case Perk::Faster: paintSymbol(cr, cx, cy, s, Symbol::Speed); return;
        case Perk::Hold: paintSymbol(cr, cx, cy, s, Symbol::Up); return;
        case Perk::Range:
            // Two widening arcs: reaches further.
            for (const double r : {0.22, 0.42}) {
                // Starts the arc as a separate piece, so that no line is drawn to it from an
                // earlier point.
                cairo_new_sub_path(cr);
                // The arcs open to the right, about 52 degrees to each side, around a point 0.3 s
                // left of the centre. Their radii come to 0.26 s and 0.50 s, so the outer one ends
                // about 0.2 s right of the centre and the whole emblem looks centred.
                cairo_arc(cr, cx - s * 0.3, cy, s * r * 1.2, -0.9, 0.9);
                cairo_stroke(cr);
            }
            cairo_arc(cr, cx - s * 0.3, cy, s * 0.07, 0, 2 * kPi);
            cairo_fill(cr);
            return;
        case Perk::Pierce:
            // An arrow through a plate.
            cairo_move_to(cr, cx + s * 0.05, cy - s * 0.4);
            cairo_line_to(cr, cx + s * 0.05, cy + s * 0.4);
            cairo_stroke(cr);
            // The shaft crosses the plate at 0.05 s and the tip lies at 0.42 s, well beyond it,
            // which is what makes the arrow read as having gone through.
            cairo_move_to(cr, cx - s * 0.45, cy);
            cairo_line_to(cr, cx + s * 0.4, cy);
            cairo_stroke(cr);
            cairo_move_to(cr, cx + s * 0.2, cy - s * 0.18);
            cairo_line_to(cr, cx + s * 0.42, cy);
            cairo_line_to(cr, cx + s * 0.2, cy + s * 0.18);
            cairo_stroke(cr);
            return;
        case Perk::Damage:
            // A lightning bolt: hits harder.
            cairo_move_to(cr, cx + s * 0.1, cy - s * 0.48);
            cairo_line_to(cr, cx - s * 0.22, cy + s * 0.05);
            cairo_line_to(cr, cx + s * 0.02, cy + s * 0.05);
            cairo_line_to(cr, cx - s * 0.1, cy + s * 0.48);
            cairo_line_to(cr, cx + s * 0.24, cy - s * 0.08);
            cairo_line_to(cr, cx, cy - s * 0.08);
            cairo_close_path(cr);
            cairo_fill(cr);
            return;
        case Perk::Burn:
            // A clock: burns longer.
            cairo_arc(cr, cx, cy, s * 0.4, 0, 2 * kPi);
            cairo_stroke(cr);
            // Both hands are one line bent at the centre, so the round join set above closes the
            // corner between them.
            cairo_move_to(cr, cx, cy - s * 0.25);
            cairo_line_to(cr, cx, cy);
            cairo_line_to(cr, cx + s * 0.18, cy + s * 0.1);
            cairo_stroke(cr);
            return;
        case Perk::Splash:
            // A burst: spreads further.
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4;
                // The rays start at 0.18 s and not at the centre. The open middle sets this burst
                // apart from the mine in paintTowerKind, which has a filled disc there.
                cairo_move_to(cr, cx + std::cos(a) * s * 0.18, cy + std::sin(a) * s * 0.18);
                cairo_line_to(cr, cx + std::cos(a) * s * 0.45, cy + std::sin(a) * s * 0.45);
            }
            cairo_stroke(cr);
            return;
        case Perk::Armour:
            // A shield.
            cairo_move_to(cr, cx, cy - s * 0.45);
            // The outline goes from the top point over the right shoulder to the bottom tip and up
            // the left side with the same numbers mirrored. Closing the path draws the last edge,
            // from the left shoulder to the top, so a change on one side needs its twin on the
            // other.
            cairo_line_to(cr, cx + s * 0.38, cy - s * 0.3);
            cairo_curve_to(cr, cx + s * 0.38, cy + s * 0.1, cx + s * 0.2, cy + s * 0.35, cx,
                           cy + s * 0.48);
            cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.35, cx - s * 0.38, cy + s * 0.1,
                           cx - s * 0.38, cy - s * 0.3);
            cairo_close_path(cr);
            cairo_fill(cr);
            return;
    }
}

// The star-upgrade tree's buttons: the tower kind's colour and icon, small,
// over the perk's emblem.
void writePerkIcons(PackWriter& pack, const Rgb* kindColours)
{
    // Covers ids 101 to 105 up to 401 to 405, twenty pictures. The colours are indexed by kind
    // directly, so the array passed in needs at least five entries, with entry 0 unused here.
    for (int kind = 1; kind <= 4; ++kind) {
        for (int level = 1; level <= 5; ++level) {
            const int id = kind * 100 + level;
            const Rgb fill = kindColours[kind];
            const Perk perk = perkOf(id);
            write(pack, "ui/upgrade_perk_" + std::to_string(id) + ".png", 64, 64,
                  [fill, kind, perk](cairo_t* cr, int w, int h) {
                      // A radius of half the width turns the square panel into a disc.
                      paintPanel(cr, w, h, fill, w / 2.0);
                      // At 64 px the tower icon is centred at y 17 and is 18 px in size, so it
                      // ends near y 26, while the emblem, centred at 41 and 26 px in size, starts
                      // near 28. Enlarging either one makes them meet.
                      paintTowerKind(cr, kind, w / 2.0, h * 0.27, w * 0.28);
                      paintPerkEmblem(cr, perk, w / 2.0, h * 0.64, w * 0.4);
                  });
        }
    }
}

// Writes one icon per tower level, then the portraits for part of the unit table, then the fixed
// pieces of the build menu and the map.
void writeBuildIcons(PackWriter& pack)
{
    static const char* const kRoman[6] = {"", "I", "II", "III", "IV", "V"};
    for (const TowerRow& tower : towerRows()) {
        // The id splits into kind and level: 203 is kind 2, level 3, and gets a flame over the
        // numeral III.
        const int type = tower.id / 100;
        const int level = tower.id % 100;
        if (type == 9 && level == 1) {
            continue;  // the camp starts built; only its upgrades have buttons
        }
        // The numerals are indexed by level itself and stop at V; a level of 6 or more is written
        // in plain digits, which also keeps the index inside the array.
        const std::string roman = level <= 5 ? kRoman[level] : std::to_string(level);
        // Kinds above 9 share the camp's colour, which is the last entry in the table.
        const Rgb fill = kBuildColours[std::min(type, 9)];
        write(pack, "ui/menu_build_" + std::to_string(tower.id) + ".png", 64, 64,
              [fill, type, roman](cairo_t* cr, int w, int h) {
                  paintPanel(cr, w, h, fill, w / 2.0);
                  paintTowerKind(cr, type, w / 2.0, h * 0.38, w * 0.5);
                  setColor(cr, {1.0, 0.9, 0.3});
                  drawCaption(cr, roman, 17, w / 2.0, h * 0.82, TextAlign::Center, 2);
              });
    }
    for (const UnitRow& unit : unitRows()) {
        // Rows with any other typeEx get neither of the two pictures below.
        if (unit.typeEx != 100) {
            continue;
        }
        // Looked up once and copied into both painters, so the two pictures of a unit show the
        // same figure on different backs.
        const FigureLook look = lookOf(unit.filename);
        write(pack, "ui/menu_build_mount_" + std::to_string(unit.id) + ".png", 64, 64,
              [look](cairo_t* cr, int w, int h) { paintPortrait(cr, w, h, look, kBlue); });
        write(pack, "ui/btn1_char" + std::to_string(unit.id) + ".png", 56, 56,
              [look](cairo_t* cr, int w, int h) { paintPortrait(cr, w, h, look, kGold); });
    }
    write(pack, "ui/menu_build_rally.png", 64, 64, symbolButton(kBlue, Symbol::Rally));
    write(pack, "ui/menu_build_sell.png", 64, 64, symbolButton(kGold, Symbol::Sell));
    // A ring with an open middle: the encyclopedia lays it over a tower icon,
    // the build menu and the notice lay their icon over it.
    write(pack, "ui/menu_build_btn_1.png", 72, 72, [](cairo_t* cr, int w, int h) {
        // Half of the line width lies outside the radius: 31 + 3.5 is 34.5 px, just inside the 36
        // px half of the picture. A wider line or radius would be cut off at the edges.
        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.43, 0, 2 * kPi);
        cairo_set_line_width(cr, 7);
        setColor(cr, {0.25, 0.27, 0.3});
        cairo_stroke(cr);
    });
    write(pack, "ui/menu_build_btn_1a.png", 72, 72, [](cairo_t* cr, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.46, 0, 2 * kPi);
        cairo_set_line_width(cr, 4);
        setColor(cr, {1.0, 0.85, 0.2});
        cairo_stroke(cr);
    });
    write(pack, "ui/menu_build_frm.png", 240, 240, [](cairo_t* cr, int w, int h) {
        // The band runs from about 81 to 91 px from the centre, which leaves some 28 px free on
        // each side of the picture.
        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.36, 0, 2 * kPi);
        cairo_set_line_width(cr, 10);
        setColor(cr, {0.1, 0.1, 0.1}, 0.55);
        cairo_stroke(cr);
    });
    write(pack, "ui/ui_no1.png", 48, 48, symbolButton(kRed, Symbol::No));
    write(pack, "towerccs/tower_anc.png", 64, 40, [](cairo_t* cr, int w, int h) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        // Cairo has no call for an ellipse, so a circle of radius 1 is stretched to about 29 by 17
        // px.
        cairo_scale(cr, w * 0.46, h * 0.42);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // The scale must be undone before the outline is drawn. The path keeps its stretched
        // shape, but a line stroked under the scale would be stretched as well, thicker at the
        // sides than at the top.
        cairo_restore(cr);
        fillOutlined(cr, {0.55, 0.52, 0.45}, 2);
        setColor(cr, {1, 1, 1}, 0.8);
        drawCaption(cr, "+", 22, w / 2.0, h * 0.72, TextAlign::Center, 1.5);
    });
    // Radius 50 at scale 1: the game scales it by range x 0.02, so the circle
    // shows a tower's true reach (at radius 100 it showed twice the reach, and
    // a rally tap inside it could lie beyond what the barracks accepts).
    // A thin rim over a faint fill: scaled three to eight times, a circle must
    // still leave the road and the zombies on it plain to see.
    write(pack, "ui/tower_range.png", 100, 100, [](cairo_t* cr, int w, int h) {
        // The inset leaves room for the rim: 49.25 plus half its 0.6 line is 49.55, inside the 50
        // px half. For a range of 200 the game's scale is 4, so the picture is 400 px across and
        // its rim lies at about 197.
        cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 0.75, 0, 2 * kPi);
        setColor(cr, {0.55, 0.85, 1.0}, 0.07);
        // Keeps the path, which the rim's stroke needs again; a plain fill would clear it.
        cairo_fill_preserve(cr);
        setColor(cr, {0.7, 0.92, 1.0}, 0.6);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    });
}

void writeFramesAndBars(PackWriter& pack)
{
    // Nine-slice sources: plain middles, so stretching keeps the corners.
    write(pack, "ui/button_scale9.png", 64, 64, panel({0.3, 0.33, 0.38}, 14));
    write(pack, "ui/textbox_scale9.png", 64, 64, panel({0.92, 0.88, 0.75}, 12));
    write(pack, "ui/button64_scale9.png", 64, 64, panel({1.0, 0.97, 0.85}, 20));
    // The title's sky, stretched over the whole sky by the layout: night
    // overhead easing through dusk violet into the glow over the roofs.
    write(pack, art::kTitleSky, art::kTitleSkyTexels[0], art::kTitleSkyTexels[1],
          [](cairo_t* cr, int w, int h) {
              // The palette holds bytes from 0 to 255 and cairo wants 0 to 1.
              const auto rgb = [](eng::Color3B c) {
                  return Rgb{c.r / 255.0, c.g / 255.0, c.b / 255.0};
              };
              const Rgb top = rgb(palette::kSkyTop);
              const Rgb glow = rgb(palette::kSkyGlow);
              cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
              cairo_pattern_add_color_stop_rgb(sky, 0.0, top.r, top.g, top.b);
              // Only the two end colours come from the palette. The three stops between are fixed
              // numbers, so a new sky palette needs them matched by hand or the gradient will show
              // a break in hue.
              cairo_pattern_add_color_stop_rgb(sky, 0.40, 0.11, 0.10, 0.19);
              cairo_pattern_add_color_stop_rgb(sky, 0.70, 0.22, 0.15, 0.27);
              cairo_pattern_add_color_stop_rgb(sky, 0.90, 0.40, 0.22, 0.28);
              cairo_pattern_add_color_stop_rgb(sky, 1.0, glow.r, glow.g, glow.b);
              cairo_rectangle(cr, 0, 0, w, h);
              cairo_set_source(cr, sky);
              cairo_fill(cr);
              // The canvas holds its own reference to the pattern while it is the source, so only
              // the one made here is released.
              cairo_pattern_destroy(sky);
          });
    // The bar and its back are made as a pair: 100 by 12 over 104 by 16 leaves a rim of 2 px all
    // round. Resize them together.
    write(pack, "ui/build_bar1.png", 100, 12, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 0, 0, w, h, h / 2.0);
        setColor(cr, {0.35, 0.85, 0.3});
        cairo_fill(cr);
    });
    write(pack, "ui/build_bar1b.png", 104, 16, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2.0);
        fillOutlined(cr, {0.12, 0.12, 0.12}, 1.5);
    });
    // A pair like the build bar, with a rim of 1 px: 32 by 5 over 34 by 7.
    write(pack, "ui/hp_bar1.png", 32, 5, [](cairo_t* cr, int w, int h) {
        setColor(cr, {0.9, 0.15, 0.1});
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    });
    write(pack, "ui/hp_bar1b.png", 34, 7, [](cairo_t* cr, int w, int h) {
        setColor(cr, {0.05, 0.05, 0.05}, 0.8);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    });
    write(pack, "ui/btn1_frm_b.png", 110, 110, [](cairo_t* cr, int w, int h) {
        // An inset of 3 is half of the 6 px line, so the frame's outer edge falls exactly on the
        // picture's edge and nothing is cut off.
        roundedRect(cr, 3, 3, w - 6, h - 6, 16);
        cairo_set_line_width(cr, 6);
        setColor(cr, {0.9, 0.75, 0.3});
        cairo_stroke(cr);
    });
    write(pack, "ui/icon_lock.png", 32, 32, symbolOnly(Symbol::Lock));
    // A check box, empty and ticked (the tips window's "Show Tips on Start").
    for (const bool ticked : {false, true}) {
        // Both states share the same box, so swapping the pictures does not make it jump; only the
        // colours and the tick differ.
        write(pack, ticked ? "ui/check_on.png" : "ui/check_off.png", 32, 32,
              [ticked](cairo_t* cr, int w, int h) {
                  roundedRect(cr, 2, 2, w - 4, h - 4, 6);
                  setColor(cr, ticked ? kGold : Rgb{0.16, 0.17, 0.2});
                  // The path is kept so that the same rounded box can be stroked as the rim.
                  cairo_fill_preserve(cr);
                  cairo_set_line_width(cr, 3);
                  setColor(cr, ticked ? Rgb{0.35, 0.25, 0.05} : Rgb{0.85, 0.82, 0.75});
                  cairo_stroke(cr);
                  if (ticked) {
                      cairo_set_line_width(cr, 4.5);
                      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                      setColor(cr, {0.12, 0.1, 0.05});
                      // The tick in 32 px goes from (8, 17) down to (14, 23) and up to (24, 10),
                      // all inside the rim.
                      cairo_move_to(cr, w * 0.25, h * 0.52);
                      cairo_line_to(cr, w * 0.44, h * 0.72);
                      cairo_line_to(cr, w * 0.76, h * 0.3);
                      cairo_stroke(cr);
                  }
              });
    }
    write(pack, "ui/btn1_0.png", 80, 80, [](cairo_t* cr, int w, int h) {
        paintPanel(cr, w, h, {0.22, 0.22, 0.25}, 10);
        // The lock in the upper part: a locked slot's caption (what it
        // buys, for how much) goes in the band under it.
        paintSymbol(cr, w / 2.0, h * 0.34, w * 0.38, Symbol::Lock);
    });
    write(pack, "ui/inven_deco3.png", 48, 48, [](cairo_t* cr, int w, int h) {
        // A triangle with its right angle in the top left corner; the 2 px inset leaves room for
        // the outline.
        cairo_move_to(cr, 2, 2);
        cairo_line_to(cr, w - 2, 2);
        cairo_line_to(cr, 2, h - 2);
        cairo_close_path(cr);
        fillOutlined(cr, kGold, 2);
    });
    write(pack, "ui/ready_back.png", 900, 560, panel({0.25, 0.28, 0.3}, 24));
    write(pack, "ui/shop_back.png", 1200, 680, panel({0.32, 0.25, 0.2}, 24));
    write(pack, "ui/shop_btn_back.png", 180, 64, panel({0.45, 0.35, 0.25}, 14));
    write(pack, "ui/shop_btn_frm.png", 220, 110, panel({0.5, 0.42, 0.3}, 14));
    write(pack, "ui/upgrade_deco1.png", 300, 60, panel(kGold, 20));
    // One digit each: the text size of 17 is chosen for a disc about 27 px across, and two digits
    // would be cramped.
    for (int level = 1; level <= 9; ++level) {
        write(pack, "ui/btn1_lv" + std::to_string(level) + ".png", 30, 30,
              [level](cairo_t* cr, int w, int h) {
                  cairo_arc(cr, w / 2.0, h / 2.0, w * 0.45, 0, 2 * kPi);
                  fillOutlined(cr, {0.85, 0.2, 0.15}, 2);
                  setColor(cr, {1, 1, 1});
                  drawCaption(cr, std::to_string(level), 17, w / 2.0, h * 0.72, TextAlign::Center);
              });
    }
}

void writeButtons(PackWriter& pack)
{
    write(pack, "ui/btn1_stop.png", 72, 72, symbolButton(kSteel, Symbol::Pause));
    write(pack, "ui/btn1_start.png", 72, 72, symbolButton(kGreen, Symbol::Play));
    write(pack, "ui/btn1_wep_menu.png", 72, 72, symbolButton(kRed, Symbol::Weapons));
    write(pack, "ui/btn_new_zombie.png", 72, 72, symbolButton({0.5, 0.2, 0.5}, Symbol::Zombie));
    // Answers and the options' buttons are finger-sized: 72 px across.
    write(pack, "ui/btn1_yes.png", 72, 72, symbolButton(kGreen, Symbol::Yes));
    write(pack, "ui/btn1_no.png", 72, 72, symbolButton(kRed, Symbol::No));
    write(pack, "ui/btn1_info_e1.png", 72, 72, symbolButton(kBlue, Symbol::Info));
    write(pack, "ui/btn1_dat_up.png", 72, 72, symbolButton(kGreen, Symbol::CloudUp));
    write(pack, "ui/btn1_dat_dn.png", 72, 72, symbolButton(kRust, Symbol::CloudDown));
    // Buttons with a word painted in come in both languages: the game shows
    // a Korean player "<name>_kr.png" wherever the pack has it. The shop
    // shows BUY's off picture (grey, the word dimmed) while nothing can be bought.
    const struct {
        // The file name without folder or ending; the loop below adds both, and the _kr mark for
        // the second language.
        const char* name;
        int width;
        int height;
        Rgb fill;
        const char* english;
        const char* korean;
        // When set, offButton is used and the row's fill is not read, so the green in the BUY off
        // row has no effect.
        bool off;
    } worded[] = {
        {"ready_btn_dif1", 180, 64, {0.3, 0.6, 0.3}, "EASY", "쉬움", false},
        {"ready_btn_dif2", 180, 64, {0.7, 0.6, 0.2}, "NORMAL", "보통", false},
        {"ready_btn_dif3", 180, 64, {0.75, 0.2, 0.15}, "HARD", "어려움", false},
        {"ready_btn_start", 240, 80, kRed, "START", "시작", false},
        {"upgrade_btn", 220, 72, kGreen, "UPGRADE", "업그레이드", false},
        {"shop_btn_buy", 200, 72, kGreen, "BUY", "구매", false},
        {"shop_btn_buy_off", 200, 72, kGreen, "BUY", "구매", true},
        {"shop_btn_more_coin", 220, 64, kGold, "MORE COINS", "코인 더 받기", false},
    };
    // Each row makes two files of the same size, such as ui/shop_btn_buy.png and
    // ui/shop_btn_buy_kr.png. The size does not adapt to the word, so the width has to suit the
    // longer of the two captions.
    for (const auto& b : worded) {
        const std::string name = std::string("ui/") + b.name;
        write(pack, name + ".png", b.width, b.height,
              b.off ? offButton(b.english) : button(b.fill, b.english));
        write(pack, name + "_kr.png", b.width, b.height,
              b.off ? offButton(b.korean) : button(b.fill, b.korean));
    }
    const struct {
        const char* name;
        const char* word;
        Rgb fill;
    } pops[] = {
        {"typo_mele1", "SMASH!", {0.9, 0.3, 0.2}},   {"typo_mele2", "WHAM!", {0.9, 0.5, 0.1}},
        {"typo_mele3", "POW!", {0.8, 0.2, 0.5}},     {"typo_rwmg1", "BANG!", {0.9, 0.7, 0.1}},
        {"typo_rwmg2", "RATATAT!", {0.9, 0.6, 0.2}}, {"typo_cri1", "CRITICAL!", {0.85, 0.1, 0.1}},
        {"typo_nice1", "NICE!", {0.2, 0.7, 0.3}},    {"typo_bonus", "BONUS!", {0.95, 0.75, 0.1}},
        {"typo_boom1", "BOOM!", {0.95, 0.4, 0.05}}};
    // The pop-up words are written once, with no _kr twin, so they look the same in both
    // languages.
    for (const auto& pop : pops) {
        const std::string word = pop.word;
        const Rgb fill = pop.fill;
        write(pack, std::string("ui/") + pop.name + ".png", 128, 80,
              [word, fill](cairo_t* cr, int w, int h) { paintPopWord(cr, w, h, fill, word); });
    }
}

void writeIcons(PackWriter& pack)
{
    write(pack, "ui/icon_hp.png", 24, 24, symbolOnly(Symbol::Heart));
    write(pack, "ui/icon_spd.png", 24, 24, symbolOnly(Symbol::Speed));
    write(pack, "ui/icon_stun.png", 24, 24, symbolOnly(Symbol::Stun));
    write(pack, "ui/coin_g_s.png", 32, 32, symbolOnly(Symbol::Star));
    write(pack, "ui/result_star.png", 84, 84, symbolOnly(Symbol::Star));
    write(pack, "ui/coin_cash_s.png", 32, 32, symbolOnly(Symbol::Coin));
    write(pack, "ui/upgrade_icon_up.png", 32, 32, symbolOnly(Symbol::Up));
    // Upgrades are paid in stars: the price shows a star beside it.
    write(pack, "ui/upgrade_icon_cost.png", 28, 28, symbolOnly(Symbol::Star));
    write(pack, "ui/waypoint2.png", 16, 16, [](cairo_t* cr, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.4, 0, 2 * kPi);
        fillOutlined(cr, {1.0, 0.3, 0.8}, 1.5);
    });
    write(pack, "ui/map_cursor1.png", 32, 32, symbolOnly(Symbol::Cross));
    // The painter draws nothing, but the file is still stored, because write() turns down only a
    // failed encoding and not a blank canvas.
    write(pack, "ui/en_test.png", 8, 8, [](cairo_t*, int, int) {});  // an empty holder sprite
    for (int grade = 0; grade <= 3; ++grade) {
        // Indexed by grade, so the table and the loop's upper bound must grow together.
        static const Rgb kGrades[4] = {
            {0.45, 0.45, 0.45}, {0.3, 0.65, 0.3}, {0.8, 0.65, 0.15}, {0.8, 0.2, 0.15}};
        const Rgb fill = kGrades[grade];
        write(pack, "ui/map_loc_icon_l" + std::to_string(grade) + ".png", 64, 64,
              [fill](cairo_t* cr, int w, int h) {
                  cairo_arc(cr, w / 2.0, h / 2.0, w * 0.44, 0, 2 * kPi);
                  fillOutlined(cr, fill, 4);
              });
    }
    for (int stars = 1; stars <= 3; ++stars) {
        // One painter serves both sizes because 72 by 24 and 120 by 40 have the same 3 to 1 shape.
        // The centres lie 0.32 of the width apart, 23 px and 38 px, just wider than a star, so the
        // stars do not overlap.
        const Painter grade = [stars](cairo_t* cr, int w, int h) {
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                if (i >= stars) {
                    // A star not earned is first painted into a group of its own and then laid
                    // down at a quarter strength as one picture. Fading its strokes and fills one
                    // by one would let overlapping parts show through each other.
                    cairo_push_group(cr);
                }
                paintSymbol(cr, w * (0.18 + 0.32 * i), h / 2.0, h * 0.95, Symbol::Star);
                if (i >= stars) {
                    // Must be reached under the same condition as the push above, or the group
                    // stack goes out of step. It also replaces the current source, which the
                    // restore below puts back.
                    cairo_pop_group_to_source(cr);
                    cairo_paint_with_alpha(cr, 0.25);
                }
                cairo_restore(cr);
            }
        };
        write(pack, "ui/map_loc_icon_g" + std::to_string(stars) + ".png", 72, 24, grade);
        write(pack, "ui/ready_clr" + std::to_string(stars) + ".png", 120, 40, grade);
    }
    write(pack, "ui/map_loc_bonus.png", 64, 28, button(kGold, "BONUS"));
    // The size given here reaches only the canvas; paintWorldMap is not told it and the lambda
    // ignores it.
    write(pack, "ui/world_town.png", static_cast<int>(kWorldMapPictureWidth),
          static_cast<int>(kWorldMapPictureHeight), [](cairo_t* cr, int, int) { paintWorldMap(cr); });
}

void writeLogosAndTips(PackWriter& pack)
{
    // The splash shows the title screen's logo: the red name over its dark
    // shadow and the tagline, on the black of the screen (no box), in the
    // player's language.
    const auto logo = [](const char* tagline) {
        // A lambda that returns the painter, so both languages share one drawing. It keeps only
        // the pointer to the tagline, which is fine for the string literals passed below.
        return [tagline](cairo_t* cr, int w, int h) {
            // The shadow goes first, 6 px right and 8 px down, and the red name is drawn over it.
            // The two captions must keep the same text and size, or the shadow no longer fits.
            setColor(cr, {18 / 255.0, 22 / 255.0, 30 / 255.0});
            drawCaption(cr, "ROTWATCH", 132, w / 2.0 + 6, h * 0.56 + 8, TextAlign::Center);
            setColor(cr, {178 / 255.0, 24 / 255.0, 20 / 255.0});
            drawCaption(cr, "ROTWATCH", 132, w / 2.0, h * 0.56, TextAlign::Center);
            setColor(cr, {236 / 255.0, 228 / 255.0, 204 / 255.0});
            drawCaption(cr, tagline, 32, w / 2.0, h * 0.86, TextAlign::Center);
        };
    };
    write(pack, "ui/com_logo.png", 720, 300, logo("HOLD THE TOWN UNTIL DAWN"));
    write(pack, "ui/com_logo_kr.png", 720, 300, logo("새벽까지 마을을 지켜라"));
    write(pack, "ui/ui_evt_img.png", 96, 96, [](cairo_t* cr, int w, int h) {
        paintPanel(cr, w, h, {0.5, 0.2, 0.5}, 12);
    });
    // File numbers start at 1000 while the scene numbers start at 0, so ui/tip1003.png shows scene
    // 3. A further tip needs both a higher bound here and a scene in paintTipScene.
    for (int tip = 0; tip < 15; ++tip) {
        // A sketch of what the tip says, without words: the text comes with
        // the window, in the player's language.
        write(pack, "ui/tip" + std::to_string(1000 + tip) + ".png", 400, 240,
              [tip](cairo_t* cr, int w, int h) { paintTipScene(cr, w, h, tip); });
    }
}

}  // namespace

// The writers do not depend on each other, so their order decides only the order in which files
// reach the pack. Nothing is returned: failed pictures are known only to the pack, through its
// fail().
void generateUiPictures(PackWriter& pack)
{
    writeItemIcons(pack);
    writeBuildIcons(pack);
    writePerkIcons(pack, kBuildColours);
    writeFramesAndBars(pack);
    writeButtons(pack);
    writeIcons(pack);
    writeLogosAndTips(pack);
}

}  // namespace content
