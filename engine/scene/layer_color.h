#pragma once

#include "engine/math/color.h"
#include "engine/scene/layer.h"

namespace eng {

/// A layer filled with one flat colour over its content rectangle. The fill
/// is the node's colour with the node's opacity as alpha, so tint and fade
/// actions work on it; fully transparent, it draws nothing but still takes
/// touches when they are enabled.
class LayerColor : public Layer {
public:
    /// Transparent black over the window. Autoreleased; nullptr if init fails.
    [[nodiscard]] static LayerColor* create();
    /// `color.a` becomes the opacity.
    [[nodiscard]] static LayerColor* create(const Color4B& color);
    [[nodiscard]] static LayerColor* create(const Color4B& color, float width, float height);

    ~LayerColor() override;

    // eng::Node
    bool init() override;

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

protected:
    LayerColor();
    /// Second construction step: the window's size.
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    // eng::Node
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

private:
    BlendFunc m_blend = BlendFunc::AlphaNonPremultiplied;
};

}  // namespace eng
