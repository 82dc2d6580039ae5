#pragma once

#include "engine/math/affine_transform.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace eng {

class DrawList;

namespace detail {

/// A rectangle of flat colour in content space; nothing when fully transparent.
void drawFlatRect(DrawList& list, const AffineTransform& nodeToWorld, const Rect& rect,
                  Color4B color);

}  // namespace detail
}  // namespace eng
