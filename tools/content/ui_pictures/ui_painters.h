#pragma once

#include <string>

#include <cairo.h>

#include "tools/content/armatures/figure_look.h"

namespace content {

/// A rounded panel with a bevel, the base of every button and frame.
void paintPanel(cairo_t* cr, double w, double h, Rgb fill, double radius);

/// A button: a panel with a centred caption in the game font.
void paintCaptionButton(cairo_t* cr, int w, int h, Rgb fill, const std::string& caption);

/// A round icon button with a symbol drawn by `symbol` inside.
enum class Symbol {
    Pause,
    Play,
    Weapons,
    Zombie,
    Yes,
    No,
    Info,
    CloudUp,
    CloudDown,
    Rally,
    Sell,
    Star,
    Coin,
    Heart,
    Speed,
    Stun,
    Up,
    Tag,
    Cross,
    Flag,
    Lock
};
void paintSymbolButton(cairo_t* cr, int w, int h, Rgb fill, Symbol symbol);
void paintSymbol(cairo_t* cr, double cx, double cy, double size, Symbol symbol);

/// A comic pop-up word ("BOOM!") in a jagged burst.
void paintPopWord(cairo_t* cr, int w, int h, Rgb fill, const std::string& word);

}  // namespace content
