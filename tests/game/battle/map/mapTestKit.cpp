/*
 * Builds the setting for the map tests: nodes that count their live instances, and a new shared
 * map in the running scene, made after the old one is dropped.
 */
#include "tests/game/battle/map/mapTestKit.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "game/battle/map/RWmapNode.h"

namespace maptest {

int& CountedNode::alive()
{
    static int count = 0;
    return count;
}

CountedNode* CountedNode::create()
{
    return eng::createAutoreleased(new CountedNode, [](CountedNode& n) { return n.init(); });
}

CountedNode::CountedNode() { ++alive(); }

CountedNode::~CountedNode() { --alive(); }

MapFixture::MapFixture()
{
    RWmapNode::clearRef();
    map = RWmapNode::ref();
    app.scene().addChild(map, 3);
    map->setCellSize(100, 100);
}

eng::Node* MapFixture::add(int tag, float x, float y, float scale)
{
    eng::Node* node = CountedNode::create();
    node->setPosition(x, y);
    node->setScale(scale);
    // Passing both z order and tag is what makes the map register the child.
    map->addChild(node, static_cast<int>(std::trunc(-y)), tag);
    return node;
}

}  // namespace maptest
