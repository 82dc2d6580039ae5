/*
 * Remaps the progress of a wrapped interval action through a curve before that action sees it. The
 * wrapper takes its duration from the inner action, starts and stops it together with itself, and
 * in update feeds it the value from apply, a pure function of curve, parameter and time. The free
 * functions at the end only pick a curve and its parameter.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal steepness, the later ones shifted so that neighbours meet at 1. At t =
// 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second starts at 0.25 + 0.75 = 1 before
// dipping to 0.75.
float bounceTime(float t)
{
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

// Reads the duration through inner, so inner must not be null; create checks that first.
ActionEase::ActionEase(Curve curve, ActionInterval* inner, float parameter)
    : ActionInterval(inner->getDuration()), m_curve(curve), m_inner(inner), m_parameter(parameter)
{
}

ActionEase* ActionEase::create(Curve curve, ActionInterval* inner, float parameter)
{
    if (!inner) {
        return nullptr;
    }
    return autoreleased(new ActionEase(curve, inner, parameter));
}

ActionEase* ActionEase::clone() const
{
    // The inner action is cloned too, because it holds per-run state such as its target and start
    // values.
    return create(m_curve, m_inner->clone(), m_parameter);
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The inner action records its own start values here, which its update then interpolates from.
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    m_inner->update(apply(m_curve, m_parameter, t));
}

float ActionEase::apply(Curve curve, float p, float t)
{
    // Pins both ends exactly, which some formulas miss: ElasticOut with period 0.3 would give
    // about 1.0005 at t = 1.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    switch (curve) {
    case Curve::In:
        return std::pow(t, p);
    case Curve::Out:
        // A zero rate would divide by zero, so it jumps straight to the end value.
        return p != 0 ? std::pow(t, 1 / p) : 1.0f;
    case Curve::InOut: {
        const float u = t * 2;
        // Two mirrored halves meet at 0.5; with p = 2, t = 0.25 gives 0.125 and t = 0.75 gives
        // 0.875.
        return u < 1 ? 0.5f * std::pow(u, p) : 1.0f - 0.5f * std::pow(2 - u, p);
    }
    case Curve::ElasticIn: {
        const float period = p > 0 ? p : 0.3f;
        const float u = t - 1;
        return -std::pow(2.0f, 10 * u) * std::sin((u - period / 4) * kTwoPi / period);
    }
    case Curve::ElasticOut: {
        const float period = p > 0 ? p : 0.3f;
        return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * kTwoPi / period) + 1;
    }
    case Curve::BounceIn:
        return 1 - bounceTime(1 - t);
    case Curve::BounceOut:
        return bounceTime(t);
    case Curve::BackIn:
        // Goes below 0 early on, about -0.088 at t = 0.5, so inner actions must accept progress
        // outside [0, 1].
        return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Curve::BackOut: {
        const float u = t - 1;
        return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    }
    return t;
}

ActionEase* easeIn(ActionInterval* inner, float rate)
{
    return ActionEase::create(ActionEase::Curve::In, inner, rate);
}

ActionEase* easeOut(ActionInterval* inner, float rate)
{
    return ActionEase::create(ActionEase::Curve::Out, inner, rate);
}

ActionEase* easeInOut(ActionInterval* inner, float rate)
{
    return ActionEase::create(ActionEase::Curve::InOut, inner, rate);
}

ActionEase* easeElasticIn(ActionInterval* inner, float period)
{
    return ActionEase::create(ActionEase::Curve::ElasticIn, inner, period);
}

ActionEase* easeElasticOut(ActionInterval* inner, float period)
{
    return ActionEase::create(ActionEase::Curve::ElasticOut, inner, period);
}

ActionEase* easeBounceIn(ActionInterval* inner)
{
    return ActionEase::create(ActionEase::Curve::BounceIn, inner, 0);
}

ActionEase* easeBounceOut(ActionInterval* inner)
{
    return ActionEase::create(ActionEase::Curve::BounceOut, inner, 0);
}

ActionEase* easeBackIn(ActionInterval* inner)
{
    return ActionEase::create(ActionEase::Curve::BackIn, inner, 0);
}

ActionEase* easeBackOut(ActionInterval* inner)
{
    return ActionEase::create(ActionEase::Curve::BackOut, inner, 0);
}

}  // namespace eng
