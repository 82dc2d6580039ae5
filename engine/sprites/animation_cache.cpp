/*
 * Holds counted references to animations by name and hands them out as plain pointers, while the
 * constructor and destructor claim and release the instance slot that `get` reads.
 */
#include "engine/sprites/animation_cache.h"

#include "engine/core/current_instance.h"

namespace eng {

AnimationCache* AnimationCache::get() { return CurrentInstance<AnimationCache>::get(); }

AnimationCache::AnimationCache() { CurrentInstance<AnimationCache>::claim(this); }

AnimationCache::~AnimationCache() { CurrentInstance<AnimationCache>::release(this); }

void AnimationCache::addAnimation(Animation* animation, std::string_view name)
{
    if (animation) {
        // Replacing an entry drops the cache's reference to the old animation.
        m_animations.insert_or_assign(std::string(name), RefPtr<Animation>(animation));
    }
}

Animation* AnimationCache::getAnimation(std::string_view name) const
{
    return findRef(m_animations, name);
}

void AnimationCache::removeAnimation(std::string_view name)
{
    eraseKey(m_animations, name);
}

void AnimationCache::removeAllAnimations()
{
    m_animations.clear();
}

}  // namespace eng
