#pragma once

#include <vector>

#include "tools/content/layouts/widget_builders.h"

namespace content {

/// Flat panels that paint the town at dusk over `area` (a picture's content
/// space): sky bands, a ragged skyline with a few lit windows, and the
/// street. Every band runs far beyond the area, so the picture can be scaled
/// and moved to any screen shape without showing an edge.
std::vector<WidgetDesc> duskSkyline(eng::Size area);

/// Bands of colour reaching far beyond `area` on every side: the base every
/// full-screen picture starts from.
WidgetDesc oversizeFill(eng::Size area, eng::Color3B colour);

}  // namespace content
