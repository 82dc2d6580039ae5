#pragma once

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/battle/map/RWmapNode.h"
#include "tests/support/headless_app.h"

namespace maptest {

/// A node that counts how many of its kind are alive, to prove the map frees them.
class CountedNode : public eng::Node {
public:
    static int& alive()
    {
        static int count = 0;
        return count;
    }
    [[nodiscard]] static CountedNode* create()
    {
        return eng::createAutoreleased(new CountedNode, [](CountedNode& n) { return n.init(); });
    }
    ~CountedNode() override { --alive(); }

private:
    CountedNode() { ++alive(); }
};

/// A fresh map in the running scene, as a battle would set it up.
struct MapFixture {
    MapFixture()
    {
        RWmapNode::clearRef();
        map = RWmapNode::ref();
        app.scene().addChild(map, 3);
        map->setCellSize(100, 100);
    }

    /// A map child at (x, y) added the way the stage loader adds them.
    eng::Node* add(int tag, float x, float y, float scale = 1.0f)
    {
        eng::Node* node = CountedNode::create();
        node->setPosition(x, y);
        node->setScale(scale);
        map->addChild(node, static_cast<int>(std::trunc(-y)), tag);
        return node;
    }

    test::HeadlessApp app;
    RWmapNode* map = nullptr;
};

}  // namespace maptest
