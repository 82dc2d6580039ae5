#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature/armature_drawing.h"
#include "engine/core/ref_ptr.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/size.h"
#include "engine/scene/node.h"

namespace eng {

class ArmatureAnimation;
class ArmatureData;
class Bone;
struct ArmatureDisplayDescription;

/// A skeletal-animation node built from registered armature data
/// (`ArmatureDataCache`). Its bones hang below it as nodes; playback lives in
/// `getAnimation()` and advances in the per-frame update while the armature is
/// in the running scene, or whenever `update(dt)` is called by hand.
///
/// Drawing order: bones draw in their hierarchy; among the children of one
/// bone (its display and its child bones) lower z first, and a bone's display
/// before child bones of equal z. The skeleton's origin sits at the node's
/// position; the anchor point has no effect.
///
/// Colour and opacity set on the armature tint every display, multiplied with
/// each bone's own colour and opacity.
class Armature : public Node {
public:
    /// An armature of the registered data `name`. Autoreleased; nullptr when no
    /// such data is registered.
    [[nodiscard]] static Armature* create(std::string_view name);
    /// An armature without bones. Autoreleased.
    [[nodiscard]] static Armature* create();

    ~Armature() override;

    // eng::Node
    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// Advances playback, poses the bones, then delivers the events of this step.
    void update(float dt) override;
    /// Emits the bones from the armature's own arrays (`ArmatureDrawing`),
    /// in the order and with the vertices a walk of the bone nodes gives.
    void visit(DrawList& list, const AffineTransform& parentToWorld) override;
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;
    /// The size of `getBoundingBox()` before the armature's own transform.
    const Size& getContentSize() const override;

    /// (Re)builds the bones from the registered data `name`; an empty name
    /// gives an armature without bones. False, leaving no bones, when `name`
    /// is not registered. Playback and queued events are reset; the call-backs stay.
    bool initWithName(std::string_view name);

    /// nullptr for an armature without data.
    ArmatureData* getArmatureData() const { return m_data.get(); }
    /// The data's name; empty without data.
    const std::string& getArmatureName() const;
    ArmatureAnimation* getAnimation() const { return m_animation.get(); }

    /// nullptr when there is no bone of that name.
    Bone* getBone(std::string_view name) const;
    /// In file order, parents before children.
    const std::vector<RefPtr<Bone>>& getBones() const { return m_bones; }

    /// The union of every shown display of every visible bone, in the parent's
    /// space. Displays without size do not count; nothing shown gives a zero
    /// rectangle at the armature's position.
    Rect getBoundingBox() const;
    /// The same union in the armature's own space.
    Rect getLocalBounds() const;

protected:
    /// For game nodes built on an armature; they run `init` or `initWithName` next.
    Armature();

    // eng::Node
    void onChildrenChanged() override { m_drawing.orderChanged(); }
    void onChildDrawingChanged(Node& child, bool structure) override;

private:
    friend class ArmatureAnimation;
    friend class ArmatureDrawing;
    friend class Bone;

    void clearBones();
    bool buildBones(ArmatureData& data);
    Node* createDisplay(const ArmatureDisplayDescription& description);

    RefPtr<ArmatureData> m_data;
    std::unique_ptr<ArmatureAnimation> m_animation;
    std::vector<RefPtr<Bone>> m_bones;
    ArmatureDrawing m_drawing{*this};
    mutable Size m_contentSize;  // storage for getContentSize()
};

}  // namespace eng
