#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/ref_ptr.h"
#include "engine/core/string_map.h"
#include "engine/textures/texture.h"

namespace eng {

/// Textures by the path they were loaded from, so a picture is decoded once.
/// One instance lives while the app or a test runs (see GraphicsServices).
class TextureCache {
public:
    /// The live instance, or nullptr.
    static TextureCache* get();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The cached texture for `path`, loading it on first use. nullptr when the
    /// picture is missing or unreadable (nothing is cached then).
    Texture* addImage(std::string_view path);
    /// Caches a texture made elsewhere under `key`, replacing any other.
    void addTexture(std::string_view key, Texture* texture);
    /// The cached texture, without touching the disk; nullptr when absent.
    Texture* getTextureForKey(std::string_view path) const;
    bool hasTexture(std::string_view path) const { return getTextureForKey(path) != nullptr; }

    void removeTexture(Texture* texture);
    void removeTextureForKey(std::string_view path);
    /// Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return m_textures.size(); }

private:
    StringMap<RefPtr<Texture>> m_textures;
};

}  // namespace eng
