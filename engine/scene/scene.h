#pragma once

#include "engine/scene/node.h"

namespace eng {

/// The root of what the director shows. Its content size is the visible size
/// and it ignores its anchor, so (0, 0) is the bottom-left of the window.
class Scene : public Node {
public:
    [[nodiscard]] static Scene* create();

    // eng::Node
    bool init() override;
    /// Takes the new visible size, then passes the call on.
    void onViewResized(const Size& oldSize, const Size& newSize) override;

protected:
    Scene() = default;
};

}  // namespace eng
