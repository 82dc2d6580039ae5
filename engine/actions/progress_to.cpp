/*
 * Moves a progress timer linearly between two percentages, starting from the one it shows when the
 * action starts.
 */
#include "engine/actions/progress_to.h"

#include "engine/core/ref_ptr.h"
#include "engine/progress/progress_timer.h"

namespace eng {

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    return autoreleased(new ProgressTo(duration, percentage));
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const auto* timer = dynamic_cast<const ProgressTimer*>(target);
    m_from = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget())) {
        // At the end m_to is set directly, since the sum could miss it by a rounding error.
        timer->setPercentage(t >= 1 ? m_to : m_from + (m_to - m_from) * t);
    }
}

}  // namespace eng
