#pragma once

#include <vector>

#include "engine/math/vec2.h"
#include "game/battle/map/sGPoint.h"
#include "game/battle/map/sWayPoint.h"
#include "game/battle/sim/DKtarget.h"
#include "game/battle/sim/DKtargetableUnit.h"
#include "game/data/sUnitdef.h"
#include "game/shell/sReport.h"

namespace eng {
class FiniteTimeAction;
class Sprite;
}  // namespace eng

class DKguage;
class dkSerialCounter;
class DKunitCcs;
struct sBulletdef;
struct sDamager;

/// Every walking figure of a battle: zombies (definition id below `kFirstPlayerUnitId`) and,
/// as the base of the defender and boss classes, the player's units. A pooled
/// object: created once, then activated and deactivated any number of times.
/// Each activation gets a new `spawnId`, a new armature adapter and a fresh
/// copy of the stat block; anyone keeping a unit pointer keeps the spawn id it
/// saw beside it (`DKtarget`) and drops the pointer when they differ.
///
/// States: 0 inactive, 1 at the end of a free walk, 2 walking, 3 stunned,
/// 5 fighting a unit, 6 attacking the base camp, 7 attacking a tower,
/// 8 casting a buff, 9 releasing units, 10 spawn-in move, 11 dying, dead,
/// teleporting or burrowing (hits and targeting ignore the unit). No state 4.
///
/// Reports go to `report` with the unit as sender; the receiver reads the
/// state: 11 a kill, 6 a strike on the base camp, 9 a release of units.
class DKunit : public DKtargetableUnit {
public:
    /// Start record of an activation.
    struct sInit {
        bool spawnAnim = false;  // join the nearest route and play the spawn-in move
        bool flip = false;       // facing during the spawn-in move (true = mirrored)
        eng::Vec2 startPos;      // where the spawn-in move starts
        const std::vector<sWayPoint>* wayPoints = nullptr;  // route to follow; not owned
    };
    /// A timer of the unit (`tick`, `specialTick`); derived classes cast theirs.
    using TickFn = void (DKunit::*)(float);
    using CallFn = void (DKunit::*)();

    static constexpr int kStateInactive = 0;
    static constexpr int kStateArrived = 1;
    static constexpr int kStateWalk = 2;
    static constexpr int kStateStun = 3;
    static constexpr int kStateFight = 5;
    static constexpr int kStateAttackBase = 6;
    static constexpr int kStateAttackTower = 7;
    static constexpr int kStateBuff = 8;
    static constexpr int kStateRelease = 9;
    static constexpr int kStateSpawnIn = 10;
    static constexpr int kStateDead = 11;
    /// Tag of the death-animation sequence on `effectSpr`.
    static constexpr int kDeathActionTag = 2032;

    /// Autoreleased; nullptr on failure (also for an unknown unit id).
    [[nodiscard]] static DKunit* create(int unitId, eng::Vec2 pos, const sReport& report);

    ~DKunit() override;

    // eng::Node
    using eng::Node::init;
    void onExit() override;

    // DKtargetable
    void damage(sDamager* d) override;
    int getSpawnId() override;
    eng::Vec2 getDmgPosition(int kind) override;
    int isImmune(int attackClass) override;
    float getRadius() override;

    // Keep this order: the defender and boss classes were written against it.
    virtual void updateGP();
    virtual void onBossDeath();
    /// The four unit ids this unit releases (0 = none); valid until the next
    /// call on this unit.
    virtual const int* getSpawnList();
    virtual void CharSprDamageAction(bool withHitEffect);
    virtual void dismiss();
    virtual void ongotoPosEnd();
    /// `after` and `before` are optional call-back actions run after arrival
    /// and before the walk; they are consumed by the walk.
    virtual void gotoPosPathFind(eng::Vec2 dest, eng::FiniteTimeAction* after = nullptr,
                                 eng::FiniteTimeAction* before = nullptr);
    virtual void gotoPos(eng::Vec2 dest, eng::FiniteTimeAction* after = nullptr,
                         eng::FiniteTimeAction* before = nullptr);
    virtual void onTimer(float dt);
    virtual void onTimerBuff(float dt);
    virtual void onTimerTowerAttack(float dt);
    virtual int getMaxSpawnCount();
    virtual void fireAttack();
    /// 1 when this unit engages `other`, 0 when it declines.
    virtual int beginAttack(DKunit* other);
    virtual void onActionAttackUnitEnd();
    virtual void onActionEnd();
    virtual void stun(float seconds);
    virtual void onEndStun(float dt);
    virtual void unscheduleTeleport();
    virtual int getBlinkStep();
    virtual void onteleport_comp();
    virtual void unscheduleMorph();
    virtual void onTimerMorfph(float dt);
    virtual void onSpawnActionComp();
    virtual void deactivate();
    virtual void onActivate(bool resumed);

    bool init(int unitId, eng::Vec2 pos, const sReport& report);
    /// Brings the unit into play (also when it is still active: a new
    /// activation). `pos` is (lateness along the route, lane) with a route in
    /// `init`, otherwise the position. Returns true.
    bool activate(sUnitdef* def, eng::Vec2 pos, const sInit& init);

    // Movement
    /// Starts the leg to the way point `step` places after `wpIndex`; false
    /// when there is no route or it is finished.
    bool followRoute(int step, bool unused = false);
    void onTimerPathFollow(float dt);
    void reorderZwithYpos();
    void exitFromPathGridNode();
    void stopPathFollow();
    /// Position without the lane offset.
    eng::Vec2 getUnoffsetPosition() const;
    void setVisibleSpr(bool visible);
    void playvoice(int a, int b);

    // Status
    /// `kind`: the `dkAtkType` whose icon shows (speed, stun, else heal).
    void showBuffIcon(int kind, float seconds, int sign);
    void onEndBuff(float dt);
    void stopBuffscheduler();

    // Teleport and burrow
    void onTimerBlink(float dt);
    void teleport_start();
    void onteleport_showUpDestPos();
    void morph_start();
    void onMorph_comp();
    void SpawnAction(eng::Vec2 from, eng::Vec2 to, bool flip, float height, float seconds);
    /// Plays `animation` once, then calls `call` on this unit after its
    /// duration + 0.05 s.
    void animAndCallFn(const char* animation, CallFn call);

    // Combat
    float calcDamage(sDamager* d);
    void deadAnimUnit(const char* name);
    void deadAnimBoss();
    void bossBoomAnim();
    void onDeadAnimBossEnd();
    float getTargetDistanceSQ(DKunit* other) const;
    bool isAttackHitRange(DKunit* other, float extra);
    bool isMeleeAttackRange(DKunit* other);
    bool isInAttackRange(DKunit* other);
    void attackAction(int newState);
    void beginAttackUnitAnim();
    void beginAttackBaseAnim();
    void onDamageBase();
    eng::Vec2 getMuzzlePos();
    void onTimerSpawn(float dt);
    DKtargetable* getNearTower();
    void fireAttackBuff();
    void onActionBuffEnd();
    void addSpawned(DKunit* unit);
    /// The live target, or nullptr when it was recycled or is dying.
    DKunit* getLiveTarget() const;

    // Fields are public: the battle controller, the pools, towers and
    // bullets read and steer them, as the unit's owner and partners.
    DKunitCcs* ccs = nullptr;          // child at z-order 1, replaced at every activation
    int spawnId = -1;                  // -1 while inactive
    const char* deadAni = nullptr;     // the definition's death effect name; not owned
    eng::Sprite* buffIcon = nullptr;   // child
    DKguage* hpGauge = nullptr;        // child
    eng::Sprite* effectSpr = nullptr;  // child, holder of the death animation
    float heightFactor = 1.0f;         // 0.35 while burrowed
    int side = 1;                      // 1 zombie, 3 the player's (2 used by defenders)
    int state = 0;
    int critKill = 0;         // killed by a critical air-strike hit
    sUnitdef* def = nullptr;  // battle definition; not owned
    sZunitstat stat;          // live stats: hp is the current health, spd the current speed
    int prevState = 1;
    int immune = 0;
    sBulletdef* bulletDef = nullptr;  // the unit's own bullet; not owned
    float lastDamage = 0.0f;
    int targetSpawnId = -1;
    DKunit* target = nullptr;             // valid only while its spawnId equals targetSpawnId
    DKtargetable* towerTarget = nullptr;  // a mount point of the map (lives for the battle)
    const std::vector<sWayPoint>* wayPoints = nullptr;  // a route of the map; not owned
    float remaining = 5000.0f;
    std::vector<DKtarget> spawned;
    int maxSpawn = 0;
    int convertId = 0;
    float legLength2 = 0.0f;
    float traveled = 0.0f;
    eng::Vec2 legTarget;
    eng::Vec2 dir;
    int prevIndex = -1;
    int wpIndex = -1;
    float lane = 0.0f;
    sGPoint gp{-1, -1};
    TickFn tick = nullptr;
    TickFn specialTick = nullptr;
    float specialInterval = 5.0f;
    sReport report;
    /// Hit points a heal may restore and the health bar's full width: the
    /// definition's hp, raised by bosses whose difficulty scales their hp.
    float maxHp = 1.0f;

    /// The process-wide counter activations draw `spawnId` from; it wraps to
    /// 0, so it never reaches -1.
    static dkSerialCounter& spawnIds();

protected:
    DKunit();

    static int nextSpawnId();
};
