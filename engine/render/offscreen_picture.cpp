/*
 * Renders draw lists into an in-memory RGBA surface through SDL's software renderer, for reading
 * single pixels or writing a PNG. A draw that directly follows clear() is compared with the
 * previous such list; leading commands that both share can be restored from a saved pixel copy
 * instead of being rasterised again. Because SDL queues work, finish() has to run before the
 * surface's bytes are read or overwritten directly.
 */
#include "engine/render/offscreen_picture.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/draw_list.h"

#include "engine/render/draw_list_renderer.h"
#include "engine/render/png_writer.h"

namespace eng {

// Each failed step returns early and leaves m_drawer null, which the drawing methods test before
// doing anything. The final clear goes straight to the drawer, so it does not count as a clear()
// for draw().
OffscreenPicture::OffscreenPicture(int width, int height) : m_width(width), m_height(height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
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
        m_cleared = true;
        m_clearColor = color;
    }
}

bool OffscreenPicture::sameCommand(const DrawCommand& a, const DrawCommand& b) const
{
    return a.texture == b.texture && a.blend == b.blend && a.clipped == b.clipped &&
           a.clip == b.clip && a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(DrawVertex)) == 0;
}

void OffscreenPicture::copyPixels(std::uint8_t* to, const std::uint8_t* from) const
{
    std::memcpy(to, from, static_cast<std::size_t>(m_surface->pitch) * static_cast<std::size_t>(m_height));
}

void OffscreenPicture::draw(const DrawList& list)
{
    if (!m_drawer) {
        return;
    }
    const auto commands = list.getCommands();
    // Taking the flag means a second draw without a new clear() goes over existing content, where
    // restoring saved pixels would erase what is there, so that list is drawn in full.
    const bool overClear = std::exchange(m_cleared, false);
    if (!overClear || commands.empty()) {
        m_drawer->draw(list);
        return;
    }
    // How many of the first commands are those of the last list drawn over
    // the same clear, scene size and textures.
    constexpr std::size_t kLead = 8;
    const std::size_t lead = std::min(commands.size(), kLead);
    const bool sameGround = m_leadClearColor == m_clearColor &&
                            m_leadSceneSize == m_drawer->getSceneSize() &&
                            m_leadReleases == m_drawer->getCopyReleases();
    std::size_t same = 0;
    while (sameGround && same < lead && same < m_lead.size() &&
           sameCommand(commands[same], m_lead[same])) {
        ++same;
    }
    auto* pixels = static_cast<std::uint8_t*>(m_surface->pixels);
    std::size_t from = 0;
    if (m_keptCount > 0 && same >= m_keptCount) {
        // The queued clear must reach the surface first; flushed later, it would wipe the pixels
        // copied in here.
        finish();
        copyPixels(pixels, m_keptPixels.data());
        from = m_keptCount;
    }
    // The run both lists share (at least the first command) is kept for the next.
    const std::size_t keep = std::max<std::size_t>(same, 1);
    // With 2 commands kept and 5 shared, commands 2 to 4 are drawn over the restored pixels and
    // the copy then covers 5. With 3 kept and 1 shared, drawing restarts at command 0 and the copy
    // shrinks to 1.
    if (keep > from) {
        m_drawer->draw(list, from, keep);
        finish();
        m_keptPixels.resize(static_cast<std::size_t>(m_surface->pitch) * static_cast<std::size_t>(m_height));
        copyPixels(m_keptPixels.data(), pixels);
        m_keptCount = keep;
        from = keep;
    }
    m_drawer->draw(list, from, commands.size());
    m_lead.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(lead));
    m_leadClearColor = m_clearColor;
    m_leadSceneSize = m_drawer->getSceneSize();
    m_leadReleases = m_drawer->getCopyReleases();
}

void OffscreenPicture::finish()
{
    if (m_renderer) {
        SDL_RenderFlush(m_renderer);
    }
}

// Packs red into the top byte and alpha into the lowest, so opaque red gives 0xFF0000FF. Points
// outside the picture give 0, and y counts down from the top row.
std::uint32_t OffscreenPicture::getPixel(int x, int y)
{
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    finish();
    const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

bool OffscreenPicture::savePng(const std::string& path)
{
    if (!m_surface) {
        return false;
    }
    finish();
    return writePngFile(path, m_width, m_height, static_cast<const std::uint8_t*>(m_surface->pixels),
                        m_surface->pitch);
}

}  // namespace eng
