#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/formats/armature_description.h"

namespace eng {

/// What a movement asks of one bone at one moment: the offset from its rest
/// transform and its opacity.
struct BonePose {
    ArmatureTransform offset;
    float opacity = 255;

    bool operator==(const BonePose&) const = default;
};

// Inline: playback samples and places every bone of every armature each frame.

namespace detail {

inline float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

inline ArmatureTransform lerp(const ArmatureTransform& a, const ArmatureTransform& b, float t)
{
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.rotation, b.rotation, t),
            lerp(a.scaleX, b.scaleX, t), lerp(a.scaleY, b.scaleY, t)};
}

inline BonePose poseOf(const ArmatureKeyFrame& key)
{
    return {key.pose, static_cast<float>(key.opacity)};
}

}  // namespace detail

/// `from` at weight 0, `to` at weight 1.
inline BonePose blendPoses(const BonePose& from, const BonePose& to, float weight)
{
    return {detail::lerp(from.offset, to.offset, weight),
            detail::lerp(from.opacity, to.opacity, weight)};
}

/// The pose of `timeline` at `frame` (fractional). Before the first key and
/// after the last the nearest key holds. `keyIndex` receives the key in force
/// (the last one at or before `frame`, or 0 before the first), -1 without keys.
/// On entry it may hold the key in force at the last sample (or -1): playback
/// mostly stays within one key's span, which is then not searched for.
inline BonePose samplePose(const ArmatureBoneTimeline& timeline, double frame, int& keyIndex)
{
    const auto& keys = timeline.keys;
    if (keys.empty()) {
        keyIndex = -1;
        return {};
    }
    // Keys are few per bone and sorted; the first key after `frame` bounds the span.
    auto next = keys.end();
    const auto hint = static_cast<std::size_t>(keyIndex);
    if (keyIndex >= 0 && hint < keys.size() && keys[hint].frame <= frame &&
        (hint + 1 == keys.size() || frame < keys[hint + 1].frame)) {
        next = keys.begin() + static_cast<std::ptrdiff_t>(hint + 1);
    } else {
        next = std::upper_bound(keys.begin(), keys.end(), frame,
                                [](double f, const ArmatureKeyFrame& k) { return f < k.frame; });
    }
    if (next == keys.begin()) {
        keyIndex = 0;
        return detail::poseOf(keys.front());
    }
    const auto current = next - 1;
    keyIndex = static_cast<int>(current - keys.begin());
    if (next == keys.end() || !current->tween) {
        return detail::poseOf(*current);
    }
    const double span = next->frame - current->frame;
    const float t = static_cast<float>((frame - current->frame) / span);
    return blendPoses(detail::poseOf(*current), detail::poseOf(*next), t);
}

/// The rest transform moved by a pose offset: positions and rotation add, scales multiply.
inline ArmatureTransform applyOffset(const ArmatureTransform& rest, const ArmatureTransform& offset)
{
    return {rest.x + offset.x, rest.y + offset.y, rest.rotation + offset.rotation,
            rest.scaleX * offset.scaleX, rest.scaleY * offset.scaleY};
}

}  // namespace eng
