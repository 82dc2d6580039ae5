#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "engine/scene/fwd.h"
#include "game/battle/sim/sDamager.h"
#include "game/shell/DKccsSpr.h"

namespace eng {
class Node;
class Ref;
}  // namespace eng

class DKNode;
class dkSerialCounter;
class DKparticle;
class DKtargetable;
struct sBulletBuf;
struct sBulletdef;

/// Every shot, explosion, burning patch and mine of a battle. Pooled by
/// `DKnodeBullet` (shared armature "rwbullets"); a special weapon may create
/// one with its own armature, which the bullet pool keeps until it rests.
/// Launched with a bullet id, its behaviour follows the definition's
/// "projType": homing flight, an animation carried from start to target,
/// an effect at the target, or a mine. Coordinates are the unit layer's.
class DKbullet : public DKccsSpr {
public:
    static constexpr int kStateInactive = 0;
    static constexpr int kStateFlying = 1;
    static constexpr int kStateMineArmed = 2;
    static constexpr int kStateImpact = 3;
    /// The radius, in scene units, an impact effect covers at its full size
    /// and scale 1 (the pack draws every splash effect to peak there).
    static constexpr float kImpactArtRadius = 36.0f;

    /// The scale that makes the impact effect of a shot with `splashRadius`
    /// cover that radius. Only the picture: the damage keeps its own radius.
    /// A single-target shot, or a splash smaller than the art, keeps scale 1.
    static float impactScale(float splashRadius);

    /// An inactive bullet on the armature `armatureName` ("rwbullets" for
    /// null). Autoreleased; nullptr when the armature data is not cached.
    [[nodiscard]] static DKbullet* create(const char* armatureName);

    ~DKbullet() override;

    bool init(const char* armatureName);

    /// Launches at `target` (null: at the last position stored). `buf` may be null.
    void activate(int bulletId, const eng::Vec2& from, DKtargetable* target, const sBulletBuf* buf);
    /// Launches at the point `to`, with no target object.
    void activate(int bulletId, const eng::Vec2& from, const eng::Vec2& to, const sBulletBuf* buf);
    /// Back to rest: stops everything, hides, leaves its layer.
    void deactivate();
    /// The mine tower's rally point moved: an armed mine explodes within
    /// 0.3 s, a flying one fades out, a triggered one carries on.
    void detonate();
    /// Fades out over 0.2 s, then `deactivate()`.
    void dismiss();
    /// Moves to battle layer `index` (0 units, 1 ground), keeping timers.
    void toLayer(int index);
    /// z-order = -(y + offset).
    void reorderZwithYpos(float offset);
    /// The target's damage position for this bullet's "projType".
    eng::Vec2 getTargetPosition();
    /// The current aim point; forgets a target whose pool object was reused.
    eng::Vec2 trackTarget();
    /// The impact: damage over time, splash or single hit, then the impact
    /// animation and rest.
    void damageTarget();
    /// Applies the damage record to every unit strictly inside the splash
    /// radius; true when one was hit.
    bool damageSplashGP();
    void damageTargetDot(const char* ani, float duration, int ticks);
    void damageTargetDot_Sub();

    // Ticks.
    void onTimer(float dt);
    void onTimerAnimTrigger(float dt);
    void onTimerAnimTriggerFixedPos(float dt);
    void onTimerMinePhaseFly(float dt);
    void onMineLanded();
    void onTimerMinePhaseSearch(float dt);
    /// True when a unit registered at `node` set the mine off.
    bool SearchAndAttackInNode(DKNode* node);

    /// Frame events of the bullet's animations ("_p<n>", "_e", "_d").
    void onCcsEvent(eng::Ref* sender);
    /// Stops the trail particle if it is still the one this bullet started.
    void stopParticle();

    int getState() const { return _state; }
    sBulletdef* getDef() const { return _pDef; }
    DKtargetable* getTarget() const { return _pTarget; }
    int getTargetSpawnId() const { return _targetSpawnId; }
    const eng::Vec2& getStartPos() const { return _startPos; }
    const eng::Vec2& getTargetPos() const { return _targetPos; }
    const sDamager& getDamager() const { return _damager; }
    float getZOffset() const { return _zOffset; }
    float getMineRadiusSq() const { return _mineRadiusSq; }
    DKparticle* getParticle() const { return _pParticle.get(); }
    /// The path node a landed mine watches, or nullptr.
    eng::Node* getMineNode() const { return _pNode.get(); }
    /// Changes at every launch and is -1 at rest; holders of a pooled bullet
    /// keep the serial they saw and treat a different one as "gone".
    int getSerial() const { return _serial; }
    /// The counter every launch draws its serial from.
    static dkSerialCounter& serials();
    /// Created by the pool (as opposed to a special weapon's own projectile).
    bool isPooled() const { return _pooled; }
    void setPooled(bool pooled) { _pooled = pooled; }

protected:
    DKbullet();

private:
    using DKccsSpr::init;

    /// Steps 1 to 6 of a launch; the target fields are set by the callers.
    void launch(int bulletId, const eng::Vec2& from, DKtargetable* target, const sBulletBuf* buf);
    void scheduleTick(eng::TimerSelector selector, float interval);
    void unscheduleTick();
    void playImpactSound();
    /// Fresh enough to be hit by a single-target strike.
    bool isTargetCurrent();

    int _state = kStateInactive;
    sBulletdef* _pDef = nullptr;  // owned by the game data, which outlives every battle
    int _targetSpawnId = -1;
    eng::Vec2 _startPos;
    eng::Vec2 _targetPos;
    sDamager _damager;
    /// Held so a trail emitter of a battle that ended cannot dangle.
    eng::RefPtr<DKparticle> _pParticle;
    int _particleSerial = 0;
    eng::TimerSelector _onTimerSelector = nullptr;
    /// A pooled unit or a tower, both outliving the battle's bullets; a
    /// reused unit is told apart by its spawn id.
    DKtargetable* _pTarget = nullptr;
    eng::RefPtr<eng::Node> _pNode;
    float _zOffset = 0;
    float _mineRadiusSq = 0;
    int _serial = -1;
    bool _pooled = false;
};

/// A weak reference to a pooled bullet: the bullet and the serial seen.
struct sBulletRef {
    DKbullet* bullet = nullptr;
    int serial = -1;

    /// The same launch is still under way (the bullet is active).
    bool isLive() const
    {
        return bullet && bullet->getSerial() == serial && bullet->getSerial() >= 0;
    }
};
