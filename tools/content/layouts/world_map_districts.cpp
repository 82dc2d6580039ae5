#include "tools/content/layouts/world_map_districts.h"

namespace content {

// The campaign runs 1, 3, 4, 2, 5, so the route winds from the lower left to
// the upper right. Within an area the spots keep apart by 72 across or 88 up
// (a button with its stars, its number, the next-location marker and the
// cursor under it), so no location's marks cover another's. Locations stay
// within x 300..1000 and y 190..606: right of the map menu's left column and
// left of its right column on a 1024 x 768 screen, and inside the rows a
// 21:9 screen shows once the picture is fitted to the screen's width.
const std::array<District, 5>& worldMapDistricts()
{
    static const std::array<District, 5> districts{{
        {{282, 170}, {299, 232}, {{{330, 200}, {430, 200}, {530, 200}, {380, 300}, {500, 300}}}},
        {{601, 170}, {521, 232}, {{{660, 300}, {740, 245}, {830, 320}, {910, 250}, {990, 330}}}},
        {{282, 424}, {299, 276}, {{{330, 450}, {430, 450}, {530, 450}, {380, 550}, {500, 550}}}},
        {{601, 424}, {260, 276}, {{{650, 450}, {730, 450}, {810, 450}, {690, 550}, {790, 550}}}},
        {{881, 424}, {241, 276}, {{{925, 430}, {1000, 430}, {962, 518}, {925, 606}, {1000, 606}}}},
    }};
    return districts;
}

}  // namespace content
