/*
 * Paints a layer's content rectangle in a single colour. Every create() ends in the three-argument
 * initWithColor(), which splits the colour into the node's colour and opacity. draw() joins them
 * again each time it runs and hands the draw list one untextured quad in world space.
 */
#include "engine/scene/layer_color.h"

#include "engine/director/director.h"
#include "engine/render/draw_list.h"

namespace eng {

LayerColor::LayerColor() = default;

LayerColor::~LayerColor() = default;

LayerColor* LayerColor::create()
{
    return createAutoreleased(new LayerColor, [](LayerColor& l) { return l.init(); });
}

LayerColor* LayerColor::create(const Color4B& color)
{
    return createAutoreleased(new LayerColor,
                              [&color](LayerColor& l) { return l.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAutoreleased(new LayerColor, [&](LayerColor& l) {
        return l.initWithColor(color, width, height);
    });
}

// Reached through create() without arguments, or from a subclass that calls the plain init.
bool LayerColor::init()
{
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Director* director = Director::get();
    // Without a director there is no window to measure, so a default Size is used.
    const Size size = director ? director->getVisibleSize() : Size{};
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Qualified, so a subclass's own init() is not re-entered from here.
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // Must follow Layer::init(), which sets the content size to the visible size and would
    // overwrite this one.
    setContentSize(Size{width, height});
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& nodeToWorld)
{
    const std::uint8_t alpha = getOpacity();
    const Size& size = getContentSize();
    if (alpha == 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    const Color3B& rgb = getColor();
    const Color4B fill{rgb.r, rgb.g, rgb.b, alpha};
    // Corners run round the rectangle from the lower left, already in world space. A 200 by 100
    // layer merely moved to (10, 20) gives (10, 20), (210, 20), (210, 120), (10, 120). The second
    // coordinate of the texture position is flipped, 1 at the bottom and 0 at the top, since scene
    // space has y up.
    const DrawVertex corners[4] = {
        {nodeToWorld.apply(Vec2{0, 0}), Vec2{0, 1}, fill},
        {nodeToWorld.apply(Vec2{size.width, 0}), Vec2{1, 1}, fill},
        {nodeToWorld.apply(Vec2{size.width, size.height}), Vec2{1, 0}, fill},
        {nodeToWorld.apply(Vec2{0, size.height}), Vec2{0, 0}, fill},
    };
    list.addQuad(nullptr, m_blend, corners);
}

}  // namespace eng
