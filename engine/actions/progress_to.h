#pragma once

#include "engine/actions/action_interval.h"

namespace eng {

/// Moves a progress timer's percentage from where it is at start to a target
/// (a target that is not a progress timer is left alone); the exact target
/// is set at the end.
class ProgressTo : public ActionInterval {
public:
    /// Autoreleased.
    [[nodiscard]] static ProgressTo* create(float duration, float percentage);

    // eng::Action
    void startWithTarget(Node* target) override;

    // eng::ActionInterval
    [[nodiscard]] ProgressTo* clone() const override { return create(getDuration(), m_to); }
    void update(float t) override;

private:
    ProgressTo(float duration, float percentage) : ActionInterval(duration), m_to(percentage) {}

    float m_from = 0;
    float m_to;
};

}  // namespace eng
