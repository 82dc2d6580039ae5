#pragma once

namespace eng {

class Node;

/// Routes touches from the backend to the listeners.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Drops every listener bound to `node` (the node is going away).
    void removeListenersForTarget(Node* node);
};

}  // namespace eng
