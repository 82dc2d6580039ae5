/*
 * Turns a picture name into a sprite by way of the frame cache. dkCreateSprite tries the bare name
 * and then several folders, while dkCreateUiSprite tries one folder. Both rely on
 * dkLoadSpriteFrame, which loads a picture only when no frame is cached, and end in
 * spriteOrMessage.
 */
#include "game/shell/dkSprite.h"

#include <string>

#include "engine/platform/platform.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture_cache.h"
#include "game/shell/dkResPath.h"

namespace {

// Folder-table indices tried after the bare name: unitccs, eff, bullet, towerccs, ui.
constexpr int kSearchFolders[] = {0, 6, 8, 7, 1};

eng::Sprite* spriteOrMessage(eng::SpriteFrame* frame, std::string_view name,
                             const eng::Vec2& position, const eng::Vec2& anchor)
{
    // A search that found nothing arrives here as a null frame and ends in the message box.
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame);
    if (!sprite) {
        eng::showMessageBox(name, "createSprite Faild");
        return nullptr;
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

}  // namespace

eng::SpriteFrame* dkLoadSpriteFrame(std::string_view name, const char* folder)
{
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get();
    eng::TextureCache* textures = eng::TextureCache::get();
    if (!frames || !textures || name.empty()) {
        return nullptr;
    }
    // The key is the name without its folder, so once "a.png" is loaded from "ui", a request for
    // it in "eff" gets that same frame.
    if (eng::SpriteFrame* cached = frames->getSpriteFrameByName(name)) {
        return cached;
    }
    const std::string path = folder ? std::string(folder) + "/" + std::string(name)
                                    : std::string(name);
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(textures->addImage(path));
    frames->addSpriteFrame(frame, name);
    return frame;
}

eng::SpriteFrame* dkGetSpriteFrame(std::string_view name)
{
    // This first try also catches names that carry their folder, such as "ui/com_logo.png", and
    // frames cached earlier from any folder.
    if (eng::SpriteFrame* frame = dkLoadSpriteFrame(name, nullptr)) {
        return frame;
    }
    for (const int folder : kSearchFolders) {
        if (eng::SpriteFrame* frame = dkLoadSpriteFrame(name, dkResFolder(folder))) {
            return frame;
        }
    }
    return nullptr;
}

eng::Sprite* dkCreateSprite(std::string_view name, const eng::Vec2& position,
                            const eng::Vec2& anchor)
{
    return spriteOrMessage(dkGetSpriteFrame(name), name, position, anchor);
}

eng::Sprite* dkCreateUiSprite(std::string_view name, const eng::Vec2& position,
                              const eng::Vec2& anchor)
{
    return spriteOrMessage(dkLoadSpriteFrame(name, dkResFolder(kUiFolder)), name, position, anchor);
}
