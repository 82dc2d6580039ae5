#include "engine/actions/action_interval.h"

#include <algorithm>

namespace eng {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

float ActionInterval::advance(float dt)
{
    if (m_done) {
        return dt;
    }
    m_elapsed += std::max(0.0f, dt);
    const float duration = getDuration();
    // Frame times summed in floats fall a hair short of round durations; without
    // the tolerance a 1 s move at 60 frames per second would need a 61st frame.
    if (duration <= 0 || m_elapsed >= duration - kTimeTolerance) {
        m_done = true;
        update(1.0f);
        return duration <= 0 ? std::max(0.0f, dt) : std::max(0.0f, m_elapsed - duration);
    }
    update(m_elapsed / duration);
    return 0;
}

}  // namespace eng
