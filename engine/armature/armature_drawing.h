#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/armature/bone_pose.h"
#include "engine/formats/armature_description.h"
#include "engine/math/affine_transform.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace eng {

class Armature;
class DrawList;
class Node;
class Sprite;
class Texture;

/// How an armature emits its bones: from arrays of its own, in the order the
/// node walk would take, instead of visiting one node per bone and skin. A
/// large battle has more bones than the caches hold; here an armature's
/// bones and skins are read from a few contiguous blocks.
///
/// The order is a list of steps taken from the armature's nodes (bones in
/// drawing order, each bone's skin and child bones by z and arrival, nodes
/// added by game code where they stand) and taken again whenever a child
/// list, a drawing order or a visibility under the armature changes. A
/// sprite skin's picture, colour and placement are copied and copied again
/// when any of them changes; the bones report their poses and placements.
/// Everything else (other armatures, nodes added by game code, skins of
/// other kinds or with children) is visited as a node at its place.
///
/// Each vertex is computed as the node walk computes it (parent x pose x
/// own placement x skin placement), so the emission is the same to the bit.
class ArmatureDrawing {
public:
    explicit ArmatureDrawing(Armature& armature) : m_armature(armature) {}

    /// The armature's bones were rebuilt.
    void resetBones();
    /// A child list, a drawing order or a visibility changed.
    void orderChanged() { m_orderStale = true; }
    /// A skin's picture, colour, opacity or placement changed.
    void looksChanged() { m_looksStale = true; }
    /// What of bone `index`'s pose would change if it were given `pose`.
    /// Playback asks here, in the armature's own block, rather than in the
    /// bone, so that bones whose pose stands are not touched at all.
    struct PoseChange {
        bool placement = true;
        bool opacity = true;
    };
    PoseChange comparePose(std::size_t index, const BonePose& pose) const
    {
        if (index >= m_slots.size()) {
            return {};
        }
        const Slot& slot = m_slots[index];
        return {!(slot.offset == pose.offset), slot.opacity != pose.opacity};
    }
    /// Bone `index` shows a new pose.
    void poseChanged(std::size_t index, const BonePose& pose)
    {
        if (index < m_slots.size()) {
            Slot& slot = m_slots[index];
            slot.poseDirty = slot.poseDirty || !(slot.offset == pose.offset);
            slot.offset = pose.offset;
            slot.opacity = pose.opacity;
        }
    }
    /// Bone `index`'s own node placement changed.
    void placementChanged(std::size_t index)
    {
        if (index < m_slots.size()) {
            m_slots[index].ownDirty = true;
        }
    }

    /// Emits the armature's children (and the armature's own content) with
    /// the armature's transform `toWorld`.
    void emit(DrawList& list, const AffineTransform& toWorld);

private:
    struct Slot {
        AffineTransform pose;  // rest ∘ offset, valid unless poseDirty
        AffineTransform own;   // the bone's own placement, valid unless ownDirty
        ArmatureTransform rest;
        ArmatureTransform offset;
        float opacity = 255;
        bool poseDirty = true;
        bool ownDirty = true;
        bool neutral = true;  // the own placement is the identity
    };
    struct Skin {
        AffineTransform toBone;  // the sprite's node-to-parent transform
        Vec2 position[4];
        Vec2 uv[4];
        const Texture* texture = nullptr;  // null: the sprite emits nothing
        Sprite* sprite = nullptr;
        BlendFunc blend;
        Color4B color;
    };
    enum class Kind : std::uint8_t {
        Bone,   // computes frame index + 1 from `frame`
        Skin,   // emits skin `index` in `frame`
        Visit,  // visits `node` in `frame`
        Own,    // the armature's own content
    };
    struct Step {
        Kind kind = Kind::Visit;
        std::uint32_t frame = 0;  // 0: the armature's; b + 1: bone b's
        std::uint32_t index = 0;
        Node* node = nullptr;
    };

    void rebuild();
    void addChildren(Node& parent, std::uint32_t frame);
    void addChild(Node& child, std::uint32_t frame);
    void refreshLooks();
    void copySkin(Skin& skin) const;

    Armature& m_armature;  // owns this object
    std::vector<Slot> m_slots;  // per bone, in the armature's bone order
    std::vector<Skin> m_skins;
    std::vector<Step> m_steps;
    std::vector<AffineTransform> m_frames;  // this frame's: the armature's, then each bone's
    bool m_orderStale = true;
    bool m_looksStale = true;
};

}  // namespace eng
