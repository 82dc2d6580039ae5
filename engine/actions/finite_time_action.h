#pragma once

#include "engine/actions/action.h"

namespace eng {

/// An action with a known length. Composite actions drive their parts
/// through `advance`, which hands back unused time so that the next part of a
/// sequence starts in the same frame.
class FiniteTimeAction : public Action {
public:
    /// Seconds.
    float getDuration() const { return m_duration; }

    // eng::Action
    void step(float dt) override { advance(dt); }

    /// Progresses by `dt` seconds and returns the part of `dt` left over after
    /// the action finished (0 while it is still running).
    virtual float advance(float dt) = 0;

    [[nodiscard]] FiniteTimeAction* clone() const override = 0;

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration < 0 ? 0 : duration) {}
    void setDuration(float duration) { m_duration = duration < 0 ? 0 : duration; }

private:
    float m_duration;
};

}  // namespace eng
