#pragma once

#include <string>
#include <string_view>

#include "engine/armature/armature.h"
#include "engine/armature/armature_events.h"
#include "engine/math/vec2.h"
#include "game/shell/sReport.h"

namespace eng {
class Bone;
class Node;
}  // namespace eng

/// The game's armature node. It reports every frame event of its movements to
/// its owner, mirrors horizontally without losing its scale (a negative
/// horizontal scale means mirrored, and every scale setter keeps that sign),
/// and offers the play, stop and seek calls the unit, tower and bullet
/// adapters build on. Main thread only.
class DKccsSpr : public eng::Armature {
public:
    /// Loop argument of `playAni`: as the movement describes, once, looping.
    static constexpr int kLoopAsDescribed = -1;
    static constexpr int kPlayOnce = 0;
    static constexpr int kLoop = 1;

    /// An armature of the cached data `name` (no bones for a null name) at
    /// `position`, reporting to `report`. Autoreleased; nullptr when no data
    /// of that name is cached.
    [[nodiscard]] static DKccsSpr* create(const char* name, const eng::Vec2& position,
                                          const sReport& report);

    ~DKccsSpr() override;

    // eng::Node
    using eng::Armature::init;
    /// Keep the mirroring: the horizontal scale is stored as -x while flipped.
    void setScaleX(float scaleX) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;

    // Adapters override these; keep this order, they were written against it.
    /// Stores the event name in `frameEvent` and calls `report` with this node.
    virtual void onFrameEvent(eng::Bone* bone, std::string_view eventName, int originFrame,
                              int currentFrame);
    /// Calls `onAnimEnd` when a movement completes or finishes a loop; a
    /// start is ignored.
    virtual void onAnimationEvent(eng::Armature* armature, eng::MovementEventType type,
                                  std::string_view movementName);
    /// Does nothing here.
    virtual void onAnimEnd(std::string_view movementName);

    /// (Re)initialises the armature with the cached data `name` (an empty
    /// armature for null), clears `flipped`, copies the report, routes frame
    /// events to `onFrameEvent` and sets the position. False when no data of
    /// that name is cached.
    bool init(const char* name, const eng::Vec2& position, const sReport& report);
    /// An empty armature at (0, 0).
    bool init(const sReport& report);

    /// Routes this armature's movement events to `receiver->onAnimationEvent`
    /// (this node when `receiver` is null). The receiver must outlive this
    /// node or call `stopMovementEvents` first: a parent or this node itself.
    void routeMovementEvents(DKccsSpr* receiver = nullptr);
    void stopMovementEvents();

    /// Plays `movement` with its own blend time; `loop` as for kLoop*.
    void playAni(std::string_view movement, int loop);
    void stopAni();
    void pauseAni();
    void resumeAni();
    /// Plays `movement`, then jumps to `frame` and pauses there.
    void gotoFrame(std::string_view movement, int frame);
    /// Plays `movement`, then jumps to `frame` and plays on.
    void gotoPlay(std::string_view movement, int frame);
    bool isCurAniComp() const;
    /// 0..1 through the current movement.
    float getCurAniPercent() const;
    void setSpeedScale(float scale);
    /// 0 when the movement does not exist.
    int getFrameCount(std::string_view movement) const;
    /// Seconds: frames / (60 × the movement's speed scale) / the speed
    /// multiplier; 0 when the movement does not exist. A speed multiplier of
    /// 0 or less counts as 1, so a frozen armature still gives a finite time.
    float getDuration(std::string_view movement) const;
    bool isAnimExist(std::string_view movement) const;

    /// Mirrors (true) or unmirrors the armature, keeping the scale's size.
    void setFlipX(bool flag);

    /// Shows the sprite frame `frameName` (loaded through the folder search
    /// when not cached) in the current display slot of `bone`. Nothing for an
    /// unknown bone or frame.
    void changeBoneSprite(std::string_view bone, std::string_view frameName);
    /// Where `bone`'s display (its origin without one) lies in `node`'s space;
    /// (0, 0) for an unknown bone or a null node.
    eng::Vec2 getBonePos(std::string_view bone, const eng::Node* node) const;

    /// Owner told of every frame event; the sender is this node.
    sReport report;
    /// Name of the event being reported; valid until the next frame event.
    const char* frameEvent = nullptr;
    /// Mirrored horizontally.
    bool flipped = false;

protected:
    DKccsSpr();

    /// Keeps a copy of `eventName` and points `frameEvent` at it, for
    /// adapters that report frame events their own way.
    void setFrameEvent(std::string_view eventName);

private:
    std::string m_frameEventName;  // storage behind frameEvent
};
