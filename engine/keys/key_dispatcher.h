#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/keys/key_code.h"

namespace eng {

class Node;

/// Routes key presses to the nodes that asked for them. The listener added
/// last hears a press first (windows open over what opened them), and the
/// first that returns true takes it. A listener takes part only while its
/// node is in the running scene, not paused, and shown (it and every
/// ancestor visible).
class KeyDispatcher {
public:
    /// True: the key was used and goes no further.
    using Callback = std::function<bool(KeyCode)>;

    /// Binds `callback` to `node`, which it may not outlive: the node's
    /// destructor drops it. A node has at most one; a second replaces it.
    void addListener(Node* node, Callback callback);
    void removeListenersForTarget(const Node* node);
    std::size_t getListenerCount() const { return m_listeners.size(); }

    /// True when a listener took the key.
    bool dispatchKey(KeyCode key);

private:
    struct Listener {
        Node* node;
        Callback callback;
        std::uint64_t serial;
    };

    std::vector<Listener> m_listeners;  // in the order added
    std::uint64_t m_nextSerial = 1;
};

}  // namespace eng
