/*
 * Turns progress into a frame of the animation. The constructor works out where each frame starts
 * as a fraction of one loop, and update() looks up the frame for the current progress. The
 * sprite's own frame is kept at the start if the animation wants it back, and stop() restores it,
 * also when the action is cut short.
 */
#include "engine/actions/animate.h"

#include <cmath>

#include "engine/sprites/sprite.h"

namespace eng {

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration() * static_cast<float>(animation->getLoops())),
      m_animation(animation)
{
    const float total = animation->getTotalDelayUnits();
    float elapsed = 0;
    for (const Animation::Frame& frame : animation->getFrames()) {
        // Delays of 1, 1 and 2 units give starts of 0, 0.25 and 0.5.
        m_splitTimes.push_back(total > 0 ? elapsed / total : 0);
        elapsed += frame.delayUnits;
    }
}

Animate::~Animate() = default;

Animate* Animate::create(Animation* animation)
{
    if (!animation) {
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

Animate* Animate::clone() const
{
    return create(m_animation.get());
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update of each run sets a frame.
    m_shownFrame = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_originalFrame = sprite && m_animation->getRestoreOriginalFrame() ? sprite->getSpriteFrame()
                                                                       : nullptr;
}

void Animate::stop()
{
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && m_originalFrame) {
        sprite->setSpriteFrame(m_originalFrame.get());
    }
    m_originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = m_animation->getFrames();
    if (!sprite || frames.empty()) {
        return;
    }
    // Position inside the current loop; the very end belongs to the last frame.
    const float loops = static_cast<float>(std::max(1u, m_animation->getLoops()));
    // With two loops, t = 0.75 gives 1.5, which is 0.5 into the second loop.
    float inLoop = t * loops;
    inLoop = t >= 1 ? 1 : inLoop - std::floor(inLoop);
    int index = 0;
    for (std::size_t i = 0; i < m_splitTimes.size(); ++i) {
        if (m_splitTimes[i] <= inLoop) {
            index = static_cast<int>(i);
        }
    }
    if (t >= 1) {
        index = static_cast<int>(frames.size()) - 1;
    }
    // Frames usually last several updates; the sprite is touched only on a change.
    if (index != m_shownFrame) {
        m_shownFrame = index;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].spriteFrame.get());
    }
}

}  // namespace eng
