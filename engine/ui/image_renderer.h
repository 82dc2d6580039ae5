#pragma once

#include <string_view>

#include "engine/core/ref_ptr.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/node.h"

namespace eng {

class Texture;

namespace detail {

/// The picture inside image views, buttons, sliders, check boxes and loading
/// bars. It fills its content size with the whole texture, stretched, or as
/// nine slices whose corners keep their size. It can show only a leading
/// part of itself (loading bars).
class ImageRenderer : public Node {
public:
    /// Autoreleased; shows nothing until given a texture.
    [[nodiscard]] static ImageRenderer* create();

    ~ImageRenderer() override;

    /// Loads through the texture cache. False (and nothing shown) when the
    /// picture is missing or unreadable; "" clears.
    bool loadTexture(std::string_view path);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    /// The picture's own size, or zero without one.
    Size getTextureSize() const;

    void setScale9Enabled(bool enabled) { m_scale9 = enabled; }
    bool isScale9Enabled() const { return m_scale9; }
    /// Texels from the picture's top-left: the stretchable centre. A zero
    /// rectangle means the middle third in each direction.
    void setCapInsets(const Rect& insets) { m_capInsets = insets; }
    const Rect& getCapInsets() const { return m_capInsets; }

    /// Shows the part [0, fraction] of the width, from the left or, when
    /// `fromRight`, the same part from the right edge.
    void setVisibleFraction(float fraction, bool fromRight);

    /// Multiplies the picture; the owning widget passes its colour and opacity.
    void setTint(const Color3B& color, std::uint8_t opacity);
    /// Adds the tinted picture over itself at this weight (0 to 1): the
    /// hover look. 0, the default, draws it once.
    void setGlow(float glow);
    float getGlow() const { return m_glow; }

protected:
    ImageRenderer();

    // eng::Node
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

private:
    void drawPass(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& tint,
                  const BlendFunc& blend) const;
    void drawPiece(DrawList& list, const AffineTransform& nodeToWorld, const Rect& target,
                   const Rect& texels, const Color4B& tint, const BlendFunc& blend) const;

    RefPtr<Texture> m_texture;
    Rect m_capInsets;
    float m_fraction = 1;
    bool m_fromRight = false;
    bool m_scale9 = false;
    Color4B m_tint = Color4B::White;
    float m_glow = 0;
};

}  // namespace detail
}  // namespace eng
