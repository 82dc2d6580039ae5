#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace eng {

struct ActionManager::Entry {
    RefPtr<Action> action;
    std::uint64_t addedAtTick = 0;
    bool removed = false;
};

struct ActionManager::TargetEntry {
    Node* target = nullptr;
    bool paused = false;
    std::uint64_t sequence = 0;  // creation order, for a deterministic update order
    std::vector<std::shared_ptr<Entry>> actions;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        return;
    }
    auto& slot = m_targets[target];
    if (!slot) {
        slot = std::make_unique<TargetEntry>();
        slot->target = target;
        slot->paused = paused;
        slot->sequence = ++m_nextSequence;
    }
    auto entry = std::make_shared<Entry>();
    entry->action = action;
    entry->addedAtTick = m_inUpdate ? m_tick : 0;
    action->startWithTarget(target);
    slot->actions.push_back(std::move(entry));
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->getTarget()) {
        return;
    }
    auto it = m_targets.find(action->getTarget());
    if (it == m_targets.end()) {
        return;
    }
    auto& actions = it->second->actions;
    for (auto a = actions.begin(); a != actions.end(); ++a) {
        if ((*a)->action.get() == action && !(*a)->removed) {
            auto entry = *a;
            entry->removed = true;
            actions.erase(a);
            entry->action->stop();
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        return;
    }
    auto actions = std::move(it->second->actions);
    it->second->actions.clear();
    if (!m_inUpdate) {
        m_targets.erase(it);
    }
    for (auto& entry : actions) {
        entry->removed = true;
        entry->action->stop();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        return nullptr;
    }
    for (const auto& entry : it->second->actions) {
        if (!entry->removed && entry->action->getTag() == tag) {
            return entry->action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    auto it = m_targets.find(target);
    return it == m_targets.end() ? 0 : it->second->actions.size();
}

void ActionManager::pauseTarget(Node* target)
{
    if (auto it = m_targets.find(target); it != m_targets.end()) {
        it->second->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target)
{
    if (auto it = m_targets.find(target); it != m_targets.end()) {
        it->second->paused = false;
    }
}

void ActionManager::update(float dt)
{
    ++m_tick;
    m_inUpdate = true;

    std::vector<TargetEntry*> order;
    order.reserve(m_targets.size());
    for (auto& [node, entry] : m_targets) {
        order.push_back(entry.get());
    }
    std::sort(order.begin(), order.end(),
              [](const TargetEntry* l, const TargetEntry* r) { return l->sequence < r->sequence; });

    for (TargetEntry* entry : order) {
        if (entry->paused || entry->actions.empty()) {
            continue;
        }
        // The target may be removed and destroyed by one of its own actions.
        RefPtr<Node> hold(entry->target);
        const auto actions = entry->actions;
        for (const auto& item : actions) {
            if (item->removed || item->addedAtTick == m_tick || entry->paused) {
                continue;
            }
            RefPtr<Action> action = item->action;
            action->step(dt);
            if (!item->removed && action->isDone()) {
                removeAction(action.get());
            }
        }
    }

    m_inUpdate = false;
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (it->second->actions.empty()) {
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
