/*
 * Renders draw lists into memory and reads the result back as pixels or a PNG. The constructor
 * builds a surface, a software renderer over it and a drawer on top, each needing the one before.
 * Drawing calls do nothing when that chain broke off, and both ways of reading the picture flush
 * the renderer first.
 */
#include "engine/render/offscreen_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/draw_list_renderer.h"

namespace eng {

OffscreenPicture::OffscreenPicture(int width, int height) : m_width(width), m_height(height)
{
    // An early return leaves the later pointers null, which is how isValid() sees the failure.
    if (width <= 0 || height <= 0) {
        return;
    }
    // RGBA32 puts the bytes in memory as R, G, B, A on any byte order; getPixel() relies on that.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_surface) {
        return;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        return;
    }
    m_drawer = std::make_unique<DrawListRenderer>(
        m_renderer, Size{static_cast<float>(width), static_cast<float>(height)});
    m_drawer->clear(Color4B{0, 0, 0, 0});
}

OffscreenPicture::~OffscreenPicture()
{
    // The drawer's texture copies belong to the renderer, so it goes first.
    m_drawer.reset();
    if (m_renderer) {
        // The renderer draws into the surface, so it must go before the surface is freed.
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_surface) {
        SDL_FreeSurface(m_surface);
    }
}

void OffscreenPicture::setSceneSize(Size sceneSize)
{
    if (m_drawer) {
        m_drawer->setSceneSize(sceneSize);
    }
}

void OffscreenPicture::clear(const Color4B& color)
{
    if (m_drawer) {
        m_drawer->clear(color);
    }
}

void OffscreenPicture::draw(const DrawList& list)
{
    if (m_drawer) {
        m_drawer->draw(list);
    }
}

void OffscreenPicture::finish()
{
    if (m_renderer) {
        // SDL may hold draw calls back in a batch; until the flush the surface can lack the latest
        // ones.
        SDL_RenderFlush(m_renderer);
    }
}

std::uint32_t OffscreenPicture::getPixel(int x, int y)
{
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    finish();
    // Rows are stepped by pitch, not width * 4, because SDL may pad them.
    const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    // Packs red into the top byte: bytes 11 22 33 44 (hex) give 0x11223344.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

bool OffscreenPicture::savePng(const std::string& path)
{
    if (!m_surface) {
        return false;
    }
    finish();
    return IMG_SavePNG(m_surface, path.c_str()) == 0;
}

}  // namespace eng
