#pragma once

#include <functional>

namespace eng {

/// Paces a real-time frame loop: frames start one interval apart on the
/// clock, and each frame's dt is the real time since the previous one,
/// capped so that a stall (a blocking message box, a debugger) does not
/// jump the game ahead by seconds. Falling behind does not cause a burst
/// of catch-up frames.
class FramePacer {
public:
    using Clock = std::function<double()>;      // seconds, monotonic
    using Sleep = std::function<void(double)>;  // seconds

    static constexpr double kMaxStep = 0.1;

    /// Without a clock and sleep, the steady clock and a thread sleep are used.
    explicit FramePacer(double interval, Clock clock = {}, Sleep sleep = {});

    /// Waits for the next frame's start and returns its dt in seconds. The
    /// first frame returns 0.
    double waitForNextFrame();
    /// Forget the time that passed (after the window comes back).
    void reset();

private:
    double m_interval;
    Clock m_clock;
    Sleep m_sleep;
    double m_nextStart = -1;
    double m_lastStart = -1;
};

}  // namespace eng
