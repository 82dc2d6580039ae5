#pragma once

#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKtarget.h"
#include "game/battle/sim/DKunit.h"
#include "game/battle/sim/sMinePoser.h"
#include "game/shell/sReport.h"

namespace eng {
class FiniteTimeAction;
class Node;
}  // namespace eng

class DKmountable;
struct sDamager;

/// The player's walking units: barracks soldiers, timed reinforcements and
/// the hero. Instead of a route a defender has a home point; it looks for
/// zombies on the path nodes around home, holds up to "n_zom_hold" of them
/// (a held zombie stops to fight it), attacks the one nearest to the base,
/// chases within a leash of 125 units for at most 3 s, and walks home when
/// it strays. The kind is the definition's TypeEx: 100 hero (acts only when
/// told to mount), 200 guard (chases, returns home, turns now and then),
/// 210 stationary (never walks to attack, hits everything in reach, cannot
/// be stunned), anything else a plain defender. Pooled (`DKnodeUnit`).
class DKunitNpc : public DKunit {
public:
    /// Tag of the mine-laying sequence on the health gauge.
    static constexpr int kMineActionTag = 12129;

    /// Autoreleased; nullptr on failure (also for an unknown unit id).
    [[nodiscard]] static DKunitNpc* create(int unitId, eng::Vec2 pos, const sReport& report);

    ~DKunitNpc() override;

    // eng::Node
    using DKunit::init;

    // DKtargetable
    /// The unit rules; a death also stops the current tick.
    void damage(sDamager* d) override;

    // DKunit
    using DKunit::attackAction;
    /// Arrival at home: idle, search tick back on, search nodes renewed, and
    /// the hold list trimmed to the zombies fighting this defender.
    void ongotoPosEnd() override;
    /// Walks (with detours) to `dest` and makes it home; ignored while stunned.
    void gotoPos(eng::Vec2 dest, eng::FiniteTimeAction* after = nullptr,
                 eng::FiniteTimeAction* before = nullptr) override;
    /// The hero's tick; does nothing (the hero acts only when told to mount).
    void onTimer(float dt) override;
    /// 0 while stunned, 2 when `other` is already the target, else 1 (attacks).
    int beginAttack(DKunit* other) override;
    /// End of one attack animation: attack again, go home, pick a held
    /// zombie, or idle.
    void onActionEnd() override;
    /// Only while attacking, and never for stationary units.
    void stun(float seconds) override;
    void onEndStun(float dt) override;
    /// The spawn drop landed: the search tick starts.
    void onSpawnActionComp() override;
    /// Fades out over 1 s, then deactivates; the fighting that may go on
    /// meanwhile cannot cancel it.
    void dismiss() override;
    void deactivate() override;
    void onActivate(bool resumed) override;

    // Keep this order after DKunit's: subclasses were written against it.
    /// Path nodes within search range (125 units, or a longer own projectile
    /// range) of the home point.
    virtual void updateSearchList();
    /// Depth order every frame while walking or chasing.
    virtual void onTimerUpdateZ(float dt);
    /// Target cleared, state 1; `anim` plays the idle animation.
    virtual void toIdleState(bool anim);
    /// The search tick, every 0.1 s.
    virtual void onTimerSearchAndAttack(float dt);
    /// Strike of a ranged attack: the own bullet at the target (or where it stood).
    virtual void fireAttackRange();
    /// Strike of a melee attack on a live target.
    virtual void fireAttackMelee();

    bool init(int unitId, eng::Vec2 pos, const sReport& report);

    // Hero
    /// Walks the hero to `mount` and mounts it on arrival; effect 2 and
    /// nothing else when the mount refuses a hero now.
    void gotoMount(DKmountable* mount);
    void compMount();
    /// The mount the hero sits on or walks to, or nullptr. Kept as the
    /// node's user data; a mount point lives as long as the map.
    DKmountable* getMount() const;
    /// Forgets (nullptr) or sets the mount without mounting or unmounting it.
    void setMount(DKmountable* mount);

    // Chasing
    void gotoAttack(DKunit* zombie);
    void gotoAttackEnd();
    void onTimerGotoAttack(float dt);

    // Fighting
    void attackAction(DKunit* zombie);
    /// Holds and engages the units registered at `node`; true once the hold
    /// list is full.
    bool SearchUnitInNode(eng::Node* node);
    bool selectTargetFromHoldListAndAttack();
    /// Walks home and returns true when more than 125 units from home.
    bool ifFarFromRallyThenGoback();

    // Timed life and mines
    void onTimerTimeOut(float dt);
    /// End of `dismiss`.
    void onTimerDismissed(float dt);
    void onTimerFireBullet2nd(float dt);
    void fire2ndBullet();

    const std::vector<eng::RefPtr<eng::Node>>& getSearchNodes() const { return _searchNodes; }
    float getIdleTime() const { return _idleTime; }
    float getTimeLeft() const { return _timeLeft; }
    int getMaxHold() const { return _maxHold; }
    const eng::Vec2& getHomePos() const { return _homePos; }
    void setHomePos(const eng::Vec2& pos) { _homePos = pos; }
    /// Held zombies that are still in the activation they were held in.
    const std::vector<DKtarget>& getHoldList() const { return _holdList; }
    float getChaseTime() const { return _chaseTime; }
    const std::vector<sBulletRef>& getMines() const { return _mines; }

protected:
    DKunitNpc();

private:
    bool hasOwnProjectile() const;
    int typeEx() const;
    void stopChase();
    /// Every timer and sequence of this class, not the base class's.
    void stopOwnTimers();
    void dropDeadFromHoldList();
    void faceTowards(const DKunit* other);

    std::vector<eng::RefPtr<eng::Node>> _searchNodes;  // map children; emptied on deactivation
    float _idleTime = 0.0f;
    float _timeLeft = 0.0f;
    int _maxHold = 0;
    eng::Vec2 _homePos;
    /// With spawn ids, so a zombie recycled between two ticks is not taken
    /// for the one held.
    std::vector<DKtarget> _holdList;
    float _chaseTime = 3.0f;
    sMinePoser _minePoser;
    /// With serials: a used mine goes straight back to the bullet pool and
    /// may fly again for someone else before the next look.
    std::vector<sBulletRef> _mines;
};
