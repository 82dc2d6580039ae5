/*
 * Builds frames that pair a texture with a rectangle in it. The shorter factories lead into the
 * five-argument create, which refuses a null texture and hands the new object to the autorelease
 * helper, so a caller that wants to keep the frame must hold a reference.
 */
#include "engine/sprites/sprite_frame.h"

namespace eng {

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : m_texture(texture), m_rect(rect), m_rotated(rotated), m_offset(offset),
      m_originalSize(originalSize)
{
}

SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect)
{
    return create(texture, rect, false, Vec2{}, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture)
{
    // Checked here as well, because the content size is read from the texture before the full
    // create can test it.
    if (!texture) {
        return nullptr;
    }
    return create(texture, Rect{Vec2{}, texture->getContentSize()});
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize)
{
    if (!texture) {
        return nullptr;
    }
    return createAutoreleased(new SpriteFrame(texture, rect, rotated, offset, originalSize),
                              [](SpriteFrame&) { return true; });
}

}  // namespace eng
