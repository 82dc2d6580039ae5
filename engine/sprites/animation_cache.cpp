/*
 * Maps names to animations, holding a reference to each while it is registered. The latest cache
 * constructed becomes the one that get() returns, and pointers from getAnimation carry no
 * reference of their own.
 */
#include "engine/sprites/animation_cache.h"

namespace eng {

namespace {

AnimationCache* s_current = nullptr;

}  // namespace

AnimationCache* AnimationCache::get()
{
    return s_current;
}

AnimationCache::AnimationCache()
{
    s_current = this;
}

AnimationCache::~AnimationCache()
{
    // A newer cache may have taken over, and destroying an older one must not unregister it.
    if (s_current == this) {
        s_current = nullptr;
    }
}

void AnimationCache::addAnimation(Animation* animation, std::string_view name)
{
    if (animation) {
        m_animations.insert_or_assign(std::string(name), RefPtr<Animation>(animation));
    }
}

Animation* AnimationCache::getAnimation(std::string_view name) const
{
    const auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(std::string_view name)
{
    const auto it = m_animations.find(name);
    if (it != m_animations.end()) {
        m_animations.erase(it);
    }
}

void AnimationCache::removeAllAnimations()
{
    m_animations.clear();
}

}  // namespace eng
