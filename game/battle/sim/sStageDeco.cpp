/*
 * Keeps the decorations of a blocked passage and, when it opens, reveals them and links its two
 * path nodes.
 */
#include "game/battle/sim/sStageDeco.h"

#include "engine/scene/node.h"
#include "game/battle/map/RWmapNode.h"

void sStageDeco::setNodeLinkData(int tagA, int tagB)
{
    linkA = tagA;
    linkB = tagB;
}

void sStageDeco::setDeco(eng::Node* node, bool visible)
{
    if (!node) {
        return;
    }
    for (eng::Node*& slot : decos) {
        if (!slot) {
            slot = node;
            node->setVisible(visible);
            return;
        }
    }
}

bool sStageDeco::show()
{
    // Slots fill from the front, so an empty first slot means no decorations, and the first one's
    // visibility doubles as the opened flag.
    if (!decos[0] || decos[0]->isVisible()) {
        return false;
    }
    for (eng::Node* deco : decos) {
        if (deco) {
            deco->setVisible(true);
        }
    }
    // A tag of 0 means that no link was set.
    if (linkA != 0 && linkB != 0) {
        if (RWmapNode* map = RWmapNode::current()) {
            map->link_Node(linkA, linkB);
        }
    }
    return true;
}

void sStageDeco::release()
{
    for (eng::Node*& slot : decos) {
        if (slot) {
            slot->removeFromParentAndCleanup(true);
            slot = nullptr;
        }
    }
    linkA = 0;
    linkB = 0;
}
