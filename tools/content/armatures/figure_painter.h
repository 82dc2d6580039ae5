#pragma once

#include <cairo.h>

#include "tools/content/armatures/figure_look.h"

namespace content {

/// Body parts of a figure, each painted to fill a texture of the size given
/// (origin top-left, y down). Figures face right (+x).
enum class FigurePart { Torso, Head, FrontArm, BackArm, Leg, Wing, Wall };

void paintFigurePart(cairo_t* cr, int width, int height, const FigureLook& look, FigurePart part);

/// Small shared drawing helpers.
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb shade(Rgb c, double factor);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// Fills the current path with `fill` and outlines it in a darker shade.
void fillOutlined(cairo_t* cr, Rgb fill, double lineWidth = 1.5);

}  // namespace content
