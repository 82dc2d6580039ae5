/*
 * Builds actions out of other actions: one after another, side by side, a set number of times or
 * without end. Sequence and Repeat share runInTurn(), while Spawn gives its running parts the same
 * time step. Time a finished part did not use is passed on, so long frames do not stretch the
 * whole. The composites start and stop their parts themselves. A part may stop its composite while
 * it is being advanced, so the loops check getTarget() again and give up when it is null.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>

namespace eng {

namespace {

// Drops null entries, so the composites can use their parts without checking, and holds a
// reference to each part that is kept.
std::vector<RefPtr<FiniteTimeAction>> collect(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            out.emplace_back(action);
        }
    }
    return out;
}

// The copies are autoreleased; the create() that receives them takes its own references before the
// pool can free them.
std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (const auto& action : actions) {
        out.push_back(action->clone());
    }
    return out;
}

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    float total = 0;
    for (const auto& action : actions) {
        total += action->getDuration();
    }
    return total;
}

float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    float longest = 0;
    for (const auto& action : actions) {
        longest = std::max(longest, action->getDuration());
    }
    return longest;
}

// Runs `partAt(index)` up to `partAt(count - 1)` one after another, each
// starting in the frame the one before it ends, with the time that one left
// over. Returns the time left once the last has ended; 0 while a part still
// runs, or when `owner` was stopped from inside a part (its stop() moves
// `index` to the end).
template <class Index, class PartAt>
float runInTurn(const Action& owner, Index& index, Index count, float dt, const PartAt& partAt)
{
    while (index < count) {
        Node* target = owner.getTarget();
        if (!target) {
            return 0;  // stopped from inside one of the parts
        }
        FiniteTimeAction& part = partAt(index);
        const float left = part.advance(dt);
        // If the part stopped the owner, `index` already stands at the end; going on would stop
        // the part a second time and push the index past the end.
        if (!owner.getTarget() || !part.isDone()) {
            return 0;
        }
        part.stop();
        ++index;
        if (index < count) {
            partAt(index).startWithTarget(target);
        }
        // With parts of 0.5 s and 1 s and a step of 0.6 s, the first part leaves 0.1 s, and the
        // second is advanced by that in the same frame.
        dt = left;
    }
    return dt;
}

}  // namespace

// The base class is initialised first, so the durations are added up before the list is moved
// from.
Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : FiniteTimeAction(totalDuration(actions)), m_actions(std::move(actions))
{
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return autoreleased(new Sequence(collect(actions)));
}

Sequence* Sequence::clone() const
{
    return create(clones(m_actions));
}

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_index = 0;
    if (!m_actions.empty()) {
        m_actions[0]->startWithTarget(target);
    }
}

void Sequence::stop()
{
    // Only the current part can be running: earlier ones were stopped as they ended and later ones
    // have not started. Moving the index to the end makes later calls to advance() do nothing.
    if (m_index < m_actions.size()) {
        m_actions[m_index]->stop();
    }
    m_index = m_actions.size();
    FiniteTimeAction::stop();
}

float Sequence::advance(float dt)
{
    return runInTurn(*this, m_index, m_actions.size(), dt,
                     [this](std::size_t i) -> FiniteTimeAction& { return *m_actions[i]; });
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : FiniteTimeAction(longestDuration(actions)), m_actions(std::move(actions))
{
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return autoreleased(new Spawn(collect(actions)));
}

Spawn* Spawn::clone() const
{
    return create(clones(m_actions));
}

void Spawn::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
    for (auto& action : m_actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (auto& action : m_actions) {
        // Parts that ended earlier were already stopped by advance().
        if (!action->isDone()) {
            action->stop();
        }
    }
    m_done = true;
    FiniteTimeAction::stop();
}

float Spawn::advance(float dt)
{
    if (m_done) {
        return dt;
    }
    // Starts at the full step, so a Spawn without parts ends at once and passes all its time on.
    float leftover = dt;
    bool allDone = true;
    for (auto& action : m_actions) {
        if (!getTarget()) {
            return 0;
        }
        if (action->isDone()) {
            continue;
        }
        const float left = action->advance(dt);
        if (action->isDone()) {
            // The part that ends last decides. Fresh parts of 0.3 s and 0.5 s given a step of 1 s
            // leave 0.7 s and 0.5 s, so 0.5 s is passed on.
            leftover = std::min(leftover, left);
            action->stop();
        } else {
            allDone = false;
        }
    }
    if (!getTarget() || !allDone) {
        return 0;
    }
    m_done = true;
    return leftover;
}

// A null action becomes zero runs of zero length, which lets the other methods rely on the count
// before they use m_inner.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action ? action->getDuration() * static_cast<float>(times) : 0),
      m_inner(action),
      m_times(action ? times : 0)
{
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return autoreleased(new Repeat(action, times));
}

Repeat* Repeat::clone() const
{
    return create(m_inner ? m_inner->clone() : nullptr, m_times);
}

void Repeat::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_count = 0;
    if (m_inner && m_times > 0) {
        m_inner->startWithTarget(target);
    }
}

void Repeat::stop()
{
    // After the last run the count equals m_times and runInTurn() has already stopped the inner
    // action.
    if (m_inner && m_count < m_times) {
        m_inner->stop();
    }
    m_count = m_times;
    FiniteTimeAction::stop();
}

float Repeat::advance(float dt)
{
    // Each index yields the same inner action, so moving to the next part restarts it from the
    // beginning.
    return runInTurn(*this, m_count, m_times, dt,
                     [this](unsigned) -> FiniteTimeAction& { return *m_inner; });
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    if (!action) {
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever* RepeatForever::clone() const
{
    return create(m_inner->clone());
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    // A part that takes no time would loop without end; let it run once per frame.
    const bool instantaneous = m_inner->getDuration() <= 0;
    // An inner action of 0.4 s given a step of 1 s ends twice, leaving 0.6 s and then 0.2 s, and
    // its third run takes those 0.2 s. The loop ends when a run is left unfinished.
    for (;;) {
        Node* target = getTarget();
        if (!target) {
            return;
        }
        const float left = m_inner->advance(dt);
        if (!getTarget() || !m_inner->isDone()) {
            return;
        }
        m_inner->stop();
        m_inner->startWithTarget(target);
        if (instantaneous) {
            return;
        }
        dt = left;
    }
}

}  // namespace eng
