/*
 * Paints effect shapes with cairo and assembles them into armatures for bullets, satellite
 * strikes, the rally flag, aim markers, the tutorial and comic pages. A painter goes to
 * addTexture, and the frame name that comes back is handed to the bone that shows it, so the
 * texture has to come first. Key and event calls name no movement, so they must follow the
 * beginMovement they belong to. Poses in keys are relative to the bone's own pose: an empty one
 * leaves the bone at its place. Painters work with y pointing down, poses with y pointing up.
 */
#include "tools/content/armatures/effect_armatures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "tools/content/armatures/figure_painter.h"
#include "tools/content/sheets/comic_panels.h"
#include "tools/content/ui_pictures/help_scenes.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;

enum class Fx {
    Ring,
    Splat,
    Boom,
    Heal,
    Scream,
    Bite,
    Star,
    Bomb,
    Flame,
    AcidFlame,
    Bottle,
    Mine,
    MineArmed,
    Beam
};

// Sizes derive from r, 45% of the shorter side, so a shape follows its texture: 48 x 48 gives r =
// 21.6. Beam is the exception and covers the whole surface. The caller needs a fresh path and
// source, since the cases set their own and do not restore them.
void paintFx(cairo_t* cr, double w, double h, Fx fx)
{
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = std::min(w, h) * 0.45;
    switch (fx) {
        case Fx::Ring:
            cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
            cairo_set_line_width(cr, r * 0.25);
            setColor(cr, {1.0, 0.95, 0.6}, 0.9);
            cairo_stroke(cr);
            break;
        case Fx::Splat:
            for (int i = 0; i < 8; ++i) {
                const double a = kPi * i / 4;
                cairo_arc(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55,
                          r * (i % 2 ? 0.25 : 0.35), 0, 2 * kPi);
                cairo_fill(cr);
            }
            cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * kPi);
            setColor(cr, {0.45, 0.75, 0.15}, 0.95);
            cairo_fill(cr);
            break;
        case Fx::Boom: {
            cairo_pattern_t* fire = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
            cairo_pattern_add_color_stop_rgba(fire, 0, 1, 1, 0.8, 1);
            cairo_pattern_add_color_stop_rgba(fire, 0.4, 1, 0.7, 0.1, 1);
            cairo_pattern_add_color_stop_rgba(fire, 0.8, 0.8, 0.2, 0.05, 0.9);
            // Alpha reaches 0 exactly at the radius of the arc filled below, so the smoke fades
            // out with no hard rim.
            cairo_pattern_add_color_stop_rgba(fire, 1, 0.3, 0.3, 0.3, 0);
            cairo_set_source(cr, fire);
            cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
            cairo_fill(cr);
            // The context holds its own reference to the pattern since cairo_set_source; this
            // gives back the one from the create call, which would otherwise leak.
            cairo_pattern_destroy(fire);
            break;
        }
        case Fx::Heal:
            setColor(cr, {0.3, 0.95, 0.4}, 0.95);
            // Both bars go into one path and are filled once. Two separate fills at alpha 0.95
            // would blend twice where the bars cross and leave a denser square there.
            cairo_rectangle(cr, cx - r * 0.2, cy - r * 0.7, r * 0.4, r * 1.4);
            cairo_rectangle(cr, cx - r * 0.7, cy - r * 0.2, r * 1.4, r * 0.4);
            cairo_fill(cr);
            break;
        case Fx::Scream:
            cairo_set_line_width(cr, r * 0.12);
            setColor(cr, {0.95, 0.85, 0.3}, 0.9);
            for (int i = 1; i <= 3; ++i) {
                cairo_arc(cr, cx, cy, r * 0.3 * i, 0, 2 * kPi);
                // Stroking inside the loop also clears the path. Without that, cairo_arc would
                // draw a line from the end of one circle to the start of the next.
                cairo_stroke(cr);
            }
            break;
        case Fx::Bite:
            setColor(cr, {0.95, 0.95, 0.9});
            for (int i = 0; i < 5; ++i) {
                // Centre of tooth i: five slots of 0.4 r span the width, so the centres run from
                // cx - 0.8 r to cx + 0.8 r. The half width of 0.18 r leaves a narrow gap between
                // neighbours, and the upper and lower points stop 0.05 r short of the middle line.
                const double x = cx - r + r * 0.4 * i + r * 0.2;
                cairo_move_to(cr, x - r * 0.18, cy - r * 0.6);
                cairo_line_to(cr, x, cy - r * 0.05);
                cairo_line_to(cr, x + r * 0.18, cy - r * 0.6);
                cairo_move_to(cr, x - r * 0.18, cy + r * 0.6);
                cairo_line_to(cr, x, cy + r * 0.05);
                cairo_line_to(cr, x + r * 0.18, cy + r * 0.6);
            }
            cairo_fill(cr);
            break;
        case Fx::Star:
            cairo_move_to(cr, cx, cy - r);
            for (int i = 1; i <= 10; ++i) {
                // Steps of 36 degrees starting from the top. Odd steps are the inner corners at
                // 0.45 r, even ones the tips, and step 10 lands on the starting point again.
                const double a = kPi * i / 5 - kPi / 2;
                const double rr = i % 2 ? r * 0.45 : r;
                cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
            }
            cairo_close_path(cr);
            fillOutlined(cr, {1.0, 0.85, 0.2});
            break;
        case Fx::Bomb:
            cairo_arc(cr, cx, cy + r * 0.15, r * 0.6, 0, 2 * kPi);
            fillOutlined(cr, {0.2, 0.22, 0.2});
            cairo_rectangle(cr, cx - r * 0.35, cy - r * 0.95, r * 0.7, r * 0.35);
            fillOutlined(cr, {0.4, 0.42, 0.4}, 1);
            break;
        case Fx::Flame:
        case Fx::AcidFlame: {
            const Rgb outer = fx == Fx::Flame ? Rgb{0.95, 0.35, 0.05} : Rgb{0.35, 0.8, 0.1};
            const Rgb inner = fx == Fx::Flame ? Rgb{1.0, 0.85, 0.2} : Rgb{0.8, 1.0, 0.4};
            // The second pass lays a brighter core over the first. Both stand on the same base at
            // cy + 0.8 r; only the width and the tip shrink, with the tip at r above the centre
            // and then at 0.55 r.
            for (int pass = 0; pass < 2; ++pass) {
                const double s = pass ? 0.55 : 1.0;
                cairo_move_to(cr, cx - r * s, cy + r * 0.8);
                cairo_curve_to(cr, cx - r * s, cy - r * 0.2 * s, cx - r * 0.2 * s, cy - r * 0.3, cx,
                               cy - r * s);
                cairo_curve_to(cr, cx + r * 0.2 * s, cy - r * 0.3, cx + r * s, cy - r * 0.2 * s,
                               cx + r * s, cy + r * 0.8);
                cairo_close_path(cr);
                setColor(cr, pass ? inner : outer, 0.95);
                cairo_fill(cr);
            }
            break;
        }
        case Fx::Bottle:
            roundedRect(cr, cx - r * 0.3, cy - r * 0.2, r * 0.6, r * 0.9, 3);
            fillOutlined(cr, {0.5, 0.7, 0.3});
            cairo_rectangle(cr, cx - r * 0.12, cy - r * 0.7, r * 0.24, r * 0.5);
            fillOutlined(cr, {0.5, 0.7, 0.3}, 1);
            cairo_arc(cr, cx, cy - r * 0.8, r * 0.2, 0, 2 * kPi);
            setColor(cr, {1.0, 0.6, 0.1});
            cairo_fill(cr);
            break;
        case Fx::Mine:
        case Fx::MineArmed:
            // The unit circle becomes an ellipse through the scale. The path survives
            // cairo_restore, but the scale does not, so the outline drawn afterwards has an even
            // width instead of a squashed one.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, r, r * 0.55);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            fillOutlined(cr, {0.35, 0.38, 0.3});
            cairo_arc(cr, cx, cy - r * 0.1, r * 0.22, 0, 2 * kPi);
            setColor(cr, fx == Fx::MineArmed ? Rgb{1.0, 0.1, 0.1} : Rgb{0.3, 0.1, 0.1});
            cairo_fill(cr);
            break;
        case Fx::Beam: {
            // The gradient runs across the width only, clear at both sides and brightest in the
            // middle. Along the height the colour is constant, so the satellite armature can
            // stretch the picture twelvefold without it showing.
            cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, w, 0);
            cairo_pattern_add_color_stop_rgba(beam, 0, 0.4, 0.8, 1, 0);
            cairo_pattern_add_color_stop_rgba(beam, 0.5, 0.9, 1, 1, 0.95);
            cairo_pattern_add_color_stop_rgba(beam, 1, 0.4, 0.8, 1, 0);
            cairo_set_source(cr, beam);
            cairo_paint(cr);
            cairo_pattern_destroy(beam);
            break;
        }
    }
}

// Which picture and which motion a named effect uses.
struct EffectStyle {
    Fx fx;
    // A one-shot effect goes from fromScale to toScale; a looping one reaches toScale halfway and
    // comes back. Bombs, bottles and names ending in "_2" have fixed poses in makeBulletArmature
    // and read neither value.
    float fromScale;
    float toScale;
    // Length of the movement in frames. Middle keys sit at half of it, by integer division.
    int frames;
};

// An exact table entry wins over the "mine" prefix, and a name that matches neither gets a short
// widening ring, so an unknown effect still shows something. The table is built once, on the first
// call.
EffectStyle styleOf(const std::string& name)
{
    static const std::map<std::string, EffectStyle> styles = {
        {"fx_release", {Fx::Splat, 0.3f, 1.2f, 18}}, {"fx_blast", {Fx::Boom, 0.4f, 1.8f, 20}},
        {"fx_heal", {Fx::Heal, 0.5f, 1.3f, 24}},     {"fx_scream", {Fx::Scream, 0.3f, 2.0f, 24}},
        {"fx_bite", {Fx::Bite, 1.2f, 0.8f, 14}},     {"fx_smash", {Fx::Star, 0.4f, 1.4f, 16}},
        {"fx_bomb", {Fx::Bomb, 1.0f, 1.0f, 30}},     {"fx_napalm", {Fx::Flame, 0.5f, 1.6f, 30}},
        {"molo_fly", {Fx::Bottle, 1.0f, 1.0f, 30}},  {"zap_hit", {Fx::Ring, 0.4f, 1.4f, 14}},
        {"splat1", {Fx::Splat, 0.4f, 1.0f, 16}},     {"gun_hit1", {Fx::Ring, 0.2f, 0.7f, 10}},
        // The splash impacts peak at 1.5 (36 px across the radius): the game
        // scales them up from there to their shot's splash radius.
        {"fire1", {Fx::Flame, 1.3f, 1.5f, 30}},      {"fire2", {Fx::AcidFlame, 1.3f, 1.5f, 30}},
        {"boom1", {Fx::Boom, 0.3f, 1.5f, 20}},       {"boom2", {Fx::Boom, 0.3f, 1.5f, 24}},
        {"sat_end", {Fx::Ring, 0.3f, 1.5f, 24}},
    };
    const auto it = styles.find(name);
    if (it != styles.end()) {
        return it->second;
    }
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    // "mine3_1" becomes MineArmed, while "mine3" and "mine3_2" become Mine; equal scales keep the
    // size steady over the 20 frames.
    if (name.rfind("mine", 0) == 0) {
        return {name.size() > 2 && name.substr(name.size() - 2) == "_1" ? Fx::MineArmed : Fx::Mine,
                1.0f, 1.0f, 20};
    }
    return {Fx::Ring, 0.4f, 1.2f, 16};
}

// The order here is the display order of the bone "fx", so Boom is display 2. A shape that styleOf
// can return must be listed: the search in makeBulletArmature would otherwise give 13, one past
// the last display. Beam is left out because no style uses it.
const Fx kAllFx[] = {Fx::Ring,   Fx::Splat, Fx::Boom,     Fx::Heal,  Fx::Scream,
                     Fx::Bite,   Fx::Star,  Fx::Bomb,     Fx::Flame, Fx::AcidFlame,
                     Fx::Bottle, Fx::Mine,  Fx::MineArmed};

}  // namespace

ArmatureArt makeBulletArmature(const std::vector<std::string>& effects,
                               const std::vector<std::string>& looping)
{
    ArmatureArt art("rwbullets");
    art.addBone("root", "", {}, 0);
    // The game puts the bullet's own picture on "bull"; this one is the
    // default until it does.
    art.addBone("bull", "root", {}, 1, "bul_gun1.png", 12, 12);
    for (std::size_t i = 0; i < std::size(kAllFx); ++i) {
        const Fx fx = kAllFx[i];
        const std::string frame =
            art.addTexture(48, 48, [fx](cairo_t* cr, int w, int h) { paintFx(cr, w, h, fx); });
        // The first picture creates the bone and becomes display 0; the rest are appended in array
        // order. That keeps the index into kAllFx equal to the display index the movements set.
        if (i == 0) {
            art.addBone("fx", "root", {}, 0, frame, 48, 48);
        } else {
            art.addDisplay("fx", frame, 48, 48);
        }
    }
    art.hideBone("fx");
    const struct {
        const char* name;
        const char* trail;
    } homing[] = {{"bullet2", ""}, {"bullet1_p", "_p20"}, {"bullet3", ""}, {"bullet_d1", "_p1"}};
    for (const auto& h : homing) {
        art.beginMovement(h.name, 20, true);
        // A movement picks a bone's picture by index, with -1 for none. Homing movements show
        // "bull" and blank "fx"; the effect movements below do the reverse.
        art.key("bull", 0, {}).display = 0;
        // One full turn over the 20 frames, so the loop restarts at the angle where it ended.
        art.key("bull", 20, {0, 0, 360});
        art.key("fx", 0).display = -1;
        // An empty trail string means the movement gets no event.
        if (*h.trail) {
            art.event("bull", 0, h.trail);
        }
    }
    for (const std::string& name : effects) {
        const EffectStyle style = styleOf(name);
        // Position of the shape in kAllFx, which is also its display on "fx": "gun_hit1" uses Ring
        // and gets 0, an armed mine gets 12.
        const int display = static_cast<int>(
            std::find(std::begin(kAllFx), std::end(kAllFx), style.fx) - std::begin(kAllFx));
        const bool loop = std::find(looping.begin(), looping.end(), name) != looping.end();
        art.beginMovement(name, style.frames, loop);
        art.key("bull", 0).display = -1;
        if (style.fx == Fx::Bomb) {  // falls onto the target
            // Starts 220 units above the origin and ends on it.
            art.key("fx", 0, {0, 220}).display = display;
            art.key("fx", style.frames, {});
        } else if (style.fx == Fx::Bottle) {  // tumbles through the air
            art.key("fx", 0, {}).display = display;
            art.key("fx", style.frames, {0, 0, 720});
        } else if (name.size() > 2 && name.substr(name.size() - 2) == "_2") {  // a mine jumps
            art.key("fx", 0, {}).display = display;
            art.key("fx", style.frames / 2, {0, 18, 0, 1.3f, 1.3f});
            art.key("fx", style.frames, {0, 0, 0, 1.6f, 1.6f}, 0);
        } else if (loop) {
            // First and last key are equal, so the repeat has no jump. The middle key stretches
            // the height by a further 15%: "fire1" goes from 1.3 to 1.5 wide and 1.725 high at
            // frame 15, then back to 1.3.
            art.key("fx", 0, {0, 0, 0, style.fromScale, style.fromScale}).display = display;
            art.key("fx", style.frames / 2, {0, 0, 0, style.toScale, style.toScale * 1.15f});
            art.key("fx", style.frames, {0, 0, 0, style.fromScale, style.fromScale});
        } else {
            art.key("fx", 0, {0, 0, 0, style.fromScale, style.fromScale}).display = display;
            // An effect that changes size fades out as it does so. With equal scales it stays
            // opaque to the end, as an armed mine must while it lies there. The exact float
            // comparison works because both values come from the same literals.
            art.key("fx", style.frames, {0, 0, 0, style.toScale, style.toScale},
                    style.fromScale == style.toScale ? 255 : 0);
        }
    }
    return art;
}

// `name` must not be empty, since its first character is read below. The result has the strike
// under `name`, a second copy with a leading underscore if `name` lacks one, and the impact.
ArmatureArt makeSatelliteArmature(const std::string& name, const std::string& impact)
{
    ArmatureArt art(name);
    const std::string beam =
        art.addTexture(40, 64, [](cairo_t* cr, int w, int h) { paintFx(cr, w, h, Fx::Beam); });
    const std::string ring =
        art.addTexture(64, 64, [](cairo_t* cr, int w, int h) { paintFx(cr, w, h, Fx::Ring); });
    art.addBone("root", "", {}, 0);
    // Anchored at the middle of its bottom edge, so the vertical scale of 12 in the keys makes the
    // beam grow upwards only, to 64 * 12 = 768 units, with its foot staying on the target.
    art.addBone("beam", "root", {}, 1, beam, 40, 64, 0.5f, 0.0f);
    art.addBone("ring", "root", {}, 0, ring, 64, 64);
    // Has no picture; it is there to carry the events.
    art.addBone("bull", "root", {}, 2);
    const std::string movement = name.front() == '_' ? name : "_" + name;
    for (const std::string& m : {name, movement}) {
        art.beginMovement(m, 60, false);
        art.key("beam", 0, {0, 0, 0, 0.2f, 12}, 0);
        art.key("beam", 10, {0, 0, 0, 1, 12});
        art.key("beam", 50, {0, 0, 0, 1.2f, 12});
        art.key("beam", 60, {0, 0, 0, 0.1f, 12}, 0);
        art.key("ring", 0, {0, 0, 0, 0.2f, 0.1f}, 0);
        art.key("ring", 20, {0, 0, 0, 2.5f, 1.2f});
        art.key("ring", 60, {0, 0, 0, 3, 1.5f}, 0);
        // The three strikes fall between frames 10 and 50, while the beam is at full strength.
        for (const int strike : {20, 30, 40}) {
            art.event("bull", strike, "_d");
        }
        art.event("bull", 58, "_e");
        // "_sp_sat1" already starts with an underscore, so both list entries are the same and the
        // second must not be added again. For "sat1" the first pass builds "sat1", the second
        // "_sat1".
        if (m == movement) {
            break;
        }
    }
    art.beginMovement(impact, 24, false);
    // The impact keeps the beam invisible and shows only the ring, spreading and fading over 24
    // frames.
    art.key("beam", 0, {}, 0);
    art.key("ring", 0, {0, 0, 0, 0.5f, 0.3f});
    art.key("ring", 24, {0, 0, 0, 3, 1.5f}, 0);
    return art;
}

ArmatureArt makeRallyPointArmature()
{
    ArmatureArt art("rw_rallypoint");
    const std::string flag = art.addTexture(28, 40, [](cairo_t* cr, int w, int h) {
        setColor(cr, {0.3, 0.3, 0.3});
        cairo_rectangle(cr, 3, 0, 3, h);
        cairo_fill(cr);
        cairo_move_to(cr, 6, 2);
        cairo_line_to(cr, w, h * 0.22);
        cairo_line_to(cr, 6, h * 0.45);
        cairo_close_path(cr);
        fillOutlined(cr, {0.2, 0.6, 1.0}, 1);
    });
    const std::string ring = art.addTexture(40, 20, [](cairo_t* cr, int w, int h) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, w * 0.45, h * 0.4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, {0.2, 0.6, 1.0});
        cairo_stroke(cr);
    });
    art.addBone("root", "", {}, 0);
    art.addBone("ring", "root", {}, 0, ring, 40, 20);
    // The anchor lies near the foot of the pole, so the narrowing to 0.85 in "loop" pulls the
    // cloth towards the pole instead of shifting the whole flag.
    art.addBone("flag", "root", {-4, 0}, 1, flag, 28, 40, 0.1f, 0.0f);
    art.beginMovement("loop", 60, true);
    art.key("flag", 0, {});
    art.key("flag", 30, {0, 0, 0, 0.85f, 1});
    art.key("flag", 60, {});
    art.beginMovement("flash", 20, false);
    art.key("ring", 0, {0, 0, 0, 0.5f, 0.5f});
    art.key("ring", 20, {0, 0, 0, 2, 2}, 0);
    // The flag drops 12 units onto its place while the ring spreads to double size and fades.
    art.key("flag", 0, {0, 12});
    art.key("flag", 20, {});
    return art;
}

ArmatureArt makeAimArmature(const std::string& name)
{
    ArmatureArt art(name);
    const bool snipe = name.find("snipe") != std::string::npos;
    // The first match decides, so a name holding both "snipe" and "sat" is red. A name with none
    // of the three words gets green.
    const Rgb color = snipe                                    ? Rgb{1.0, 0.2, 0.2}
                      : name.find("sat") != std::string::npos  ? Rgb{0.3, 0.8, 1.0}
                      : name.find("bomb") != std::string::npos ? Rgb{1.0, 0.6, 0.1}
                                                               : Rgb{0.3, 1.0, 0.4};
    const std::string cross = art.addTexture(64, 64, [color, snipe](cairo_t* cr, int w, int h) {
        setColor(cr, color);
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.3, 0, 2 * kPi);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            // Four ticks, a quarter turn apart, run from 0.15 to 0.48 of the size and so cross the
            // circle at 0.3. Each starts with its own move, which lets a single stroke draw them
            // all unconnected.
            const double a = kPi / 2 * i;
            cairo_move_to(cr, w / 2.0 + std::cos(a) * w * 0.15, h / 2.0 + std::sin(a) * h * 0.15);
            cairo_line_to(cr, w / 2.0 + std::cos(a) * w * 0.48, h / 2.0 + std::sin(a) * h * 0.48);
        }
        cairo_stroke(cr);
        if (!snipe) {  // a drop zone: a dashed outer circle
            const double dash[] = {5, 4};
            // The dash pattern stays set on the context, so this circle has to be drawn last or
            // the solid lines above would be dashed too.
            cairo_set_dash(cr, dash, 2, 0);
            cairo_arc(cr, w / 2.0, h / 2.0, w * 0.45, 0, 2 * kPi);
            cairo_stroke(cr);
        }
    });
    const std::string ring = art.addTexture(96, 96, [color](cairo_t* cr, int w, int h) {
        setColor(cr, color, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.46, 0, 2 * kPi);
        cairo_stroke(cr);
    });
    art.addBone("root", "", {}, 0);
    art.addBone("cross", "root", {}, 1, cross, 64, 64);
    // The accuracy ring the sniper weapons shrink while aiming.
    art.addBone("frame2", "root", {}, 0, ring, 96, 96);
    art.beginMovement("default", 60, true);
    art.key("cross", 0, {});
    // After a quarter turn the four ticks cover each other again, so the loop closes without a
    // visible jump. The sniper's cross stays still.
    art.key("cross", 60, {0, 0, snipe ? 0.0f : 90.0f});
    return art;
}

ArmatureArt makeTutorialArmature()
{
    ArmatureArt art("rw_tutorial1");
    const std::string hand = art.addTexture(40, 52, [](cairo_t* cr, int w, int h) {
        // A pointing glove, fingertip at the top-left.
        roundedRect(cr, w * 0.1, 1, w * 0.26, h * 0.55, w * 0.13);
        fillOutlined(cr, {1, 1, 1}, 2);
        roundedRect(cr, w * 0.1, h * 0.35, w * 0.8, h * 0.6, w * 0.25);
        fillOutlined(cr, {1, 1, 1}, 2);
    });
    const std::string ring =
        art.addTexture(48, 48, [](cairo_t* cr, int w, int h) { paintFx(cr, w, h, Fx::Ring); });
    // The tutorial shows it inside a 512 x 512 square whose bottom-left is
    // the armature's origin. The empty tower place and the aiming reticle
    // are frames the tutorial caches before it loads this armature.
    constexpr float kMountX = 256;
    constexpr float kMountY = 230;
    art.addBone("root", "", {}, 0);
    // Each step's own sketch of the field, shown only in its movement.
    for (int step = 1; step <= 5; ++step) {
        // The step is captured by value, so each painter keeps its own number.
        const std::string scene = art.addTexture(512, 512, [step](cairo_t* cr, int w, int h) {
            paintTutorialScene(cr, w, h, step);
        });
        // Anchored at its bottom-left corner, the sketch fills the square from the origin. Layer
        // -1 puts it behind the other bones.
        art.addBone("scene" + std::to_string(step), "root", {}, -1, scene, 512, 512, 0, 0);
    }
    art.addBone("mount", "root", {kMountX, kMountY, 0, 2, 2}, 0, "tower_anc.png", 64, 40);
    art.addBone("reticle", "root", {330, 330}, 1, "reticle1.png", 96, 96);
    art.addBone("ring", "root", {}, 2, ring, 48, 48);
    // The anchor is near the top-left of the picture, at the fingertip, so keying the hand to a
    // spot puts the finger on it.
    art.addBone("hand", "root", {}, 3, hand, 40, 52, 0.2f, 1.0f);
    // Where each step taps: the tower place, the hero button of a tower's
    // ring, the start button, a weapon dragged onto the road, the camp.
    const float spots[5][2] = {
        {kMountX, kMountY}, {kMountX + 90, kMountY}, {440, 70}, {330, 330}, {256, 420}};
    for (int step = 0; step < 5; ++step) {
        art.beginMovement("tut" + std::to_string(step + 1), 60, true);
        const float x = spots[step][0];
        const float y = spots[step][1];
        // Index 3 is "tut4", the only step that drags: the hand travels from (70, 70) to (330,
        // 330) in 20 frames. In the others it approaches from 20 units right of and below the
        // spot.
        const bool drag = step == 3;
        art.key("hand", 0, drag ? Pose{70, 70} : Pose{x + 20, y - 20});
        art.key("hand", 20, {x, y});
        art.key("hand", 30, {x, y, 0, 0.9f, 0.9f});
        art.key("hand", 60, {x + 20, y - 20});
        art.key("ring", 0, {x, y, 0, 0.2f, 0.2f}, 0);
        // Timed to the press: the hand is at its smallest at frame 30, and the ring is opaque
        // there before it spreads and fades.
        art.key("ring", 30, {x, y, 0, 0.3f, 0.3f}, 255);
        art.key("ring", 60, {x, y, 0, 1.5f, 1.5f}, 0);
        // The reticle already stands at the drag's target, so its keys change only the alpha. It
        // fades in as the hand arrives and stays at 0 in the other steps.
        art.key("reticle", 0, {}, 0);
        art.key("reticle", 20, {}, drag ? 255 : 0);
        art.key("reticle", 60, {}, drag ? 255 : 0);
        // The cached tower place belongs to the first step's sketch only.
        art.key("mount", 0, {}, step == 0 ? 255 : 0);
        // All five sketches are keyed in every movement, so switching steps also hides the
        // previous one: "tut3" sets "scene3" to 255 and the other four to 0.
        for (int scene = 1; scene <= 5; ++scene) {
            art.key("scene" + std::to_string(scene), 0, {}, scene == step + 1 ? 255 : 0);
        }
    }
    return art;
}

ArmatureArt makeComicPageArmature(int page, const std::vector<std::string>& panelFrames)
{
    ArmatureArt art("zombiecomic_pg" + std::to_string(page));
    art.addBone("root", "", {}, 0);
    // The page gives the armature the cut's shape, so the viewer's fit to
    // the cut's height shows the whole page.
    constexpr float kPageShown = kComicPageTexelDivisor;
    // The size is divided by the same divisor the bone is scaled by, so the page shows at its full
    // size from a smaller picture. Layer -1 keeps it under the panels, which start at 0.
    art.addBone("page", "root", {0, 0, 0, kPageShown, kPageShown}, -1, kComicPageFrame,
                static_cast<float>(kComicPageWidth / kComicPageTexelDivisor),
                static_cast<float>(kComicPageHeight / kComicPageTexelDivisor));
    const auto layout = comicPageLayout(page);
    // Surplus frames are ignored, and with too few the last places of the page stay empty.
    const int count = std::min(static_cast<int>(panelFrames.size()), kComicPanelsPerPage);
    // The pictures are painted smaller than they are shown.
    const float shown = 1.0f / kComicPanelTexelScale;
    for (int i = 0; i < count; ++i) {
        const ComicPanelBox& box = layout[static_cast<std::size_t>(i)];
        art.addBone("panel" + std::to_string(i + 1), "root", {box.x, box.y, 0, shown, shown}, i,
                    panelFrames[static_cast<std::size_t>(i)],
                    static_cast<float>(comicPanelTexels(box.width)),
                    static_cast<float>(comicPanelTexels(box.height)));
    }
    // Each panel takes 20 frames and the finished page then rests for 30. Four panels make 110
    // frames, with the last one landing at 80.
    art.beginMovement("pg" + std::to_string(page), 30 + 20 * count, false);
    for (int i = 0; i < count; ++i) {
        const std::string bone = "panel" + std::to_string(i + 1);
        const int start = 20 * i;
        // Later panels need a hidden key at frame 0 to stay unseen until their turn. The second
        // one is hidden at 0 and at 21, then slides up 30 units, grows and fades in to reach its
        // place at 40.
        if (start > 0) {
            art.key(bone, 0, {0, 0, 0, 0.8f, 0.8f}, 0);
        }
        art.key(bone, start + 1, {0, -30, 0, 0.8f, 0.8f}, 0);
        art.key(bone, start + 20, {});
    }
    return art;
}

}  // namespace content
