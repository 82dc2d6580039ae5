#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/size.h"

struct SDL_Surface;

namespace eng {

/// A picture in memory: straight (not premultiplied) RGBA, 8 bits per channel,
/// rows from the top. Its content size in scene units equals its pixel size.
/// No GPU is involved; a renderer keeps its own copy beside the texture
/// through the renderer-data slots below.
class Texture : public Ref {
public:
    /// Frees a renderer's copy; `owner` is the renderer that attached it.
    using RendererDataRelease = void (*)(void* owner, void* data);

    /// Pictures larger than this on either side are refused.
    static constexpr int kMaxSide = 16384;

    /// Decodes a PNG (or any format SDL_image reads) found through the file
    /// utilities. Autoreleased; nullptr when the file is missing or unreadable.
    [[nodiscard]] static Texture* createFromFile(std::string_view path);
    /// Decodes an image held in memory. Autoreleased; nullptr when unreadable.
    [[nodiscard]] static Texture* createFromEncoded(std::span<const std::uint8_t> bytes);
    /// Copies the pixels of an SDL surface of any format; the caller keeps the
    /// surface. Autoreleased; nullptr for a null or oversized surface.
    [[nodiscard]] static Texture* createFromSurface(SDL_Surface* surface);
    /// `rgba` holds width × height × 4 bytes. Autoreleased; nullptr when the
    /// sizes disagree or are out of range.
    [[nodiscard]] static Texture* createFromPixels(int width, int height,
                                                   std::span<const std::uint8_t> rgba);

    ~Texture() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const
    {
        return {static_cast<float>(m_width), static_cast<float>(m_height)};
    }
    /// RGBA bytes, rows from the top, `getPixelsWide() * 4` bytes per row.
    std::span<const std::uint8_t> getPixels() const { return m_pixels; }
    /// The RGBA value at (x, y) from the top-left, or 0 outside the picture.
    std::uint32_t getPixel(int x, int y) const;

    /// A number no other texture of this process has had.
    std::uint64_t getUniqueId() const { return m_uniqueId; }

    /// The path the cache knows it by ("" when made in memory).
    const std::string& getPath() const { return m_path; }
    void setPath(std::string_view path) { m_path = path; }

    /// Renderer copies, one per renderer. The texture releases them when it dies;
    /// a renderer that dies first must take its copy back with `takeRendererData`.
    void setRendererData(void* owner, void* data, RendererDataRelease release) const;
    void* getRendererData(const void* owner) const;
    /// Forgets the owner's copy without releasing it, and returns it.
    void* takeRendererData(const void* owner) const;

protected:
    Texture();

private:
    struct RendererData {
        void* owner;
        void* data;
        RendererDataRelease release;
    };

    bool initWithSurface(SDL_Surface* surface);
    bool initWithPixels(int width, int height, std::span<const std::uint8_t> rgba);

    std::vector<std::uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    std::uint64_t m_uniqueId;
    std::string m_path;
    mutable std::vector<RendererData> m_rendererData;  // a cache beside the pixels, not state
};

}  // namespace eng
