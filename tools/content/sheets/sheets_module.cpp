/*
 * Turns the unit and bullet tables into the game's pictures: each step lists named frames with a
 * painter for each, then hands the list to writeSheet for a packed sheet or to writeLooseFrames
 * for single files. Names carry the data through: an effect's name picks its burst, its frame
 * count and size, and the sheet it lands in. Painters run only once the list is handed over, when
 * the loops that made them have moved on, so they capture what they need by value. The steps share
 * nothing but the pack and the tables.
 */
#include "tools/content/content_modules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/formats/particle_plist.h"
#include "tools/content/armatures/figure_look.h"
#include "tools/content/armatures/figure_painter.h"
#include "tools/content/fonts/game_font.h"
#include "tools/content/pack_writer.h"
#include "tools/content/sheets/comic_painter.h"
#include "tools/content/sheets/comic_panels.h"
#include "tools/content/sheets/comic_story.h"
#include "tools/content/sheets/effect_frames.h"
#include "tools/content/sheets/sheet_packer.h"
#include "tools/content/tables/bullet_rows.h"
#include "tools/content/tables/unit_rows.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;

// Frame count and square size of each frame animation.
struct AnimationShape {
    // Also the highest number in the frame names, which count from 1.
    int frames;
    // Side in pixels, used for both width and height.
    int size;
};

// Names without an entry get 8 frames of 64 pixels, so a new effect in the tables needs no change
// here: "zboom2" takes that default, while "boom9" gets 12 frames of 128.
AnimationShape shapeOf(const std::string& name)
{
    static const std::map<std::string, AnimationShape> shapes = {
        {"boom6", {10, 96}},     {"boom9", {12, 128}}, {"hit1", {6, 40}},
        {"hit_telsa1", {6, 48}}, {"sat_ray", {8, 64}}, {"z_firefx", {6, 48}}};
    const auto it = shapes.find(name);
    return it != shapes.end() ? it->second : AnimationShape{8, 64};
}

void appendAnimation(std::vector<SheetFrame>& frames, const std::string& name)
{
    const AnimationShape shape = shapeOf(name);
    const Burst burst = burstOf(name);
    for (int i = 0; i < shape.frames; ++i) {
        // Names count from 1 and the painter from 0: "boom6" yields names 1 to 10 for painter
        // frames 0 to 9.
        frames.push_back({animationFrameName(name, i + 1), shape.size, shape.size,
                          [burst, i, shape](cairo_t* cr, int w, int) {
                              paintBurstFrame(cr, w, burst, i, shape.frames);
                          }});
    }
}

// Every death effect a unit or bullet names; each must exist as frames.
std::set<std::string> deathAnimations()
{
    // A set, because several rows can name the same effect and its frames must be listed once; the
    // sorted order also makes the sheets independent of the order of the rows.
    std::set<std::string> names;
    for (const UnitRow& unit : unitRows()) {
        names.insert(unit.deadani);
    }
    for (const BulletRow& bullet : bulletRows()) {
        names.insert(bullet.deadAni);
    }
    return names;
}

void writeEffectSheets(PackWriter& pack)
{
    std::vector<SheetFrame> boom;
    std::vector<SheetFrame> dead;
    std::vector<SheetFrame> hit;
    for (const std::string& name : deathAnimations()) {
        // rfind from position 0 can match only at the start, so this is a prefix test: "zboom1"
        // goes to the dead sheet, "boom1" does not.
        if (name.rfind("zboom", 0) == 0) {
            appendAnimation(dead, name);
        } else if (name == "hit1") {
            appendAnimation(hit, name);
        } else {
            appendAnimation(boom, name);  // boom1, boom6, boom9 and any other blast
        }
    }
    writeSheet(pack, "bullet", "boom_sheet", boom);
    writeSheet(pack, "bullet", "sheet_dead", dead);
    writeSheet(pack, "bullet", "hit1", hit);
    // This animation and the two below are written whether or not a row names them, each on a
    // sheet of its own.
    std::vector<SheetFrame> tesla;
    appendAnimation(tesla, "hit_telsa1");
    writeSheet(pack, "bullet", "hit_telsa1", tesla);
    std::vector<SheetFrame> ray;
    appendAnimation(ray, "sat_ray");
    writeSheet(pack, "bullet", "sat_ray", ray);
    std::vector<SheetFrame> fire;
    appendAnimation(fire, "z_firefx");
    writeSheet(pack, "towerccs", "z_firefx_sheet", fire);
}

// Debris: the four the game preloads from debris/, and every other death
// effect's in bullet/, a folder the picture lookup searches.
void writeDebris(PackWriter& pack)
{
    const std::set<std::string> preloaded = {"zboom1", "zboom2", "zboom3", "boom1"};
    std::vector<SheetFrame> fromDebris;
    std::vector<SheetFrame> fromBullet;
    for (const std::string& name : deathAnimations()) {
        const Burst burst = burstOf(name);
        SheetFrame frame{name + "_d1.png", 48, 48,
                         [burst](cairo_t* cr, int w, int) { paintDebris(cr, w, burst); }};
        (preloaded.count(name) ? fromDebris : fromBullet).push_back(frame);
    }
    writeLooseFrames(pack, "debris", fromDebris);
    writeLooseFrames(pack, "bullet", fromBullet);
}

// Fades from opaque at the centre to clear at radius size / 2, where the circle touches the
// frame's edges. The corners lie beyond that radius and take the last stop, so they stay clear
// too.
void softDot(cairo_t* cr, int size, double grey)
{
    const double c = size / 2.0;
    cairo_pattern_t* dot = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(dot, 0, grey, grey, grey, 1);
    cairo_pattern_add_color_stop_rgba(dot, 1, grey, grey, grey, 0);
    cairo_set_source(cr, dot);
    cairo_paint(cr);
    // The context holds its own reference to the source, so this drops only ours; without it each
    // dot would leak a pattern.
    cairo_pattern_destroy(dot);
}

void writeBulletPictures(PackWriter& pack)
{
    std::vector<SheetFrame> pictures;
    std::set<std::string> seen;
    for (const BulletRow& bullet : bulletRows()) {
        const std::string name = bullet.filename;
        // The insert must come last: a row outside 100 to 103 then stops before it and does not
        // mark its name as seen, so a later row in range with the same file name still gets its
        // picture.
        if (bullet.projType >= 100 && bullet.projType <= 103 && seen.insert(name).second) {
            const bool rocket = name.find("rocket") != std::string::npos;
            pictures.push_back(
                {name + ".png", rocket ? 14 : 12, rocket ? 20 : 12,
                 [name](cairo_t* cr, int w, int h) { paintBulletPicture(cr, w, h, name); }});
        }
    }
    // The game's own default skin of the bullet bone.
    if (seen.insert("bul_gun1").second) {
        // Added only when no row above supplied it, so the sheet never holds the name twice.
        pictures.push_back({"bul_gun1.png", 12, 12, [](cairo_t* cr, int w, int h) {
                                paintBulletPicture(cr, w, h, "bul_gun1");
                            }});
    }
    writeSheet(pack, "bullet", "rwbullets_sheet", pictures);
    // Trails are tinted by the game: a grey and a white dot.
    writeSheet(
        pack, "bullet", "ptcle_sheet",
        {{"ptcle_trail1.png", 16, 16, [](cairo_t* cr, int w, int) { softDot(cr, w, 0.8); }},
         {"ptcle_trail2.png", 32, 32, [](cairo_t* cr, int w, int) { softDot(cr, w, 1.0); }}});
    // With the rate per second and life in seconds, at most 60 x 0.6 = 36 particles live at once,
    // so the limit of 40 does not hold emission back.
    eng::ParticleDescription trail;
    trail.maxParticles = 40;
    trail.emissionRate = 60;
    trail.life = 0.5f;
    trail.lifeVariance = 0.1f;
    trail.speed = 6;
    trail.speedVariance = 4;
    trail.angleVariance = 180;
    trail.startSize = 12;
    trail.endSize = 2;
    trail.startColor = {1, 1, 1, 0.9f};
    trail.endColor = {1, 1, 1, 0};
    // Must match the name of the first frame in the sheet above.
    trail.texture = "ptcle_trail1.png";
    pack.writeText("bullet/ptcle_bulltrail1.plist", eng::writeParticlePlist(trail));
}

void writeInterfaceSheets(PackWriter& pack)
{
    std::vector<SheetFrame> icons;
    std::set<std::string> seen;
    for (const UnitRow& unit : unitRows()) {
        const FigureLook look = lookOf(unit.filename);
        // The id is the only part of the name that differs between units, so ids must be unique;
        // two units with the same figure still get an icon each.
        icons.push_back(
            {"unit_icon_" + std::to_string(unit.id) + ".png", 48, 48,
             [look](cairo_t* cr, int w, int h) {
                 roundedRect(cr, 1, 1, w - 2, h - 2, 6);
                 fillOutlined(cr, look.zombie ? Rgb{0.25, 0.3, 0.22} : Rgb{0.2, 0.28, 0.4});
                 // Moving the origin in by 6 and cutting the size by 12 centres the head in a 36
                 // by 36 area of the 48 pixel icon.
                 cairo_translate(cr, 6, 6);
                 paintFigurePart(cr, w - 12, h - 12, look, FigurePart::Head);
             }});
    }
    writeSheet(pack, "ui", "unit_icon", icons);
    writeSheet(pack, "ui", "rw_aim_reticle10",
               {{"reticle1.png", 96, 96, [](cairo_t* cr, int w, int h) {
                     setColor(cr, {1.0, 0.25, 0.2});
                     cairo_set_line_width(cr, 3);
                     // In the 96 pixel frame the ring has radius 36.5 and the ticks run from 19.2
                     // to 46.1, so they cross it and end inside the half width of 48.
                     cairo_arc(cr, w / 2.0, h / 2.0, w * 0.38, 0, 2 * kPi);
                     cairo_stroke(cr);
                     for (int i = 0; i < 4; ++i) {
                         const double a = kPi / 2 * i;
                         // Each move starts a new sub-path, so the four ticks, a quarter turn
                         // apart, stay separate though one stroke draws them all.
                         cairo_move_to(cr, w / 2.0 + std::cos(a) * w * 0.2,
                                       h / 2.0 + std::sin(a) * h * 0.2);
                         cairo_line_to(cr, w / 2.0 + std::cos(a) * w * 0.48,
                                       h / 2.0 + std::sin(a) * h * 0.48);
                     }
                     cairo_stroke(cr);
                 }}});
    // The marker over the next location: a bouncing arrow.
    std::vector<SheetFrame> marker;
    for (int i = 0; i < 4; ++i) {
        marker.push_back(
            {animationFrameName("map_loc_icon", i + 1), 40, 48, [i](cairo_t* cr, int w, int h) {
                 // Over the four frames the lift is 0, 5.7, 8 and 5.7 pixels, so the step back to
                 // the first frame closes the bounce smoothly.
                 const double lift = std::sin(kPi * i / 4) * 8;
                 cairo_move_to(cr, w * 0.5, h - 2 - lift);
                 cairo_line_to(cr, w * 0.05, h * 0.45 - lift);
                 cairo_line_to(cr, w * 0.3, h * 0.45 - lift);
                 // y grows downwards: the shaft's top lies at 10 at rest and at 2 at full lift,
                 // which keeps the arrow inside the frame.
                 cairo_line_to(cr, w * 0.3, 2 - lift + 8);
                 cairo_line_to(cr, w * 0.7, 2 - lift + 8);
                 cairo_line_to(cr, w * 0.7, h * 0.45 - lift);
                 cairo_line_to(cr, w * 0.95, h * 0.45 - lift);
                 cairo_close_path(cr);
                 fillOutlined(cr, {1.0, 0.8, 0.1}, 2);
             }});
    }
    writeLooseFrames(pack, "ui", marker);
}

void writeComicSheets(PackWriter& pack)
{
    // Frame names carry no language, so both sheets hold the same names and sizes; only the
    // sheet's file name and the flag given to the panel painter differ.
    for (const bool korean : {false, true}) {
        std::vector<SheetFrame> panels;
        panels.push_back(
            {kComicPageFrame, kComicPageWidth / kComicPageTexelDivisor,
             kComicPageHeight / kComicPageTexelDivisor, [](cairo_t* cr, int w, int h) {
                 setColor(cr, {0.1, 0.1, 0.12});
                 cairo_paint(cr);
                 roundedRect(cr, 2, 2, w - 4, h - 4, 4);
                 cairo_set_line_width(cr, 1.2);
                 setColor(cr, {0.35, 0.35, 0.4});
                 cairo_stroke(cr);
             }});
        for (int page = 1; page <= kComicPages; ++page) {
            const auto layout = comicPageLayout(page);
            for (int panel = 1; panel <= kComicPanelsPerPage; ++panel) {
                // Panels count from 1 for names and painter, the layout from 0. The box belongs to
                // a layout that ends with this page, so the painter below takes its own copy of
                // the shot.
                const ComicPanelBox& box = layout[static_cast<std::size_t>(panel - 1)];
                panels.push_back({comicPanelFrame(page, panel), comicPanelTexels(box.width),
                                  comicPanelTexels(box.height),
                                  [page, panel, korean, shot = box.shot](cairo_t* cr, int w, int h) {
                                      paintComicPanel(cr, w, h, page, panel, shot, korean);
                                  }});
            }
        }
        // Tallest first, so the shelves fill evenly and the sheet stays
        // within one texture's height.
        std::stable_sort(panels.begin(), panels.end(),
                         [](const SheetFrame& a, const SheetFrame& b) { return a.height > b.height; });
        // Frames are looked up by name, so sorting does not disturb the lookup; being stable, it
        // keeps panels of equal height in page order.
        writeSheet(pack, "scene", korean ? "zombiecomic_kr" : "zombiecomic_en", panels);
    }
}

}  // namespace

void generateSheets(PackWriter& pack)
{
    writeEffectSheets(pack);
    writeDebris(pack);
    writeBulletPictures(pack);
    writeInterfaceSheets(pack);
    writeComicSheets(pack);
}

}  // namespace content
