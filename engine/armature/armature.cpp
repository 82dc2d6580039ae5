/*
 * Builds a tree of bone nodes from registered data, then poses, draws and measures it.
 * Initialisation clears the old bones, looks the data up and creates bones in file order; nested
 * armatures run the same path one level deeper. Each update moves the animation on, writes the
 * poses into the bones and only then runs call-backs. Drawing does not walk the child nodes here:
 * it goes through m_drawing, which is told when bones, order or looks change.
 */
#include "engine/armature/armature.h"

#include <cmath>
#include <optional>

#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/armature/bone.h"
#include "engine/armature/skin.h"

namespace eng {

namespace {

// Armatures shown inside armatures are built while their host is built; a
// file that shows itself (directly or through others) would never end.
constexpr int kMaxNestedArmatures = 8;
// Counts the builds in progress across all armatures. The outermost builds at depth 1 and a nested
// one is allowed while the count is below 8, so there are at most eight levels; beyond that
// createDisplay makes a skin.
int s_buildDepth = 0;

const std::string kNoName;

// Checks the bone and every node between it and the armature. The armature's own flag is left out,
// so a hidden armature still has bounds.
bool isShownInArmature(const Bone& bone, const Armature& armature)
{
    for (const Node* n = &bone; n && n != &armature; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

std::optional<Rect> boundsOfDisplay(const Node& display, const AffineTransform& displayParentToArmature)
{
    const AffineTransform toArmature = displayParentToArmature * display.getNodeToParentTransform();
    if (const auto* nested = dynamic_cast<const Armature*>(&display)) {
        const Rect inner = nested->getLocalBounds();
        if (inner.size.width <= 0 && inner.size.height <= 0) {
            return std::nullopt;
        }
        return toArmature.apply(inner);
    }
    const Size size = display.getContentSize();
    // Dropped only when both sides are zero or less; a display 10 wide and 0 high still counts.
    if (size.width <= 0 && size.height <= 0) {
        return std::nullopt;
    }
    return toArmature.apply(Rect{Vec2{}, size});
}

}  // namespace

Armature::Armature() : m_animation(std::make_unique<ArmatureAnimation>(*this)) {}

Armature::~Armature()
{
    clearBones();
}

Armature* Armature::create(std::string_view name)
{
    return createAutoreleased(new Armature, [name](Armature& a) { return a.initWithName(name); });
}

Armature* Armature::create()
{
    return createAutoreleased(new Armature, [](Armature& a) { return a.init(); });
}

bool Armature::init()
{
    return initWithName({});
}

bool Armature::initWithName(std::string_view name)
{
    clearBones();
    m_animation->reset();
    if (name.empty()) {
        return true;
    }
    ArmatureDataCache* cache = ArmatureDataCache::get();
    ArmatureData* data = cache ? cache->getArmatureData(name) : nullptr;
    if (!data) {
        return false;
    }
    m_data = data;
    return buildBones(*data);
}

void Armature::clearBones()
{
    // All bones are detached before any is removed. Only top-level bones are the armature's own
    // children; the others hang below their parent bone and go with it. m_bones keeps them alive
    // until both passes are done.
    for (const RefPtr<Bone>& bone : m_bones) {
        bone->detachFromArmature();
    }
    for (const RefPtr<Bone>& bone : m_bones) {
        if (bone->getParent() == this) {
            removeChild(bone.get(), true);
        }
    }
    m_bones.clear();
    m_data = nullptr;
    m_drawing.resetBones();
}

bool Armature::buildBones(ArmatureData& data)
{
    ++s_buildDepth;
    for (const ArmatureBoneDescription& boneData : data.getDescription().bones) {
        // Finds only bones built so far, so a parent must come earlier in the list. An unknown
        // parent gives null and the bone hangs directly below the armature.
        Bone* parent = boneData.parent.empty() ? nullptr : getBone(boneData.parent);
        Bone* bone = Bone::createForArmature(*this, boneData, parent);
        if (!bone) {
            continue;
        }
        for (const ArmatureDisplayDescription& display : boneData.displays) {
            bone->addDisplay(createDisplay(display), -1);
        }
        bone->showDisplay(boneData.display);
        if (parent) {
            parent->addChild(bone, boneData.z);
        } else {
            addChild(bone, boneData.z);
        }
        // Set before the append, so it equals the bone's slot in m_bones; a skipped description
        // leaves no gap.
        bone->m_index = m_bones.size();
        m_bones.emplace_back(bone);
    }
    --s_buildDepth;
    // The drawing must match the new bones first, because applyPose asks it which parts of each
    // pose changed.
    m_drawing.resetBones();
    m_animation->applyPose();
    return true;
}

Node* Armature::createDisplay(const ArmatureDisplayDescription& description)
{
    if (description.kind == ArmatureDisplayKind::Armature && s_buildDepth < kMaxNestedArmatures) {
        if (Armature* nested = Armature::create(description.name)) {
            placeDisplay(*nested, description);
            return nested;
        }
    }
    return createSkin(description);
}

const std::string& Armature::getArmatureName() const
{
    return m_data ? m_data->getName() : kNoName;
}

Bone* Armature::getBone(std::string_view name) const
{
    for (const RefPtr<Bone>& bone : m_bones) {
        if (bone->getName() == name) {
            return bone.get();
        }
    }
    return nullptr;
}

void Armature::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt)
{
    // A call-back may drop the last other reference to this armature.
    RefPtr<Armature> hold(this);
    m_animation->advance(dt);
    m_animation->applyPose();
    m_animation->dispatchEvents();
}

void Armature::visit(DrawList& list, const AffineTransform& parentToWorld)
{
    if (!isVisibleFlag()) {
        return;
    }
    m_drawing.emit(list, parentToWorld * getNodeToParentTransform());
}

void Armature::onChildDrawingChanged(Node&, bool structure)
{
    if (structure) {
        m_drawing.orderChanged();
    } else {
        m_drawing.looksChanged();
    }
}

void Armature::setColor(const Color3B& color)
{
    Node::setColor(color);
    for (const RefPtr<Bone>& bone : m_bones) {
        bone->refreshDisplayColor();
    }
}

void Armature::setOpacity(std::uint8_t opacity)
{
    Node::setOpacity(opacity);
    for (const RefPtr<Bone>& bone : m_bones) {
        bone->refreshDisplayColor();
    }
}

Rect Armature::getLocalBounds() const
{
    // Empty until the first display counts; starting from a zero rectangle would pull the origin
    // in. One display from 10 to 15 must give 10 to 15, not 0 to 15.
    std::optional<Rect> bounds;
    for (const RefPtr<Bone>& bone : m_bones) {
        const Node* display = bone->getDisplayNode();
        if (!display || !isShownInArmature(*bone, *this)) {
            continue;
        }
        if (const auto r = boundsOfDisplay(*display, bone->getTransformInArmature())) {
            bounds = bounds ? bounds->unionWithRect(*r) : *r;
        }
    }
    return bounds.value_or(Rect::zero());
}

Rect Armature::getBoundingBox() const
{
    return getNodeToParentTransform().apply(getLocalBounds());
}

const Size& Armature::getContentSize() const
{
    // Each call overwrites the one stored size, so a reference from an earlier call shows the new
    // value.
    m_contentSize = getLocalBounds().size;
    return m_contentSize;
}

}  // namespace eng
