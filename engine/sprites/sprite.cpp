/*
 * Keeps a picture's texture, region, trim and rotation, and turns them into four coloured,
 * textured corners for the draw list. The setters that change the picture store these values, mark
 * the quad stale and update the content size; the corners are worked out only when getQuad is next
 * asked. Both draw and getEmission build on that quad and on the vertex colour, the first in world
 * space and the second in content space.
 */
#include "engine/sprites/sprite.h"

#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture_cache.h"

namespace eng {

namespace {

// Without a live cache the file is loaded directly, so sprites can still be made, but that texture
// is not shared through the cache. A null result makes `create` return nullptr.
Texture* loadTexture(std::string_view path)
{
    if (TextureCache* cache = TextureCache::get()) {
        return cache->addImage(path);
    }
    return Texture::createFromFile(path);
}

}  // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() = default;

Sprite* Sprite::create()
{
    return createAutoreleased(new Sprite,
                              [](Sprite& s) { return s.initWithTexture(nullptr, Rect{}, false); });
}

Sprite* Sprite::create(std::string_view path)
{
    return createWithTexture(loadTexture(path));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        return nullptr;
    }
    // The node is set up with an empty picture first; setSpriteFrame then replaces the region and
    // the content size.
    return createAutoreleased(new Sprite, [frame](Sprite& s) {
        if (!s.initWithTexture(nullptr, Rect{}, false)) {
            return false;
        }
        s.setSpriteFrame(frame);
        return true;
    });
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view name)
{
    const SpriteFrameCache* cache = SpriteFrameCache::get();
    // A missing cache and an unknown name both become a null frame, and so a null sprite.
    return createWithSpriteFrame(cache ? cache->getSpriteFrameByName(name) : nullptr);
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    if (!texture) {
        return nullptr;
    }
    return createWithTexture(texture, Rect{Vec2{}, texture->getContentSize()});
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect)
{
    if (!texture) {
        return nullptr;
    }
    return createAutoreleased(new Sprite, [texture, &rect](Sprite& s) {
        return s.initWithTexture(texture, rect, false);
    });
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2{0.5f, 0.5f});
    m_texture = texture;
    // Passing the region's own size as the untrimmed size means the picture starts without trim.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

// The values are copied, so building the quad does not consult the frame again. Because the
// content size is the untrimmed one, frames trimmed differently but with equal original sizes
// leave the node's size unchanged.
void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        return;
    }
    m_frame = frame;
    m_texture = frame->getTexture();
    m_rect = frame->getRect();
    m_rotated = frame->isRotated();
    m_trimOffset = frame->getOffset();
    m_untrimmedSize = frame->getOriginalSize();
    m_quadDirty = true;
    setContentSize(m_untrimmedSize);
}

void Sprite::setSpriteFrameByName(std::string_view name)
{
    if (const SpriteFrameCache* cache = SpriteFrameCache::get()) {
        setSpriteFrame(cache->getSpriteFrameByName(name));
    }
}

void Sprite::setTexture(Texture* texture)
{
    // The picture no longer comes from a frame, so getSpriteFrame must not report the old one.
    m_frame = nullptr;
    m_texture = texture;
    setTextureRect(texture ? Rect{Vec2{}, texture->getContentSize()} : Rect{});
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    m_rect = rect;
    m_rotated = rotated;
    // With the offset cleared, a region smaller than the untrimmed size sits in its centre.
    m_trimOffset = Vec2{};
    m_untrimmedSize = untrimmedSize;
    m_quadDirty = true;
    setContentSize(untrimmedSize);
}

// The reference is to the sprite's own quad, whose contents change when a later call rebuilds it.
const Sprite::Quad& Sprite::getQuad() const
{
    if (m_quadDirty) {
        rebuildQuad();
    }
    return m_quad;
}

void Sprite::rebuildQuad() const
{
    m_quadDirty = false;
    const float w = m_rect.size.width;
    const float h = m_rect.size.height;
    // The region is centred in the untrimmed size and then shifted by the trim offset. A 20 by 10
    // region in a 30 by 30 picture with offset (2, -1) starts at x = 5 + 2 = 7 and y = 10 - 1 = 9.
    const float x0 = (m_untrimmedSize.width - w) * 0.5f + m_trimOffset.x;
    const float y0 = (m_untrimmedSize.height - h) * 0.5f + m_trimOffset.y;
    m_quad.position[0] = Vec2{x0, y0};
    m_quad.position[1] = Vec2{x0 + w, y0};
    m_quad.position[2] = Vec2{x0 + w, y0 + h};
    m_quad.position[3] = Vec2{x0, y0 + h};

    // A divisor of 1 avoids dividing by zero when there is no texture; such a quad is not drawn.
    const float tw = m_texture ? static_cast<float>(m_texture->getPixelsWide()) : 1.0f;
    const float th = m_texture ? static_cast<float>(m_texture->getPixelsHigh()) : 1.0f;
    const float left = m_rect.origin.x / tw;
    const float top = m_rect.origin.y / th;
    if (!m_rotated) {
        const float right = (m_rect.origin.x + w) / tw;
        const float bottom = (m_rect.origin.y + h) / th;
        // Positions run upward but texture rows run downward, so the lower corners take the larger
        // v.
        m_quad.uv[0] = Vec2{left, bottom};
        m_quad.uv[1] = Vec2{right, bottom};
        m_quad.uv[2] = Vec2{right, top};
        m_quad.uv[3] = Vec2{left, top};
        return;
    }
    // Stored turned clockwise: the picture's top-left sits at the region's
    // top-right, its bottom-left at the region's top-left.
    const float right = (m_rect.origin.x + h) / tw;
    // The rectangle keeps the upright size, so in the texture the region is h wide and w high. A
    // 20 by 10 picture at the origin of a 100 by 100 texture spans 0 to 0.1 across and 0 to 0.2
    // down.
    const float bottom = (m_rect.origin.y + w) / th;
    m_quad.uv[0] = Vec2{left, top};
    m_quad.uv[1] = Vec2{left, bottom};
    m_quad.uv[2] = Vec2{right, bottom};
    m_quad.uv[3] = Vec2{right, top};
}

Color4B Sprite::getVertexColor() const
{
    const Color3B& c = getColor();
    const std::uint8_t alpha = getOpacity();
    if (m_blend.src == BlendFactor::One && alpha != 255) {
        // Premultiplied blending expects the tint scaled by the opacity too.
        const auto scale = [alpha](std::uint8_t v) {
            // Adding 127 rounds to the nearest value: 101 at opacity 128 is about 50.7 and gives
            // 51, where plain division would give 50.
            return static_cast<std::uint8_t>((unsigned{v} * alpha + 127) / 255);
        };
        return Color4B{scale(c.r), scale(c.g), scale(c.b), alpha};
    }
    return Color4B{c.r, c.g, c.b, alpha};
}

// On false, `out` is left untouched. The test for an empty picture must match the one in draw, or
// this would report a quad that is not drawn.
bool Sprite::getEmission(Emission& out) const
{
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) {
        return false;
    }
    out.texture = m_texture.get();
    out.blend = m_blend;
    out.color = getVertexColor();
    out.quad = getQuad();
    return true;
}

void Sprite::draw(DrawList& list, const AffineTransform& nodeToWorld)
{
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) {
        return;
    }
    // Only the positions go through the node's transform; texture coordinates and colour are
    // passed on as they are.
    const Quad& quad = getQuad();
    const Color4B color = getVertexColor();
    const DrawVertex corners[4] = {
        {nodeToWorld.apply(quad.position[0]), quad.uv[0], color},
        {nodeToWorld.apply(quad.position[1]), quad.uv[1], color},
        {nodeToWorld.apply(quad.position[2]), quad.uv[2], color},
        {nodeToWorld.apply(quad.position[3]), quad.uv[3], color},
    };
    list.addQuad(m_texture.get(), m_blend, corners);
}

}  // namespace eng
