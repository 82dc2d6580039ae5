#pragma once

#include <string>
#include <vector>

#include "tools/content/sounds/mp3_encoder.h"

namespace content {

/// The music files by track index: title first, then one per area.
const std::vector<std::string>& musicTrackNames();

/// Track `index` of musicTrackNames(): a 20-30 s piece that loops without a
/// seam (notes ringing past the end are folded back onto its start).
Samples composeTrack(int index);

}  // namespace content
