/*
 * Runs playback of an armature's movements on a position counted in frames and turns it into bone
 * poses and events. Starting a movement maps its timelines to the bones and lists its event keys.
 * A step then runs in a fixed order: advance moves the position and queues events, applyPose
 * samples the timelines at that position, and dispatchEvents delivers the queue. A serial number
 * ties queued events to one playback; starting, stopping or resetting raises it, which makes older
 * events void. The per-bone arrays share the index order of the armature's bone list.
 */
#include "engine/armature/armature_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/armature/armature.h"
#include "engine/armature/armature_data.h"
#include "engine/armature/bone.h"

namespace eng {

namespace {

constexpr double kFramesPerSecond = 60;
// A step longer than this many passes of a looping movement skips the
// surplus whole passes instead of reporting each of them.
constexpr int kMaxPassesPerStep = 64;
// Float frame times drift off whole frames; a position this close to one is on it,
// so N steps of 1/60 s reach frame N rather than a hair short of it.
constexpr double kFrameSnap = 1e-4;

// Example: 2.99995 becomes 3, while 2.9998 is 0.0002 away and stays as it is.
double snapToFrame(double position)
{
    const double whole = std::round(position);
    return std::fabs(position - whole) < kFrameSnap ? whole : position;
}

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature& armature) : m_armature(armature) {}

ArmatureAnimation::~ArmatureAnimation() = default;

// The index is checked against the data on every call, since the list may have become shorter
// after the movement started. Callers must handle null.
const ArmatureMovementDescription* ArmatureAnimation::currentMovement() const
{
    const ArmatureData* data = m_armature.getArmatureData();
    if (!data || m_movement < 0) {
        return nullptr;
    }
    const auto movements = data->getMovements();
    if (static_cast<std::size_t>(m_movement) >= movements.size()) {
        return nullptr;
    }
    return &movements[static_cast<std::size_t>(m_movement)];
}

void ArmatureAnimation::reset()
{
    m_movement = -1;
    m_position = 0;
    m_blendElapsed = 0;
    m_blendFrames = 0;
    m_playing = false;
    m_paused = false;
    m_complete = false;
    // Clearing the queue does not reach a batch that dispatchEvents has already taken out; the new
    // serial makes the rest of that batch be skipped.
    ++m_serial;
    m_timelineOfBone.clear();
    m_keyOfBone.clear();
    m_blendFrom.clear();
    m_eventKeys.clear();
    m_poseCurrent = false;
    m_queue.clear();
}

void ArmatureAnimation::play(std::string_view movement, int loop)
{
    const ArmatureData* data = m_armature.getArmatureData();
    const int index = data ? data->getMovementIndex(movement) : -1;
    if (index < 0) {
        return;
    }
    // Stays true after stop, which keeps m_movement, so the next movement still fades from the
    // pose left behind. The first play has nothing to fade from.
    const bool hadPose = m_movement >= 0;
    m_movement = index;
    const ArmatureMovementDescription& description = *currentMovement();
    m_loop = loop < 0 ? description.loop : loop > 0;
    m_position = 0;
    m_blendElapsed = 0;
    m_blendFrames = hadPose ? description.blendFrames : 0;
    m_playing = true;
    m_paused = false;
    m_complete = false;
    m_enteredPosition = true;
    // Raised before the start event is queued, so that event carries the new serial and those of
    // the old playback are dropped.
    ++m_serial;
    mapTimelinesToBones();
    m_blendFrom.clear();
    // Taken before applyPose overwrites the bones. A play during a fade thus starts from the
    // half-blended pose, without a jump.
    for (const RefPtr<Bone>& bone : m_armature.getBones()) {
        m_blendFrom.push_back(bone->getPose());
    }
    queueMovementEvent(MovementEventType::Start);
    applyPose();
}

void ArmatureAnimation::mapTimelinesToBones()
{
    const auto& bones = m_armature.getBones();
    m_timelineOfBone.assign(bones.size(), -1);
    m_keyOfBone.assign(bones.size(), -1);
    m_eventKeys.clear();
    m_poseCurrent = false;
    const ArmatureMovementDescription* movement = currentMovement();
    if (!movement) {
        return;
    }
    for (std::size_t b = 0; b < bones.size(); ++b) {
        for (std::size_t t = 0; t < movement->timelines.size(); ++t) {
            if (movement->timelines[t].bone == bones[b]->getName()) {
                m_timelineOfBone[b] = static_cast<int>(t);
                break;
            }
        }
    }
    // Most keys carry no event; the few that do are listed once here rather
    // than searched for in every step.
    for (std::size_t b = 0; b < bones.size(); ++b) {
        if (m_timelineOfBone[b] < 0) {
            continue;
        }
        const auto t = static_cast<std::size_t>(m_timelineOfBone[b]);
        const auto& keys = movement->timelines[t].keys;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (!keys[k].event.empty()) {
                m_eventKeys.push_back({keys[k].frame, b, t, k});
            }
        }
    }
    // Chronological; keys of one frame in bone order.
    std::stable_sort(m_eventKeys.begin(), m_eventKeys.end(),
                     [](const EventKey& l, const EventKey& r) { return l.frame < r.frame; });
}

void ArmatureAnimation::stop()
{
    if (m_movement < 0) {
        return;
    }
    m_playing = false;
    m_paused = false;
    m_complete = true;
    ++m_serial;
}

void ArmatureAnimation::pause()
{
    if (m_movement >= 0) {
        m_paused = true;
    }
}

void ArmatureAnimation::resume()
{
    m_paused = false;
}

void ArmatureAnimation::seek(int frame)
{
    const ArmatureMovementDescription* movement = currentMovement();
    if (!movement) {
        return;
    }
    m_position = std::clamp(frame, 0, movement->frames);
    m_blendFrames = 0;
    m_poseCurrent = false;
    // A finished movement becomes playable again; m_paused is left to the callers, which set it
    // after this.
    m_complete = false;
    m_playing = true;
    m_enteredPosition = true;
    std::fill(m_keyOfBone.begin(), m_keyOfBone.end(), -1);  // reapply the keys in force there
    applyPose();
}

void ArmatureAnimation::gotoAndPause(int frame)
{
    seek(frame);
    if (m_movement >= 0) {
        m_paused = true;
    }
}

void ArmatureAnimation::gotoAndPlay(int frame)
{
    seek(frame);
    m_paused = false;
}

float ArmatureAnimation::getCurrentPercent() const
{
    const ArmatureMovementDescription* movement = currentMovement();
    // Frames can be edited through the data; a zero length must not divide.
    return movement && movement->frames > 0 ? static_cast<float>(m_position / movement->frames) : 0.0f;
}

int ArmatureAnimation::getCurrentFrameIndex() const
{
    const ArmatureMovementDescription* movement = currentMovement();
    if (!movement) {
        return 0;
    }
    return std::clamp(static_cast<int>(std::floor(m_position)), 0, movement->frames);
}

std::string ArmatureAnimation::getCurrentMovementName() const
{
    const ArmatureMovementDescription* movement = currentMovement();
    return movement ? movement->name : std::string{};
}

void ArmatureAnimation::setSpeedScale(float scale)
{
    m_speedScale = scale > 0 ? scale : 0;  // NaN and negatives freeze
}

bool ArmatureAnimation::hasMovement(std::string_view movement) const
{
    const ArmatureData* data = m_armature.getArmatureData();
    return data && data->getMovement(movement);
}

int ArmatureAnimation::getFrameCount(std::string_view movement) const
{
    const ArmatureData* data = m_armature.getArmatureData();
    const ArmatureMovementDescription* description = data ? data->getMovement(movement) : nullptr;
    return description ? description->frames : 0;
}

float ArmatureAnimation::getDuration(std::string_view movement) const
{
    const ArmatureData* data = m_armature.getArmatureData();
    const ArmatureMovementDescription* description = data ? data->getMovement(movement) : nullptr;
    if (!description) {
        return 0;
    }
    if (m_speedScale <= 0) {
        return std::numeric_limits<float>::infinity();
    }
    // Example: 30 frames at movement scale 0.5 and speed scale 2 last 30 / 30 / 2 = 0.5 seconds.
    return static_cast<float>(description->frames / (kFramesPerSecond * description->speedScale) /
                              m_speedScale);
}

void ArmatureAnimation::setMovementEventCallback(MovementEventCallback callback)
{
    m_movementCallback = std::move(callback);
}

void ArmatureAnimation::setFrameEventCallback(FrameEventCallback callback)
{
    m_frameCallback = std::move(callback);
}

void ArmatureAnimation::advance(float dt)
{
    const ArmatureMovementDescription* movement = currentMovement();
    // Written as !(dt > 0) so that NaN is refused along with zero and negative steps; playback
    // never runs backwards.
    if (!movement || !isPlaying() || !(dt > 0) || movement->frames <= 0) {
        return;
    }
    const double frames = movement->frames;
    double step = static_cast<double>(dt) * kFramesPerSecond * movement->speedScale * m_speedScale;
    if (!(step > 0)) {
        return;
    }
    // The cap is 65 whole passes, so for a looping movement a longer step ends where it began.
    step = std::min(step, frames * (kMaxPassesPerStep + 1));  // also tames infinity
    m_blendElapsed += step;
    // No game code runs between this step and its delivery, so events nobody
    // listens to now would be dropped there; most armatures (displays,
    // effects) have no listener, and their names need not be copied.
    const bool frameEvents = static_cast<bool>(m_frameCallback);
    const bool movementEvents = static_cast<bool>(m_movementCallback);

    double remaining = step;
    int passes = 0;
    // Each round covers one pass up to the end of the movement. Example with 10 frames, position 8
    // and a step of 5, looping: the end is 13, so the first round reports keys in (8, 10], 3
    // frames remain and the position returns to 0; the second reports [0, 3] and stops at 3.
    while (true) {
        const double end = snapToFrame(m_position + remaining);
        const double reached = std::min(end, frames);
        if (frameEvents) {
            queueFrameEvents(m_position, reached, m_enteredPosition);
        }
        // The keys of the starting frame have now had their turn; leaving the flag set would fire
        // them again in the next step.
        m_enteredPosition = false;
        if (end < frames) {
            m_position = end;
            break;
        }
        remaining = end - frames;
        if (!m_loop) {
            // The serial stays as it is, so the completion event and the frame events of this step
            // are still delivered.
            m_position = frames;
            m_complete = true;
            if (movementEvents) {
                queueMovementEvent(MovementEventType::Complete);
            }
            break;
        }
        // Frame F and frame 0 are both visited: keys on F fire before the loop event, keys on 0
        // after it. When the step ends exactly here, the flag makes frame 0 fire in the next step.
        m_position = 0;
        m_enteredPosition = true;
        if (movementEvents) {
            queueMovementEvent(MovementEventType::LoopComplete);
        }
        if (++passes >= kMaxPassesPerStep) {
            // From the 64th pass on, whole passes left over are cut off; with 10 frames, 15 left
            // become 5.
            remaining = std::fmod(remaining, frames);
        }
        if (remaining <= 0) {
            break;
        }
    }
}

// Copies the name, so the event does not depend on the data once queued. play queues its start
// event without asking for a listener, so a call-back set before the next delivery still hears it.
void ArmatureAnimation::queueMovementEvent(MovementEventType type)
{
    const ArmatureMovementDescription* movement = currentMovement();
    m_queue.push_back({m_serial, MovementEvent{type, movement ? movement->name : std::string{}}});
}

void ArmatureAnimation::queueFrameEvents(double from, double to, bool includeFrom)
{
    const ArmatureMovementDescription* movement = currentMovement();
    const auto& bones = m_armature.getBones();
    if (!movement || m_eventKeys.empty()) {
        return;
    }
    // The binary search relies on the keys being sorted by frame. With keys on 0, 5 and 10, a step
    // from 0 to 5 finds only 5, or 0 and 5 when the start is included.
    const auto first = std::partition_point(
        m_eventKeys.begin(), m_eventKeys.end(),
        [&](const EventKey& k) { return includeFrom ? k.frame < from : k.frame <= from; });
    for (auto it = first; it != m_eventKeys.end() && it->frame <= to; ++it) {
        // The keys stay where they were; their event names may have been edited.
        if (it->bone >= bones.size() || it->timeline >= movement->timelines.size()) {
            continue;
        }
        const auto& keys = movement->timelines[it->timeline].keys;
        if (it->key >= keys.size() || keys[it->key].event.empty()) {
            continue;
        }
        m_queue.push_back({m_serial, QueuedFrameEvent{bones[it->bone], keys[it->key].event, it->frame}});
    }
}

void ArmatureAnimation::applyPose()
{
    const auto& bones = m_armature.getBones();
    const ArmatureMovementDescription* movement = currentMovement();
    // After reset the arrays are empty, so a rebuilt armature gets them sized here, before the
    // loop below indexes them.
    if (m_timelineOfBone.size() != bones.size()) {
        mapTimelinesToBones();
    }
    // Example: 4 frames into a blend of 10 gives 0.4; without a blend or after its end the weight
    // is 1.
    const float weight = m_blendFrames > 0 && m_blendElapsed < m_blendFrames
                             ? static_cast<float>(m_blendElapsed / m_blendFrames)
                             : 1.0f;
    if (m_poseCurrent && m_posedPosition == m_position && m_posedWeight == weight) {
        return;
    }
    m_poseCurrent = true;
    m_posedPosition = m_position;
    m_posedWeight = weight;
    const ArmatureDrawing& drawing = m_armature.m_drawing;
    for (std::size_t b = 0; b < bones.size(); ++b) {
        Bone& bone = *bones[b];
        const int t = m_timelineOfBone[b];
        // A bone without a timeline keeps this default pose as its target, so it does not stay
        // where the previous movement left it.
        BonePose pose;
        int key = m_keyOfBone[b];  // where the last sample stood
        if (movement && t >= 0 && static_cast<std::size_t>(t) < movement->timelines.size()) {
            const ArmatureBoneTimeline& timeline = movement->timelines[static_cast<std::size_t>(t)];
            pose = samplePose(timeline, m_position, key);
            // samplePose hands back the key in force through `key`. It is applied only when it
            // differs from the last one, so a key that lasts many frames acts once.
            if (key >= 0 && key != m_keyOfBone[b]) {
                m_keyOfBone[b] = key;
                bone.applyKey(timeline.keys[static_cast<std::size_t>(key)]);
            }
        }
        if (weight < 1 && b < m_blendFrom.size()) {
            pose = blendPoses(m_blendFrom[b], pose, weight);
        }
        // A bone between two equal keys, or held by a key, is not touched.
        const ArmatureDrawing::PoseChange change = drawing.comparePose(b, pose);
        if (change.placement || change.opacity) {
            bone.applyPose(pose, change.placement, change.opacity);
        }
    }
}

void ArmatureAnimation::dispatchEvents()
{
    // Call-backs may queue more (a new play queues its start) or even advance
    // the armature again, so each round delivers a batch taken out of the
    // queue. The round limit stops call-backs that restart each other forever.
    constexpr int kMaxRounds = 16;
    for (int round = 0; round < kMaxRounds && !m_queue.empty(); ++round) {
        // Taken out whole, so call-backs can append to m_queue without disturbing this loop.
        const std::vector<QueuedEvent> batch = std::exchange(m_queue, {});
        for (const QueuedEvent& queued : batch) {
            if (queued.serial != m_serial) {
                continue;
            }
            if (const auto* movementEvent = std::get_if<MovementEvent>(&queued.event)) {
                // Runs a copy, since the call-back may replace or remove itself. Reading the
                // member anew for each event makes a removal count at once.
                if (MovementEventCallback callback = m_movementCallback) {
                    callback(m_armature, *movementEvent);
                }
            } else if (const auto* frameEvent = std::get_if<QueuedFrameEvent>(&queued.event)) {
                if (FrameEventCallback callback = m_frameCallback) {
                    const FrameEvent event{frameEvent->bone.get(), frameEvent->eventName,
                                           frameEvent->originFrame, getCurrentFrameIndex()};
                    callback(m_armature, event);
                }
            }
        }
    }
    // Whatever is left after 16 rounds is dropped rather than kept for the next update.
    m_queue.clear();
}

}  // namespace eng
