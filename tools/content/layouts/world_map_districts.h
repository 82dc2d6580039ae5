#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"

namespace content {

/// One area of the town on the world map, in the map's design space (y up,
/// the 1366 x 768 design screen): its block and the spots of its five
/// locations. The map's picture paints the blocks, the layout places the
/// location buttons; both read this table so they always agree.
struct District {
    eng::Vec2 corner;  // lower left
    eng::Size size;
    std::array<eng::Vec2, 5> locations;  // location 1..5 of the area
};

/// The world map's picture: one texel per design unit, centred on the design
/// screen and reaching well past it, so wide and tall windows see more town
/// instead of an edge. Its rim fades into kTownGrass, which the layout fills
/// the rest of the window with.
inline constexpr float kWorldMapPictureWidth = 2400;
inline constexpr float kWorldMapPictureHeight = 1400;
inline constexpr eng::Color3B kTownGrass{36, 54, 34};

/// Areas 1..5: WellMart, Orange St., the cemetery, the amusement park and
/// the hospital.
const std::array<District, 5>& worldMapDistricts();

}  // namespace content
