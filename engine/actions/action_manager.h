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

/// Runs every node's actions once per frame. An action added during a frame
/// first advances on the next one; stopping an action takes effect at once
/// and its pending call-backs never run.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Retains the action; `paused` applies when the target has no actions yet.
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
    struct Entry;
    struct TargetEntry;

    std::unordered_map<const Node*, std::unique_ptr<TargetEntry>> m_targets;
    std::uint64_t m_tick = 0;
    std::uint64_t m_nextSequence = 0;
    bool m_inUpdate = false;
};

}  // namespace eng
