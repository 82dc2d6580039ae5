#pragma once

#include "engine/actions/finite_time_action.h"

namespace eng {

/// An action spread over its duration. Subclasses implement `update(t)`,
/// where t runs from 0 to exactly 1; the final value is always applied.
class ActionInterval : public FiniteTimeAction {
public:
    /// Seconds by which accumulated time may fall short of the duration and still end it.
    static constexpr float kTimeTolerance = 1e-5f;

    // eng::Action
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }

    // eng::FiniteTimeAction
    float advance(float dt) override;
    [[nodiscard]] ActionInterval* clone() const override = 0;

    /// Applies the state at progress `t` in [0, 1] (eases may pass values outside).
    virtual void update(float t) = 0;
    float getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    float m_elapsed = 0;
    bool m_done = false;
};

}  // namespace eng
