/*
 * Shows a bar's level by cutting its texture rectangle rather than by scaling. init loads the
 * picture from a sprite frame or a file and keeps its full rectangle, which setGuage then cuts
 * from.
 */
#include "game/battle/ui/DKguage.h"

#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"

DKguage* DKguage::create(const char* image, eng::Vec2 pos, bool fromSpriteFrame)
{
    return eng::createAutoreleased(new DKguage,
                                   [&](DKguage& g) { return g.init(image, pos, fromSpriteFrame); });
}

DKguage::~DKguage() = default;

bool DKguage::init(const char* image, eng::Vec2 pos, bool fromSpriteFrame)
{
    if (!image) {
        return false;
    }
    if (fromSpriteFrame) {
        const eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get();
        eng::SpriteFrame* frame = frames ? frames->getSpriteFrameByName(image) : nullptr;
        // The sprite starts without a texture; the frame set below supplies it.
        if (!frame || !initWithTexture(nullptr, eng::Rect{}, false)) {
            return false;
        }
        setSpriteFrame(frame);
    } else {
        eng::TextureCache* textures = eng::TextureCache::get();
        eng::Texture* texture =
            textures ? textures->addImage(image) : eng::Texture::createFromFile(image);
        if (!texture ||
            !initWithTexture(texture, eng::Rect{eng::Vec2{}, texture->getContentSize()}, false)) {
            return false;
        }
    }
    setAnchorPoint({0, 0});
    setPosition(pos);
    // Must be read after the picture is set, since setGuage measures from it.
    _fullRect = getTextureRect();
    return true;
}

void DKguage::setGuage(float fraction)
{
    // Starting from the full rectangle keeps calls independent: for 80 units, 0.5 shows 40 and a
    // following 0.25 shows 20, not 10.
    eng::Rect shown = _fullRect;
    shown.size.width *= fraction;
    setTextureRect(shown, isTextureRectRotated(), shown.size);
}
