/*
 * Adds a rectangle given in content space to the draw list as one quad of a single colour.
 */
#include "engine/ui/ui_drawing.h"

#include "engine/render/draw_list.h"

namespace eng::detail {

void drawFlatRect(DrawList& list, const AffineTransform& nodeToWorld, const Rect& rect,
                  Color4B color)
{
    if (color.a == 0 || rect.size.width <= 0 || rect.size.height <= 0) {
        return;
    }
    // Each corner is transformed on its own, so rotation and skew are kept. The second coordinate
    // pair runs from 1 at the minimum y to 0 at the maximum.
    const DrawVertex corners[4] = {
        {nodeToWorld.apply(Vec2{rect.getMinX(), rect.getMinY()}), Vec2{0, 1}, color},
        {nodeToWorld.apply(Vec2{rect.getMaxX(), rect.getMinY()}), Vec2{1, 1}, color},
        {nodeToWorld.apply(Vec2{rect.getMaxX(), rect.getMaxY()}), Vec2{1, 0}, color},
        {nodeToWorld.apply(Vec2{rect.getMinX(), rect.getMaxY()}), Vec2{0, 0}, color},
    };
    list.addQuad(nullptr, BlendFunc::AlphaNonPremultiplied, corners);
}

}  // namespace eng::detail
