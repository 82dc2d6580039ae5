#pragma once

#include <string>
#include <vector>

#include <cairo.h>

namespace content {

/// Width and height of every decoration picture. The stage layout places
/// props by their lower-left corner and mirrors them with this width.
inline constexpr int kDecorationWidth = 60;
inline constexpr int kDecorationHeight = 60;

/// Every decoration picture the stage layouts name ("deco_car.png" ...).
std::vector<std::string> decorationPictureNames();

/// Paints the prop of that name into a kDecorationWidth x kDecorationHeight
/// canvas with a transparent background; false for an unknown name.
bool paintDecoration(cairo_t* cr, const std::string& name);

}  // namespace content
