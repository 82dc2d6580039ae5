#pragma once

#include "engine/actions/action_interval.h"
#include "engine/core/ref_ptr.h"

namespace eng {

/// Reshapes the time of an inner action with a curve; the inner action's
/// start and end values are kept exactly.
class ActionEase : public ActionInterval {
public:
    enum class Curve {
        In,          // t^rate
        Out,         // t^(1/rate)
        InOut,
        ElasticIn,   // parameter: period
        ElasticOut,
        BounceIn,
        BounceOut,
        BackIn,      // overshoots before the start
        BackOut,     // overshoots past the end
    };

    /// nullptr when `inner` is null.
    [[nodiscard]] static ActionEase* create(Curve curve, ActionInterval* inner, float parameter);

    // eng::Action
    [[nodiscard]] ActionEase* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // eng::ActionInterval
    void update(float t) override;

    /// The curve's value at t in [0, 1]; 0 and 1 map to themselves.
    static float apply(Curve curve, float parameter, float t);

private:
    ActionEase(Curve curve, ActionInterval* inner, float parameter);

    Curve m_curve;
    RefPtr<ActionInterval> m_inner;
    float m_parameter;
};

/// Shorthands for the curves.
[[nodiscard]] ActionEase* easeIn(ActionInterval* inner, float rate);
[[nodiscard]] ActionEase* easeOut(ActionInterval* inner, float rate);
[[nodiscard]] ActionEase* easeInOut(ActionInterval* inner, float rate);
[[nodiscard]] ActionEase* easeElasticIn(ActionInterval* inner, float period = 0.3f);
[[nodiscard]] ActionEase* easeElasticOut(ActionInterval* inner, float period = 0.3f);
[[nodiscard]] ActionEase* easeBounceIn(ActionInterval* inner);
[[nodiscard]] ActionEase* easeBounceOut(ActionInterval* inner);
[[nodiscard]] ActionEase* easeBackIn(ActionInterval* inner);
[[nodiscard]] ActionEase* easeBackOut(ActionInterval* inner);

}  // namespace eng
