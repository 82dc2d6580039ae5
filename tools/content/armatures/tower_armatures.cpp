/*
 * Builds the armatures of turrets, guns, barracks, muzzle flashes and base camps. Each make
 * function registers textures together with callbacks that paint them, hangs the pictures on
 * bones, and then adds movements whose keys pose a bone or choose one of its pictures. A picture
 * is chosen by its index, so the order in which frames are added to a bone must match the numbers
 * used in the movements. Painters work with y down from the top left, while bone offsets have y
 * up. The callbacks capture by value, so they don't depend on the locals of the function that made
 * them.
 */
#include "tools/content/armatures/tower_armatures.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/content/armatures/figure_painter.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kSand{0.78, 0.68, 0.45};
constexpr Rgb kConcrete{0.62, 0.62, 0.60};
constexpr Rgb kSteel{0.40, 0.43, 0.46};
constexpr Rgb kOlive{0.36, 0.42, 0.24};

enum class GunKind { Gun, Molotov, Mine };

// The parsed form of a gun name, small enough to be copied into the paint callback.
struct GunLook {
    GunKind kind;
    int level;  // 1-3, 4 and 5 for the two final branches
};

// Takes the kind from the prefix and the level from the first character after it: "molo3" is a
// Molotov of level 3, "gun4" is level 4 and "gun4b" becomes 5. A name without a digit from 1 to 9
// in that place stays at level 1, and an unknown prefix counts as a plain gun. Only one digit is
// read, so "gun12" is level 1.
GunLook gunLookOf(const std::string& name)
{
    GunLook look{GunKind::Gun, 1};
    std::string digits = name;
    if (name.rfind("molo", 0) == 0) {
        look.kind = GunKind::Molotov;
        digits = name.substr(4);
    } else if (name.rfind("minegun", 0) == 0) {
        look.kind = GunKind::Mine;
        digits = name.substr(7);
    } else if (name.rfind("gun", 0) == 0) {
        digits = name.substr(3);
    }
    if (!digits.empty() && digits[0] >= '1' && digits[0] <= '9') {
        look.level = digits[0] - '0';
        if (look.level == 4 && digits.size() > 1 && digits[1] == 'b') {
            look.level = 5;
        }
    }
    return look;
}

// Guns are drawn pointing up (north) with their pivot near the bottom.
void paintGun(cairo_t* cr, double w, double h, GunLook look)
{
    const double cx = w / 2;
    switch (look.kind) {
        case GunKind::Gun: {
            // Levels 3 and up have two barrels. The length grows from 0.63 of the height at level
            // 1 to 0.87 at level 4 and 0.95 at level 5.
            const int barrels = look.level >= 3 ? 2 : 1;
            const double length = look.level == 5 ? h * 0.95 : h * (0.55 + 0.08 * look.level);
            const double thick = look.level == 4 ? w * 0.22 : w * 0.12;
            for (int b = 0; b < barrels; ++b) {
                // Two barrels sit 0.12 of the width to either side of the centre. At the normal
                // thickness of 0.12 a gap of the same size is left; the thick ones of level 4
                // nearly touch, with 0.02 between them.
                const double x = cx + (barrels == 2 ? (b ? w * 0.12 : -w * 0.12) : 0);
                roundedRect(cr, x - thick / 2, h - length, thick, length * 0.8, 1);
                fillOutlined(cr, {0.2, 0.2, 0.22}, 1);
            }
            // The housing follows the barrels so that it hides their lower ends. At level 1 they
            // reach down to 0.87 of the height, and the housing covers 0.62 to 0.96.
            roundedRect(cr, cx - w * 0.3, h * 0.62, w * 0.6, h * 0.34, 4);
            fillOutlined(cr, look.level == 5 ? Rgb{0.3, 0.32, 0.4} : kOlive);
            if (look.level == 4) {  // ammunition drum
                cairo_arc(cr, cx + w * 0.3, h * 0.72, w * 0.16, 0, 2 * kPi);
                fillOutlined(cr, {0.7, 0.6, 0.2}, 1);
            }
            if (look.level == 5) {  // scope
                roundedRect(cr, cx - w * 0.1, h * 0.35, w * 0.2, h * 0.22, 2);
                fillOutlined(cr, {0.1, 0.1, 0.1}, 1);
            }
            break;
        }
        case GunKind::Molotov: {
            // Levels 4 and 5 each have a fuel colour of their own, which the base box further down
            // takes over; lower levels share one orange and a brown box.
            const Rgb fuel = look.level == 5   ? Rgb{0.4, 0.9, 0.2}
                             : look.level == 4 ? Rgb{0.9, 0.25, 0.1}
                                               : Rgb{0.95, 0.6, 0.15};
            // A throwing arm with a bottle in its cup.
            cairo_rectangle(cr, cx - w * 0.06, h * 0.2, w * 0.12, h * 0.65);
            fillOutlined(cr, {0.5, 0.35, 0.2}, 1);
            cairo_arc(cr, cx, h * 0.2, w * 0.2, 0, 2 * kPi);
            fillOutlined(cr, {0.35, 0.25, 0.15}, 1);
            roundedRect(cr, cx - w * 0.09, h * 0.04, w * 0.18, h * 0.24, 3);
            fillOutlined(cr, fuel, 1);
            cairo_arc(cr, cx, h * 0.04, w * 0.08, 0, 2 * kPi);
            setColor(cr, {1.0, 0.9, 0.3});
            cairo_fill(cr);
            roundedRect(cr, cx - w * 0.3, h * 0.7, w * 0.6, h * 0.26, 4);
            fillOutlined(cr, look.level >= 4 ? fuel : Rgb{0.55, 0.3, 0.2});
            break;
        }
        case GunKind::Mine: {
            // Level 4 gets the wider tube. The dark mouth is sized from the tube, so it grows with
            // it.
            const double tube = look.level == 4 ? w * 0.42 : w * 0.3;
            roundedRect(cr, cx - tube / 2, h * 0.15, tube, h * 0.65, 3);
            fillOutlined(cr, {0.25, 0.27, 0.25});
            setColor(cr, {0.05, 0.05, 0.05});
            cairo_arc(cr, cx, h * 0.18, tube * 0.35, 0, 2 * kPi);
            cairo_fill(cr);
            if (look.level == 5) {
                for (int i = 0; i < 3; ++i) {
                    cairo_arc(cr, cx + (i - 1) * w * 0.2, h * 0.55, w * 0.06, 0, 2 * kPi);
                    fillOutlined(cr, {0.9, 0.3, 0.1}, 1);
                }
            }
            roundedRect(cr, cx - w * 0.34, h * 0.68, w * 0.68, h * 0.28, 4);
            fillOutlined(cr, {0.75, 0.65, 0.15});
            setColor(cr, {0.1, 0.1, 0.1});
            // The stripes share one path and a single fill, and lie on the base that was drawn
            // just before.
            for (int i = 0; i < 3; ++i) {
                cairo_rectangle(cr, cx - w * 0.3 + i * w * 0.22, h * 0.7, w * 0.1, h * 0.24);
            }
            cairo_fill(cr);
            break;
        }
    }
    // Level pips, so the upgrades read at a glance.
    const int pips = std::min(look.level, 4);
    for (int i = 0; i < pips; ++i) {
        // Subtracting half of pips - 1 centres the row: two pips land 0.08 of the width left and
        // right of the middle. The divisor must stay 2.0, as integer division would shift even
        // counts to one side.
        cairo_arc(cr, cx + (i - (pips - 1) / 2.0) * w * 0.16, h * 0.88, w * 0.05, 0, 2 * kPi);
        setColor(cr, {1.0, 0.85, 0.2});
        cairo_fill(cr);
    }
}

// Compares the whole body name, so any name other than the three tested gets the plain box with
// the yellow band.
void paintBody(cairo_t* cr, double w, double h, const std::string& body)
{
    // The mount seen slightly from above: a base slab with a kind-specific top.
    cairo_save(cr);
    // The slab is a unit circle stretched to an ellipse. Restoring the matrix before the outline
    // keeps its line evenly thick.
    cairo_translate(cr, w / 2, h * 0.62);
    cairo_scale(cr, w * 0.48, h * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    fillOutlined(cr, kConcrete);
    if (body == "body_gun") {
        for (int i = 0; i < 7; ++i) {  // a ring of sandbags
            // Angles run from 18 to 162 degrees, right to left, and the sine is subtracted because
            // y points down. The bags thus form an arch along the far side, with the fourth at its
            // top. Dividing by 6.0 spreads seven bags over the whole range.
            const double a = kPi * (0.1 + 0.8 * i / 6.0);
            roundedRect(cr, w / 2 + std::cos(a) * w * 0.36 - w * 0.08,
                        h * 0.55 - std::sin(a) * h * 0.28 - h * 0.07, w * 0.16, h * 0.14, 3);
            fillOutlined(cr, kSand, 1);
        }
    } else if (body == "body_molo") {
        roundedRect(cr, w * 0.22, h * 0.25, w * 0.56, h * 0.45, 3);
        fillOutlined(cr, {0.65, 0.3, 0.2});
        setColor(cr, {0.45, 0.2, 0.12});
        cairo_set_line_width(cr, 1);
        for (int row = 1; row < 4; ++row) {
            cairo_move_to(cr, w * 0.22, h * (0.25 + 0.11 * row));
            cairo_line_to(cr, w * 0.78, h * (0.25 + 0.11 * row));
        }
        cairo_stroke(cr);
    } else if (body == "body_bar") {
        cairo_move_to(cr, w * 0.15, h * 0.7);
        cairo_line_to(cr, w * 0.5, h * 0.12);
        cairo_line_to(cr, w * 0.85, h * 0.7);
        cairo_close_path(cr);
        fillOutlined(cr, kOlive);
    } else {
        roundedRect(cr, w * 0.2, h * 0.35, w * 0.6, h * 0.35, 6);
        fillOutlined(cr, {0.45, 0.45, 0.40});
        setColor(cr, {0.95, 0.8, 0.1});
        cairo_rectangle(cr, w * 0.2, h * 0.47, w * 0.6, h * 0.08);
        cairo_fill(cr);
    }
}

void paintBarracks(cairo_t* cr, double w, double h, int level)
{
    // The olive brightens by a tenth per level, with factors 1.0, 1.1 and 1.2 for levels 1 to 3;
    // from level 4 the canvas is blue-grey.
    const Rgb canvas = level >= 4 ? Rgb{0.3, 0.35, 0.45} : shade(kOlive, 0.9 + 0.1 * level);
    cairo_move_to(cr, w * 0.05, h * 0.95);
    // The tent peak rises with the level, from 0.16 of the height at level 1 to the very top at
    // level 5. A higher level would push it out of the texture.
    cairo_line_to(cr, w * 0.5, h * (0.2 - 0.04 * level));
    cairo_line_to(cr, w * 0.95, h * 0.95);
    cairo_close_path(cr);
    fillOutlined(cr, canvas);
    if (level >= 3) {  // sandbags in front
        for (int i = 0; i < 4; ++i) {
            roundedRect(cr, w * (0.08 + 0.22 * i), h * 0.82, w * 0.2, h * 0.14, 3);
            fillOutlined(cr, kSand, 1);
        }
    }
    if (level == 5) {  // a rifle rack mark
        setColor(cr, {0.15, 0.15, 0.15});
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, w * 0.7, h * 0.5);
        cairo_line_to(cr, w * 0.85, h * 0.3);
        cairo_stroke(cr);
    }
}

void paintDoor(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, w / 2, 0);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillOutlined(cr, {0.15, 0.12, 0.1}, 1);
}

// The pole takes the first 2 units at the left edge. makeBarracksArmature puts the bone's pivot in
// that corner, so narrowing the flag pulls the cloth towards the pole.
void paintFlag(cairo_t* cr, double w, double h)
{
    setColor(cr, {0.3, 0.3, 0.3});
    cairo_rectangle(cr, 0, 0, 2, h);
    cairo_fill(cr);
    cairo_move_to(cr, 2, 1);
    cairo_line_to(cr, w, h * 0.2);
    cairo_line_to(cr, 2, h * 0.45);
    cairo_close_path(cr);
    fillOutlined(cr, {0.85, 0.15, 0.1}, 1);
}

void paintFlash(cairo_t* cr, double w, double h, const std::string& kind)
{
    // Looks for parts of the name, not the whole. Smoke is tested before fire, so a name with both
    // "mine" and "molo" gets the smoke colour.
    const bool fire = kind.find("molo") != std::string::npos;
    const bool smoke = kind.find("mine") != std::string::npos;
    const Rgb core = smoke  ? Rgb{0.85, 0.85, 0.8}
                     : fire ? Rgb{1.0, 0.55, 0.1}
                            : Rgb{1.0, 0.95, 0.5};
    const int spikes = kind.find("mg") != std::string::npos ? 10 : 7;
    cairo_move_to(cr, w / 2, 0);
    // Even steps lie on the outer radius and odd ones on the inner, half a spike apart, starting
    // at the top. Seven spikes take 15 points, the last of which falls on the first. The starting
    // point set before the loop matches it because the texture is square: at 28 x 28 the outer
    // radius is 14 and reaches y = 0.
    for (int i = 0; i <= spikes * 2; ++i) {
        const double a = kPi * i / spikes - kPi / 2;
        const double r = (i % 2 ? 0.22 : 0.5) * std::min(w, h);
        cairo_line_to(cr, w / 2 + std::cos(a) * r, h / 2 + std::sin(a) * r);
    }
    cairo_close_path(cr);
    setColor(cr, core, 0.9);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) * 0.18, 0, 2 * kPi);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

void paintCamp(cairo_t* cr, double w, double h, int level, int damage)
{
    // Wood up to level 1, concrete for 2 and 3, steel from 4.
    const Rgb wall = level <= 1 ? Rgb{0.55, 0.4, 0.25} : level <= 3 ? kConcrete : kSteel;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.6);
    cairo_scale(cr, w * 0.48, h * 0.38);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    fillOutlined(cr, {0.45, 0.42, 0.32});
    roundedRect(cr, w * 0.12, h * 0.3, w * 0.76, h * 0.5, 4);
    fillOutlined(cr, wall, 2);
    // A tower at each corner from level 2, a flag on top.
    const int towers = std::min(level, 4);
    const double corners[4][2] = {{0.15, 0.28}, {0.85, 0.28}, {0.15, 0.75}, {0.85, 0.75}};
    for (int i = 0; i < towers && level > 1; ++i) {
        roundedRect(cr, w * corners[i][0] - w * 0.07, h * corners[i][1] - h * 0.12, w * 0.14,
                    h * 0.2, 2);
        fillOutlined(cr, shade(wall, 0.8), 1);
    }
    roundedRect(cr, w * 0.4, h * 0.42, w * 0.2, h * 0.2, 3);
    fillOutlined(cr, {0.3, 0.35, 0.2}, 1);
    setColor(cr, {0.9, 0.9, 0.9});
    cairo_rectangle(cr, w * 0.5, h * 0.08, 2, h * 0.35);
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.5 + 2, h * 0.08);
    cairo_line_to(cr, w * 0.66, h * 0.13);
    cairo_line_to(cr, w * 0.5 + 2, h * 0.19);
    cairo_close_path(cr);
    setColor(cr, {0.2, 0.5, 0.9});
    cairo_fill(cr);
    // Damage: cracks and smoke grow as the camp loses health.
    setColor(cr, {0.1, 0.08, 0.05});
    cairo_set_line_width(cr, 2);
    // Damage 0 to 3 gives 0, 2, 4 or 6 cracks. The sixth starts at 0.85 of the width, just inside
    // the wall that ends at 0.88, so more steps would need a smaller spacing.
    for (int i = 0; i < damage * 2; ++i) {
        const double x = w * (0.2 + 0.13 * i);
        cairo_move_to(cr, x, h * 0.35);
        cairo_line_to(cr, x + w * 0.04, h * 0.5);
        cairo_line_to(cr, x - w * 0.02, h * 0.62);
    }
    cairo_stroke(cr);
    // One puff per damage step, each further right and a little higher than the one before.
    for (int i = 0; i < damage; ++i) {
        cairo_arc(cr, w * (0.3 + 0.2 * i), h * (0.2 - 0.03 * i), w * 0.07, 0, 2 * kPi);
        setColor(cr, {0.25, 0.25, 0.25}, 0.7);
        cairo_fill(cr);
    }
}

}  // namespace

// One armature serves all turret bodies: each name becomes a frame of the same bone and a movement
// that selects it. An empty list leaves just the root bone.
ArmatureArt makeTurretArmature(const std::vector<std::string>& bodies)
{
    ArmatureArt art("turret");
    art.addBone("root", "", {}, 0);
    bool first = true;
    for (const std::string& body : bodies) {
        const std::string frame = art.addTexture(
            72, 52, [body](cairo_t* cr, int w, int h) { paintBody(cr, w, h, body); });
        // The first frame creates the bone and becomes display 0; the others are appended to it,
        // so a frame's index equals its place in the list.
        if (first) {
            art.addBone("body", "root", {0, 14}, 0, frame, 72, 52);
            first = false;
        } else {
            art.addDisplay("body", frame, 72, 52);
        }
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        art.beginMovement(bodies[i], 2, false);
        art.key("body", 0).display = static_cast<int>(i);
    }
    return art;
}

// The whole gun is one picture drawn pointing north and is turned by its bone, so a direction
// costs a pose and not a texture.
ArmatureArt makeGunArmature(const std::string& name)
{
    ArmatureArt art(name);
    const GunLook look = gunLookOf(name);
    const float w = 30;
    // Only the plain gun of level 5 gets the taller picture. The painter works in fractions, so
    // the longer barrel comes from this size too.
    const float h = look.level == 5 && look.kind == GunKind::Gun ? 52 : 42;
    const std::string gun =
        art.addTexture(static_cast<int>(w), static_cast<int>(h),
                       [look](cairo_t* cr, int pw, int ph) { paintGun(cr, pw, ph, look); });
    art.addBone("root", "", {}, 0);
    // The pivot sits a fifth of the way up the picture; the muzzle at its top.
    art.addBone("gun", "root", {0, 26}, 1, gun, w, h, 0.5f, 0.2f);
    // With the pivot at 0.2, the top lies 0.8 of the height above it: 33.6 units for a picture of
    // 42 and 41.6 for one of 52.
    art.addBone("muzzle", "gun", {0, h * 0.8f}, 0);
    art.addBone("char_root", "root", {0, 22}, 2);
    // Angles are clockwise from north and cover north, south and the eastern side; no movement is
    // made for the western directions.
    const struct {
        const char* name;
        float angle;
    } directions[] = {{"n", 0}, {"ne", 45}, {"e", 90}, {"se", 135}, {"s", 180}};
    for (const auto& d : directions) {
        const double a = d.angle * kPi / 180;
        // Shifts the gun against the direction it points: an amount of 4 gives (0, -4) for north,
        // (-4, 0) for east and (0, 4) for south. An amount of 0 leaves only the turn.
        const auto back = [&](float amount) {
            return Pose{static_cast<float>(-std::sin(a) * amount),
                        static_cast<float>(-std::cos(a) * amount), d.angle};
        };
        // The plain name is the recoil: fully back at frame 3, then a slower return until frame
        // 12.
        art.beginMovement(d.name, 12, false);
        art.key("gun", 0, back(0));
        art.key("gun", 3, back(4));
        art.key("gun", 12, back(0));
        // The underscore name is a slow sway of 0.8 units and 2 degrees. It ends in the pose it
        // began with, so a repeat shows no jump.
        art.beginMovement(std::string("_") + d.name, 60, true);
        art.key("gun", 0, back(0));
        art.key("gun", 30, {back(0).x, back(0).y + 0.8f, d.angle + 2});
        art.key("gun", 60, back(0));
    }
    return art;
}

// All levels share one armature, and the position in the list sets the level drawn: the first name
// is level 1. paintBarracks has room for five levels.
ArmatureArt makeBarracksArmature(const std::vector<std::string>& levels)
{
    ArmatureArt art("bar1");
    art.addBone("root", "", {}, 0);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const std::string frame = art.addTexture(
            64, 50, [level](cairo_t* cr, int w, int h) { paintBarracks(cr, w, h, level); });
        if (i == 0) {
            art.addBone("body", "root", {0, 14}, 0, frame, 64, 50, 0.5f, 0.0f);
        } else {
            art.addDisplay("body", frame, 64, 50, 0.5f, 0.0f);
        }
    }
    const std::string door =
        art.addTexture(18, 22, [](cairo_t* cr, int w, int h) { paintDoor(cr, w, h); });
    const std::string flag =
        art.addTexture(16, 30, [](cairo_t* cr, int w, int h) { paintFlag(cr, w, h); });
    // Door and tent both have their pivot at the bottom centre and the same offset of 14, so they
    // stand on one ground line and the door grows upwards from it.
    art.addBone("door", "root", {0, 14}, 1, door, 18, 22, 0.5f, 0.0f);
    art.addBone("flag", "root", {0, 52}, 2, flag, 16, 30, 0.0f, 0.0f);
    art.addBone("muzzle", "root", {0, 10}, 3);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int display = static_cast<int>(i);
        art.beginMovement(levels[i], 60, true);
        art.key("body", 0).display = display;
        art.key("flag", 0, {0, 0, 0, 1, 1});
        art.key("flag", 30, {0, 0, 0, 0.8f, 1});
        art.key("flag", 60, {0, 0, 0, 1, 1});
        // Each level has a second movement, its name plus "_a", in which the door swells to 1.3 by
        // 1.2 at frame 10 and is back at frame 30. It sets the body frame again, as the key above
        // belongs to the other movement.
        art.beginMovement(levels[i] + "_a", 30, false);
        art.key("body", 0).display = display;
        art.key("door", 0, {});
        art.key("door", 10, {0, 0, 0, 1.3f, 1.2f});
        art.key("door", 30, {});
    }
    return art;
}

ArmatureArt makeMuzzleFlashArmature(const std::vector<std::string>& flashes)
{
    ArmatureArt art("muzzleflash");
    art.addBone("root", "", {}, 0);
    for (std::size_t i = 0; i < flashes.size(); ++i) {
        const std::string kind = flashes[i];
        const std::string frame = art.addTexture(
            28, 28, [kind](cairo_t* cr, int w, int h) { paintFlash(cr, w, h, kind); });
        if (i == 0) {
            art.addBone("flash", "root", {}, 0, frame, 28, 28);
        } else {
            art.addDisplay("flash", frame, 28, 28);
        }
    }
    // The flash starts hidden, and the "null" movement returns it to that state. Real frames count
    // from 0, so -1 selects none of them.
    art.hideBone("flash");
    art.beginMovement("null", 2, false);
    art.key("flash", 0).display = -1;
    for (std::size_t i = 0; i < flashes.size(); ++i) {
        art.beginMovement(flashes[i], 8, false);
        // The flash bursts from 0.6 to 1.2 of its size by frame 3 while turning, shrinks a little
        // until frame 7, and drops its picture at frame 8 so that nothing stays on the muzzle.
        art.key("flash", 0, {0, 0, 0, 0.6f, 0.6f}).display = static_cast<int>(i);
        art.key("flash", 3, {0, 0, 15, 1.2f, 1.2f});
        art.key("flash", 7, {0, 0, 30, 1.0f, 1.0f}, 0);
        art.key("flash", 8, {}, 0).display = -1;
    }
    return art;
}

ArmatureArt makeBaseCampArmature(int level)
{
    char name[8];
    // Pads the level to two digits, so 1 becomes "base01". That takes 7 bytes with the terminator;
    // snprintf cuts off anything that would not fit into 8.
    std::snprintf(name, sizeof name, "base%.2d", level);
    ArmatureArt art(name);
    art.addBone("root", "", {}, 0);
    // Names of the health states, indexed by damage step: 0 is "100" and 3 is "25". Both loops
    // below run over these four and must stay in step with the table.
    const char* const states[] = {"100", "75", "50", "25"};
    for (int damage = 0; damage < 4; ++damage) {
        const std::string frame = art.addTexture(
            120, 92,
            [level, damage](cairo_t* cr, int w, int h) { paintCamp(cr, w, h, level, damage); });
        if (damage == 0) {
            art.addBone("body", "root", {}, 0, frame, 120, 92, 0.5f, 0.3f);
        } else {
            art.addDisplay("body", frame, 120, 92, 0.5f, 0.3f);
        }
    }
    // Offsets count from the pivot at the middle and 0.3 up. On the 120 x 92 picture, (34, 50) is
    // about 94 from the left and 14 from the top, by the top of the upper right tower. West
    // mirrors east.
    art.addBone("muzzle_ne", "root", {34, 50}, 1);
    art.addBone("muzzle_se", "root", {34, 0}, 1);
    art.addBone("muzzle_nw", "root", {-34, 50}, 1);
    art.addBone("muzzle_sw", "root", {-34, 0}, 1);
    art.addBone("char_e", "root", {44, 20}, 1);
    art.addBone("char_w", "root", {-44, 20}, 1);
    for (int damage = 0; damage < 4; ++damage) {
        art.beginMovement(states[damage], 2, false);
        art.key("body", 0).display = damage;
    }
    return art;
}

}  // namespace content
