#include "game/battle/map/stageApron.h"

#include "engine/math/color.h"
#include "engine/sprites/sprite.h"

namespace {

// Tags of the copies among the picture's children, far from any the battle uses.
constexpr int kApronTag = 0x5a7000;
constexpr int kApronCount = 8;
// Dark enough that the real stage stands out, light enough to read as ground.
constexpr eng::Color3B kApronShade{80, 80, 80};

struct Place {
    int column;  // -1 left of the picture, 0 over it, 1 right
    int row;     // -1 below, 0 level, 1 above
};
constexpr Place kPlaces[kApronCount] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1},
                                        {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

}  // namespace

void dkAddStageApron(eng::Sprite* picture)
{
    if (!picture || !picture->getSpriteFrame()) {
        return;
    }
    for (int i = 0; i < kApronCount; ++i) {
        picture->removeChildByTag(kApronTag + i, true);
    }
    const eng::Size size = picture->getContentSize();
    for (int i = 0; i < kApronCount; ++i) {
        eng::Sprite* copy = eng::Sprite::createWithSpriteFrame(picture->getSpriteFrame());
        if (!copy) {
            return;
        }
        const Place p = kPlaces[i];
        // Mirrored about the shared edge: a negative scale flips the copy
        // about its anchor, the lower-left corner.
        copy->setAnchorPoint({0, 0});
        copy->setScaleX(p.column == 0 ? 1.0f : -1.0f);
        copy->setScaleY(p.row == 0 ? 1.0f : -1.0f);
        copy->setPosition({p.column > 0 ? 2 * size.width : 0, p.row > 0 ? 2 * size.height : 0});
        copy->setColor(kApronShade);
        copy->setVisible(false);
        picture->addChild(copy, -1, kApronTag + i);
    }
}

void dkShowStageApron(eng::Sprite* picture, bool sides, bool ends)
{
    if (!picture) {
        return;
    }
    for (int i = 0; i < kApronCount; ++i) {
        if (eng::Node* copy = picture->getChildByTag(kApronTag + i)) {
            const Place p = kPlaces[i];
            const bool needed = (p.column == 0 || sides) && (p.row == 0 || ends);
            copy->setVisible(needed);
        }
    }
}
