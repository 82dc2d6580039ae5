#include "engine/render/offscreen_picture.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "engine/render/draw_list_renderer.h"

namespace eng {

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
        SDL_RenderFlush(m_renderer);
    }
}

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

namespace {

// libpng reports errors by long jump; this keeps the file and the writer
// apart from the jump so both are always closed.
bool writeRgbaPng(std::FILE* file, int width, int height, const std::uint8_t* pixels, int pitch)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The default (level 6, every filter tried on every row) took most of a
    // screenshot's time; level 1 with the "sub" filter is several times
    // faster for a file not much larger.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_rows(png, info, const_cast<png_bytepp>(rows.data()));
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool OffscreenPicture::savePng(const std::string& path)
{
    if (!m_surface) {
        return false;
    }
    finish();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = writeRgbaPng(file, m_width, m_height,
                                      static_cast<const std::uint8_t*>(m_surface->pixels),
                                      m_surface->pitch);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
