#pragma once

#include <cairo.h>

namespace content {

struct StageLayout;

/// Paints the stage picture of `layout` at its full size (kStageWidth x
/// kStageHeight): the area's ground, the roads of its own routes, pads under
/// the mount points, the camp yard and the closed passage of a route opening.
/// Everything is derived from the layout, so the picture always matches the
/// map file.
void paintStage(cairo_t* cr, const StageLayout& layout);

}  // namespace content
