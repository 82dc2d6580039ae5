#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/armature/armature_events.h"
#include "engine/armature/bone_pose.h"
#include "engine/core/ref_ptr.h"

namespace eng {

class Armature;
class Bone;
struct ArmatureMovementDescription;

/// Plays the movements of one armature. Owned by the armature and valid as long as it is.
///
/// Time: a movement of F frames runs at 60 × (its speed scale) × (this speed
/// scale) frames per second, so it lasts F / (60 × movement scale) / speed
/// seconds. Playback positions run from frame 0 to frame F.
///
/// Events are queued while the armature advances and delivered at the end of
/// the same `Armature::update`, in the order they happened. A frame event fires
/// once each time playback reaches its key's frame, however large the step: in
/// the step that moves onto or past that frame, and for the frame playback
/// starts from (frame 0 after `play` and each loop, the frame of a go-to) in
/// the first step that moves on. Events of a
/// movement that was replaced or stopped before delivery are dropped.
class ArmatureAnimation {
public:
    /// Loop argument of `play`: use the movement's own setting, play once, loop.
    static constexpr int kLoopAsDescribed = -1;
    static constexpr int kPlayOnce = 0;
    static constexpr int kLoop = 1;

    explicit ArmatureAnimation(Armature& armature);
    ~ArmatureAnimation();
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    /// Starts `movement` from frame 0; a positive `loop` loops, 0 plays once,
    /// negative follows the file. An unknown name changes nothing. Bones fade
    /// from the pose shown before over the movement's blend frames.
    void play(std::string_view movement, int loop = kLoopAsDescribed);
    /// Ends playback; the pose stays and `isComplete()` turns true.
    void stop();
    /// Freezes and continues playback where it stood.
    void pause();
    void resume();
    /// Jumps to `frame` (clamped to 0..F) of the current movement and pauses
    /// or plays on from there; the pose is applied at once, without blending.
    void gotoAndPause(int frame);
    void gotoAndPlay(int frame);

    bool isPlaying() const { return m_movement >= 0 && m_playing && !m_paused && !m_complete; }
    bool isPaused() const { return m_paused; }
    /// A movement played once reached its end, or playback was stopped.
    bool isComplete() const { return m_complete; }
    /// 0..1 through the current movement; 0 without one.
    float getCurrentPercent() const;
    /// The whole frame playback stands on, 0..F; 0 without a movement.
    int getCurrentFrameIndex() const;
    /// Empty without a movement.
    std::string getCurrentMovementName() const;

    /// Multiplies every movement's rate; negative values count as 0 (frozen).
    void setSpeedScale(float scale);
    float getSpeedScale() const { return m_speedScale; }

    bool hasMovement(std::string_view movement) const;
    /// The movement's length in frames; 0 when it does not exist.
    int getFrameCount(std::string_view movement) const;
    /// Seconds at the current speed scale; 0 when the movement does not exist,
    /// infinity while the speed scale is 0.
    float getDuration(std::string_view movement) const;

    /// Replaces the call-back; an empty function removes it. A removed
    /// call-back is never called again, even for events already queued.
    void setMovementEventCallback(MovementEventCallback callback);
    void setFrameEventCallback(FrameEventCallback callback);

private:
    friend class Armature;

    struct QueuedFrameEvent {
        RefPtr<Bone> bone;
        std::string eventName;
        int originFrame = 0;
    };
    struct QueuedEvent {
        std::uint64_t serial = 0;  // playback the event belongs to
        std::variant<MovementEvent, QueuedFrameEvent> event;
    };
    /// A key of the current movement that carried an event when it started.
    struct EventKey {
        int frame = 0;
        std::size_t bone = 0;
        std::size_t timeline = 0;
        std::size_t key = 0;
    };

    /// Moves playback by `dt` seconds and queues what happened.
    void advance(float dt);
    /// Puts every bone in the pose of the current position.
    void applyPose();
    /// Delivers queued events; call-backs may play, stop or drop the armature.
    void dispatchEvents();
    /// Forgets the movement and queued events (the armature rebuilds its bones).
    void reset();

    const ArmatureMovementDescription* currentMovement() const;
    void queueMovementEvent(MovementEventType type);
    /// Queues the frame events of keys within (from, to], or [from, to] when `includeFrom`.
    void queueFrameEvents(double from, double to, bool includeFrom);
    void mapTimelinesToBones();
    void seek(int frame);

    Armature& m_armature;  // owns this object
    int m_movement = -1;   // index into the armature data's movements
    double m_position = 0;  // frames
    double m_blendElapsed = 0;  // frames since play
    int m_blendFrames = 0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_complete = false;
    bool m_enteredPosition = false;  // the position was reached by play, seek or a loop: its keys fire next
    float m_speedScale = 1;
    std::uint64_t m_serial = 0;
    std::vector<int> m_timelineOfBone;  // per bone: timeline index in the movement, or -1
    std::vector<int> m_keyOfBone;       // per bone: key applied last, or -1
    std::vector<BonePose> m_blendFrom;  // per bone: pose shown when the movement started
    std::vector<EventKey> m_eventKeys;  // by frame, then bone; built when a movement starts
    // The pose shown was applied at this position and blend weight; applying
    // it again would change nothing, so it is skipped until one of them moves.
    bool m_poseCurrent = false;
    double m_posedPosition = 0;
    float m_posedWeight = 0;
    std::vector<QueuedEvent> m_queue;
    MovementEventCallback m_movementCallback;
    FrameEventCallback m_frameCallback;
};

}  // namespace eng
