#include "tools/content/sheets/comic_painter.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/content/armatures/figure_look.h"
#include "tools/content/armatures/figure_painter.h"
#include "tools/content/fonts/game_font.h"
#include "tools/content/sheets/comic_story.h"

namespace content {

namespace {

constexpr double kPi = std::numbers::pi;

// The seven cartoons' skies: the store at closing time, the street at dusk,
// the cemetery by moonlight, the park's neon night, the street on fire, the
// hospital's cold light, the roof at dawn.
const Rgb kSkies[7] = {{0.22, 0.27, 0.48}, {0.50, 0.30, 0.26}, {0.26, 0.24, 0.42},
                       {0.30, 0.16, 0.36}, {0.55, 0.24, 0.12}, {0.24, 0.36, 0.42},
                       {0.62, 0.46, 0.32}};

const char* const kZombies[] = {"unit_zom_adam", "unit_zom_runner", "unit_zom_brute",
                                "unit_zom_bloater", "unit_zom_nurse"};

// The boss a page's horde is led by, or nullptr.
const char* bossOf(int page)
{
    switch (page) {
        case 5: return "unit_boss1";
        case 16: return "unit_boss2";
        case 17:
        case 19: return "unit_boss3";
        default: return nullptr;
    }
}

void box(cairo_t* cr, double x, double y, double w, double h, Rgb c)
{
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, c);
    cairo_fill(cr);
}

// A whole figure standing on (x, ground), `size` tall, built from the game's
// own body parts. Figures face right unless `facingLeft`; `reach` raises the
// arms forward (zombies groping, defenders aiming).
void figure(cairo_t* cr, const FigureLook& look, double x, double ground, double size,
            bool facingLeft, bool reach)
{
    const double u = size / 120.0;
    const auto part = [&](double px, double py, double pw, double ph, FigurePart which) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        paintFigurePart(cr, static_cast<int>(std::lround(pw)), static_cast<int>(std::lround(ph)),
                        look, which);
        cairo_restore(cr);
    };
    const auto arm = [&](double shoulderX, FigurePart which) {
        cairo_save(cr);
        cairo_translate(cr, shoulderX, -62 * u);
        cairo_rotate(cr, reach ? -kPi * 0.45 : -kPi * 0.08);
        part(-6 * u, 0, 12 * u, 30 * u, which);
        cairo_restore(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, x, ground);
    if (facingLeft) {
        cairo_scale(cr, -1, 1);
    }
    // A shadow on the ground.
    cairo_save(cr);
    cairo_scale(cr, 26 * u, 5 * u);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    arm(-8 * u, FigurePart::BackArm);
    part(-16 * u, -34 * u, 14 * u, 34 * u, FigurePart::Leg);
    part(2 * u, -34 * u, 14 * u, 34 * u, FigurePart::Leg);
    part(-18 * u, -66 * u, 36 * u, 36 * u, FigurePart::Torso);
    part(-30 * u, -120 * u, 60 * u, 60 * u, FigurePart::Head);
    arm(8 * u, FigurePart::FrontArm);
    cairo_restore(cr);
}

void sky(cairo_t* cr, int w, int h, Rgb top)
{
    cairo_pattern_t* back = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(back, 0, top.r * 0.45, top.g * 0.45, top.b * 0.45);
    cairo_pattern_add_color_stop_rgb(back, 0.75, top.r, top.g, top.b);
    cairo_set_source(cr, back);
    cairo_paint(cr);
    cairo_pattern_destroy(back);
}

void ground(cairo_t* cr, int w, int h, double groundY)
{
    box(cr, 0, groundY, w, h - groundY, {0.19, 0.17, 0.15});
    cairo_set_line_width(cr, 2);
    setColor(cr, {0.1, 0.09, 0.08});
    cairo_move_to(cr, 0, groundY);
    cairo_line_to(cr, w, groundY);
    cairo_stroke(cr);
}

// Lit windows in a grid over a building face.
void windows(cairo_t* cr, double x, double y, double w, double h, double cell, unsigned seed)
{
    for (double wy = y + cell * 0.5; wy + cell * 0.6 < y + h; wy += cell) {
        for (double wx = x + cell * 0.4; wx + cell * 0.5 < x + w; wx += cell) {
            seed = seed * 1103515245u + 12345u;
            const bool lit = (seed >> 16) % 3 != 0;
            box(cr, wx, wy, cell * 0.45, cell * 0.5,
                lit ? Rgb{0.95, 0.82, 0.4} : Rgb{0.12, 0.12, 0.16});
        }
    }
}

// The landmark of the cartoon's area, standing on the ground line.
void landmark(cairo_t* cr, int cartoon, double w, double groundY)
{
    const Rgb wall{0.16, 0.16, 0.2};
    switch (cartoon) {
        case 1: {  // the supermarket: a long low front with its red sign
            const double bw = w * 0.8, bh = groundY * 0.42, bx = w * 0.1, by = groundY - bh;
            box(cr, bx, by, bw, bh, wall);
            box(cr, bx + bw * 0.2, by - bh * 0.22, bw * 0.6, bh * 0.24, {0.65, 0.1, 0.08});
            box(cr, bx + bw * 0.38, groundY - bh * 0.5, bw * 0.24, bh * 0.5, {0.85, 0.9, 0.75});
            windows(cr, bx + 8, by + 8, bw * 0.34, bh * 0.5, bh * 0.22, 7u);
            windows(cr, bx + bw * 0.66, by + 8, bw * 0.3, bh * 0.5, bh * 0.22, 9u);
            break;
        }
        case 2:
        case 5: {  // Orange Street's houses (the second time on fire)
            for (int i = 0; i < 3; ++i) {
                const double hw = w * 0.26, hx = w * (0.05 + 0.32 * i), hh = groundY * 0.3;
                box(cr, hx, groundY - hh, hw, hh, wall);
                cairo_move_to(cr, hx - 6, groundY - hh);
                cairo_line_to(cr, hx + hw / 2, groundY - hh - hh * 0.7);
                cairo_line_to(cr, hx + hw + 6, groundY - hh);
                cairo_close_path(cr);
                setColor(cr, {0.62, 0.27, 0.1});
                cairo_fill(cr);
                windows(cr, hx + 4, groundY - hh + 6, hw - 8, hh * 0.6, hh * 0.32, 3u + i);
                if (cartoon == 5) {
                    for (int f = 0; f < 3; ++f) {
                        const double fx = hx + hw * (0.2 + 0.3 * f);
                        cairo_move_to(cr, fx - 12, groundY - hh - hh * 0.2);
                        cairo_curve_to(cr, fx - 10, groundY - hh * 2.2, fx + 4, groundY - hh * 1.8,
                                       fx + 12, groundY - hh - hh * 0.2);
                        cairo_close_path(cr);
                        setColor(cr, f == 1 ? Rgb{1.0, 0.8, 0.2} : Rgb{0.95, 0.4, 0.1}, 0.9);
                        cairo_fill(cr);
                    }
                }
            }
            break;
        }
        case 3: {  // the cemetery: headstones, crosses, a bare tree and the moon
            cairo_arc(cr, w * 0.8, groundY * 0.25, groundY * 0.12, 0, 2 * kPi);
            setColor(cr, {0.92, 0.92, 0.8});
            cairo_fill(cr);
            cairo_set_line_width(cr, 5);
            setColor(cr, {0.1, 0.08, 0.08});
            cairo_move_to(cr, w * 0.12, groundY);
            cairo_line_to(cr, w * 0.14, groundY * 0.4);
            cairo_line_to(cr, w * 0.05, groundY * 0.2);
            cairo_move_to(cr, w * 0.14, groundY * 0.5);
            cairo_line_to(cr, w * 0.26, groundY * 0.28);
            cairo_stroke(cr);
            for (int i = 0; i < 6; ++i) {
                const double gx = w * (0.25 + 0.12 * i), gh = groundY * (0.14 + 0.03 * (i % 3));
                if (i % 3 == 1) {
                    box(cr, gx + 6, groundY - gh * 1.3, 6, gh * 1.3, {0.5, 0.5, 0.52});
                    box(cr, gx, groundY - gh, 18, 5, {0.5, 0.5, 0.52});
                } else {
                    cairo_arc(cr, gx + 10, groundY - gh + 10, 10, kPi, 2 * kPi);
                    cairo_line_to(cr, gx + 20, groundY);
                    cairo_line_to(cr, gx, groundY);
                    cairo_close_path(cr);
                    setColor(cr, {0.55, 0.55, 0.58});
                    cairo_fill(cr);
                }
            }
            break;
        }
        case 4: {  // the fair: the ferris wheel and the big top
            const double r = groundY * 0.38, cx = w * 0.32, cy = groundY - r - 8;
            cairo_set_line_width(cr, 3);
            setColor(cr, {0.85, 0.85, 0.9});
            cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
            cairo_stroke(cr);
            for (int s = 0; s < 8; ++s) {
                const double a = s * kPi / 4;
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                cairo_stroke(cr);
                cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), 5, 0, 2 * kPi);
                setColor(cr, s % 2 ? Rgb{0.9, 0.3, 0.3} : Rgb{0.3, 0.5, 0.9});
                cairo_fill(cr);
                setColor(cr, {0.85, 0.85, 0.9});
            }
            cairo_move_to(cr, cx - r * 0.6, groundY);
            cairo_line_to(cr, cx, cy);
            cairo_line_to(cr, cx + r * 0.6, groundY);
            cairo_stroke(cr);
            const double tx = w * 0.62, tw = w * 0.3, th = groundY * 0.4;
            for (int s = 0; s < 6; ++s) {
                cairo_move_to(cr, tx + tw / 2, groundY - th);
                cairo_line_to(cr, tx + tw * s / 6.0, groundY);
                cairo_line_to(cr, tx + tw * (s + 1) / 6.0, groundY);
                cairo_close_path(cr);
                setColor(cr, s % 2 ? Rgb{0.9, 0.9, 0.88} : Rgb{0.8, 0.15, 0.15});
                cairo_fill(cr);
            }
            break;
        }
        default: {  // the hospital (and, at dawn, its roof with the sun rising)
            const double bw = w * 0.56, bh = groundY * 0.72, bx = w * 0.22;
            if (cartoon == 7) {
                cairo_arc(cr, w * 0.78, groundY * 0.72, groundY * 0.16, 0, 2 * kPi);
                setColor(cr, {1.0, 0.85, 0.5});
                cairo_fill(cr);
            }
            box(cr, bx, groundY - bh, bw, bh, {0.72, 0.74, 0.76});
            windows(cr, bx + 6, groundY - bh + 30, bw - 12, bh - 40, bh * 0.14, 11u);
            box(cr, bx + bw / 2 - 14, groundY - bh + 6, 28, 8, {0.85, 0.1, 0.1});
            box(cr, bx + bw / 2 - 4, groundY - bh - 4, 8, 28, {0.85, 0.1, 0.1});
            break;
        }
    }
}

void captionBox(cairo_t* cr, int w, const std::string& text)
{
    const double boxH = 30;
    roundedRect(cr, 8, 8, w - 16, boxH, 6);
    fillOutlined(cr, {1.0, 0.97, 0.85}, 2);
    setColor(cr, {0.1, 0.1, 0.1});
    double size = 17;
    while (size > 9 && captionWidth(cr, text, size) > w - 32) {
        size -= 0.5;
    }
    drawCaption(cr, text, size, w / 2.0, 8 + boxH / 2 + size * 0.36, TextAlign::Center);
}

// A comic sound word: big, tilted, outlined.
void soundWord(cairo_t* cr, int w, int h, const std::string& text)
{
    double size = std::min(h * 0.2, 36.0);
    while (size > 10 && captionWidth(cr, text, size) > w * 0.7) {
        size -= 1;
    }
    cairo_save(cr);
    // Low enough that the tilted word's far end stays inside the panel.
    cairo_translate(cr, w * 0.06, size * 1.15 + w * 0.09);
    cairo_rotate(cr, -0.12);
    setColor(cr, {1.0, 0.85, 0.2});
    drawCaption(cr, text, size, 0, 0, TextAlign::Left, 3);
    cairo_restore(cr);
}

void place(cairo_t* cr, int w, int h, int page, int cartoon, bool korean)
{
    const double groundY = h * 0.8;
    landmark(cr, cartoon, w, groundY);
    ground(cr, w, h, groundY);
    // The dead are already in the streets, small in the distance (but not
    // on the last pages, when the town is quiet again).
    if (page < 21) {
        for (int i = 0; i < 3; ++i) {
            figure(cr, lookOf(kZombies[(page + i) % 5]), w * (0.62 + 0.12 * i), groundY + 4 + i * 3,
                   h * 0.22, true, true);
        }
    }
    captionBox(cr, w, comicCaption(page, 1, korean));
}

void horde(cairo_t* cr, int w, int h, int page, bool korean)
{
    const double groundY = h * 0.9;
    ground(cr, w, h, groundY);
    const char* boss = bossOf(page);
    // Coming at the reader from the right, the nearest the largest.
    const int count = 3;
    for (int i = 0; i < count; ++i) {
        const bool leader = boss && i == count - 1;
        // No taller than the panel allows, no wider than a third of it.
        const double size = std::min(h * (leader ? 0.82 : 0.42 + 0.12 * i),
                                     w * (leader ? 0.7 : 0.5 + 0.08 * i));
        const double x = w * (0.84 - 0.27 * i);
        figure(cr, lookOf(leader ? boss : kZombies[(page * 2 + i) % 5]), x,
               groundY - (count - 1 - i) * h * 0.04, size, true, true);
    }
    soundWord(cr, w, h, comicCaption(page, 2, korean));
}

void standoff(cairo_t* cr, int w, int h, int page, bool korean)
{
    const double groundY = h * 0.86;
    ground(cr, w, h, groundY);
    const double size = std::min(h * 0.5, w * 0.22);
    // The defenders hold the left, facing right; the dead come from the
    // right, facing them, with the street between.
    const double heroX = w * 0.14;
    figure(cr, lookOf("unit_pc_soldier1"), w * 0.05 + size * 0.25, groundY - 6, size * 0.9, false,
           true);
    figure(cr, lookOf("unit_hero1"), heroX + size * 0.2, groundY, size, false, true);
    for (int i = 0; i < 3; ++i) {
        figure(cr, lookOf(kZombies[(page + i * 2) % 5]), w * (0.66 + 0.13 * i),
               groundY - (i % 2) * 6, size * (0.9 + 0.05 * i), true, true);
    }
    // The hero's shots across the gap: a flash at the muzzle and tracers.
    const double u = size / 120.0;
    const double muzzleX = heroX + size * 0.2 + 40 * u;
    const double muzzleY = groundY - 64 * u;
    cairo_save(cr);
    cairo_translate(cr, muzzleX, muzzleY);
    cairo_move_to(cr, 12 * u, 0);
    for (int k = 1; k < 10; ++k) {
        const double a = k * kPi / 5;
        const double r = (k % 2 ? 5 : 12) * u;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, {1.0, 0.85, 0.2});
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, {1.0, 0.9, 0.5}, 0.85);
    for (int t = 0; t < 3; ++t) {
        const double start = muzzleX + 20 * u + t * w * 0.12;
        cairo_move_to(cr, start, muzzleY + (t - 1) * 3);
        cairo_line_to(cr, start + w * 0.07, muzzleY + (t - 1) * 3);
    }
    cairo_stroke(cr);
    captionBox(cr, w, comicCaption(page, 3, korean));
}

}  // namespace

void paintComicPanel(cairo_t* cr, int w, int h, int page, int panel, ComicShot shot, bool korean)
{
    (void)panel;
    const int cartoon = comicCartoonOf(page);
    // Everything inside the panel's rounded border; the corners outside it
    // stay clear, so no sky shows past the border.
    cairo_save(cr);
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 5);
    cairo_clip(cr);
    sky(cr, w, h, kSkies[cartoon - 1]);
    switch (shot) {
        case ComicShot::Place: place(cr, w, h, page, cartoon, korean); break;
        case ComicShot::Horde: horde(cr, w, h, page, korean); break;
        case ComicShot::Standoff: standoff(cr, w, h, page, korean); break;
    }
    cairo_restore(cr);
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 5);
    cairo_set_line_width(cr, 3);
    setColor(cr, {0.05, 0.05, 0.05});
    cairo_stroke(cr);
}

}  // namespace content
