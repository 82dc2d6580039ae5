/*
 * Builds the node for a sprite display and puts it in place. createSkin passes a sprite and a
 * sized placeholder alike to placeDisplay, so both get the same anchor and transform.
 */
#include "engine/armature/skin.h"

#include "engine/scene/node.h"
#include "engine/sprites/sprite.h"

namespace eng {

Node* createSkin(const ArmatureDisplayDescription& display)
{
    Node* node = Sprite::createWithSpriteFrameName(display.name);
    if (!node) {
        node = Node::create();
        node->setContentSize({display.width, display.height});
    }
    placeDisplay(*node, display);
    return node;
}

void setSkinBlendFunc(Node& display, BlendFunc blend)
{
    // The placeholder from createSkin is a plain Node, so the cast yields null and the blend is
    // dropped.
    if (auto* sprite = dynamic_cast<Sprite*>(&display)) {
        sprite->setBlendFunc(blend);
    }
}

void placeDisplay(Node& display, const ArmatureDisplayDescription& description)
{
    display.setAnchorPoint(description.anchor);
    display.setPosition(description.transform.x, description.transform.y);
    display.setRotation(description.transform.rotation);
    display.setScale(description.transform.scaleX, description.transform.scaleY);
}

}  // namespace eng
