/*
 * Frees a picture and its Korean variant by looking each up in the texture cache.
 */
#include "game/menus/dkReleasePicture.h"

#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture_cache.h"
#include "game/shell/dkLocalPicture.h"

namespace {

void releaseOne(std::string_view path)
{
    eng::TextureCache* textures = eng::TextureCache::get();
    eng::Texture* texture = textures ? textures->getTextureForKey(path) : nullptr;
    if (!texture) {
        return;
    }
    // The frames go first because they are found through the texture pointer, which may no longer
    // be valid after removeTexture.
    if (eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get()) {
        frames->removeSpriteFramesFromTexture(texture);
    }
    textures->removeTexture(texture);
}

}  // namespace

void dkReleasePicture(std::string_view path)
{
    releaseOne(path);
    releaseOne(dkKoreanPictureName(path));
}
