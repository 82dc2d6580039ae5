/*
 * Saves RGBA pixels as a PNG through SDL_image. The texture overload passes its stored pixels to
 * the span overload, which checks the byte count, wraps the memory in a temporary surface and
 * reports whether the save worked.
 */
#include "engine/textures/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/textures/texture.h"

namespace eng {

bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba)
{
    // The sides are widened before multiplying; a 2 by 3 picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    // SDL only reads the pixels here, though the call takes them mutable.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    // The surface only borrowed the caller's pixels, so freeing it leaves them in place.
    SDL_FreeSurface(surface);
    return written;
}

bool writePng(const std::string& path, const Texture& texture)
{
    return writePng(path, texture.getPixelsWide(), texture.getPixelsHigh(), texture.getPixels());
}

}  // namespace eng
