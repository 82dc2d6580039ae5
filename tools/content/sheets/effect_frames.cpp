/*
 * Draws the frames of short effects, the stains they leave on the ground and the bullet pictures.
 * A name is mapped to a Burst value, which selects both the colours and the drawing method. Sizes
 * are fractions of the picture, apart from a few fixed line widths and offsets, so one method
 * serves several resolutions. Random offsets come from a source seeded by the burst alone, so they
 * do not depend on the frame.
 */
#include "tools/content/sheets/effect_frames.h"

#include <cmath>
#include <map>
#include <numbers>

#include "tools/content/armatures/figure_painter.h"
#include "tools/content/sounds/sound_synth.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;

struct BurstColors {
    Rgb inner;
    Rgb outer;
};

// The three blasts and the flames share one pair of colours, as do Tesla and Ray. A value without
// a case gets white and grey.
BurstColors colorsOf(Burst burst)
{
    switch (burst) {
        case Burst::BloodSplat:
            return {{0.85, 0.1, 0.1}, {0.45, 0.02, 0.02}};
        case Burst::GooSplat:
            return {{0.6, 0.9, 0.2}, {0.25, 0.45, 0.05}};
        case Burst::SmokePuff:
            return {{0.7, 0.5, 0.85}, {0.25, 0.2, 0.3}};
        case Burst::Fire:
        case Burst::BigFire:
        case Burst::HugeFire:
        case Burst::Flames:
            return {{1.0, 0.9, 0.4}, {0.9, 0.3, 0.05}};
        case Burst::HitFlash:
            return {{1, 1, 1}, {1.0, 0.85, 0.3}};
        case Burst::Tesla:
        case Burst::Ray:
            return {{0.9, 1, 1}, {0.3, 0.7, 1.0}};
    }
    return {{1, 1, 1}, {0.5, 0.5, 0.5}};
}

}  // namespace

// Names must match exactly. An unknown one falls back to Burst::Fire, so a misspelt effect still
// gets a picture and raises no error.
Burst burstOf(const std::string& name)
{
    static const std::map<std::string, Burst> bursts = {
        {"zboom1", Burst::BloodSplat}, {"zboom2", Burst::GooSplat},  {"zboom3", Burst::SmokePuff},
        {"boom1", Burst::Fire},        {"boom6", Burst::BigFire},    {"boom9", Burst::HugeFire},
        {"hit1", Burst::HitFlash},     {"hit_telsa1", Burst::Tesla}, {"sat_ray", Burst::Ray},
        {"z_firefx", Burst::Flames},
    };
    const auto it = bursts.find(name);
    return it != bursts.end() ? it->second : Burst::Fire;
}

void paintBurstFrame(cairo_t* cr, int size, Burst burst, int frame, int count)
{
    // t runs from 0 at the first frame to 1 at the last: frame 2 of 5 gives 0.5. A single-frame
    // effect uses 1, which also avoids dividing by zero.
    const double t = count > 1 ? static_cast<double>(frame) / (count - 1) : 1.0;
    const double c = size / 2.0;
    const BurstColors colors = colorsOf(burst);
    // The generator restarts with the same seed for each frame. A droplet therefore keeps its own
    // angle and speed offsets through the animation; a seed that included the frame would make it
    // jump about.
    NoiseSource noise(static_cast<std::uint32_t>(burst) * 977u + 13u);
    switch (burst) {
        case Burst::BloodSplat:
        case Burst::GooSplat:
        case Burst::SmokePuff: {
            // Droplets fly out and fade while the core spreads.
            const double fade = 1.0 - t * 0.9;
            // Ten droplets, 36 degrees apart before the random offset. In a picture of size 100
            // each shrinks from radius 7 to 4 while the core grows from 12.5 to 27.5. Opacity
            // falls from 1 to 0.1, so the last frame is still faintly visible.
            for (int i = 0; i < 10; ++i) {
                const double a = 2 * kPi * i / 10 + noise.next() * 0.3;
                const double d = c * (0.15 + 0.75 * t) * (0.7 + 0.3 * noise.next());
                cairo_arc(cr, c + std::cos(a) * d, c + std::sin(a) * d, c * (0.12 - 0.06 * t) + 1,
                          0, 2 * kPi);
                setColor(cr, colors.outer, fade);
                cairo_fill(cr);
            }
            cairo_arc(cr, c, c, c * (0.25 + 0.3 * t), 0, 2 * kPi);
            setColor(cr, colors.inner, fade);
            cairo_fill(cr);
            break;
        }
        case Burst::Fire:
        case Burst::BigFire:
        case Burst::HugeFire: {
            // The square root makes the blast grow fast and then slow down: at t = 0.25 the radius
            // is 0.625 c, already halfway from 0.3 c to 0.95 c.
            const double r = c * (0.3 + 0.65 * std::sqrt(t));
            cairo_pattern_t* fire = cairo_pattern_create_radial(c, c, 0, c, c, r);
            // Opaque until t = 0.6, then fading evenly to nothing: t = 0.8 gives 0.5.
            const double alpha = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.4;
            // The white centre has the extra factor 1 - t, so it dims from the first frame on,
            // before the colours around it do.
            cairo_pattern_add_color_stop_rgba(fire, 0, 1, 1, 0.85, alpha * (1 - t));
            cairo_pattern_add_color_stop_rgba(fire, 0.35, colors.inner.r, colors.inner.g,
                                              colors.inner.b, alpha);
            cairo_pattern_add_color_stop_rgba(fire, 0.75, colors.outer.r, colors.outer.g,
                                              colors.outer.b, alpha);
            // The outermost stop is transparent, which gives the blast a soft edge.
            cairo_pattern_add_color_stop_rgba(fire, 1, 0.25, 0.22, 0.2, 0);
            cairo_set_source(cr, fire);
            cairo_arc(cr, c, c, r, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_pattern_destroy(fire);
            // Smoke rings at the edge late in the blast.
            if (t > 0.4) {
                // At full size the ring's outer side lies at about 0.96 c, so it still fits into
                // the picture.
                cairo_arc(cr, c, c, r * 0.95, 0, 2 * kPi);
                cairo_set_line_width(cr, c * 0.12);
                setColor(cr, {0.3, 0.3, 0.3}, (1 - t) * 0.8);
                cairo_stroke(cr);
            }
            break;
        }
        case Burst::HitFlash: {
            const double r = c * (0.4 + 0.5 * t);
            cairo_move_to(cr, c, c - r);
            // Corners follow every 45 degrees from the top. Odd ones are pulled in to 35% of the
            // radius, which gives a star with four points: right, bottom, left and, at i = 8, the
            // top again.
            for (int i = 1; i <= 8; ++i) {
                const double a = kPi * i / 4 - kPi / 2;
                const double rr = i % 2 ? r * 0.35 : r;
                cairo_line_to(cr, c + std::cos(a) * rr, c + std::sin(a) * rr);
            }
            cairo_close_path(cr);
            setColor(cr, colors.outer, 1 - t * 0.8);
            cairo_fill(cr);
            cairo_arc(cr, c, c, r * 0.3, 0, 2 * kPi);
            setColor(cr, colors.inner, 1 - t * 0.6);
            cairo_fill(cr);
            break;
        }
        case Burst::Tesla:
            cairo_set_line_width(cr, 2);
            setColor(cr, colors.outer, 1 - t * 0.7);
            for (int arc = 0; arc < 5; ++arc) {
                double x = c;
                double y = c;
                cairo_move_to(cr, x, y);
                // Five bolts, 72 degrees apart, that turn together by 2 radians over the
                // animation.
                const double a = 2 * kPi * arc / 5 + t * 2;
                for (int step = 1; step <= 4; ++step) {
                    // Each step goes 0.22 c further out, so the fourth ends at 0.88 c plus the
                    // random offset. The position is computed from the centre each time, so the
                    // offsets do not add up along the bolt.
                    x = c + std::cos(a) * c * 0.22 * step + noise.next() * 4;
                    y = c + std::sin(a) * c * 0.22 * step + noise.next() * 4;
                    cairo_line_to(cr, x, y);
                }
            }
            // All bolts are in one path and stroked once, so crossings do not become more opaque.
            cairo_stroke(cr);
            break;
        case Burst::Ray: {
            // The beam widens from 20% of the size to 70% at mid-animation and narrows again. It
            // spans the full height, and its gradient is transparent at both sides.
            const double width = size * (0.2 + 0.5 * std::sin(t * kPi));
            cairo_pattern_t* beam = cairo_pattern_create_linear(c - width / 2, 0, c + width / 2, 0);
            cairo_pattern_add_color_stop_rgba(beam, 0, 0.3, 0.7, 1, 0);
            cairo_pattern_add_color_stop_rgba(beam, 0.5, 0.95, 1, 1, 0.95);
            cairo_pattern_add_color_stop_rgba(beam, 1, 0.3, 0.7, 1, 0);
            cairo_set_source(cr, beam);
            cairo_rectangle(cr, c - width / 2, 0, width, size);
            cairo_fill(cr);
            cairo_pattern_destroy(beam);
            break;
        }
        case Burst::Flames:
            for (int tongue = 0; tongue < 3; ++tongue) {
                const double x = c + (tongue - 1) * c * 0.45;
                // The height swings between 20% and 80% of the size. t covers one full turn of the
                // sine, so the first and last frames match and the flames can loop. The tongue's
                // own phase keeps the three from moving in step.
                const double h = size * (0.5 + 0.3 * std::sin(t * 2 * kPi + tongue * 2));
                cairo_move_to(cr, x - c * 0.25, size);
                cairo_curve_to(cr, x - c * 0.3, size - h * 0.5, x, size - h * 0.7, x, size - h);
                cairo_curve_to(cr, x, size - h * 0.7, x + c * 0.3, size - h * 0.5, x + c * 0.25,
                               size);
                cairo_close_path(cr);
                // The middle tongue takes the bright inner colour, the outer two the darker one.
                setColor(cr, tongue == 1 ? colors.inner : colors.outer, 0.9);
                cairo_fill(cr);
            }
            break;
    }
}

void paintDebris(cairo_t* cr, int size, Burst burst)
{
    const double c = size / 2.0;
    const BurstColors colors = colorsOf(burst);
    const bool scorch = burst == Burst::Fire || burst == Burst::BigFire || burst == Burst::HugeFire;
    // Blasts leave a dark scorch mark, while other bursts leave a stain in their own outer colour.
    const Rgb stain = scorch ? Rgb{0.15, 0.12, 0.1} : colors.outer;
    NoiseSource noise(static_cast<std::uint32_t>(burst) * 31u + 7u);
    setColor(cr, stain, 0.6);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, 1.0, 0.55);  // flat on the ground
    // Seven blobs on a ring around the centre give the stain an uneven rim. They are filled one by
    // one at 0.6, so overlaps come out darker, and the larger ellipse below covers the middle.
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * kPi * i / 7;
        cairo_arc(cr, std::cos(a) * c * 0.45, std::sin(a) * c * 0.45,
                  c * (0.2 + 0.1 * noise.next()), 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, c * 0.55, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, stain, 0.85);
    cairo_fill(cr);
}

void paintBulletPicture(cairo_t* cr, int width, int height, const std::string& name)
{
    const double w = width;
    const double h = height;
    Rgb color{1.0, 0.85, 0.3};
    // The first match wins, so the order matters: a name with both "zap" and "hero" gets the zap
    // colour. Names that match nothing keep the yellow default.
    if (name.find("zap") != std::string::npos) {
        color = {0.4, 0.8, 1.0};
    } else if (name.find("spit") != std::string::npos) {
        color = {0.5, 0.9, 0.2};
    } else if (name.find("rocket") != std::string::npos) {
        color = {0.8, 0.8, 0.8};
    } else if (name.find("hero") != std::string::npos) {
        color = {0.4, 1.0, 1.0};
    } else if (name.find("snipe") != std::string::npos || name.find("gun5") != std::string::npos) {
        color = {1.0, 1.0, 0.9};
    }
    // A glowing slug with a bright core.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, color.r, color.g, color.b, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, color.r, color.g, color.b, 0);
    // The source is set before scaling, so the gradient stays circular with radius w / 2 while the
    // shape becomes an ellipse. In a 40 x 10 picture the top edge lies 5 from the centre, a
    // quarter of the gradient, and is still bright.
    cairo_set_source(cr, glow);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Width and height must both be above 0, because cairo cannot work with a scale of zero.
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // A rocket gets a solid body on top of its glow.
    if (name.find("rocket") != std::string::npos) {
        roundedRect(cr, w * 0.35, h * 0.1, w * 0.3, h * 0.7, 2);
        fillOutlined(cr, {0.6, 0.62, 0.6}, 1);
    }
}

}  // namespace content
