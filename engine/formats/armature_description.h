#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace eng {

/// Placement of a bone or a display inside its parent: scene units, degrees
/// (clockwise positive, as for nodes) and scale factors.
struct ArmatureTransform {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;

    bool operator==(const ArmatureTransform&) const = default;
};

enum class ArmatureDisplayKind { Sprite, Armature };

/// One thing a bone can show: a sprite frame found by name in the sprite-frame
/// cache, or another registered armature.
struct ArmatureDisplayDescription {
    ArmatureDisplayKind kind = ArmatureDisplayKind::Sprite;
    std::string name;  // sprite frame name ("zom10.png") or armature name
    ArmatureTransform transform;
    Vec2 anchor{0.5f, 0.5f};
    /// Size used while the sprite frame is not cached, so that bounds hold
    /// without pictures (tests, the pack checker).
    float width = 0;
    float height = 0;

    bool operator==(const ArmatureDisplayDescription&) const = default;
};

/// Bones are listed parents first: `parent` names an earlier bone or is empty.
struct ArmatureBoneDescription {
    std::string name;
    std::string parent;
    ArmatureTransform rest;
    int z = 0;  // among the parent's children; negative draws behind the parent's display
    std::vector<ArmatureDisplayDescription> displays;
    int display = 0;  // shown at creation; -1 shows nothing

    bool operator==(const ArmatureBoneDescription&) const = default;
};

/// A key of one bone's timeline. The pose is relative to the bone's rest
/// transform: offsets and rotation add, scales multiply.
struct ArmatureKeyFrame {
    int frame = 0;
    ArmatureTransform pose;
    /// Interpolate linearly towards the next key; otherwise hold until it.
    bool tween = true;
    std::uint8_t opacity = 255;
    /// Reached keys switch the bone's display and z-order when set (-1 hides).
    std::optional<int> display;
    std::optional<int> z;
    /// A frame event fires when playback passes this key; empty for none.
    std::string event;
    BlendFunc blend;

    bool operator==(const ArmatureKeyFrame&) const = default;
};

/// Keys in strictly ascending frame order, each within 0..frames of the movement.
struct ArmatureBoneTimeline {
    std::string bone;
    std::vector<ArmatureKeyFrame> keys;

    bool operator==(const ArmatureBoneTimeline&) const = default;
};

/// A named animation. It lasts `frames / (60 × speedScale)` seconds at
/// animation speed 1.
struct ArmatureMovementDescription {
    std::string name;
    int frames = 1;
    float speedScale = 1;
    bool loop = false;
    /// Frames over which a newly played movement fades in from the pose shown before.
    int blendFrames = 0;
    std::vector<ArmatureBoneTimeline> timelines;

    bool operator==(const ArmatureMovementDescription&) const = default;
};

/// The whole armature file: textures (loose pictures "<folder>/<name>.png",
/// registered as sprite frames "<name>.png"), bones and movements.
struct ArmatureDescription {
    std::vector<std::string> textures;
    std::vector<ArmatureBoneDescription> bones;
    std::vector<ArmatureMovementDescription> movements;

    bool operator==(const ArmatureDescription&) const = default;
};

}  // namespace eng
