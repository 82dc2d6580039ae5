#pragma once

#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/math/rect.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"
#include "engine/textures/texture.h"

namespace eng {

/// One picture inside a texture: a whole image, or one entry of a sheet.
/// The frame holds its texture.
///
/// `rect` is in texels with a top-left origin and gives the picture's size as
/// shown (unrotated). A rotated frame is stored in the texture turned 90°
/// clockwise, so it covers rect.size.height × rect.size.width texels there.
/// A trimmed frame sits inside `originalSize` with its centre moved by
/// `offset` (scene orientation, y up).
class SpriteFrame : public Ref {
public:
    /// The rectangle of `texture`, unrotated and untrimmed. Autoreleased;
    /// nullptr without a texture.
    [[nodiscard]] static SpriteFrame* create(Texture* texture, const Rect& rect);
    /// The whole texture: origin (0, 0), size = the texture's content size.
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture* texture);
    [[nodiscard]] static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated,
                                             const Vec2& offset, const Size& originalSize);

    ~SpriteFrame() override;

    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace eng
