#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ref_ptr.h"

namespace eng {

class Action;
class Node;

/// Runs every node's actions once per frame, nodes in the order they first got
/// an action and each node's actions in the order they were run. An action
/// added during a frame first advances on the next one; stopping an action
/// takes effect at once and its pending call-backs never run.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Retains the action and starts it on `target`; `paused` applies when the
    /// target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;  // null once removed; swept after the update
        std::uint64_t addedAtTick = 0;
    };
    // Held by value so that the per-frame walk reads memory in order.
    struct TargetEntry {
        Node* target = nullptr;
        bool paused = false;
        bool dirty = false;  // has emptied slots
        std::uint32_t live = 0;  // slots whose action is set
        std::vector<Slot> slots;
    };

    TargetEntry* find(const Node* target);
    const TargetEntry* find(const Node* target) const;
    void removeSlot(std::size_t entryIndex, std::size_t slotIndex);
    void sweep();

    std::vector<TargetEntry> m_entries;  // order of first action
    std::unordered_map<const Node*, std::size_t> m_index;  // target → entry index
    std::size_t m_deadEntries = 0;
    std::uint64_t m_tick = 0;
    bool m_inUpdate = false;
    bool m_needsSweep = false;
};

}  // namespace eng
