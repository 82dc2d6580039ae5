/*
 * Computes poses without keeping state: `samplePose` picks the key in force and tweens towards the
 * next, `blendPoses` mixes two poses, and `applyOffset` puts an offset on a rest transform.
 * Interpolation is linear for each component, rotation included, so halfway from 350 to 10 is 180,
 * not 0.
 */
#include "engine/armature/bone_pose.h"

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {

float lerp(float a, float b, float t)
{
    // `t` isn't clamped; values outside 0..1 extrapolate.
    return a + (b - a) * t;
}

ArmatureTransform lerp(const ArmatureTransform& a, const ArmatureTransform& b, float t)
{
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.rotation, b.rotation, t),
            lerp(a.scaleX, b.scaleX, t), lerp(a.scaleY, b.scaleY, t)};
}

BonePose poseOf(const ArmatureKeyFrame& key)
{
    return {key.pose, static_cast<float>(key.opacity)};
}

}  // namespace

BonePose blendPoses(const BonePose& from, const BonePose& to, float weight)
{
    return {lerp(from.offset, to.offset, weight), lerp(from.opacity, to.opacity, weight)};
}

BonePose samplePose(const ArmatureBoneTimeline& timeline, double frame, int& keyIndex)
{
    const auto& keys = timeline.keys;
    if (keys.empty()) {
        keyIndex = -1;
        return {};
    }
    // Keys are few per bone and sorted; the first key after `frame` bounds the span.
    const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                       [](double f, const ArmatureKeyFrame& k) { return f < k.frame; });
    if (next == keys.begin()) {
        keyIndex = 0;
        return poseOf(keys.front());
    }
    const auto current = next - 1;
    keyIndex = static_cast<int>(current - keys.begin());
    // The end test comes first because the tween below reads `next`. A key without tween holds its
    // pose until the next key takes over.
    if (next == keys.end() || !current->tween) {
        return poseOf(*current);
    }
    // Keys at 10 and 20 with frame 12.5 give t = 0.25. The span is above zero, since `current`
    // lies at or before `frame` and `next` after it.
    const double span = next->frame - current->frame;
    const float t = static_cast<float>((frame - current->frame) / span);
    return blendPoses(poseOf(*current), poseOf(*next), t);
}

ArmatureTransform applyOffset(const ArmatureTransform& rest, const ArmatureTransform& offset)
{
    return {rest.x + offset.x, rest.y + offset.y, rest.rotation + offset.rotation,
            rest.scaleX * offset.scaleX, rest.scaleY * offset.scaleY};
}

}  // namespace eng
