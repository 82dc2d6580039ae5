/*
 * Builds the small figure and single movements as plain descriptions, and records the events an
 * armature sends. The figure reaches a cache only through registerFigure, which writes it as JSON
 * and has the cache read it back, so tests see what a loaded file would give.
 */
#include "tests/engine/armature/armature_fixture.h"

#include <utility>

#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/armature/armature_events.h"
#include "engine/armature/bone.h"
#include "engine/formats/armature_json.h"

namespace test {

eng::ArmatureKeyFrame key(int frame, std::string event)
{
    eng::ArmatureKeyFrame k;
    k.frame = frame;
    k.event = std::move(event);
    return k;
}

eng::ArmatureDisplayDescription spriteDisplay(std::string name, float w, float h)
{
    eng::ArmatureDisplayDescription d;
    d.name = std::move(name);
    d.width = w;
    d.height = h;
    return d;
}

// The keys must be in rising frame order, so eventFrame belongs between 0 and frames. At 0 or
// below no event key is made and the event text is dropped.
eng::ArmatureMovementDescription movement(std::string name, int frames, bool loop, int eventFrame,
                                          std::string event)
{
    eng::ArmatureMovementDescription m;
    m.name = std::move(name);
    m.frames = frames;
    m.loop = loop;
    if (eventFrame > 0) {
        m.timelines = {{"root", {key(0), key(eventFrame, std::move(event)), key(frames)}}};
    } else {
        m.timelines = {{"root", {key(0), key(frames)}}};
    }
    return m;
}

eng::ArmatureDescription figureDescription()
{
    eng::ArmatureDescription d;
    d.textures = {"figure0"};

    eng::ArmatureBoneDescription root;
    root.name = "root";
    auto body = spriteDisplay("figure_body.png", 20, 40);
    body.anchor = {0.5f, 0};
    root.displays = {body};

    // The arm has no display of its own; it only carries the hand. Its turn of 90 degrees is
    // clockwise, so the hand's offset (8, 0) points down and the hand rests at (10, 30 - 8) = (10,
    // 22).
    eng::ArmatureBoneDescription arm;
    arm.name = "arm";
    arm.parent = "root";
    arm.rest = {10, 30, 90, 1, 1};
    arm.z = 1;

    eng::ArmatureBoneDescription hand;
    hand.name = "hand";
    hand.parent = "arm";
    hand.rest = {8, 0, 0, 1, 1};
    hand.displays = {spriteDisplay("hand_open.png", 4, 4), spriteDisplay("hand_fist.png", 6, 6)};
    d.bones = {root, arm, hand};

    eng::ArmatureMovementDescription walk;
    walk.name = "walk";
    walk.frames = 30;
    walk.loop = true;
    walk.timelines = {{"root", {key(0), key(10, "step"), key(30)}}};

    eng::ArmatureMovementDescription attack;
    attack.name = "attack";
    attack.frames = 20;
    attack.speedScale = 2;
    attack.timelines = {{"arm", {key(0), key(12, "atk"), key(20, "end")}}};

    eng::ArmatureMovementDescription swing;
    swing.name = "swing";
    swing.frames = 10;
    auto from = key(0);
    auto to = key(10);
    to.pose.x = 10;
    // The display index is held, not blended: skin 0 shows for frames 0 to 4 and skin 1 from frame
    // 5.
    auto open = key(0);
    open.display = 0;
    open.tween = false;
    auto fist = key(5);
    fist.display = 1;
    swing.timelines = {{"arm", {from, to}}, {"hand", {open, fist}}};

    d.movements = {walk, attack, swing};
    return d;
}

bool registerFigure(eng::ArmatureDataCache& cache)
{
    return cache.addArmatureFromMemory("units/figure.ExportJson",
                                       eng::writeArmatureJson(figureDescription()));
}

// Both callbacks keep a pointer to this log, so the log must stay in place and outlive any further
// update of the armature.
void EventLog::attach(eng::Armature& armature)
{
    armature.getAnimation()->setMovementEventCallback(
        [this](eng::Armature&, const eng::MovementEvent& e) {
            // Indexed by the event type's numeric value, so the words must stay in the order of
            // that enum. A line reads like "start walk".
            static const char* const names[] = {"start", "complete", "loop"};
            lines.push_back(std::string(names[static_cast<int>(e.type)]) + " " + e.movementName);
        });
    armature.getAnimation()->setFrameEventCallback(
        [this](eng::Armature&, const eng::FrameEvent& e) {
            // For walk this gives "frame step@10 on root".
            lines.push_back("frame " + e.eventName + "@" + std::to_string(e.originFrame) + " on " +
                            e.bone->getName());
        });
}

}  // namespace test
