#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/armature/bone_pose.h"
#include "engine/core/ref_ptr.h"
#include "engine/math/affine_transform.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"

namespace eng {

class Armature;
class ArmatureAnimation;

/// One bone of an armature, found by name with `Armature::getBone`.
///
/// A bone is a child of its parent bone (a root bone: of the armature), with
/// the z its keys give. It stands on the animated pose (rest transform plus
/// the movement's keys), a frame in front of its own node placement: the
/// bone's position, scale, rotation, colour, opacity and visibility start
/// neutral and act on top of that pose, so actions and game code can drive
/// them without the movement overwriting them every frame. Hiding a bone
/// hides its displays and its child bones.
///
/// A bone shows at most one display at a time, a node of any kind (a sprite
/// skin, a placeholder, another armature). The current display is a child of
/// the bone at z 0, drawn before child bones of equal z; the others are held
/// aside.
class Bone : public Node {
public:
    ~Bone() override;

    // eng::Node
    /// Tints the current display (multiplied with the armature's colour).
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;
    void visit(DrawList& list, const AffineTransform& parentToWorld) override;

    /// The armature this bone belongs to; nullptr once the armature dropped it.
    Armature* getArmature() const { return m_armature; }
    /// nullptr for a root bone.
    Bone* getParentBone() const { return m_parentBone; }

    /// Puts `display` at `index`, replacing what was there; an index past the
    /// end (or negative) appends. Replacing the current display shows the new one.
    void addDisplay(Node* display, int index);
    /// Later displays move down one place. Removing the current display shows nothing.
    void removeDisplay(int index);
    /// Shows display `index` (-1 or out of range: nothing). With `force`, the
    /// movement's keys stop switching this bone's display, as with
    /// `setIgnoreMovementDisplay(true)`.
    void changeDisplayWithIndex(int index, bool force);
    /// -1 when nothing is shown.
    int getDisplayIndex() const { return m_displayIndex; }
    /// The node shown now, or nullptr.
    Node* getDisplayNode() const;
    Node* getDisplayAt(int index) const;
    std::size_t getDisplayCount() const { return m_displays.size(); }
    /// When set, movement keys no longer change which display is shown.
    void setIgnoreMovementDisplay(bool ignore) { m_ignoreMovementDisplay = ignore; }
    bool isIgnoreMovementDisplay() const { return m_ignoreMovementDisplay; }

    /// This bone's frame in its armature's space: the animated pose and the
    /// bone adjustments of this bone and its ancestors, without the armature's
    /// own placement, scale or rotation.
    AffineTransform getTransformInArmature() const;
    /// The bone's origin in its armature's space.
    Vec2 getPositionInArmature() const;
    /// The offset from the rest transform applied last by playback.
    const BonePose& getPose() const { return m_pose; }

    /// Recomputes the current display's colour after the armature's colour changed.
    void refreshDisplayColor();

protected:
    // eng::Node
    /// The pose frame, then the bone's own placement.
    AffineTransform computeNodeToParentTransform() const override;
    void onTransformChanged() override;
    void onChildrenChanged() override;
    void onChildDrawingChanged(Node& child, bool structure) override;

private:
    friend class Armature;
    friend class ArmatureAnimation;
    friend class ArmatureDrawing;

    Bone() = default;
    /// Builds an unattached bone; the armature places its joint.
    static Bone* createForArmature(Armature& armature, const ArmatureBoneDescription& data,
                                   Bone* parentBone);

    /// Playback applies a pose whose placement and opacity changed as said.
    void applyPose(const BonePose& pose, bool placementChanged, bool opacityChanged);
    /// A key was reached: switch display and z-order as it says.
    void applyKey(const ArmatureKeyFrame& key);
    /// The armature is going away or rebuilding: forget it.
    void detachFromArmature();
    void showDisplay(int index);
    /// rest ∘ pose offset, placed as a node at that position, rotation and scale would be.
    AffineTransform poseTransform() const;
    /// The bone's own node placement alone.
    AffineTransform ownTransform() const { return Node::computeNodeToParentTransform(); }

    Armature* m_armature = nullptr;  // the armature owns the tree this bone is in
    Bone* m_parentBone = nullptr;    // an ancestor in the same tree, so it outlives this bone's use
    std::size_t m_index = 0;         // in the armature's bone list
    ArmatureTransform m_rest;
    BonePose m_pose;
    std::vector<RefPtr<Node>> m_displays;
    int m_displayIndex = -1;
    bool m_ignoreMovementDisplay = false;
};

}  // namespace eng
