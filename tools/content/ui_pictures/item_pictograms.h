#pragma once

#include <cairo.h>

namespace content {

/// The shop's and the set-up's picture of a weapon or a road item that has no
/// figure of its own: a barricade, a spike wall, a plane for the air strike, a
/// flame for napalm, a satellite, a scoped rifle, a rocket. Painted centred in
/// a `w` x `h` icon over its back panel; false (nothing painted) for an item
/// that has none.
bool paintItemPictogram(cairo_t* cr, int itemId, int w, int h);

}  // namespace content
