/*
 * Wraps an engine armature so that its owner hears of frame events and its horizontal mirroring
 * survives scale changes. init installs a callback that leads to the virtual onFrameEvent, which
 * stores the event name and then calls report. Movement events take a separate path, which stays
 * unconnected until routeMovementEvents is called. Mirroring lives in both flipped and the sign of
 * the horizontal scale, and setFlipX and the scale setters keep the two in step.
 */
#include "game/shell/DKccsSpr.h"

#include <cstddef>

#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data.h"
#include "engine/armature/bone.h"
#include "engine/armature/skin.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_description.h"
#include "engine/scene/node.h"
#include "game/shell/dkSprite.h"

namespace {

constexpr float kFramesPerSecond = 60.0f;

// The described placement of the display a bone shows now, so that a new
// skin keeps the offset, turn and anchor the artist gave that slot.
eng::ArmatureDisplayDescription describedDisplay(const eng::Armature& armature,
                                                 const eng::Bone& bone, int index)
{
    const eng::ArmatureData* data = armature.getArmatureData();
    const eng::ArmatureBoneDescription* boneData =
        data ? data->getBoneData(bone.getName()) : nullptr;
    // The index is tested for being negative before the cast, which would turn -1 into a huge
    // number. Without a matching entry the caller gets a default description.
    if (boneData && index >= 0 && static_cast<std::size_t>(index) < boneData->displays.size()) {
        return boneData->displays[static_cast<std::size_t>(index)];
    }
    return {};
}

}  // namespace

DKccsSpr::DKccsSpr() = default;

DKccsSpr::~DKccsSpr() = default;

DKccsSpr* DKccsSpr::create(const char* name, const eng::Vec2& position, const sReport& report)
{
    return eng::createAutoreleased(new DKccsSpr,
                                   [&](DKccsSpr& spr) { return spr.init(name, position, report); });
}

bool DKccsSpr::init(const char* name, const eng::Vec2& position, const sReport& report_)
{
    const bool ok = name ? initWithName(name) : initWithName({});
    if (!ok) {
        return false;
    }
    flipped = false;
    report = report_;
    // The lambda goes through the virtual onFrameEvent, so an adapter's override receives the
    // event without installing a callback of its own.
    getAnimation()->setFrameEventCallback([this](eng::Armature&, const eng::FrameEvent& e) {
        onFrameEvent(e.bone, e.eventName, e.originFrame, e.currentFrame);
    });
    setPosition(position);
    return true;
}

bool DKccsSpr::init(const sReport& report_) { return init(nullptr, {0, 0}, report_); }

// Callers pass the unmirrored value: while flipped, 0.75 is stored as -0.75. Handing back the
// result of getScaleX while flipped would negate it a second time and undo the mirroring.
void DKccsSpr::setScaleX(float scaleX) { eng::Armature::setScaleX(flipped ? -scaleX : scaleX); }

void DKccsSpr::setScale(float scale) { eng::Armature::setScale(flipped ? -scale : scale, scale); }

void DKccsSpr::setScale(float scaleX, float scaleY)
{
    eng::Armature::setScale(flipped ? -scaleX : scaleX, scaleY);
}

void DKccsSpr::onFrameEvent(eng::Bone* /*bone*/, std::string_view eventName, int /*originFrame*/,
                            int /*currentFrame*/)
{
    // The name is stored before the report because the receiver gets just the sender and reads the
    // event from frameEvent.
    setFrameEvent(eventName);
    report.call(this);
}

void DKccsSpr::onAnimationEvent(eng::Armature* /*armature*/, eng::MovementEventType type,
                                std::string_view movementName)
{
    if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete) {
        onAnimEnd(movementName);
    }
}

void DKccsSpr::onAnimEnd(std::string_view /*movementName*/) {}

void DKccsSpr::routeMovementEvents(DKccsSpr* receiver)
{
    // The callback holds a plain pointer, so it does not keep the receiver alive.
    DKccsSpr* target = receiver ? receiver : this;
    getAnimation()->setMovementEventCallback(
        [target](eng::Armature& armature, const eng::MovementEvent& e) {
            target->onAnimationEvent(&armature, e.type, e.movementName);
        });
}

void DKccsSpr::stopMovementEvents() { getAnimation()->setMovementEventCallback({}); }

void DKccsSpr::setFrameEvent(std::string_view eventName)
{
    m_frameEventName.assign(eventName);
    // Taken anew after each assign, since assigning may move the string's storage and leave the
    // old pointer dangling.
    frameEvent = m_frameEventName.c_str();
}

void DKccsSpr::playAni(std::string_view movement, int loop)
{
    getAnimation()->play(movement, loop);
}

void DKccsSpr::stopAni() { getAnimation()->stop(); }

void DKccsSpr::pauseAni() { getAnimation()->pause(); }

void DKccsSpr::resumeAni() { getAnimation()->resume(); }

void DKccsSpr::gotoFrame(std::string_view movement, int frame)
{
    // Seeking after a play that found nothing would move the movement already shown.
    if (!isAnimExist(movement)) {
        return;
    }
    // play comes first because the seek acts on the current movement; the other way round, the
    // frame would be set in the previous one.
    getAnimation()->play(movement);
    getAnimation()->gotoAndPause(frame);
}

void DKccsSpr::gotoPlay(std::string_view movement, int frame)
{
    if (!isAnimExist(movement)) {
        return;
    }
    getAnimation()->play(movement);
    getAnimation()->gotoAndPlay(frame);
}

bool DKccsSpr::isCurAniComp() const { return getAnimation()->isComplete(); }

float DKccsSpr::getCurAniPercent() const { return getAnimation()->getCurrentPercent(); }

void DKccsSpr::setSpeedScale(float scale) { getAnimation()->setSpeedScale(scale); }

int DKccsSpr::getFrameCount(std::string_view movement) const
{
    return getAnimation()->getFrameCount(movement);
}

// Works from the described movement, not from the one being played. For example, 90 frames at a
// described speed of 0.5 and a multiplier of 2 give 90 / (60 * 0.5) / 2 = 1.5 seconds. A described
// speed of zero or less returns 0, which also avoids the division.
float DKccsSpr::getDuration(std::string_view movement) const
{
    const eng::ArmatureData* data = getArmatureData();
    const eng::ArmatureMovementDescription* described =
        data ? data->getMovement(movement) : nullptr;
    if (!described || !(described->speedScale > 0)) {
        return 0;
    }
    const float speed = getAnimation()->getSpeedScale();
    return static_cast<float>(described->frames) / (kFramesPerSecond * described->speedScale) /
           (speed > 0 ? speed : 1.0f);
}

bool DKccsSpr::isAnimExist(std::string_view movement) const
{
    return getAnimation()->hasMovement(movement);
}

void DKccsSpr::setFlipX(bool flag)
{
    if (flag == flipped) {
        return;
    }
    flipped = flag;
    const float scaleX = getScaleX();
    if ((scaleX < 0) != flag) {
        // Calls the base setter because flipped is already updated: this class's own setScaleX
        // would apply the sign again. Mirroring 0.75 stores -0.75, and unmirroring turns it back;
        // a scale that already has the wanted sign is left alone.
        eng::Armature::setScaleX(-scaleX);
    }
}

void DKccsSpr::changeBoneSprite(std::string_view boneName, std::string_view frameName)
{
    eng::Bone* bone = getBone(boneName);
    if (!bone || !dkGetSpriteFrame(frameName)) {
        return;
    }
    // A negative index means that no display is shown now, so the new skin goes into slot 0.
    const int slot = bone->getDisplayIndex() < 0 ? 0 : bone->getDisplayIndex();
    // This is a copy, so changing its kind and name leaves the armature data, which other
    // armatures may use, as it was.
    eng::ArmatureDisplayDescription display = describedDisplay(*this, *bone, slot);
    display.kind = eng::ArmatureDisplayKind::Sprite;
    display.name.assign(frameName);
    bone->addDisplay(eng::createSkin(display), slot);
}

eng::Vec2 DKccsSpr::getBonePos(std::string_view boneName, const eng::Node* node) const
{
    const eng::Bone* bone = getBone(boneName);
    if (!bone || !node) {
        return {0, 0};
    }
    const eng::Node* display = bone->getDisplayNode();
    // The display's position is given in the bone's space, so it is converted to world space first
    // and then into the space of node.
    const eng::Vec2 world = display ? bone->convertToWorldSpace(display->getPosition())
                                    : bone->convertToWorldSpace({0, 0});
    return node->convertToNodeSpace(world);
}
