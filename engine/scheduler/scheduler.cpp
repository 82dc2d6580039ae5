#include "engine/scheduler/scheduler.h"

#include <algorithm>

#include "engine/core/ref.h"

namespace eng {

struct Scheduler::Timer {
    TimerKey key;
    Callback callback;
    float interval = 0;
    float delay = 0;
    unsigned repeat = kRepeatForever;
    unsigned timesFired = 0;
    float elapsed = 0;
    std::uint64_t addedAtTick = 0;
    std::uint64_t sequence = 0;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    Ref* target = nullptr;
    int priority = 0;
    Callback callback;
    std::uint64_t addedAtTick = 0;
    bool removed = false;
};

struct Scheduler::TargetEntry {
    Ref* target = nullptr;
    bool paused = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
};

namespace {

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

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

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

void Scheduler::schedule(Ref* target, TimerKey key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused)
{
    if (!target || !callback) {
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    for (auto& timer : entry.timers) {
        if (!timer->removed && timer->key == key) {
            timer->callback = std::move(callback);
            timer->interval = std::max(0.0f, interval);
            timer->repeat = repeat;
            timer->delay = std::max(0.0f, delay);
            timer->timesFired = 0;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->key = std::move(key);
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->addedAtTick = m_inTick ? m_tick : 0;
    timer->sequence = ++m_nextSequence;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Ref* target, const TimerKey& key)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        return;
    }
    auto& timers = it->second->timers;
    for (auto t = timers.begin(); t != timers.end(); ++t) {
        if (!(*t)->removed && (*t)->key == key) {
            (*t)->removed = true;
            timers.erase(t);
            break;
        }
    }
    if (!m_inTick && timers.empty() && !it->second->update) {
        m_targets.erase(it);
    }
}

bool Scheduler::isScheduled(const Ref* target, const TimerKey& key) const
{
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        return false;
    }
    return std::any_of(it->second->timers.begin(), it->second->timers.end(),
                       [&](const auto& t) { return !t->removed && t->key == key; });
}

void Scheduler::unscheduleAll(Ref* target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        return;
    }
    for (auto& timer : it->second->timers) {
        timer->removed = true;
    }
    it->second->timers.clear();
    unscheduleUpdate(target);
    if (!m_inTick) {
        m_targets.erase(target);
    }
}

void Scheduler::scheduleUpdate(Ref* target, int priority, Callback callback, bool paused)
{
    if (!target || !callback) {
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    if (entry.update) {
        if (entry.update->priority == priority) {
            entry.update->callback = std::move(callback);
            return;
        }
        unscheduleUpdate(target);
    }
    auto update = std::make_shared<UpdateEntry>();
    update->target = target;
    update->priority = priority;
    update->callback = std::move(callback);
    update->addedAtTick = m_inTick ? m_tick : 0;
    entry.update = update;
    // Stable by arrival: insert after every entry of the same or lower priority.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const auto& e) { return p < e->priority; });
    m_updates.insert(pos, std::move(update));
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end() || !it->second->update) {
        return;
    }
    auto update = std::move(it->second->update);
    update->removed = true;
    m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), update), m_updates.end());
}

void Scheduler::pauseTarget(Ref* target)
{
    if (auto it = m_targets.find(target); it != m_targets.end()) {
        it->second->paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target)
{
    if (auto it = m_targets.find(target); it != m_targets.end()) {
        it->second->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second->paused;
}

void Scheduler::update(float dt)
{
    ++m_tick;
    m_inTick = true;

    const auto updates = m_updates;
    for (const auto& update : updates) {
        if (update->removed || update->addedAtTick == m_tick || isTargetPaused(update->target)) {
            continue;
        }
        RetainDuringCall hold(update->target);
        auto callback = update->callback;  // the call may replace or drop the entry
        callback(dt);
    }

    std::vector<std::pair<Ref*, std::shared_ptr<Timer>>> due;
    for (const auto& [key, entry] : m_targets) {
        if (entry->paused) {
            continue;
        }
        for (const auto& timer : entry->timers) {
            if (timer->removed || timer->addedAtTick == m_tick) {
                continue;
            }
            timer->elapsed += dt;
            const float wait = timer->timesFired == 0 ? timer->interval + timer->delay
                                                      : timer->interval;
            // Summed frame times fall a hair short of round intervals.
            if (timer->elapsed >= wait - kTimeTolerance) {
                due.emplace_back(entry->target, timer);
            }
        }
    }
    // Targets sit in a hash map keyed by address; fire in scheduling order so
    // that runs repeat exactly.
    std::sort(due.begin(), due.end(),
              [](const auto& l, const auto& r) { return l.second->sequence < r.second->sequence; });
    for (auto& [target, timer] : due) {
        if (timer->removed || isTargetPaused(target)) {
            continue;
        }
        const float passed = timer->elapsed;
        timer->elapsed = 0;
        ++timer->timesFired;
        const bool last = timer->repeat != kRepeatForever && timer->timesFired > timer->repeat;
        auto callback = timer->callback;
        if (last) {
            unschedule(target, timer->key);
        }
        RetainDuringCall hold(target);
        callback(passed);
    }

    m_inTick = false;
    dropEmptyEntries();
}

void Scheduler::dropEmptyEntries()
{
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (it->second->timers.empty() && !it->second->update) {
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t Scheduler::getTimerCount() const
{
    std::size_t count = 0;
    for (const auto& [key, entry] : m_targets) {
        count += entry->timers.size();
    }
    return count;
}

}  // namespace eng
