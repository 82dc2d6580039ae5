#pragma once

#include "engine/scene/node.h"
#include "tests/support/headless_app.h"

class RWmapNode;

namespace maptest {

/// A node that counts how many of its kind are alive, to prove the map frees them.
class CountedNode : public eng::Node {
public:
    static int& alive();
    [[nodiscard]] static CountedNode* create();
    ~CountedNode() override;

private:
    CountedNode();
};

/// A fresh map in the running scene, as a battle would set it up.
struct MapFixture {
    MapFixture();

    /// A map child at (x, y) added the way the stage loader adds them.
    eng::Node* add(int tag, float x, float y, float scale = 1.0f);

    test::HeadlessApp app;
    RWmapNode* map = nullptr;
};

}  // namespace maptest
