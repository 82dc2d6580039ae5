#pragma once

#include "engine/actions/finite_time_action.h"

namespace eng {

/// An action that happens at one moment: the first time it is advanced, never
/// inside `runAction` itself.
class ActionInstant : public FiniteTimeAction {
public:
    // eng::Action
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }

    // eng::FiniteTimeAction
    float advance(float dt) override;
    [[nodiscard]] ActionInstant* clone() const override = 0;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    /// Does the action's work on the target.
    virtual void execute() = 0;

private:
    bool m_done = false;
};

}  // namespace eng
