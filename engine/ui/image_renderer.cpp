/*
 * Draws a texture into the node's content size as textured quads, either one stretched quad or up
 * to nine slices. The setters only store state and draw() reads it on each call, so they can be
 * called in any order. draw() runs drawPass() once for the picture and a second time, additively,
 * when a glow is set. drawPass() pairs target rectangles in node space with texel rectangles, and
 * drawPiece() turns each pair into a quad.
 */
#include "engine/ui/image_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"

namespace eng::detail {

ImageRenderer::ImageRenderer() = default;

ImageRenderer::~ImageRenderer() = default;

ImageRenderer* ImageRenderer::create()
{
    return createAutoreleased(new ImageRenderer, [](ImageRenderer& r) {
        if (!r.init()) {
            return false;
        }
        // With a zero anchor the node's position is the picture's bottom-left corner, which suits
        // drawPass(), whose targets start at (0, 0).
        r.setAnchorPoint(Vec2{});
        return true;
    });
}

bool ImageRenderer::loadTexture(std::string_view path)
{
    if (path.empty()) {
        setTexture(nullptr);
        return true;
    }
    Texture* texture = nullptr;
    if (TextureCache* cache = TextureCache::get()) {
        texture = cache->addImage(path);
    } else {
        texture = Texture::createFromFile(path);
    }
    // A failed load stores null too, so the earlier picture disappears instead of standing in for
    // the one asked for.
    setTexture(texture);
    return texture != nullptr;
}

void ImageRenderer::setTexture(Texture* texture) { m_texture = texture; }

Size ImageRenderer::getTextureSize() const
{
    return m_texture ? m_texture->getContentSize() : Size{};
}

void ImageRenderer::setVisibleFraction(float fraction, bool fromRight)
{
    m_fraction = std::clamp(fraction, 0.0f, 1.0f);
    m_fromRight = fromRight;
}

void ImageRenderer::setTint(const Color3B& color, std::uint8_t opacity)
{
    m_tint = Color4B{color.r, color.g, color.b, opacity};
}

void ImageRenderer::setGlow(float glow)
{
    // std::clamp would let a NaN through because its comparisons are false for it. Infinity also
    // ends up as 0, not 1.
    m_glow = std::isfinite(glow) ? std::clamp(glow, 0.0f, 1.0f) : 0.0f;
}

// Expects a texture, which draw() has checked. Empty pieces are dropped here, so drawPass() can
// pass on slices of zero width or height, such as those of a picture without a border on one side.
void ImageRenderer::drawPiece(DrawList& list, const AffineTransform& nodeToWorld,
                              const Rect& target, const Rect& texels, const Color4B& tint,
                              const BlendFunc& blend) const
{
    if (target.size.width <= 0 || target.size.height <= 0 || texels.size.width <= 0 ||
        texels.size.height <= 0) {
        return;
    }
    const float tw = static_cast<float>(m_texture->getPixelsWide());
    const float th = static_cast<float>(m_texture->getPixelsHigh());
    const float u0 = texels.getMinX() / tw;
    const float u1 = texels.getMaxX() / tw;
    const float v0 = texels.getMinY() / th;  // top
    const float v1 = texels.getMaxY() / th;  // bottom
    // Corners run counter-clockwise from the bottom-left. Node y goes up while texel rows go down,
    // so the bottom corners take v1: in a picture 64 pixels high, texel rows 16 to 48 give v0 =
    // 0.25 at the top and v1 = 0.75 at the bottom.
    const DrawVertex corners[4] = {
        {nodeToWorld.apply(Vec2{target.getMinX(), target.getMinY()}), Vec2{u0, v1}, tint},
        {nodeToWorld.apply(Vec2{target.getMaxX(), target.getMinY()}), Vec2{u1, v1}, tint},
        {nodeToWorld.apply(Vec2{target.getMaxX(), target.getMaxY()}), Vec2{u1, v0}, tint},
        {nodeToWorld.apply(Vec2{target.getMinX(), target.getMaxY()}), Vec2{u0, v0}, tint},
    };
    list.addQuad(m_texture.get(), blend, corners);
}

void ImageRenderer::draw(DrawList& list, const AffineTransform& nodeToWorld)
{
    const Size size = getContentSize();
    // This check also guards the passes below, which use m_texture without testing it.
    if (!m_texture || m_tint.a == 0 || size.width <= 0 || size.height <= 0 || m_fraction <= 0) {
        return;
    }
    drawPass(list, nodeToWorld, m_tint, BlendFunc::AlphaNonPremultiplied);
    if (m_glow > 0) {
        // The same picture added on top, weighted by its own alpha: brighter
        // where it is drawn, nothing outside its shape.
        const auto alpha = static_cast<std::uint8_t>(static_cast<float>(m_tint.a) * m_glow + 0.5f);
        drawPass(list, nodeToWorld, Color4B{m_tint.r, m_tint.g, m_tint.b, alpha}, BlendFunc::Additive);
    }
}

void ImageRenderer::drawPass(DrawList& list, const AffineTransform& nodeToWorld,
                             const Color4B& tint, const BlendFunc& blend) const
{
    const Size size = getContentSize();
    const Size tex = m_texture->getContentSize();
    if (!m_scale9) {
        // Target and texels are cut by the same fraction, so the picture is uncovered, not
        // squeezed. With a width of 200, a texture 100 wide and a fraction of 0.25 from the right,
        // texels 75 to 100 land on x 150 to 200.
        const float w = size.width * m_fraction;
        const float tw = tex.width * m_fraction;
        const float x = m_fromRight ? size.width - w : 0;
        const float tx = m_fromRight ? tex.width - tw : 0;
        drawPiece(list, nodeToWorld, Rect{x, 0, w, size.height}, Rect{tx, 0, tw, tex.height}, tint,
                  blend);
        return;
    }

    Rect centre = m_capInsets;
    if (centre.size.width <= 0 || centre.size.height <= 0) {
        centre = Rect{tex.width / 3, tex.height / 3, tex.width / 3, tex.height / 3};
    }
    // Texel columns and rows of the nine pieces (rows from the top).
    const float tx[4] = {0, centre.getMinX(), centre.getMaxX(), tex.width};
    const float ty[4] = {0, centre.getMinY(), centre.getMaxY(), tex.height};
    // Corners keep their size unless the target is too small for both.
    const float left = tx[1];
    const float right = tex.width - tx[2];
    const float top = ty[1];
    const float bottom = tex.height - ty[2];
    // Each axis shrinks on its own. Borders of 32 and 32 in a width of 32 give sx = 0.5, so both
    // become 16 wide and the middle column has no width left.
    const float sx = left + right > size.width ? size.width / (left + right) : 1.0f;
    const float sy = top + bottom > size.height ? size.height / (top + bottom) : 1.0f;
    const float px[4] = {0, left * sx, size.width - right * sx, size.width};
    // Scene rows go up, so the texture's top row is the highest.
    const float py[4] = {size.height, size.height - top * sy, bottom * sy, 0};
    const float visibleRight = size.width * m_fraction;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // py falls as the row index grows, so py[row + 1] is the lower edge and the height
            // comes out positive.
            Rect target{px[col], py[row + 1], px[col + 1] - px[col], py[row] - py[row + 1]};
            Rect texels{tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]};
            if (target.getMinX() >= visibleRight) {
                continue;
            }
            if (target.getMaxX() > visibleRight) {
                // A piece across the visible edge loses the same share of target and texels: one
                // from 20 to 80 with the edge at 50 keeps 0.5 of each. The width cannot be zero
                // here, since the edge lies strictly between the piece's two sides.
                const float keep = (visibleRight - target.getMinX()) / target.size.width;
                target.size.width *= keep;
                texels.size.width *= keep;
            }
            drawPiece(list, nodeToWorld, target, texels, tint, blend);
        }
    }
}

}  // namespace eng::detail
