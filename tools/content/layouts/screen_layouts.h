#pragma once

#include <vector>

#include "engine/formats/layout_json.h"

namespace content {

/// One layout file of the pack and the function that lays it out.
struct ScreenLayout {
    const char* path;  // pack path, "ui/<name>.json"
    eng::LayoutFile (*build)();
};

/// Every layout the game loads, in the order the player first meets them.
const std::vector<ScreenLayout>& screenLayouts();

}  // namespace content
