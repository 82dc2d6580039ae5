/*
 * Actions that change one node property over time. Each startWithTarget calls the base class first
 * and then records the node's current value, so the start is read when the action begins and not
 * when it is created. Each update computes the property afresh from that start and the progress t,
 * so rounding does not build up from frame to frame, and changes made elsewhere to the same
 * property are overwritten. Without a target, update does nothing.
 */
#include "engine/actions/interval_actions.h"

#include <cmath>

#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {

namespace {

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Rounds to the nearest step and clamps, because an easing curve can push t outside [0, 1]. Going
// from 0 to 255 at t = 1.1 gives about 280, which becomes 255; converting such a float to a byte
// unclamped would be undefined behaviour.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t)
{
    const float v = std::round(lerp(a, b, t));
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace

DelayTime* DelayTime::create(float duration)
{
    return autoreleased(new DelayTime(duration));
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The fallback only gives the member a defined value; update checks the target again before
    // using it.
    m_start = target ? target->getPosition() : Vec2{};
}

void MoveTo::update(float t)
{
    if (Node* target = getTarget()) {
        target->setPosition(m_start + (m_end - m_start) * t);
    }
}

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getPosition() : Vec2{};
}

void MoveBy::update(float t)
{
    if (Node* target = getTarget()) {
        // Sets start plus a share of the delta instead of adding to the current position, so the
        // frame rate does not affect where the node ends.
        target->setPosition(m_start + m_delta * t);
    }
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getPosition() : Vec2{};
}

void JumpTo::update(float t)
{
    Node* target = getTarget();
    if (!target) {
        return;
    }
    const Vec2 delta = m_end - m_start;
    // Lands exactly on the end point, free of rounding in the interpolation.
    if (t >= 1.0f) {
        target->setPosition(m_end);
        return;
    }
    // Progress within the current hop, from 0 up to 1. With 2 jumps, t = 0.25 gives hop 0.5 and
    // the full height, while t = 0.5 gives hop 0 and puts the node back on the line.
    const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // The product hop * (1 - hop) peaks at 0.25, so the factor 4 makes the peak equal m_height.
    const float lift = m_height * 4.0f * hop * (1.0f - hop);
    target->setPosition(Vec2{m_start.x + delta.x * t, m_start.y + delta.y * t + lift});
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return autoreleased(new ScaleTo(duration, scale, scale, true));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(duration, scaleX, scaleY, false));
}

ScaleTo* ScaleTo::clone() const
{
    // Calls the constructor directly because the create overload with two scales would reset the
    // uniform flag and lose the mirroring support.
    return autoreleased(new ScaleTo(getDuration(), m_endX, m_endY, m_uniform));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target ? target->getScaleX() : 1;
    m_startY = target ? target->getScaleY() : 1;
    // A node mirrored through a negative x scale reports |x| == y; driving it
    // through setScale lets the node keep its own sign.
    m_viaSetScale = m_uniform && std::fabs(m_startX) == m_startY;
}

void ScaleTo::update(float t)
{
    Node* target = getTarget();
    if (!target) {
        return;
    }
    if (m_viaSetScale) {
        // Interpolates from the y scale, which carries the magnitude without the mirror sign: a
        // node at x = -2, y = 2 starts from 2.
        target->setScale(lerp(m_startY, m_endY, t));
        return;
    }
    target->setScaleX(lerp(m_startX, m_endX, t));
    target->setScaleY(lerp(m_startY, m_endY, t));
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The delta is used unwrapped, so 720 degrees makes two full turns, unlike RotateTo.
    m_start = target ? target->getRotation() : 0;
}

void RotateBy::update(float t)
{
    if (Node* target = getTarget()) {
        target->setRotation(m_start + m_delta * t);
    }
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? std::fmod(target->getRotation(), 360.0f) : 0;
    // The difference is brought into [-180, 180] to turn the shorter way. From 350 to 10 it is
    // -340, which becomes 20, so the node turns through 370 instead of going back. A difference of
    // exactly 180 keeps its sign.
    m_delta = std::fmod(m_end - m_start, 360.0f);
    if (m_delta > 180) {
        m_delta -= 360;
    } else if (m_delta < -180) {
        m_delta += 360;
    }
}

void RotateTo::update(float t)
{
    if (Node* target = getTarget()) {
        // The last step sets the requested angle itself, as the path may end a full turn away from
        // it, such as at 370 for a target of 10.
        target->setRotation(t >= 1.0f ? m_end : m_start + m_delta * t);
    }
}

SkewTo* SkewTo::create(float duration, float skewX, float skewY)
{
    return autoreleased(new SkewTo(duration, skewX, skewY));
}

void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target ? target->getSkewX() : 0;
    m_startY = target ? target->getSkewY() : 0;
}

void SkewTo::update(float t)
{
    if (Node* target = getTarget()) {
        target->setSkewX(lerp(m_startX, m_endX, t));
        target->setSkewY(lerp(m_startY, m_endY, t));
    }
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return autoreleased(new TintTo(duration, color));
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getColor() : Color3B::White;
}

void TintTo::update(float t)
{
    if (Node* target = getTarget()) {
        // Each channel is blended and clamped on its own.
        target->setColor(Color3B{lerpByte(m_start.r, m_end.r, t), lerpByte(m_start.g, m_end.g, t),
                                 lerpByte(m_start.b, m_end.b, t)});
    }
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t)
{
    if (Node* target = getTarget()) {
        target->setOpacity(lerpByte(m_start, m_end, t));
    }
}

FadeIn* FadeIn::create(float duration)
{
    // Starts from the node's current opacity, as FadeTo does, so a node already at 255 shows no
    // change unless its opacity is set lower beforehand.
    return autoreleased(new FadeIn(duration));
}

FadeOut* FadeOut::create(float duration)
{
    return autoreleased(new FadeOut(duration));
}

}  // namespace eng
