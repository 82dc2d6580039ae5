#include "tools/content/layouts/world_map_districts.h"

namespace content {

// The campaign runs 1, 3, 4, 2, 5, so the route winds from the lower left to
// the upper right. Locations stay within x 430..1000 and y 245..610, which
// keeps them clear of the map menu's edge groups on a 1024 × 768 screen and
// of the rows a 1920 × 1080 or 1280 × 720 screen cuts off once the picture
// is fitted to the screen's width.
const std::array<District, 5>& worldMapDistricts()
{
    static const std::array<District, 5> districts{{
        {{282, 170}, {299, 232}, {{{430, 250}, {510, 290}, {440, 350}, {540, 370}, {575, 245}}}},
        {{601, 170}, {521, 232}, {{{660, 300}, {740, 245}, {830, 320}, {910, 250}, {990, 330}}}},
        {{282, 424}, {299, 276}, {{{440, 470}, {520, 520}, {445, 565}, {540, 610}, {575, 455}}}},
        {{601, 424}, {260, 276}, {{{650, 460}, {730, 530}, {660, 600}, {800, 600}, {810, 465}}}},
        {{881, 424}, {241, 276}, {{{920, 465}, {990, 530}, {920, 600}, {1000, 610}, {1000, 450}}}},
    }};
    return districts;
}

}  // namespace content
