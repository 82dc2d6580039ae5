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
        m_textures.emplace(std::string(path), texture);
    }
    return texture;
}

void TextureCache::addTexture(std::string_view key, Texture* texture)
{
    if (!texture) {
        return;
    }
    if (texture->getPath().empty()) {
        texture->setPath(key);
    }
    m_textures.insert_or_assign(std::string(key), RefPtr<Texture>(texture));
}

Texture* TextureCache::getTextureForKey(std::string_view path) const
{
    const auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture)
{
    std::erase_if(m_textures, [texture](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(std::string_view path)
{
    const auto it = m_textures.find(path);
    if (it != m_textures.end()) {
        m_textures.erase(it);
    }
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
