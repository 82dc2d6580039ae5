/*
 * Maps keys to textures and holds a reference to each, so a repeated addImage returns the stored
 * picture without decoding it again. Dropping an entry gives up only the cache's reference; other
 * holders keep their texture.
 */
#include "engine/textures/texture_cache.h"

#include <vector>

#include "engine/core/current_instance.h"

namespace eng {

TextureCache* TextureCache::get() { return CurrentInstance<TextureCache>::get(); }

TextureCache::TextureCache() { CurrentInstance<TextureCache>::claim(this); }

TextureCache::~TextureCache() { CurrentInstance<TextureCache>::release(this); }

Texture* TextureCache::addImage(std::string_view path)
{
    if (Texture* cached = getTextureForKey(path)) {
        return cached;
    }
    Texture* texture = Texture::createFromFile(path);
    if (texture) {
        // Only a success is stored, so a path that failed is tried again on the next call.
        m_textures.emplace(std::string(path), texture);
    }
    return texture;
}

void TextureCache::addTexture(std::string_view key, Texture* texture)
{
    if (!texture) {
        return;
    }
    // Keeps a path the texture already has, so its path may differ from `key`.
    if (texture->getPath().empty()) {
        texture->setPath(key);
    }
    m_textures.insert_or_assign(std::string(key), RefPtr<Texture>(texture));
}

Texture* TextureCache::getTextureForKey(std::string_view path) const
{
    return findRef(m_textures, path);
}

void TextureCache::removeTexture(Texture* texture)
{
    // Compares textures, not keys, so one cached under several keys loses all of those entries.
    std::erase_if(m_textures, [texture](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(std::string_view path)
{
    eraseKey(m_textures, path);
}

void TextureCache::removeUnusedTextures()
{
    // Only the cache's own reference left means nobody else uses it.
    std::erase_if(m_textures,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
}

}  // namespace eng
