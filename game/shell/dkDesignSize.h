#pragma once

#include "engine/math/size.h"

/// The window size every screen's layout is drawn for. The director scales
/// it to fit any window whole; the spare room of the other axis goes to the
/// layouts' edges, where their edge groups and the HUD's corners are pinned.
inline constexpr eng::Size kDesignSize{1366, 768};
