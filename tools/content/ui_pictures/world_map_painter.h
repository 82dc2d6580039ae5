#pragma once

#include <cairo.h>

namespace content {

/// Paints the world map's picture (the town from above) into `cr`, whose
/// surface is kWorldMapPictureSize; see world_map_districts.h.
void paintWorldMap(cairo_t* cr);

}  // namespace content
