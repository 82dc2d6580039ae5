/*
 * Turns files, encoded bytes, SDL surfaces or raw RGBA into textures holding tightly packed pixel
 * rows. Files go through the encoded route, and that through the surface route, where other
 * formats are converted to RGBA; raw pixels are checked and copied directly. Both init methods
 * apply the size limits before they store anything. Renderers hang their own data on a texture in
 * slots keyed by owner, and the destructor releases what is still there.
 */
#include "engine/textures/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>

#include "engine/core/ref_ptr.h"
#include "engine/files/file_utils.h"

namespace eng {

namespace {

// Counts up from 1, so the first texture does not get 0. The counter is a plain static without a
// lock, so textures have to be created from one thread at a time.
std::uint64_t nextUniqueId()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

bool validSize(int width, int height)
{
    return width > 0 && height > 0 && width <= Texture::kMaxSide && height <= Texture::kMaxSide;
}

// A PNG states its size up front; refusing an absurd one before decoding keeps
// a hostile file from asking for gigabytes.
bool pngSizeAcceptable(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the 8-byte signature, the first chunk's length and type, and the two 4-byte
    // sizes read at 16 and 20.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        return true;  // not a PNG, or too short to say: the decoder decides
    }
    const auto readBig = [&bytes](std::size_t at) {
        // Big-endian: the bytes 00 00 01 00 give 256.
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t width = readBig(16);
    const std::uint32_t height = readBig(20);
    return width <= static_cast<std::uint32_t>(Texture::kMaxSide) &&
           height <= static_cast<std::uint32_t>(Texture::kMaxSide);
}

}  // namespace

Texture::Texture() : m_uniqueId(nextUniqueId()) {}

Texture::~Texture()
{
    // Copied first: a release call-back may look at the texture.
    const auto copies = std::move(m_rendererData);
    // The member is already empty during this loop, so a call-back that asks for its slot gets
    // nullptr.
    for (const RendererData& copy : copies) {
        if (copy.release) {
            copy.release(copy.owner, copy.data);
        }
    }
}

Texture* Texture::createFromFile(std::string_view path)
{
    const FileUtils* files = FileUtils::get();
    if (!files || path.empty()) {
        return nullptr;
    }
    const auto bytes = files->getFileData(path);
    if (!bytes || bytes->empty()) {
        return nullptr;
    }
    Texture* texture = createFromEncoded(*bytes);
    if (texture) {
        texture->setPath(path);
    }
    return texture;
}

Texture* Texture::createFromEncoded(std::span<const std::uint8_t> bytes)
{
    // The upper bound lets the size fit the int that SDL_RWFromConstMem takes.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !pngSizeAcceptable(bytes)) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        return nullptr;
    }
    // The 1 makes SDL_image close the stream, on failure too, so it is not closed here.
    SDL_Surface* surface = IMG_Load_RW(stream, 1);
    if (!surface) {
        return nullptr;
    }
    Texture* texture = createFromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

Texture* Texture::createFromSurface(SDL_Surface* surface)
{
    if (!surface) {
        return nullptr;
    }
    return createAutoreleased(new Texture, [surface](Texture& t) {
        return t.initWithSurface(surface);
    });
}

Texture* Texture::createFromPixels(int width, int height, std::span<const std::uint8_t> rgba)
{
    return createAutoreleased(new Texture, [&](Texture& t) {
        return t.initWithPixels(width, height, rgba);
    });
}

bool Texture::initWithSurface(SDL_Surface* surface)
{
    if (!validSize(surface->w, surface->h)) {
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        return false;
    }
    m_width = rgba->w;
    m_height = rgba->h;
    // SDL may pad its rows, so the pitch can exceed width * 4. Rows are therefore copied one by
    // one and the padding is left behind: at width 3, 12 bytes are taken whatever the pitch.
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    m_pixels.resize(rowBytes * static_cast<std::size_t>(m_height));
    SDL_LockSurface(rgba);
    for (int y = 0; y < m_height; ++y) {
        std::memcpy(m_pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Texture::initWithPixels(int width, int height, std::span<const std::uint8_t> rgba)
{
    if (!validSize(width, height) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels.assign(rgba.begin(), rgba.end());
    return true;
}

std::uint32_t Texture::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    const std::uint8_t* p =
        m_pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                           static_cast<std::size_t>(x)) * 4;
    // Red goes into the top byte, so opaque red is 0xFF0000FF. Fully transparent black is 0, the
    // same value as a position outside the picture.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void Texture::setRendererData(void* owner, void* data, RendererDataRelease release) const
{
    for (RendererData& copy : m_rendererData) {
        if (copy.owner == owner) {
            // Setting the same pointer again must not release it, since the slot goes on using it;
            // a different pointer replaces the old one, which is released first.
            if (copy.release && copy.data != data) {
                copy.release(copy.owner, copy.data);
            }
            copy.data = data;
            copy.release = release;
            return;
        }
    }
    m_rendererData.push_back(RendererData{owner, data, release});
}

void* Texture::getRendererData(const void* owner) const
{
    for (const RendererData& copy : m_rendererData) {
        if (copy.owner == owner) {
            return copy.data;
        }
    }
    return nullptr;
}

void* Texture::takeRendererData(const void* owner) const
{
    const auto it = std::find_if(m_rendererData.begin(), m_rendererData.end(),
                                 [owner](const RendererData& c) { return c.owner == owner; });
    if (it == m_rendererData.end()) {
        return nullptr;
    }
    // Once the entry is erased the destructor no longer releases this data, so that falls to the
    // caller.
    void* data = it->data;
    m_rendererData.erase(it);
    return data;
}

}  // namespace eng
