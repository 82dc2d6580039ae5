#pragma once

#include "engine/actions/action_interval.h"
#include "engine/core/ref_ptr.h"
#include "engine/sprites/animation.h"
#include "engine/sprites/sprite_frame.h"

namespace eng {

/// Plays a frame animation on a sprite (a target that is not a sprite is
/// left alone). It lasts the animation's duration times its loops, as they
/// are when the action is made; at the end the last frame stays, unless the
/// animation asks for the original frame back.
class Animate : public ActionInterval {
public:
    /// Autoreleased; nullptr for a null animation.
    [[nodiscard]] static Animate* create(Animation* animation);

    ~Animate() override;

    // eng::Action
    void startWithTarget(Node* target) override;
    void stop() override;

    // eng::ActionInterval
    [[nodiscard]] Animate* clone() const override;
    void update(float t) override;

    Animation* getAnimation() const { return m_animation.get(); }

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> m_animation;
    std::vector<float> m_splitTimes;  // start of each frame in 0..1 of one loop
    RefPtr<SpriteFrame> m_originalFrame;
    int m_shownFrame = -1;
};

}  // namespace eng
