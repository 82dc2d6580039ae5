/*
 * Schedules frame starts from two remembered times: the last start, which gives dt, and the next
 * planned start, which gives the wait. A negative last start means no frame yet, so a supplied
 * clock must not return negative times.
 */
#include "engine/app/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace eng {

FramePacer::FramePacer(double interval, Clock clock, Sleep sleep)
    : m_interval(interval > 0 ? interval : 1.0 / 60.0),
      m_clock(std::move(clock)),
      m_sleep(std::move(sleep))
{
    if (!m_clock) {
        m_clock = [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    if (!m_sleep) {
        m_sleep = [](double seconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        };
    }
}

double FramePacer::waitForNextFrame()
{
    double now = m_clock();
    if (m_lastStart < 0) {
        m_lastStart = now;
        m_nextStart = now + m_interval;
        return 0;
    }
    if (now < m_nextStart) {
        m_sleep(m_nextStart - now);
        // Taking the later reading keeps the start time from moving backwards if the clock does.
        now = std::max(m_clock(), now);
    }
    const double dt = std::clamp(now - m_lastStart, 0.0, kMaxStep);
    m_lastStart = now;
    // Keep the beat while on time; once late, start the beat again from now.
    m_nextStart += m_interval;
    // With a 0.02 s interval and a start due at 1.00, starting at 1.005 plans 1.02, but starting
    // at 1.05 plans 1.07.
    if (m_nextStart <= now) {
        m_nextStart = now + m_interval;
    }
    return dt;
}

void FramePacer::reset()
{
    m_lastStart = -1;
    m_nextStart = -1;
}

}  // namespace eng
