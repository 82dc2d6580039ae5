#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/fwd.h"

namespace eng {

class Ref;

/// Names one timer of a target: a member selector, or a text key for function timers.
struct TimerKey {
    TimerSelector selector = nullptr;
    std::string name;

    bool operator==(const TimerKey& other) const
    {
        return selector == other.selector && name == other.name;
    }
};

/// Interval timers, one-shots and per-frame updates, ticked once per frame.
///
/// A timer fires when the time accumulated since it was scheduled (or last
/// fired) reaches its interval; it receives that accumulated time and starts
/// again from zero. Interval 0 fires every frame with the frame's dt. A timer
/// or update added during a tick first runs on the next tick. Targets are
/// retained during their own call, so a call may remove its own node.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    /// Seconds by which accumulated time may fall short of an interval and still fire it.
    static constexpr float kTimeTolerance = 1e-5f;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// `repeat` extra calls after the first (kRepeatForever: no end); the first
    /// call waits `interval + delay`. An existing timer with the same key keeps
    /// its accumulated time and takes the new settings. `paused` applies when
    /// the target has no timers yet.
    void schedule(Ref* target, TimerKey key, Callback callback, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(Ref* target, const TimerKey& key);
    bool isScheduled(const Ref* target, const TimerKey& key) const;
    /// Timers and the update of the target.
    void unscheduleAll(Ref* target);

    void scheduleUpdate(Ref* target, int priority, Callback callback, bool paused);
    void unscheduleUpdate(Ref* target);

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    /// One tick: per-frame updates in priority order, then interval timers and one-shots.
    void update(float dt);

    std::size_t getTimerCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;

    TargetEntry* find(const Ref* target) const;
    TargetEntry& entryFor(Ref* target, bool paused);
    void insertUpdate(std::unique_ptr<UpdateEntry> update);
    void dropTargetIfEmpty(TargetEntry& entry);
    void compact();

    std::vector<std::unique_ptr<Timer>> m_timers;        // scheduling order
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;  // priority, then arrival
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;  // added during a tick
    std::unordered_map<const Ref*, std::unique_ptr<TargetEntry>> m_targets;
    std::uint64_t m_tick = 0;
    bool m_inTick = false;
    bool m_needsCompaction = false;
};

}  // namespace eng
