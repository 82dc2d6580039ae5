/*
 * Runs a defender through its battle life: dropping in, looking for zombies near home, engaging
 * and chasing them, walking, timing out, laying mines and going back to the pool. Activation
 * builds a list of map nodes around `_homePos`; the search tick scans it, picks a target and
 * collects in `_holdList` the zombies that agree to fight this unit. Each attack animation reports
 * its strike frame to a fire method and its end to `onActionEnd`, which decides what comes next.
 * Walks and chases take `tick` off the schedule and rely on `ongotoPosEnd` to put it back. Targets
 * carry a spawn id beside the pointer, because units are reused.
 */
#include "game/battle/sim/DKunitNpc.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/platform/random48.h"
#include "game/battle/map/DKNode.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKmountable.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKunitCcs.h"
#include "game/battle/sim/sDamager.h"
#include "game/battle/ui/DKguage.h"
#include "game/data/sBulletdef.h"
#include "game/data/sUnitdef.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkSndEffect.h"

namespace {

constexpr int kSlotWalk = 1;
constexpr int kSlotIdle = 2;
constexpr int kSlotMelee = 4;
constexpr int kSlotRanged = 5;
constexpr float kSearchRangeSq = 15625.0f;  // 125 units
// Compared with the squared distance from home, which saves a root. A unit 100 across and 80 down
// from home has 16400 and must turn back.
constexpr float kLeashSq = 15625.0f;
constexpr float kChaseSeconds = 3.0f;
constexpr float kSearchInterval = 0.1f;
constexpr float kHeroInterval = 0.3f;
constexpr float kTimeOutInterval = 0.2f;
constexpr float kGuardTurnSeconds = 4.0f;
constexpr float kHomeSlack = 10.0f;
// Starting value for the search for the smallest `remaining`; a held zombie at or above it is
// never chosen.
constexpr float kNoRoute = 105000.0f;
constexpr float kDropHeight = 80.0f;
constexpr float kDropJump = 40.0f;
constexpr float kDropSeconds = 0.5f;
constexpr float kMineGap = 0.15f;
constexpr int kMineLayer = -4;

bool coinFlip() { return eng::Random48::next() % 2 != 0; }

}  // namespace

DKunitNpc::DKunitNpc() = default;

DKunitNpc::~DKunitNpc() = default;

DKunitNpc* DKunitNpc::create(int unitId, eng::Vec2 pos, const sReport& report)
{
    return eng::createAutoreleased(new DKunitNpc,
                                   [&](DKunitNpc& unit) { return unit.init(unitId, pos, report); });
}

bool DKunitNpc::init(int unitId, eng::Vec2 pos, const sReport& report_)
{
    if (!DKunit::init(unitId, pos, report_)) {
        return false;
    }
    _chaseTime = kChaseSeconds;
    return true;
}

int DKunitNpc::typeEx() const { return def ? def->TypeEx : 0; }

// False without a bullet definition too. Such a unit strikes with the melee slot at whatever
// distance it fights, and its search range is not widened.
bool DKunitNpc::hasOwnProjectile() const { return bulletDef && bulletDef->projType != kProjMelee; }

// The mount lives in the node's user data pointer and is cast back unchecked, so nothing else may
// be stored there for this unit.
DKmountable* DKunitNpc::getMount() const { return static_cast<DKmountable*>(getUserData()); }

void DKunitNpc::setMount(DKmountable* mount) { setUserData(mount); }

// Starts from scratch whether or not the unit is resumed. Old timers go first, then home and the
// search list are set, and only then does the unit's kind decide side, pose and tick.
void DKunitNpc::onActivate(bool /*resumed*/)
{
    // Whatever tick the last activation or the base class left scheduled goes.
    unschedule(&DKunit::onTimer);
    unschedule(&DKunitNpc::onTimerSearchAndAttack);
    // `tick` still names the function of the previous activation here, so it has to be unscheduled
    // before a branch below overwrites it.
    if (tick) {
        unschedule(tick);
    }
    // The hero slot is activated again while still in play: its old timers go too.
    stopOwnTimers();
    if (ccs) {
        ccs->stopAllActions();
    }
    reorderZwithYpos();
    if (hpGauge) {
        hpGauge->setColor({255, 188, 0});
    }
    setMount(nullptr);
    // Home first: the search list is built around it, and a unit dropped
    // where it stands would otherwise search around its previous home.
    _homePos = getPosition();
    updateSearchList();
    _holdList.clear();

    _maxHold = def ? def->stat.n_zom_hold : 0;
    _timeLeft = def ? def->stat.timeout : 0.0f;
    // A timeout of 0 or less means the unit stays until something else removes it.
    if (_timeLeft > 0) {
        schedule(&DKunitNpc::onTimerTimeOut, kTimeOutInterval);
    }
    state = kStateArrived;
    _idleTime = 0;

    const int kind = typeEx();
    const eng::Vec2 here = getPosition();
    if (kind == kTypeExHero) {
        side = 3;
        const eng::Director* director = eng::Director::get();
        // Flipped means facing right, as in `attackAction`, so a hero in the left half looks
        // towards the middle: with a width of 480, one at x = 100 is flipped and one at x = 300 is
        // not.
        const float half = director ? director->getWinSize().width * 0.5f : 0.0f;
        if (ccs) {
            ccs->setAnim(kSlotIdle, here.x < half, DKccsSpr::kLoop);
        }
        tick = &DKunit::onTimer;
        schedule(tick, kHeroInterval);
    } else if (kind == kTypeExStationary) {
        side = 2;
        if (ccs) {
            ccs->setAnim(kSlotIdle, false, DKccsSpr::kLoop);
        }
        // The cast stores a method of this class in the base's pointer type, which is valid
        // because the object is a `DKunitNpc`. The tick is only chosen here; `onSpawnActionComp`
        // schedules it.
        tick = static_cast<TickFn>(&DKunitNpc::onTimerSearchAndAttack);
        SpawnAction({here.x, here.y + kDropHeight}, here, coinFlip(), kDropJump, kDropSeconds);
    } else {
        side = 3;
        if (ccs) {
            ccs->setAnim(kSlotIdle, ccs->flipped, DKccsSpr::kLoop);
        }
        const int id = def ? def->id : 0;
        // Ids 9100 to 9199 appear without the drop and without a voice.
        if (id < 9100 || id > 9199) {
            SpawnAction({here.x, here.y + kDropHeight}, here, coinFlip(), kDropJump, kDropSeconds);
            playvoice(0, 2);
        }
        tick = static_cast<TickFn>(&DKunitNpc::onTimerSearchAndAttack);
    }

    // For a mine layer the `spawner` fields are: [1] seconds between attempts, [2] mines in a
    // batch, [3] the bullet id. With 5 and 3 it tries every 5 s to lay three mines.
    if (def && def->spawner[0] == kMineLayer) {
        _mines.clear();
        const float every = static_cast<float>(def->spawner[1]);
        if (every > 0) {
            schedule(&DKunitNpc::onTimerFireBullet2nd, every);
        }
    }
}

void DKunitNpc::onSpawnActionComp()
{
    if (tick) {
        schedule(tick, kSearchInterval);
    }
}

// Collects the nodes around `_homePos`, so home must be set before the call. An attack range of
// 100 gives 10000 and the default 15625 stays; a range of 200 gives 40000 and widens the search,
// but only for units with their own projectile. Without a map the list stays empty.
void DKunitNpc::updateSearchList()
{
    float rangeSq = kSearchRangeSq;
    if (hasOwnProjectile() && def) {
        const float own = def->stat.atkRange * def->stat.atkRange;
        rangeSq = std::max(rangeSq, own);
    }
    _searchNodes.clear();
    const RWmapNode* map = RWmapNode::current();
    if (!map) {
        return;
    }
    std::vector<eng::Node*> nodes;
    map->getNodesInRange(_homePos, rangeSq, &nodes);
    _searchNodes.reserve(nodes.size());
    for (eng::Node* node : nodes) {
        _searchNodes.emplace_back(node);
    }
}

void DKunitNpc::dropDeadFromHoldList()
{
    std::erase_if(_holdList, [](const DKtarget& held) { return !held.isTargetLive(); });
}

void DKunitNpc::onTimerSearchAndAttack(float dt)
{
    // Comes before the capacity check, so that a dead zombie frees its place within the same tick.
    dropDeadFromHoldList();
    // With `_maxHold` 0 the test is never true and the unit does not scan at all.
    if (static_cast<int>(_holdList.size()) < _maxHold) {
        // A scan may send this unit walking and clear the list; iterate a copy.
        const std::vector<eng::RefPtr<eng::Node>> nodes = _searchNodes;
        for (const eng::RefPtr<eng::Node>& node : nodes) {
            if (SearchUnitInNode(node.get())) {
                break;
            }
        }
    }

    // The scan above may already have started a fight or a chase; only a unit still standing goes
    // on to the idle decisions.
    if (state != kStateArrived) {
        return;
    }
    if (!_holdList.empty()) {
        // Held zombies stand and fight; an idle defender picks the one nearest the base.
        if (!getLiveTarget()) {
            selectTargetFromHoldListAndAttack();
        }
        return;
    }
    if (typeEx() != kTypeExGuard) {
        return;
    }
    const eng::Vec2 here = getPosition();
    // Each axis is tested by itself: 8 across and 9 down still counts as home, though the distance
    // is about 12.
    if (std::fabs(here.x - _homePos.x) <= kHomeSlack &&
        std::fabs(here.y - _homePos.y) <= kHomeSlack) {
        _idleTime += dt;
        if (_idleTime > kGuardTurnSeconds) {
            _idleTime = 0;
            // The first coin decides whether to set the facing at all, the second picks the side,
            // so the guard often keeps looking the same way.
            if (coinFlip() && ccs) {
                ccs->setFlipX(coinFlip());
            }
        }
    } else {
        gotoPos(_homePos);
    }
}

// Returns true only when the hold list has become full, which ends the caller's scan. False does
// not mean that nothing was found: a target may have been chosen or some zombies held.
bool DKunitNpc::SearchUnitInNode(eng::Node* node)
{
    const DKNode* graph = DKNode::of(node);
    if (!graph) {
        return false;
    }
    const int attackClass = def ? def->Immune : 0;
    // Engaging changes no registration, but stay in bounds whatever happens.
    for (std::size_t i = 0; i < graph->getDNodes().size(); ++i) {
        auto* unit = dynamic_cast<DKunit*>(graph->getDNodes().at(i));
        if (!unit || unit == this) {
            continue;
        }
        // 0 lets the zombie be both attacked and held, 2 lets it be attacked but not held, and
        // other values skip it.
        const int im = unit->isImmune(attackClass);
        if (im != 0 && im != 2) {
            continue;
        }
        // Only a unit without a target picks one here. A stationary unit needs the zombie within
        // hit range at once, while a guard may walk up to it.
        if (!target) {
            if (typeEx() == kTypeExStationary) {
                if (isAttackHitRange(unit, 0)) {
                    beginAttack(unit);
                }
            } else if (typeEx() == kTypeExGuard) {
                if (isInAttackRange(unit)) {
                    gotoAttack(unit);
                }
            }
        }
        if (im == 2) {
            continue;
        }
        // Only the answer 1 adds the zombie. In this class's own `beginAttack` 1 marks a new fight
        // and 2 one already under way, which must not be entered twice.
        if (unit->beginAttack(this) == 1) {
            _holdList.emplace_back(unit, unit->spawnId);
            if (static_cast<int>(_holdList.size()) >= _maxHold) {
                return true;
            }
        }
    }
    return false;
}

// Drops the present target first, so the result tells whether a new one was found. Of held zombies
// with 300 and 120 `remaining`, the one with 120 is taken; on a tie the earlier entry wins.
bool DKunitNpc::selectTargetFromHoldListAndAttack()
{
    target = nullptr;
    targetSpawnId = -1;
    if (_holdList.empty()) {
        return false;
    }
    if (typeEx() != kTypeExStationary) {
        DKunit* best = nullptr;
        float bestRemaining = kNoRoute;
        for (const DKtarget& held : _holdList) {
            if (held.isTargetLive() && isInAttackRange(held.unit) &&
                held.unit->remaining < bestRemaining) {
                best = held.unit;
                bestRemaining = held.unit->remaining;
            }
        }
        if (best) {
            gotoAttack(best);
        }
    } else if (def && def->atkInterval > 0) {
        // beginAttack may end this unit's fight and change the list; walk a copy.
        const std::vector<DKtarget> held = _holdList;
        for (const DKtarget& h : held) {
            if (h.isTargetLive() && isAttackHitRange(h.unit, 0)) {
                beginAttack(h.unit);
            }
        }
    }
    return target != nullptr;
}

// The distance is measured from home, not from the zombie. True means the unit has been ordered
// back, so the caller must not start an attack afterwards.
bool DKunitNpc::ifFarFromRallyThenGoback()
{
    const eng::Vec2 here = getPosition();
    const float dx = here.x - _homePos.x;
    const float dy = here.y - _homePos.y;
    if (dx * dx + dy * dy > kLeashSq) {
        gotoPos(_homePos);
        return true;
    }
    return false;
}

// Checks the leash first, then strikes at once if the zombie is within hit range, and only
// otherwise starts a chase. The search tick is off during the chase, so no other target is picked
// on the way.
void DKunitNpc::gotoAttack(DKunit* zombie)
{
    if (!zombie || state == kStateStun) {
        return;
    }
    if (ifFarFromRallyThenGoback()) {
        return;
    }
    if (isAttackHitRange(zombie, 0)) {
        beginAttack(zombie);
        return;
    }
    target = zombie;
    targetSpawnId = zombie->spawnId;
    if (tick) {
        unschedule(tick);
    }
    schedule(&DKunitNpc::onTimerUpdateZ, 0);
    schedule(&DKunitNpc::onTimerGotoAttack, 0);
    _chaseTime = kChaseSeconds;
    if (ccs) {
        ccs->setAnim(kSlotWalk, zombie->getPositionX() > getPositionX(), DKccsSpr::kLoop);
    }
    state = kStateWalk;
}

// Leaves `tick`, state and target as they are. Unless the unit is dying, the caller must go on to
// `ongotoPosEnd` or a new walk, or the search stays off.
void DKunitNpc::stopChase() { unschedule(&DKunitNpc::onTimerGotoAttack); }

void DKunitNpc::onTimerGotoAttack(float dt)
{
    _chaseTime -= dt;
    DKunit* zombie = getLiveTarget();
    if (!zombie || _chaseTime <= 0) {
        stopChase();
        // Must come before `toIdleState`: the pruning in `ongotoPosEnd` compares the held zombies
        // with `target`, which `toIdleState` clears.
        ongotoPosEnd();
        toIdleState(true);
        return;
    }
    if (isAttackHitRange(zombie, -4.0f)) {
        stopChase();
        gotoAttackEnd();
        return;
    }
    // A spawn id of -1 means the zombie has no opponent; it is made to fight this unit while the
    // unit is still on its way.
    if (zombie->targetSpawnId == -1) {
        zombie->beginAttack(this);
    }
    const eng::Vec2 here = getPosition();
    const eng::Vec2 there = zombie->getPosition();
    const float dx = there.x - here.x;
    const float dy = there.y - here.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Guards the division when both stand on the same spot. The step is capped at the distance
    // left, so the unit cannot overshoot: 30 across and 40 down at speed 60 for 0.1 s moves it 6
    // units, by 3.6 and 4.8.
    if (length > 0) {
        const float d = std::min(length, stat.spd * dt);
        setPosition(here.x + dx / length * d, here.y + dy / length * d);
    }
}

// The walk is ended before the strike starts. In the other order `ongotoPosEnd` would set the
// state back to arrived and replace the attack animation with the idle one.
void DKunitNpc::gotoAttackEnd()
{
    DKunit* zombie = getLiveTarget();
    ongotoPosEnd();
    if (zombie) {
        attackAction(zombie);
    }
}

void DKunitNpc::onTimerUpdateZ(float /*dt*/) { reorderZwithYpos(); }

// Returns 0 when refused, 1 for a new fight and 2 when already fighting this very spawn. A reused
// unit has the same pointer but a new spawn id and so counts as a new opponent.
int DKunitNpc::beginAttack(DKunit* other)
{
    if (!other || state == kStateStun) {
        return 0;
    }
    if (target == other && targetSpawnId == other->spawnId) {
        return 2;
    }
    target = other;
    targetSpawnId = other->spawnId;
    attackAction(other);
    return 1;
}

void DKunitNpc::attackAction(DKunit* zombie)
{
    if (!zombie) {
        return;
    }
    state = kStateFight;
    stopAllActions();
    if (!ccs) {
        return;
    }
    if (typeEx() != kTypeExStationary) {
        ccs->setFlipX(zombie->getPositionX() > getPositionX());
    }
    // This report keeps the fight going: `onActionEnd` calls `attackAction` again while the target
    // is in range. `DKunitCcs` sends it only for animations whose name begins with "a".
    const sReportN end(static_cast<DKunit*>(this), &DKunit::onActionEnd);
    // A unit without a projectile of its own strikes whenever it fights: the
    // chase stops at hit range, which lies outside the touching distance.
    if (isMeleeAttackRange(zombie) || !hasOwnProjectile()) {
        ccs->attack(kSlotMelee, def, DKccsSpr::kPlayOnce,
                    sReportN(this, &DKunitNpc::fireAttackMelee), end);
    } else {
        ccs->attack(kSlotRanged, def, DKccsSpr::kPlayOnce,
                    sReportN(this, &DKunitNpc::fireAttackRange), end);
    }
}

// Called on the strike frame, so the target is looked up again; it may have died since the swing
// began. A melee bullet definition goes through the bullet pool, anything else damages the zombie
// directly.
void DKunitNpc::fireAttackMelee()
{
    DKunit* zombie = getLiveTarget();
    if (!zombie || !def) {
        return;
    }
    if (bulletDef && bulletDef->projType == kProjMelee) {
        if (DKnodeBullet* pool = DKnodeBullet::current()) {
            pool->fireBullet(def->bulletId, getMuzzlePos(), zombie, nullptr);
        }
        return;
    }
    sDamager hit;
    hit.bulletDef = nullptr;
    // One blow carries the damage of the whole interval: an attack of 10 with an interval of 2
    // gives 20.
    hit.power = def->stat.atk * def->atkInterval;
    hit.kind = 0;
    hit.armorPiercing = 0;
    hit.armorDamage = 0;
    hit.deadAni = nullptr;
    hit.critMul = 1.0f;
    hit.critChance = 0;
    zombie->damage(&hit);
    DKsndMgr::ref().playEffect(kSndHit);
}

// If the target has died since the attack began, the shot still flies to where it is. Once
// `toIdleState` has cleared the target nothing is fired.
void DKunitNpc::fireAttackRange()
{
    DKnodeBullet* pool = DKnodeBullet::current();
    if (!pool || !def) {
        return;
    }
    if (DKunit* zombie = getLiveTarget()) {
        pool->fireBullet(def->bulletId, getMuzzlePos(), zombie, nullptr);
    } else if (target) {
        // A pooled unit outlives the battle's shots; only its position is read.
        pool->fireBullet(def->bulletId, getMuzzlePos(), target->getPosition(), nullptr);
    }
}

// Decides the next move when an animation ends. For a dead unit that means going inactive. For a
// fighting one the order matters: the present target, if in range, comes before the leash, then
// another held zombie, then idling.
void DKunitNpc::onActionEnd()
{
    _idleTime = 0;
    if (state == kStateDead) {
        deactivate();
        return;
    }
    if (state != kStateFight) {
        return;
    }
    DKunit* zombie = getLiveTarget();
    if (zombie && isAttackHitRange(zombie, 0)) {
        attackAction(zombie);
        return;
    }
    if (ifFarFromRallyThenGoback()) {
        return;
    }
    if (selectTargetFromHoldListAndAttack()) {
        return;
    }
    toIdleState(true);
}

// `anim` is false when a walk has just been started, so that the idle pose does not replace the
// walk animation.
void DKunitNpc::toIdleState(bool anim)
{
    target = nullptr;
    targetSpawnId = -1;
    state = kStateArrived;
    if (anim && ccs) {
        ccs->setAnim(kSlotIdle, ccs->flipped, DKccsSpr::kLoop);
    }
}

// Only a fighting unit can be stunned, and a stationary one not at all; in other cases the call
// has no effect.
void DKunitNpc::stun(float seconds)
{
    if (state != kStateFight || typeEx() == kTypeExStationary) {
        return;
    }
    DKunit::stun(seconds);
}

void DKunitNpc::onEndStun(float /*dt*/)
{
    // The unit may have died or been deactivated during the stun; restoring the old state would
    // then bring it back.
    if (state != kStateStun) {
        return;
    }
    state = prevState;
    if (ccs) {
        ccs->resumeAni();
    }
    // The target may have died or moved away during the stun, so the fight is decided afresh
    // instead of waiting for the interrupted animation.
    if (state == kStateFight) {
        onActionEnd();
    }
}

void DKunitNpc::damage(sDamager* d)
{
    DKunit::damage(d);
    if (state == kStateDead) {
        if (tick) {
            unschedule(tick);
        }
        // A dying defender neither chases nor runs out of time any more.
        stopChase();
        unschedule(&DKunitNpc::onTimerUpdateZ);
        unschedule(&DKunitNpc::onTimerTimeOut);
    }
}

// The destination becomes the new home at departure, so later leash checks and searches are
// centred on it. The target is dropped and the search tick stays off until `ongotoPosEnd`. An
// order given during a stun is ignored, not kept for later.
void DKunitNpc::gotoPos(eng::Vec2 dest, eng::FiniteTimeAction* after, eng::FiniteTimeAction* before)
{
    if (state == kStateStun) {
        return;
    }
    // A chase would pull against the walk.
    stopChase();
    if (typeEx() == kTypeExHero) {
        // A walking hero has left its tower, whoever sent it.
        setVisibleSpr(true);
    }
    gotoPosPathFind(dest, after, before);
    _homePos = dest;
    toIdleState(false);
    if (tick) {
        unschedule(tick);
    }
    schedule(&DKunitNpc::onTimerUpdateZ, 0);
}

// Common end of walks and chases: it restarts the search tick, stops the depth updates and
// rebuilds the search list around the current home.
void DKunitNpc::ongotoPosEnd()
{
    state = kStateArrived;
    reorderZwithYpos();
    if (ccs) {
        ccs->setAnim(kSlotIdle, coinFlip(), DKccsSpr::kLoop);
    }
    if (tick) {
        schedule(tick, kSearchInterval);
    }
    unschedule(&DKunitNpc::onTimerUpdateZ);
    updateSearchList();
    // Keeps the unit's own target and the zombies that are fighting this unit. The others give up
    // their places, so the next search can fill them.
    std::erase_if(_holdList, [this](const DKtarget& held) {
        if (!held.isTargetLive()) {
            return true;
        }
        const bool mine = held.unit == target && held.spawnId == targetSpawnId;
        const bool fightsMe = held.unit->target == this && held.unit->targetSpawnId == spawnId;
        return !(mine || fightsMe);
    });
}

void DKunitNpc::onTimer(float /*dt*/) {}

// A mount that cannot be entered only causes the error sound and leaves the old one occupied.
// Otherwise the old mount is vacated with id 0 before the walk, and `compMount` claims the new one
// on arrival.
void DKunitNpc::gotoMount(DKmountable* mount)
{
    if (!mount) {
        return;
    }
    if (!mount->isMountable()) {
        DKsndMgr::ref().playEffect(kSndError);
        return;
    }
    if (DKmountable* old = getMount()) {
        old->mount(0);
    }
    gotoPos(mount->getMountPosition(), eng::CallFunc::create(this, &DKunitNpc::compMount));
    setVisibleSpr(true);
    setMount(mount);
    playvoice(1, 3);
}

void DKunitNpc::compMount()
{
    DKmountable* mount = getMount();
    const bool accepted = mount && def && mount->mount(def->id);
    if (accepted) {
        setVisibleSpr(false);
    } else {
        // Forgets a mount that refused, so a later `gotoMount` does not vacate a place this unit
        // never took.
        setMount(nullptr);
    }
    if (ccs) {
        ccs->setAnim(kSlotIdle, ccs->flipped, DKccsSpr::kLoop);
    }
}

void DKunitNpc::onTimerTimeOut(float dt)
{
    _timeLeft -= dt;
    if (_timeLeft < 0) {
        // Stops the countdown first, so that `dismiss` is started once and not again at each
        // further step.
        unschedule(&DKunitNpc::onTimerTimeOut);
        dismiss();
    }
}

void DKunitNpc::dismiss()
{
    if (ccs) {
        ccs->runAction(eng::FadeOut::create(1.0f));
    }
    // A timer, not an action: every attack stops this node's actions.
    scheduleOnce(&DKunitNpc::onTimerDismissed, 1.0f);
}

void DKunitNpc::onTimerDismissed(float /*dt*/)
{
    // The unit may have died and gone inactive during the fade; it must not be deactivated a
    // second time.
    if (state != kStateInactive) {
        deactivate();
    }
}

// Lays a new batch only when no mine of the last one is both live and visible. A count of 3 fires
// at 0, 0.15 and 0.3 s.
void DKunitNpc::onTimerFireBullet2nd(float /*dt*/)
{
    std::erase_if(
        _mines, [](const sBulletRef& mine) { return !mine.isLive() || !mine.bullet->isVisible(); });
    if (!_mines.empty() || !def) {
        return;
    }
    const int count = def->spawner[2];
    if (count == 1) {
        fire2ndBullet();
        return;
    }
    if (count <= 0 || !hpGauge) {
        return;
    }
    std::vector<eng::FiniteTimeAction*> steps;
    steps.reserve(static_cast<std::size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        steps.push_back(eng::CallFunc::create(this, &DKunitNpc::fire2ndBullet));
        steps.push_back(eng::DelayTime::create(kMineGap));
    }
    eng::Sequence* lay = eng::Sequence::create(steps);
    if (lay) {
        lay->setTag(kMineActionTag);
        // Runs on the gauge because `attackAction` stops this node's own actions, which would cut
        // the batch short. The tag lets `stopOwnTimers` cancel it.
        hpGauge->runAction(lay);
    }
}

void DKunitNpc::fire2ndBullet()
{
    DKnodeBullet* pool = DKnodeBullet::current();
    if (!pool || !def) {
        return;
    }
    const eng::Vec2 offset = _minePoser.get();
    const eng::Vec2 here = getPosition();
    DKbullet* mine = pool->fireBullet(def->spawner[3], getMuzzlePos(),
                                      eng::Vec2{here.x + offset.x, here.y + offset.y}, nullptr);
    // The serial is stored with the pointer to tell this mine from a later use of the same bullet.
    // Without a bullet nothing is recorded, and the next timer call may try again.
    if (mine) {
        _mines.push_back({mine, mine->getSerial()});
    }
}

void DKunitNpc::deactivate()
{
    DKunit::deactivate();
    _chaseTime = kChaseSeconds;
    _holdList.clear();
    _searchNodes.clear();
    if (ccs) {
        ccs->stopAllActions();
    }
    stopOwnTimers();
}

// Shared by `onActivate` and `deactivate`. It leaves `tick` alone, which `onActivate` takes off
// separately.
void DKunitNpc::stopOwnTimers()
{
    unschedule(&DKunitNpc::onTimerTimeOut);
    unschedule(&DKunitNpc::onTimerDismissed);
    unschedule(&DKunitNpc::onTimerUpdateZ);
    unschedule(&DKunitNpc::onTimerGotoAttack);
    // A parked mine layer must not go on laying mines from the pool's corner.
    unschedule(&DKunitNpc::onTimerFireBullet2nd);
    if (hpGauge) {
        hpGauge->stopActionByTag(kMineActionTag);
    }
}
