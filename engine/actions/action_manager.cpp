/*
 * Steps the running actions of each target once per update and stops them when they are done or
 * removed. Each target has one entry holding its action slots, and an index maps the target to its
 * entry's position. Removal only empties a slot and counts entries left without live actions; the
 * sweep at the end of an update does the erasing. This keeps positions steady while actions, from
 * inside their own step, add or remove others.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    for (auto& entry : m_entries) {
        for (auto& slot : entry.slots) {
            if (slot.action) {
                slot.action->stop();
            }
        }
    }
}

ActionManager::TargetEntry* ActionManager::find(const Node* target)
{
    auto it = m_index.find(target);
    // The pointer is good only until an entry is added or a sweep drops some.
    return it == m_index.end() ? nullptr : &m_entries[it->second];
}

const ActionManager::TargetEntry* ActionManager::find(const Node* target) const
{
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : &m_entries[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        return;
    }
    // The size before the push is the position the new entry will get; for a known target it is
    // ignored.
    auto [it, fresh] = m_index.try_emplace(target, m_entries.size());
    if (fresh) {
        m_entries.push_back(TargetEntry{target, paused, false, 0, {}});
    }
    TargetEntry& entry = m_entries[it->second];
    // `paused` counts only when the target has no live action; otherwise the entry keeps its
    // present state.
    if (entry.live == 0) {
        if (!fresh) {
            --m_deadEntries;  // a target whose actions had all ended comes back
        }
        entry.paused = paused;
    }
    // An action added during update 5 is stamped 5 and skipped until update 6. One added between
    // updates gets 0 and runs in the next.
    entry.slots.push_back(Slot{RefPtr<Action>(action), m_inUpdate ? m_tick : 0});
    ++entry.live;
    // Comes last because starting may run code that adds entries and so invalidates `entry`.
    action->startWithTarget(target);
}

void ActionManager::removeSlot(std::size_t entryIndex, std::size_t slotIndex)
{
    TargetEntry& entry = m_entries[entryIndex];
    // The local reference keeps the action alive through `stop()`, even if the slot held the last
    // one.
    RefPtr<Action> action = std::move(entry.slots[slotIndex].action);
    entry.slots[slotIndex].action.reset();
    entry.dirty = true;
    if (--entry.live == 0) {
        ++m_deadEntries;
    }
    // Emptied slots are swept after the next update, so tearing down a large
    // scene stays linear.
    m_needsSweep = true;
    action->stop();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) {
        return;
    }
    // The base `stop()` clears the target, and null targets are never indexed, so removing a
    // stopped action does nothing.
    auto it = m_index.find(action->getTarget());
    if (it == m_index.end()) {
        return;
    }
    auto& slots = m_entries[it->second].slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].action.get() == action) {
            removeSlot(it->second, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    TargetEntry* entry = find(target);
    if (!entry || entry->live == 0) {
        return;
    }
    // All slots are emptied and the counters settled before the first `stop()`, so code run from
    // there sees a target with no actions.
    std::vector<RefPtr<Action>> stopped;
    stopped.reserve(entry->live);
    for (auto& slot : entry->slots) {
        if (slot.action) {
            stopped.push_back(std::move(slot.action));
            slot.action.reset();
        }
    }
    entry->live = 0;
    entry->dirty = true;
    ++m_deadEntries;
    m_needsSweep = true;
    for (auto& action : stopped) {
        action->stop();  // may run code that adds entries: `entry` is not used after this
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
    const TargetEntry* entry = find(target);
    if (!entry) {
        return nullptr;
    }
    // With several actions under one tag, the one added earliest is returned.
    for (const auto& slot : entry->slots) {
        if (slot.action && slot.action->getTag() == tag) {
            return slot.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const TargetEntry* entry = find(target);
    return entry ? entry->live : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    // A target without an entry is left alone, so pausing it is not remembered for actions added
    // later.
    if (TargetEntry* entry = find(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target)
{
    if (TargetEntry* entry = find(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float dt)
{
    ++m_tick;
    m_inUpdate = true;
    // Indexes, not references: actions may add targets and actions while we go.
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        if (m_entries[e].live == 0) {
            continue;
        }
        // Size and pause flag are read again each round: an action that pauses its own target
        // holds back the remaining ones in this same update.
        for (std::size_t i = 0; i < m_entries[e].slots.size() && !m_entries[e].paused; ++i) {
            const Slot& slot = m_entries[e].slots[i];
            if (!slot.action || slot.addedAtTick == m_tick) {
                continue;
            }
            // Held for the call: the action may stop itself or free its node.
            RefPtr<Action> action = slot.action;
            action->step(dt);
            auto& slots = m_entries[e].slots;
            // If the step removed the action, its slot is already empty and `stop()` has run; the
            // comparison prevents a second removal.
            if (i < slots.size() && slots[i].action == action && action->isDone()) {
                removeSlot(e, i);
            }
        }
    }
    m_inUpdate = false;
    if (m_needsSweep) {
        sweep();
    }
}

void ActionManager::sweep()
{
    m_needsSweep = false;
    for (auto& entry : m_entries) {
        if (entry.dirty) {
            std::erase_if(entry.slots, [](const Slot& slot) { return !slot.action; });
            entry.dirty = false;
        }
    }
    // Dropping dead targets renumbers the rest; do it only when they pile up.
    if (m_deadEntries * 4 < m_entries.size() + 16) {
        return;
    }
    std::erase_if(m_entries, [](const TargetEntry& entry) { return entry.live == 0; });
    m_deadEntries = 0;
    // Erasing shifted the positions, so the index is rebuilt from scratch.
    m_index.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_index.emplace(m_entries[i].target, i);
    }
}

}  // namespace eng
