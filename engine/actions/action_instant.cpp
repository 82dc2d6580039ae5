/*
 * Runs `execute()` once per start, on the first advance, and hands back the whole step, negatives
 * as 0.
 */
#include "engine/actions/action_instant.h"

#include <algorithm>


namespace eng {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

float ActionInstant::advance(float dt)
{
    if (!m_done) {
        // Set first, so advancing again from inside `execute()` cannot repeat it.
        m_done = true;
        execute();
    }
    return std::max(0.0f, dt);
}

}  // namespace eng
