#pragma once

#include <functional>
#include <string>

namespace eng {

class Armature;
class Bone;

enum class MovementEventType { Start, Complete, LoopComplete };

/// Start: a movement began playing. Complete: a movement played once reached
/// its end. LoopComplete: a looping movement finished one pass.
struct MovementEvent {
    MovementEventType type = MovementEventType::Start;
    std::string movementName;
};

/// Playback passed a key that carries an event. `originFrame` is the key's
/// frame; `currentFrame` is the movement's frame index when the event is
/// delivered (the same number `ArmatureAnimation::getCurrentFrameIndex` gives then).
struct FrameEvent {
    Bone* bone = nullptr;  // valid during the call
    std::string eventName;
    int originFrame = 0;
    int currentFrame = 0;
};

using MovementEventCallback = std::function<void(Armature&, const MovementEvent&)>;
using FrameEventCallback = std::function<void(Armature&, const FrameEvent&)>;

}  // namespace eng
