#include "engine/scheduler/scheduler.h"

#include <algorithm>

#include "engine/core/ref.h"

namespace eng {

struct Scheduler::Timer {
    TargetEntry* owner = nullptr;  // null once unscheduled
    TimerKey key;
    Callback callback;
    // While `callback` runs it is neither replaced nor destroyed: a new one
    // waits here until the call returns, and a dropped one goes with the timer.
    Callback replacement;
    bool running = false;
    float interval = 0;
    float delay = 0;
    unsigned repeat = kRepeatForever;
    unsigned timesFired = 0;
    float elapsed = 0;
    std::uint64_t addedAtTick = 0;
};

struct Scheduler::UpdateEntry {
    TargetEntry* owner = nullptr;  // null once unscheduled
    int priority = 0;
    Callback callback;
    Callback replacement;  // as for timers
    bool running = false;
    std::uint64_t addedAtTick = 0;
};

// Held by unique_ptr in the map, so the owner pointers stay valid when the map rehashes. An entry
// lasts only while it has a timer or an update, and its paused flag is lost with it.
struct Scheduler::TargetEntry {
    Ref* target = nullptr;
    bool paused = false;
    std::vector<Timer*> timers;  // owned by m_timers
    UpdateEntry* update = nullptr;  // owned by m_updates or m_pendingUpdates
};

namespace {

/// Replaces a call-back, or leaves the new one waiting when the old one is running.
template <class Entry>
void replaceCallback(Entry& entry, Scheduler::Callback callback)
{
    if (entry.running) {
        entry.replacement = std::move(callback);
    } else {
        entry.callback = std::move(callback);
    }
}

/// Drops a call-back, unless it is running: then it goes when the call has returned.
template <class Entry>
void dropCallback(Entry& entry)
{
    entry.replacement = nullptr;
    if (!entry.running) {
        entry.callback = nullptr;
    }
}

/// Runs the entry's call-back in place, then installs a replacement that came
/// during the call, or drops the call-back if the entry was unscheduled.
template <class Entry>
void runCallback(Entry& entry, float dt)
{
    entry.running = true;
    entry.callback(dt);
    entry.running = false;
    if (entry.replacement) {
        entry.callback = std::move(entry.replacement);
        entry.replacement = nullptr;
    }
    if (!entry.owner) {
        entry.callback = nullptr;
    }
}

// Keeps the target alive through its own call, which may remove its node.
class RetainDuringCall {
public:
    explicit RetainDuringCall(Ref* target) : m_target(target) { m_target->retain(); }
    ~RetainDuringCall() { m_target->release(); }
    RetainDuringCall(const RetainDuringCall&) = delete;
    RetainDuringCall& operator=(const RetainDuringCall&) = delete;

private:
    Ref* m_target;
};

}  // namespace

// Defined here because destroying the vectors and the map needs the complete Timer, UpdateEntry
// and TargetEntry types.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetEntry* Scheduler::find(const Ref* target) const
{
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : it->second.get();
}

Scheduler::TargetEntry& Scheduler::entryFor(Ref* target, bool paused)
{
    auto& slot = m_targets[target];
    if (!slot) {
        slot = std::make_unique<TargetEntry>();
        slot->target = target;
        slot->paused = paused;
    }
    return *slot;
}

void Scheduler::dropTargetIfEmpty(TargetEntry& entry)
{
    if (entry.timers.empty() && !entry.update) {
        m_targets.erase(entry.target);  // destroys `entry`
    }
}

void Scheduler::schedule(Ref* target, TimerKey key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused)
{
    if (!target || !callback) {
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    for (Timer* timer : entry.timers) {
        if (timer->key == key) {
            replaceCallback(*timer, std::move(callback));
            timer->interval = std::max(0.0f, interval);
            timer->repeat = repeat;
            timer->delay = std::max(0.0f, delay);
            timer->timesFired = 0;
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->owner = &entry;
    timer->key = std::move(key);
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->addedAtTick = m_inTick ? m_tick : 0;
    entry.timers.push_back(timer.get());
    m_timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Ref* target, const TimerKey& key)
{
    TargetEntry* entry = find(target);
    if (!entry) {
        return;
    }
    auto& timers = entry->timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](Timer* t) { return t->key == key; });
    if (it == timers.end()) {
        return;
    }
    (*it)->owner = nullptr;
    dropCallback(**it);
    timers.erase(it);
    m_needsCompaction = true;
    dropTargetIfEmpty(*entry);
}

bool Scheduler::isScheduled(const Ref* target, const TimerKey& key) const
{
    const TargetEntry* entry = find(target);
    return entry && std::any_of(entry->timers.begin(), entry->timers.end(),
                                [&](const Timer* t) { return t->key == key; });
}

void Scheduler::unscheduleAll(Ref* target)
{
    TargetEntry* entry = find(target);
    if (!entry) {
        return;
    }
    for (Timer* timer : entry->timers) {
        timer->owner = nullptr;
        dropCallback(*timer);
    }
    entry->timers.clear();
    if (entry->update) {
        entry->update->owner = nullptr;
        dropCallback(*entry->update);
        entry->update = nullptr;
    }
    m_needsCompaction = true;
    m_targets.erase(target);
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> update)
{
    // Stable by arrival: after every entry of the same or lower priority.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), update->priority,
                                [](int p, const auto& e) { return p < e->priority; });
    // With priorities 0, 0, 5 present, a new 0 goes to index 2, ahead of the 5.
    m_updates.insert(pos, std::move(update));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, Callback callback, bool paused)
{
    if (!target || !callback) {
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    if (entry.update) {
        if (entry.update->priority == priority) {
            replaceCallback(*entry.update, std::move(callback));
            return;
        }
        entry.update->owner = nullptr;
        dropCallback(*entry.update);
        entry.update = nullptr;
        m_needsCompaction = true;
    }
    auto update = std::make_unique<UpdateEntry>();
    update->owner = &entry;
    update->priority = priority;
    update->callback = std::move(callback);
    update->addedAtTick = m_inTick ? m_tick : 0;
    entry.update = update.get();
    if (m_inTick) {
        m_pendingUpdates.push_back(std::move(update));  // indexes of m_updates stay valid
    } else {
        insertUpdate(std::move(update));
    }
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    TargetEntry* entry = find(target);
    if (!entry || !entry->update) {
        return;
    }
    entry->update->owner = nullptr;
    dropCallback(*entry->update);
    entry->update = nullptr;
    m_needsCompaction = true;
    dropTargetIfEmpty(*entry);
}

// Does nothing for a target without timers or an update, so no pause is remembered for it; the
// `paused` argument of a later schedule call decides instead.
void Scheduler::pauseTarget(Ref* target)
{
    if (TargetEntry* entry = find(target)) {
        entry->paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target)
{
    if (TargetEntry* entry = find(target)) {
        entry->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    const TargetEntry* entry = find(target);
    return entry && entry->paused;
}

void Scheduler::update(float dt)
{
    ++m_tick;
    m_inTick = true;

    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry* update = m_updates[i].get();
        if (!update->owner || update->owner->paused || update->addedAtTick == m_tick) {
            continue;
        }
        RetainDuringCall hold(update->owner->target);
        // As for timers: the call may replace or drop its own entry.
        runCallback(*update, dt);
    }

    // New timers go to the back and are skipped by their tick mark.
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer* timer = m_timers[i].get();
        if (!timer->owner || timer->owner->paused || timer->addedAtTick == m_tick) {
            continue;
        }
        timer->elapsed += dt;
        const float wait = timer->timesFired == 0 ? timer->interval + timer->delay : timer->interval;
        // Summed frame times fall a hair short of round intervals.
        if (timer->elapsed < wait - kTimeTolerance) {
            continue;
        }
        const float passed = timer->elapsed;
        timer->elapsed = 0;
        ++timer->timesFired;
        Ref* target = timer->owner->target;
        RetainDuringCall hold(target);
        // The call may unschedule or re-schedule this very timer; it runs in
        // place and the timer keeps its call-back until the call returns.
        // Timer objects live until the end of the tick, so `timer` stays valid.
        if (timer->repeat != kRepeatForever && timer->timesFired > timer->repeat) {
            timer->running = true;  // the last call: gone before it runs
            unschedule(target, timer->key);
        }
        runCallback(*timer, passed);
    }

    m_inTick = false;
    for (auto& update : m_pendingUpdates) {
        if (update->owner) {
            insertUpdate(std::move(update));
        }
    }
    m_pendingUpdates.clear();
    if (m_needsCompaction) {
        compact();
    }
}

void Scheduler::compact()
{
    m_needsCompaction = false;
    std::erase_if(m_timers, [](const auto& timer) { return !timer->owner; });
    std::erase_if(m_updates, [](const auto& update) { return !update->owner; });
}

// Counted through the targets, so cancelled timers still awaiting compact() are left out, and so
// are per-frame updates.
std::size_t Scheduler::getTimerCount() const
{
    std::size_t count = 0;
    for (const auto& [key, entry] : m_targets) {
        count += entry->timers.size();
    }
    return count;
}

}  // namespace eng
