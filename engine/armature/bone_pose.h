#pragma once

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

/// `from` at weight 0, `to` at weight 1.
BonePose blendPoses(const BonePose& from, const BonePose& to, float weight);

/// The pose of `timeline` at `frame` (fractional). Before the first key and
/// after the last the nearest key holds. `keyIndex` receives the key in force
/// (the last one at or before `frame`, or 0 before the first), -1 without keys.
BonePose samplePose(const ArmatureBoneTimeline& timeline, double frame, int& keyIndex);

/// The rest transform moved by a pose offset: positions and rotation add, scales multiply.
ArmatureTransform applyOffset(const ArmatureTransform& rest, const ArmatureTransform& offset);

}  // namespace eng
