#pragma once

#include <string_view>

#include "engine/core/ref_ptr.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/textures/texture.h"

namespace eng {

/// Draws one region of a texture, tinted by the node's colour and opacity.
/// Its content size is the frame's original size. Mirroring is a negative
/// scale on the node. The sprite holds its texture and frame.
class Sprite : public Node {
public:
    /// Without a picture: draws nothing until given one. Autoreleased.
    [[nodiscard]] static Sprite* create();
    /// Loads `path` through the texture cache and shows all of it; nullptr
    /// when the picture cannot be loaded.
    [[nodiscard]] static Sprite* create(std::string_view path);
    /// nullptr for a null frame.
    [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame cached under `name` (no disk access); nullptr when absent.
    [[nodiscard]] static Sprite* createWithSpriteFrameName(std::string_view name);
    /// The whole texture; nullptr for a null texture.
    [[nodiscard]] static Sprite* createWithTexture(Texture* texture);
    /// `rect` in texels, top-left origin.
    [[nodiscard]] static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    ~Sprite() override;

    /// Shows `frame` (texture, rectangle, rotation, trim); the content size
    /// becomes its original size. A null frame is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// The frame last set, or nullptr when the picture came otherwise.
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    /// The sprite-frame cache's frame of that name; ignored when absent.
    void setSpriteFrameByName(std::string_view name);

    /// Whole texture; nullptr draws nothing.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    /// Shows `rect` (texels, top-left origin, unrotated) of the current texture
    /// and makes it the content size; the frame's trim is dropped.
    void setTextureRect(const Rect& rect);
    /// As above, keeping the rotation flag and with an explicit untrimmed size.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }

    void setBlendFunc(const BlendFunc& blend)
    {
        if (!(blend == m_blend)) {
            m_blend = blend;
            drawingChanged(false);
        }
    }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    /// The four corners the sprite draws, in content space, in the order
    /// bottom-left, bottom-right, top-right, top-left, with their texture
    /// coordinates (0..1, top-left origin).
    struct Quad {
        Vec2 position[4];
        Vec2 uv[4];
    };
    const Quad& getQuad() const;

    /// What `draw` emits, in content space: the texture, blend, vertex
    /// colour and corners. False when it emits nothing (no picture).
    struct Emission {
        const Texture* texture = nullptr;
        BlendFunc blend;
        Color4B color;
        Quad quad;
    };
    bool getEmission(Emission& out) const;

protected:
    Sprite();
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);

    // eng::Node
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

    /// Vertex colour for the current colour, opacity and blend function.
    Color4B getVertexColor() const;

private:
    void rebuildQuad() const;

    RefPtr<Texture> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_trimOffset;  // centre offset inside the untrimmed size, y up
    Size m_untrimmedSize;
    BlendFunc m_blend = BlendFunc::AlphaNonPremultiplied;
    mutable Quad m_quad;
    mutable bool m_quadDirty = true;
};

}  // namespace eng
