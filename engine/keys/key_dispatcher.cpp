/*
 * Offers a key to the listeners from the newest back until one takes it. Each registration gets a
 * fresh serial, and dispatch walks a list of serials, so call-backs may add or remove listeners
 * meanwhile; one added then misses the current press.
 */
#include "engine/keys/key_dispatcher.h"

#include <algorithm>

#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {

namespace {

bool takesKeys(const Node& node)
{
    if (!node.isRunning() || node.isPaused()) {
        return false;
    }
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace

void KeyDispatcher::addListener(Node* node, Callback callback)
{
    if (!node || !callback) {
        return;
    }
    // Replacing a listener also makes its node the first to hear keys, since the new entry goes
    // last.
    removeListenersForTarget(node);
    m_listeners.push_back({node, std::move(callback), m_nextSerial++});
}

void KeyDispatcher::removeListenersForTarget(const Node* node)
{
    std::erase_if(m_listeners, [node](const Listener& l) { return l.node == node; });
}

bool KeyDispatcher::dispatchKey(KeyCode key)
{
    // The order is taken once: a call-back may open or close windows.
    std::vector<std::uint64_t> order;
    for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it) {
        order.push_back(it->serial);
    }
    for (const std::uint64_t serial : order) {
        // Looked up anew each turn, as an earlier call-back may have erased it or moved the
        // vector's storage.
        const auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                                     [serial](const Listener& l) { return l.serial == serial; });
        if (it == m_listeners.end() || !takesKeys(*it->node)) {
            continue;
        }
        const RefPtr<Node> hold(it->node);
        // Copied because the call-back may erase its own entry.
        const Callback callback = it->callback;
        if (callback(key)) {
            return true;
        }
    }
    return false;
}

}  // namespace eng
