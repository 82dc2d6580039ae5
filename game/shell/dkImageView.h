#pragma once

#include <string_view>

#include "engine/math/vec2.h"

namespace eng {
class ImageView;
}

/// A UI image widget showing the picture file `textureFile` as its own
/// texture. Sets the position, then the anchor, then nine-slice scaling when
/// asked. Autoreleased; a missing picture gives an empty image view, so the
/// window that asked still opens.
eng::ImageView* dkCreateImageView(std::string_view textureFile, const eng::Vec2& position,
                                  const eng::Vec2& anchor, bool nineSlice);
