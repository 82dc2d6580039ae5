/*
 * Shows the remains of killed zombies on a fixed ring of sprites that are built hidden and then
 * reused. showZombieDebris turns a death animation's name into a picture name and passes it to
 * showDebris, which restarts the sprite under the cursor and moves the cursor on. A sprite hides
 * itself when its sequence ends, so nothing has to be handed back.
 */
#include "game/battle/sim/DKnodeDebris.h"

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/sprites/sprite.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSprite.h"

namespace {

constexpr const char* kPreloaded[] = {"zboom1_d1.png", "zboom2_d1.png", "zboom3_d1.png",
                                      "boom1_d1.png"};

}  // namespace

DKnodeDebris::DKnodeDebris() = default;
DKnodeDebris::~DKnodeDebris() = default;

DKnodeDebris* DKnodeDebris::create(const sReport& report)
{
    return eng::createAutoreleased(new DKnodeDebris,
                                   [&report](DKnodeDebris& d) { return d.init(report); });
}

bool DKnodeDebris::init(const sReport& report)
{
    if (!eng::Node::init()) {
        return false;
    }
    for (const char* name : kPreloaded) {
        dkLoadSpriteFrame(name, dkResFolder(kDebrisFolder));
    }
    // Without the first picture the sprites start out empty; showDebris gives them a frame before
    // they are shown.
    eng::SpriteFrame* first = dkLoadSpriteFrame(kPreloaded[0], dkResFolder(kDebrisFolder));
    for (int i = 0; i < kPoolSize; ++i) {
        eng::Sprite* sprite =
            first ? eng::Sprite::createWithSpriteFrame(first) : eng::Sprite::create();
        if (!sprite) {
            continue;
        }
        addChild(sprite, 0, i);
        sprite->setVisible(false);
        sprite->setScale(1.2f);
        _pSprites[static_cast<std::size_t>(i)] = sprite;
    }
    _report = report;
    _cursor = 0;
    return true;
}

int DKnodeDebris::showZombieDebris(const eng::Vec2& pos, const char* deathAnim)
{
    if (!deathAnim) {
        return -1;
    }
    // Example: "zboom1" becomes "zboom1_d1.png", one of the preloaded pictures.
    const std::string picture = std::string(deathAnim) + "_d1.png";
    return showDebris(pos, picture.c_str());
}

int DKnodeDebris::showDebris(const eng::Vec2& pos, const char* picture)
{
    // A sprite without its picture would show the previous kill's remains.
    eng::SpriteFrame* frame = picture ? dkGetSpriteFrame(picture) : nullptr;
    eng::Sprite* sprite = _pSprites[static_cast<std::size_t>(_cursor)].get();
    if (!frame || !sprite) {
        return -1;
    }
    const int used = _cursor;
    // The sprite may still be running its last sequence, whose fade and final Hide would otherwise
    // act on the new remains. Opacity is reset too, because a finished fade leaves it at 0.
    sprite->stopAllActions();
    sprite->setSpriteFrame(frame);
    sprite->setPosition(pos);
    sprite->setVisible(true);
    sprite->setOpacity(255);
    sprite->setScale(0.0f);
    sprite->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.5f, 1.0f), eng::FadeOut::create(3.5f), eng::Hide::create()}));
    // After sprite 49 the cursor returns to 0. The failure return above leaves it where it was.
    _cursor = _cursor + 1 >= kPoolSize ? 0 : _cursor + 1;
    return used;
}

void DKnodeDebris::deactivateAll()
{
    // The cursor keeps its place; scale and opacity are left as they are, since showDebris sets
    // both anew.
    for (const auto& sprite : _pSprites) {
        if (sprite) {
            sprite->stopAllActions();
            sprite->setVisible(false);
        }
    }
}

eng::Sprite* DKnodeDebris::getSprite(int index) const
{
    if (index < 0 || index >= kPoolSize) {
        return nullptr;
    }
    return _pSprites[static_cast<std::size_t>(index)].get();
}
