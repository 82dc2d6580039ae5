/*
 * Places a bone by its animated pose followed by its own node placement, and keeps at most one of
 * its displays attached as a child. Playback comes in through `applyPose` and `applyKey`, game
 * code through the node setters and the display methods. Both routes end in the same helpers,
 * `showDisplay` for the attached node and `refreshDisplayColor` for its tint. While the bone
 * belongs to an armature, its change hooks pass each change on to that armature's drawing.
 */
#include "engine/armature/bone.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/armature.h"
#include "engine/armature/skin.h"

namespace eng {

namespace {

// Multiplies two channels with 255 as one, rounding to nearest: 200 and 200 give 40127 / 255 =
// 157, where plain truncation would give 156. A factor of 255 returns the other value unchanged.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

}  // namespace

Bone::~Bone() = default;

// The armature is set only after `init`, so hooks that run during it find none and report nothing.
// The bone comes back autoreleased, neither attached to a parent nor given its index here.
Bone* Bone::createForArmature(Armature& armature, const ArmatureBoneDescription& data,
                              Bone* parentBone)
{
    Bone* bone = createAutoreleased(new Bone, [](Bone& b) { return b.init(); });
    if (!bone) {
        return nullptr;
    }
    bone->setName(data.name);
    bone->m_armature = &armature;
    bone->m_parentBone = parentBone;
    bone->m_rest = data.rest;
    return bone;
}

// Computed anew on each call. The drawing's slots build their pose from the same formula, so the
// two must change together.
AffineTransform Bone::poseTransform() const
{
    const ArmatureTransform t = applyOffset(m_rest, m_pose.offset);
    return placementTransform(Vec2{t.x, t.y}, t.rotation, 0, 0, t.scaleX, t.scaleY, Vec2{});
}

AffineTransform Bone::computeNodeToParentTransform() const
{
    // The identity own placement is skipped rather than multiplied: the
    // product would be the same, bit for bit, at a cost.
    return m_neutralPlacement ? poseTransform() : poseTransform() * ownTransform();
}

// The comparisons are exact, because the placement may be skipped only when it is the identity. An
// anchor point counts only if the node does not ignore it. The flag is updated before the drawing
// is told, and the drawing reads it at its next `emit`.
void Bone::onTransformChanged()
{
    m_neutralPlacement = getPosition() == Vec2{} && getRotation() == 0 && getSkewX() == 0 &&
                         getSkewY() == 0 && getScaleX() == 1 && getScaleY() == 1 &&
                         (isIgnoreAnchorPointForPosition() || getAnchorPointInPoints() == Vec2{});
    if (m_armature) {
        m_armature->m_drawing.placementChanged(m_index);
    }
}

void Bone::onChildrenChanged()
{
    if (m_armature) {
        m_armature->m_drawing.orderChanged();
    }
}

// A change of structure makes the drawing take its steps again, while any other change only has
// the skins copied anew.
void Bone::onChildDrawingChanged(Node&, bool structure)
{
    if (!m_armature) {
        return;
    }
    if (structure) {
        m_armature->m_drawing.orderChanged();
    } else {
        m_armature->m_drawing.looksChanged();
    }
}

void Bone::visit(DrawList& list, const AffineTransform& parentToWorld)
{
    if (!isVisibleFlag()) {
        return;
    }
    // Drawn as the pose frame and the own placement were two nodes, one
    // inside the other: the parent's transform times the pose, then times
    // the own placement, so every vertex rounds as it always did.
    if (m_neutralPlacement) {
        // With a neutral placement the node-to-parent transform is the pose alone, so there is no
        // grouping to preserve.
        visitWithTransform(list, parentToWorld * getNodeToParentTransform());
    } else {
        visitWithTransform(list, (parentToWorld * poseTransform()) * ownTransform());
    }
}

// From here on the hooks report nothing, and the display's tint is computed as if the armature
// were white and opaque.
void Bone::detachFromArmature()
{
    m_armature = nullptr;
    m_parentBone = nullptr;
}

void Bone::setColor(const Color3B& color)
{
    Node::setColor(color);
    refreshDisplayColor();
}

void Bone::setOpacity(std::uint8_t opacity)
{
    Node::setOpacity(opacity);
    refreshDisplayColor();
}

// Overwrites the display's own colour and opacity. With the armature at 255, the bone at 200 and a
// keyed opacity of 127.5, the key rounds to 128 and the display gets 100.
void Bone::refreshDisplayColor()
{
    Node* display = getDisplayNode();
    if (!display) {
        return;
    }
    const Color3B armatureColor = m_armature ? m_armature->getColor() : Color3B::White;
    const std::uint8_t armatureOpacity = m_armature ? m_armature->getOpacity() : 255;
    const Color3B own = getColor();
    display->setColor({multiply(armatureColor.r, own.r), multiply(armatureColor.g, own.g),
                       multiply(armatureColor.b, own.b)});
    // The clamp comes before the cast, which would otherwise wrap a value outside 0 to 255.
    const auto keyed = static_cast<std::uint8_t>(std::clamp(std::lround(m_pose.opacity), 0L, 255L));
    display->setOpacity(multiply(multiply(armatureOpacity, getOpacity()), keyed));
}

void Bone::addDisplay(Node* display, int index)
{
    if (!display) {
        return;
    }
    // The new display lands at the end whatever index was asked for: index 5 in a list of two
    // becomes 2. It is not shown by this.
    if (index < 0 || static_cast<std::size_t>(index) >= m_displays.size()) {
        m_displays.emplace_back(display);
        return;
    }
    const bool replacingCurrent = index == m_displayIndex;
    if (replacingCurrent) {
        // The old node is hidden while the list still holds it, since `showDisplay` finds the node
        // to detach through the current index.
        showDisplay(-1);
    }
    m_displays[static_cast<std::size_t>(index)] = display;
    if (replacingCurrent) {
        showDisplay(index);
    }
}

void Bone::removeDisplay(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_displays.size()) {
        return;
    }
    // With three displays and index 2 shown, removing index 0 makes the current index 1. The shown
    // display itself has to be hidden before the erase, while its index still leads to it.
    if (index == m_displayIndex) {
        showDisplay(-1);
    } else if (index < m_displayIndex) {
        --m_displayIndex;  // the shown node stays; only its place in the list moves
    }
    m_displays.erase(m_displays.begin() + index);
}

void Bone::changeDisplayWithIndex(int index, bool force)
{
    // `force` only ever sets the flag; a later call without it does not give control back to the
    // keys.
    if (force) {
        m_ignoreMovementDisplay = true;
    }
    showDisplay(index);
}

Node* Bone::getDisplayNode() const
{
    return getDisplayAt(m_displayIndex);
}

Node* Bone::getDisplayAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_displays.size()) {
        return nullptr;
    }
    return m_displays[static_cast<std::size_t>(index)].get();
}

void Bone::showDisplay(int index)
{
    if (!getDisplayAt(index)) {
        index = -1;
    }
    Node* shown = getDisplayNode();
    Node* next = getDisplayAt(index);
    // The same node may be listed at two indices. Switching between them moves only the index and
    // leaves the node attached.
    if (shown == next) {
        m_displayIndex = index;
        return;
    }
    // Other code may have moved the display to another parent, which then keeps it.
    if (shown && shown->getParent() == this) {
        // Without cleanup: a child armature shown again later keeps its timers.
        removeChild(shown, false);
    }
    m_displayIndex = index;
    if (!next) {
        return;
    }
    next->removeFromParentAndCleanup(false);
    addChild(next, 0);
    // The display draws before child bones of the same z, whatever the history of changes.
    const auto children = getChildren();
    for (Node* child : children) {
        if (child != next) {
            reorderChild(child, child->getLocalZOrder());
        }
    }
    // Tint changes reach only the shown display, so one that was held aside may carry an old
    // colour.
    refreshDisplayColor();
}

// The pose is stored first because `refreshDisplayColor` reads its opacity. The caller answers for
// the two flags: one wrongly false leaves the old transform or tint in place.
void Bone::applyPose(const BonePose& pose, bool placementChanged, bool opacityChanged)
{
    m_pose = pose;
    if (m_armature) {
        m_armature->m_drawing.poseChanged(m_index, pose);
    }
    if (placementChanged) {
        invalidateTransform();
    }
    if (opacityChanged) {
        refreshDisplayColor();
    }
}

// An absent display or z in the key leaves the present one standing. The display is switched
// before the blend function is set, so the blend reaches the node this key shows, or the one kept
// when movement displays are ignored.
void Bone::applyKey(const ArmatureKeyFrame& key)
{
    if (key.display && !m_ignoreMovementDisplay) {
        showDisplay(*key.display);
    }
    if (key.z && *key.z != getLocalZOrder()) {
        setLocalZOrder(*key.z);
    }
    if (Node* display = getDisplayNode()) {
        setSkinBlendFunc(*display, key.blend);
    }
}

AffineTransform Bone::getTransformInArmature() const
{
    // Multiplied outwards one frame at a time, the own placement before the
    // pose, as the scene's conversions of a bone have always rounded.
    const auto onFrame = [](const Bone& bone, const AffineTransform& inner) {
        return bone.m_neutralPlacement ? bone.poseTransform() * inner
                                       : bone.poseTransform() * (bone.ownTransform() * inner);
    };
    AffineTransform t = m_neutralPlacement ? poseTransform() : poseTransform() * ownTransform();
    // Starts at the direct parent and stops short of the armature, whose own transform is
    // therefore left out. An ancestor that is no bone contributes its plain node transform.
    for (const Node* n = getParent(); n && n != m_armature; n = n->getParent()) {
        const auto* bone = dynamic_cast<const Bone*>(n);
        t = bone ? onFrame(*bone, t) : n->getNodeToParentTransform() * t;
    }
    return t;
}

Vec2 Bone::getPositionInArmature() const
{
    return getTransformInArmature().apply(Vec2{});
}

}  // namespace eng
