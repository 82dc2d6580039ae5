#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/ref_ptr.h"
#include "engine/core/string_map.h"
#include "engine/sprites/animation.h"

namespace eng {

/// Frame animations by name. Changing a cached animation's delay changes it
/// for every later Animate made from it. One instance lives while the app or
/// a test runs (see GraphicsServices).
class AnimationCache {
public:
    /// The live instance, or nullptr.
    static AnimationCache* get();

    AnimationCache();
    ~AnimationCache();
    AnimationCache(const AnimationCache&) = delete;
    AnimationCache& operator=(const AnimationCache&) = delete;

    /// Registers (or replaces) the animation under `name`; null is ignored.
    void addAnimation(Animation* animation, std::string_view name);
    /// nullptr when absent.
    Animation* getAnimation(std::string_view name) const;
    void removeAnimation(std::string_view name);
    void removeAllAnimations();
    std::size_t getAnimationCount() const { return m_animations.size(); }

private:
    StringMap<RefPtr<Animation>> m_animations;
};

}  // namespace eng
