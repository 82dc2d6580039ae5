/*
 * Draws an armature by replaying a flat list of steps taken from its node tree. Bone steps turn
 * cached poses into world frames, and the skin steps that follow read those frames to place their
 * quads. Change reports set flags only, and `emit` does the pending work before it replays.
 * `resetBones` has to run after the bone list changes and before the next `emit`, because it sizes
 * the slots and frames that the steps index.
 */
#include "engine/armature/armature_drawing.h"

#include <typeinfo>

#include "engine/armature/armature.h"
#include "engine/armature/bone.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/sprites/sprite.h"

namespace eng {

// New slots start with both dirty flags set, so the next `emit` computes every matrix it needs.
// Offset and opacity come from the bone's present pose, so `comparePose` is right from the first
// sample on. Three bones give four frames: the armature's at 0, then the bones' at 1 to 3.
void ArmatureDrawing::resetBones()
{
    const auto& bones = m_armature.getBones();
    m_slots.assign(bones.size(), Slot{});
    for (std::size_t b = 0; b < bones.size(); ++b) {
        m_slots[b].rest = bones[b]->m_rest;
        m_slots[b].offset = bones[b]->m_pose.offset;
        m_slots[b].opacity = bones[b]->m_pose.opacity;
    }
    m_frames.resize(bones.size() + 1);
    m_orderStale = true;
}

// Copies the skins' looks along the way, so it settles both flags. They are cleared before the
// walk, so that a change reported during it still counts.
void ArmatureDrawing::rebuild()
{
    m_steps.clear();
    m_skins.clear();
    m_orderStale = false;
    m_looksStale = false;
    addChildren(m_armature, 0);
}

// The node walk's order: children below z 0, the node's own content (an
// armature's; bones draw nothing themselves), then the others.
void ArmatureDrawing::addChildren(Node& parent, std::uint32_t frame)
{
    const std::vector<Node*>& children = parent.getChildrenInDrawOrder();
    std::size_t i = 0;
    // `i` runs on into the second loop, which relies on the children being sorted by z. Children
    // at z -1, 0 and 2 give the step for -1, then Own, then those for 0 and 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        addChild(*children[i], frame);
    }
    if (&parent == &m_armature) {
        m_steps.push_back({Kind::Own, 0, 0, nullptr});
    }
    for (; i < children.size(); ++i) {
        addChild(*children[i], frame);
    }
}

void ArmatureDrawing::addChild(Node& child, std::uint32_t frame)
{
    const auto& bones = m_armature.getBones();
    // Only a bone found in this armature's list at its own index has a slot and a frame. Any other
    // bone falls through to a Visit step.
    if (auto* bone = dynamic_cast<Bone*>(&child);
        bone && bone->m_armature == &m_armature && bone->m_index < bones.size() &&
        bones[bone->m_index].get() == bone) {
        // Set before the visibility test: a hidden bone gets no step, so only another rebuild can
        // bring it and its subtree back.
        bone->setDrawingWatchedByParent(true);
        if (!bone->isVisible()) {
            return;
        }
        const auto index = static_cast<std::uint32_t>(bone->m_index);
        m_steps.push_back({Kind::Bone, frame, index, nullptr});
        // The bone's step is already in the list, so its frame is computed before its children
        // read it. Bone 2 writes frame 3, and its children carry 3 as their frame.
        addChildren(*bone, index + 1);
        return;
    }
    // The exact type is required, because a subclass may draw differently, and a Skin step would
    // leave out a sprite's children.
    if (child.getChildrenCount() == 0 && typeid(child) == typeid(Sprite)) {
        child.setDrawingWatchedByParent(true);
        if (!child.isVisible()) {
            return;
        }
        Skin skin;
        skin.sprite = static_cast<Sprite*>(&child);
        copySkin(skin);
        m_steps.push_back({Kind::Skin, frame, static_cast<std::uint32_t>(m_skins.size()), nullptr});
        m_skins.push_back(skin);
        return;
    }
    if (child.getChildrenCount() == 0 && typeid(child) == typeid(Node)) {
        child.setDrawingWatchedByParent(true);  // a placeholder skin draws nothing
        return;
    }
    // Visibility is not tested here but at each `emit`, so the step stays in the list while the
    // node is hidden.
    m_steps.push_back({Kind::Visit, frame, 0, &child});
}

void ArmatureDrawing::copySkin(Skin& skin) const
{
    Sprite::Emission emission;
    // Without an emission the skin keeps its place in `m_skins`, so the indices in the steps stay
    // valid, and `emit` passes over the null texture.
    if (!skin.sprite->getEmission(emission)) {
        skin.texture = nullptr;
        return;
    }
    skin.toBone = skin.sprite->getNodeToParentTransform();
    skin.texture = emission.texture;
    skin.blend = emission.blend;
    skin.color = emission.color;
    for (int k = 0; k < 4; ++k) {
        skin.position[k] = emission.quad.position[k];
        skin.uv[k] = emission.quad.uv[k];
    }
}

void ArmatureDrawing::refreshLooks()
{
    m_looksStale = false;
    for (Skin& skin : m_skins) {
        copySkin(skin);
    }
}

void ArmatureDrawing::emit(DrawList& list, const AffineTransform& toWorld)
{
    if (m_orderStale) {
        rebuild();
    } else if (m_looksStale) {
        refreshLooks();
    }
    const auto& bones = m_armature.getBones();
    m_frames[0] = toWorld;
    for (const Step& step : m_steps) {
        switch (step.kind) {
        case Kind::Bone: {
            Slot& slot = m_slots[step.index];
            if (slot.poseDirty) {
                // Positions and rotation add while scales multiply: rest x 10 with offset 5 gives
                // 15, and rest scale 2 with offset 1.5 gives 3.
                const ArmatureTransform t = applyOffset(slot.rest, slot.offset);
                slot.pose = Node::placementTransform(Vec2{t.x, t.y}, t.rotation, 0, 0, t.scaleX,
                                                     t.scaleY, Vec2{});
                slot.poseDirty = false;
            }
            if (slot.ownDirty) {
                const Bone& bone = *bones[step.index];
                slot.neutral = bone.m_neutralPlacement;
                // `own` is left as it was for a neutral bone, so it may be read only when
                // `neutral` is false.
                if (!slot.neutral) {
                    slot.own = bone.ownTransform();
                }
                slot.ownDirty = false;
            }
            // As two nodes, one inside the other: parent x pose, then x own placement.
            const AffineTransform& parent = m_frames[step.frame];
            // Keep this grouping the same as in `Bone::visit`. Float products are not associative,
            // so another one could change the last bits of a vertex.
            m_frames[step.index + 1] =
                slot.neutral ? parent * slot.pose : (parent * slot.pose) * slot.own;
            break;
        }
        case Kind::Skin: {
            const Skin& skin = m_skins[step.index];
            if (!skin.texture) {
                break;
            }
            const AffineTransform t = m_frames[step.frame] * skin.toBone;
            const DrawVertex corners[4] = {
                {t.apply(skin.position[0]), skin.uv[0], skin.color},
                {t.apply(skin.position[1]), skin.uv[1], skin.color},
                {t.apply(skin.position[2]), skin.uv[2], skin.color},
                {t.apply(skin.position[3]), skin.uv[3], skin.color},
            };
            list.addQuad(skin.texture, skin.blend, corners);
            break;
        }
        case Kind::Visit:
        case Kind::Own:
            if (step.kind == Kind::Own) {
                m_armature.draw(list, m_frames[0]);
            } else if (step.node->isVisible()) {
                step.node->visit(list, m_frames[step.frame]);
            }
            // Drawing must not change the nodes; should it anyway, the rest
            // waits for the next frame rather than being read from old steps.
            if (m_orderStale) {
                // A rebuild at this point would clear `m_steps` under the running loop.
                return;
            }
            if (m_looksStale) {
                // Possible in mid-loop because the skins are rewritten in place: their number and
                // order stay as the steps expect.
                refreshLooks();
            }
            break;
        }
    }
}

}  // namespace eng
