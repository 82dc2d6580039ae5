/*
 * Drives one pooled unit through its life: `activate` gives it a definition and a route,
 * `followRoute` and `onTimerPathFollow` walk it leg by leg, and `onActionEnd` picks what follows,
 * down to attacking the base. `state` decides which timers and callbacks may act; most of them
 * return at once in a state they do not serve. A special timer can interrupt the walk for buffs,
 * tower attacks, releases, blinks or burrowing. `damage` leads through the death animation to
 * `deactivate`, which frees the unit for another `activate`. Each activation draws a new
 * `spawnId`, and stored targets are valid only while that id still matches.
 */
#include "game/battle/sim/DKunit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/math/color.h"
#include "engine/platform/platform.h"
#include "engine/platform/random48.h"
#include "engine/sprites/animation.h"
#include "engine/sprites/animation_cache.h"
#include "engine/sprites/sprite.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/sRouteEdit.h"
#include "game/battle/sim/DKmountable.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKunitCcs.h"
#include "game/battle/sim/dkSerialCounter.h"
#include "game/battle/sim/sBulletBuf.h"
#include "game/battle/sim/sDamager.h"
#include "game/battle/ui/DKguage.h"
#include "game/battle/ui/DKnodeUi.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/sBulletdef.h"
#include "game/data/sUnitdef.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkRandom.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkSprite.h"

namespace {

// Period of `onTimer`, so the registered grid cell can lag behind the real position by this long.
constexpr float kMainTickSeconds = 0.2f;
constexpr float kDefaultSpecialInterval = 5.0f;
constexpr float kBurrowHeightFactor = 0.35f;
// While burrowed, `isImmune` lets only attack class 4 and the general class 100 through.
constexpr int kBurrowImmune = 4;
constexpr int kReleaseBulletId = 200;
constexpr float kTowerReach = 150.0f;
// Distance left on the route below which a spawner stops releasing units for good.
constexpr float kSpawnerCutOff = 100.0f;
constexpr int kLargeDeathTypeEx = 31;
// Lanes handed to units that join a route by themselves, in turn.
constexpr float kLaneTable[5] = {0.0f, 9.0f, -18.0f, 18.0f, -9.0f};
// A sound name of "0" in the unit data stands for no voice, like an empty one.
constexpr const char* kNoVoice = "0";

// The direction turned a quarter clockwise: walking right (1, 0) gives (0, -1), so a positive lane
// lies below the path.
eng::Vec2 sideways(const sWayPoint& w) { return {w.dir.y, -w.dir.x}; }

eng::Vec2 wayPos(const sWayPoint& w) { return {w.x, w.y}; }

// A sprite of the picture, or an empty one, so the unit's children always exist.
eng::Sprite* makeSprite(const char* name)
{
    eng::SpriteFrame* frame = dkGetSpriteFrame(name);
    eng::Sprite* sprite = frame ? eng::Sprite::createWithSpriteFrame(frame) : nullptr;
    return sprite ? sprite : eng::Sprite::create();
}

bool isBuffAttack(int atkType) { return atkType >= kAtkFirstBuff && atkType <= kAtkLastBuff; }

// Seconds to walk `distance` at the definition's speed. A speed of zero or
// less from the data arrives at once instead of dividing by it, and is
// reported once per unit id.
float walkSeconds(const sUnitdef* def, float distance)
{
    // 300 units at speed 60 take 5 seconds.
    const float speed = def ? def->stat.spd : 0.0f;
    if (speed > 0) {
        return distance / speed;
    }
    static std::vector<int> reported;
    const int id = def ? def->id : 0;
    if (std::find(reported.begin(), reported.end(), id) == reported.end()) {
        reported.push_back(id);
        eng::showMessageBox(dkFormat("DKunit::gotoPos - invalid spd, unit id:%i", id), "ERROR");
    }
    return 0.0f;
}

// Battle-wide helpers over the process-wide pools and the HUD. A shot the
// exhausted pool refuses is lost.
void showToon(int kind, eng::Vec2 pos) { DKnodeUi::showToonAt(kind, pos); }

void fireBulletAt(int bulletId, eng::Vec2 from, DKtargetable* target, const sBulletBuf* buf)
{
    if (DKnodeBullet* pool = DKnodeBullet::current()) {
        pool->fireBullet(bulletId, from, target, buf);
    }
}

void fireBulletTo(int bulletId, eng::Vec2 from, eng::Vec2 to)
{
    if (DKnodeBullet* pool = DKnodeBullet::current()) {
        pool->fireBullet(bulletId, from, to, nullptr);
    }
}

// Takes the first active mount in list order and does no distance check of its own; the caller's
// search has already limited the list.
DKtargetable* firstActivatedTower(const std::vector<eng::Node*>& mounts)
{
    for (eng::Node* node : mounts) {
        auto* mount = dynamic_cast<DKmountable*>(node);
        if (mount && mount->isActivated()) {
            return mount;
        }
    }
    return nullptr;
}

}  // namespace

DKunit::DKunit() = default;

DKunit::~DKunit() = default;

DKunit* DKunit::create(int unitId, eng::Vec2 pos, const sReport& report)
{
    return eng::createAutoreleased(new DKunit,
                                   [&](DKunit& u) { return u.init(unitId, pos, report); });
}

// The counter is created on first use and shared by all units, so an id is not tied to one pooled
// object.
dkSerialCounter& DKunit::spawnIds()
{
    static dkSerialCounter counter;
    return counter;
}

int DKunit::nextSpawnId()
{
    return spawnIds().next();
}

// Builds the parts that outlive single activations: effect sprite, buff icon and gauge. The
// animated body is not among them; `activate` makes a new one each time. The gauge may be missing,
// so its users test for null, while the two sprites are used without a test because `makeSprite`
// falls back to an empty one.
bool DKunit::init(int unitId, eng::Vec2 pos, const sReport& report_)
{
    if (!eng::Node::init()) {
        return false;
    }
    setPosition(pos);
    setAnchorPoint({0.5f, 0.5f});
    report = report_;
    // A missing definition keeps the default stats; activation brings its own.
    def = DKgamedata::ref().getUnitDef(unitId);
    if (def) {
        stat.set(&def->stat);
        maxHp = def->stat.hp;
    }
    convertId = 0;
    prevState = 1;
    heightFactor = 1.0f;
    lastDamage = 0.0f;
    wpIndex = -1;
    ccs = nullptr;

    effectSpr = makeSprite("en_test.png");
    effectSpr->setVisible(false);
    addChild(effectSpr, 42);
    buffIcon = makeSprite("icon_hp.png");
    buffIcon->setVisible(false);
    addChild(buffIcon);
    dkGetSpriteFrame("hp_bar1.png");
    hpGauge = DKguage::create("hp_bar1.png", {-8, 0}, true);
    if (hpGauge) {
        if (eng::SpriteFrame* back = dkGetSpriteFrame("hp_bar1b.png")) {
            if (eng::Sprite* backSpr = eng::Sprite::createWithSpriteFrame(back)) {
                backSpr->setAnchorPoint({0, 0});
                backSpr->setPosition({-1, -1});
                hpGauge->addChild(backSpr, -2);
            }
        }
        addChild(hpGauge, 200);
    }
    return true;
}

// Returns false and changes nothing without a definition. Everything left from the last activation
// is reset here, so a field added to the unit needs its reset here too.
bool DKunit::activate(sUnitdef* def_, eng::Vec2 pos, const sInit& init_)
{
    if (!def_) {
        return false;
    }
    if (spawnId != -1) {
        // A new activation of a unit still in play: its old registrations and
        // one-shot timers belong to the old activation.
        exitFromPathGridNode();
        stopPathFollow();
        stopBuffscheduler();
        effectSpr->stopAllActions();  // a death sequence would end the new activation
        if (tick) {
            unschedule(tick);
        }
    }
    // Both may still be pending from an earlier stun or speed buff and would otherwise change the
    // new activation's state or speed.
    unschedule(&DKunit::onEndStun);
    unschedule(&DKunit::onEndBuff);

    def = def_;
    // Others keep a unit as pointer plus id. The fresh id makes such pairs from the previous
    // activation fail their comparison, although the pointer is the same.
    spawnId = nextSpawnId();
    dir = {0, 0};
    legTarget = {0, 0};
    // No real cell, so the first `updateGP` on the map sees a change and registers the unit.
    gp = sGPoint(-1, -1);
    targetSpawnId = -1;
    target = nullptr;
    towerTarget = nullptr;
    lastDamage = 0.0f;
    heightFactor = 1.0f;
    prevIndex = -1;
    wpIndex = 0;
    wayPoints = nullptr;
    maxSpawn = 0;
    convertId = 0;
    critKill = 0;
    legLength2 = 0.0f;
    traveled = 0.0f;

    side = def->id < kFirstPlayerUnitId ? 1 : 3;
    setVisible(true);
    reorderZwithYpos();
    stat.set(&def->stat);
    maxHp = def->stat.hp;

    immune = def->Immune;
    deadAni = def->deadani;
    if (hpGauge) {
        hpGauge->setGuage(1.0f);
        hpGauge->setVisible(true);
        hpGauge->setColor(eng::Color3B{0, 255, 0});
        hpGauge->setScale(1.0f);
    }

    effectSpr->setVisible(false);
    effectSpr->setScale(1.0f);
    if (ccs) {
        removeChild(ccs, true);
        ccs = nullptr;
    }
    ccs = DKunitCcs::create(sReport{});
    addChild(ccs, 1);
    // Must come before the icon and the gauge are placed, because both use the height of the
    // activated body.
    ccs->activate(def);
    buffIcon->setPosition({0, ccs->height + 15});
    buffIcon->setVisible(false);
    if (hpGauge) {
        // Centred over the unit: the gauge grows rightwards from its left end.
        hpGauge->setPosition({-hpGauge->getFullWidth() * 0.5f, ccs->height + 1});
    }

    specialTick = nullptr;
    specialInterval = kDefaultSpecialInterval;
    bulletDef = nullptr;
    if (def->bulletId != 0) {
        bulletDef = DKgamedata::ref().getBulletDef(def->bulletId);
        // A bullet of a buff class is not shot at foes; it runs on the special timer. The interval
        // is `atkTypeEx` divided by 100, so 500 means every 5 seconds.
        if (bulletDef && isBuffAttack(bulletDef->atkType)) {
            if (bulletDef->atkType <= kAtkLastTimedBuff) {
                specialTick = &DKunit::onTimerBuff;
            } else if (bulletDef->atkType == kAtkDisableTower) {
                specialTick = &DKunit::onTimerTowerAttack;
            }
            specialInterval = static_cast<float>(bulletDef->atkTypeEx / 100);
        }
    }

    maxSpawn = def->spawnCount;
    const int spawnerKind = def->spawner[0];
    // Checked after the bullet, so a spawner kind replaces a buff timer chosen above. From 2
    // upwards the value is itself the interval in seconds: 8 tries a release every 8 seconds. For
    // -3 (blink) and -2 (burrow) the interval comes from the next entry.
    if (spawnerKind >= 2) {
        specialTick = &DKunit::onTimerSpawn;
        spawned.clear();
        specialInterval = static_cast<float>(spawnerKind);
    } else if (spawnerKind == -3) {
        specialTick = &DKunit::onTimerBlink;
        specialInterval = static_cast<float>(def->spawner[1]);
    } else if (spawnerKind == -2) {
        specialTick = &DKunit::onTimerMorfph;
        specialInterval = static_cast<float>(def->spawner[1]);
        ccs->useCustomAnimTable(1);
    }

    // With a given route `pos` is not a map position: -y is the lane and x the distance behind the
    // first point. At point (100, 200) facing right, a `pos` of (30, -10) gives lane 10 and the
    // start (70, 190).
    if (init_.wayPoints && !init_.wayPoints->empty()) {
        wayPoints = init_.wayPoints;
        const sWayPoint& w = (*wayPoints)[0];
        lane = -pos.y;
        setPosition(wayPos(w) + sideways(w) * lane - w.dir * pos.x);
    } else {
        lane = 0.0f;
        setPosition(pos);
        if (init_.spawnAnim) {
            // Stays at -1 if no path is found, so the unit stands without a route instead of using
            // a wrong index.
            wpIndex = -1;
            RWmapNode* map = RWmapNode::current();
            int index = -1;
            const std::vector<sWayPoint>* found =
                map ? map->getNearPathFromPos(pos, index, false) : nullptr;
            if (found && index >= 0 && index < static_cast<int>(found->size())) {
                wayPoints = found;
                wpIndex = index;
                sRouteEdit* route = nullptr;
                // The search returns only the point list, so the route that owns it is found by
                // comparing addresses; it is needed for its lane counter.
                for (int r = 0; r < MAX_ROUTES && !route; ++r) {
                    sRouteEdit* candidate = map->getRoute(r);
                    if (candidate && &candidate->wayPoints == found) {
                        route = candidate;
                    }
                }
                if (route) {
                    // Units joining one after the other get different lanes: a counter at 0 moves
                    // to 1, which is lane 9, and after 4 it starts again at 0.
                    route->nextLane = (route->nextLane + 1) % 5;
                    lane = kLaneTable[route->nextLane];
                }
                const sWayPoint& w = (*wayPoints)[static_cast<std::size_t>(wpIndex)];
                // Shifted before `SpawnAction` is called below, since that takes the current
                // position as the landing point.
                setPosition(getPosition() + sideways(w) * lane);
            } else {
                eng::showMessageBox("DKunit::Activate-AutoPath Not Found", "ERROR");
            }
        }
    }

    tick = &DKunit::onTimer;
    schedule(tick, kMainTickSeconds);

    // With a spawn animation the walk and the special timer wait for `onSpawnActionComp`;
    // otherwise they start at once.
    if (init_.spawnAnim) {
        state = kStateSpawnIn;
        SpawnAction(init_.startPos, getPosition(), init_.flip, 40.0f, 0.75f);
    } else {
        onActivate(false);
    }
    return true;
}

// Common start of walking after activation, landing, blinking and burrowing. It also schedules the
// special timer again, which blink and burrow had stopped while keeping its selector.
void DKunit::onActivate(bool /*resumed*/)
{
    if (!def) {
        return;
    }
    ccs->setAnim(1, ccs->flipped, DKccsSpr::kLoop);
    // A large start value, set before `followRoute` replaces it with the value of the point just
    // left. A unit without a route keeps it and so stays clear of the spawner cut-off.
    remaining = 5000.0f;
    if (wayPoints) {
        followRoute(1);
    }
    DKsndMgr::ref().playSnd(def->showupsnd);
    if (specialTick) {
        schedule(specialTick, specialInterval);
    }
}

void DKunit::onExit() { DKtargetableUnit::onExit(); }

// A step of 1 goes on to the next point; 0 takes up the same leg again from wherever the unit now
// stands. Returns false without a route or when the last point has already been reached, and
// callers then turn to attacking the base.
bool DKunit::followRoute(int step, bool /*unused*/)
{
    if (!wayPoints || wayPoints->empty()) {
        return false;
    }
    const int n = static_cast<int>(wayPoints->size());
    wpIndex += step;
    if (wpIndex >= n) {
        wpIndex = n - 1;
        // `prevIndex` is the last point actually reached. On a route of 4 points a unit that
        // arrived at index 3 ends here, while one that joined at index 3 without having walked to
        // it still walks that leg.
        if (prevIndex == n - 1) {
            return false;
        }
    }
    if (wpIndex < 0) {
        wpIndex = 0;
    }
    state = kStateWalk;
    const sWayPoint& w = (*wayPoints)[static_cast<std::size_t>(wpIndex)];
    ccs->setFlipX(w.angle >= 0);
    reorderZwithYpos();

    if (wpIndex != n - 1) {
        legTarget = wayPos(w) + sideways(w) * lane;
    } else {
        // The lane is dropped here, so units crowd around the end point.
        const float u = 45.0f * dkRandomFloat();
        const float v = 10.0f * dkRandomFloat();
        legTarget = wayPos(w) + sideways(w) * u + w.dir * v;
    }
    const eng::Vec2 leg = legTarget - getPosition();
    const float length = leg.length();
    // A unit already standing on the target gets a zero direction instead of a division by zero;
    // the leg then ends on the next step.
    dir = length > 0 ? leg / length : eng::Vec2{0, 0};
    traveled = 0.0f;
    legLength2 = leg.lengthSquared();

    // When a leg is resumed the unit is still entered at this point, so enter and exit are skipped
    // to keep them paired.
    if (step != 0) {
        w.enterPos(this);
        if (wpIndex >= 1) {
            const sWayPoint& previous = (*wayPoints)[static_cast<std::size_t>(wpIndex - 1)];
            previous.exitPos(this);
            remaining = previous.remaining;
        }
    }
    schedule(&DKunit::onTimerPathFollow);
    return true;
}

// Moves only while walking. In a stun or a buff pose it stays scheduled and does nothing, so the
// leg continues later with the distance already covered.
void DKunit::onTimerPathFollow(float dt)
{
    if (state != kStateWalk) {
        return;
    }
    const float d = dt * stat.spd;
    remaining -= d;
    setPosition(getPosition() + dir * d);
    traveled += d;
    // Compares squares to avoid a root: on a leg of 50 the limit is 2500, and a step from 48 to 54
    // gives 2916, so the leg is done.
    if (legLength2 <= traveled * traveled) {
        // A long step could overshoot visibly, so the unit is set onto the target; a smaller
        // overshoot is left as it is, without a jerk.
        if (d > 6.0f) {
            setPosition(legTarget);
        }
        // Must come before `onActionEnd`, which may schedule this same timer for the next leg.
        unschedule(&DKunit::onTimerPathFollow);
        onActionEnd();
    }
}

// Shared end point of a leg, a swing at the base and the death animation; the state tells which
// one has ended. Base attacks repeat from here, and a dead unit is freed here.
void DKunit::onActionEnd()
{
    switch (state) {
        case kStateWalk:
            // Recorded before the call, because `followRoute` reads it to notice the end of the
            // route.
            prevIndex = wpIndex;
            if (!followRoute(1)) {
                // At the end of the route the special timer stops for good, so no buff, blink or
                // release interrupts the attack on the base.
                attackAction(kStateAttackBase);
                stopBuffscheduler();
            }
            break;
        case kStateAttackBase:
            beginAttackBaseAnim();
            break;
        case kStateDead:
            deactivate();
            break;
        default:
            break;
    }
}

void DKunit::onTimer(float /*dt*/)
{
    updateGP();
    reorderZwithYpos();
}

// Keeps the map's cell lists in step with the position, and touches them only when the cell
// changes. The old cell is left before the new one is entered.
void DKunit::updateGP()
{
    RWmapNode* map = RWmapNode::current();
    if (!map) {
        return;
    }
    const sGPoint cell = map->gridPosOf(getPosition());
    if (cell == gp) {
        return;
    }
    map->exitGrid(this, gp);
    map->enterGrid(this, cell);
    gp = cell;
}

// Negated y again: a unit lower on the screen gets the higher z-order and covers those behind it.
void DKunit::reorderZwithYpos()
{
    const int z = static_cast<int>(-getPositionY());
    if (eng::Node* parent = getParent()) {
        parent->reorderChild(this, z);
    } else {
        setLocalZOrder(z);
    }
}

// Takes the unit off the map's lists. It may have moved to another cell since the last tick, so
// both the cell under it and the registered one are left. Needs the position, `wpIndex` and
// `wayPoints` still intact; an index of -1 is skipped by the range check.
void DKunit::exitFromPathGridNode()
{
    if (RWmapNode* map = RWmapNode::current()) {
        const sGPoint here = map->gridPosOf(getPosition());
        map->exitGrid(this, here);
        if (!(here == gp)) {
            map->exitGrid(this, gp);
        }
    }
    if (wayPoints && wpIndex >= 0 && wpIndex < static_cast<int>(wayPoints->size())) {
        (*wayPoints)[static_cast<std::size_t>(wpIndex)].exitPos(this);
    }
}

// Also stops all actions on the unit itself, including a pending `animAndCallFn` callback. Call it
// before starting a new action, not after.
void DKunit::stopPathFollow()
{
    legLength2 = 0.0f;
    legTarget = getPosition();
    stopAllActions();
    unschedule(&DKunit::onTimerPathFollow);
}

// Undoes the lane shift with the unit's own direction: walking right in lane 9 at (100, 91) gives
// (100, 100), the point on the path's middle line.
eng::Vec2 DKunit::getUnoffsetPosition() const
{
    const eng::Vec2 p = getPosition();
    return {p.x - dir.y * lane, p.y + dir.x * lane};
}

void DKunit::setVisibleSpr(bool visible)
{
    if (ccs) {
        ccs->setVisible(visible);
    }
    if (hpGauge) {
        hpGauge->setVisible(visible);
    }
}

void DKunit::playvoice(int a, int b)
{
    if (!def || def->actionsnd[0] == '\0' || std::strcmp(def->actionsnd, kNoVoice) == 0) {
        return;
    }
    DKsndMgr::ref().playVoice(def->actionsnd, a, b);
}

void DKunit::ongotoPosEnd() { state = kStateArrived; }

// Moves in a straight line, independent of the route. `before` runs ahead of the move and `after`
// once the state has become arrived. Actions already running on the unit are stopped, so a second
// call replaces the first.
void DKunit::gotoPos(eng::Vec2 dest, eng::FiniteTimeAction* after, eng::FiniteTimeAction* before)
{
    const float seconds = walkSeconds(def, dest.distance(getPosition()));
    std::vector<eng::FiniteTimeAction*> steps;
    if (before) {
        steps.push_back(before);
    }
    steps.push_back(eng::MoveTo::create(seconds, dest));
    steps.push_back(eng::CallFunc::create(this, &DKunit::ongotoPosEnd));
    if (after) {
        steps.push_back(after);
    }
    stopAllActions();
    runAction(eng::Sequence::create(steps));
    if (ccs) {
        ccs->setAnim(1, dest.x > getPositionX(), DKccsSpr::kLoop);
    }
    state = kStateWalk;
}

void DKunit::gotoPosPathFind(eng::Vec2 dest, eng::FiniteTimeAction* after,
                             eng::FiniteTimeAction* before)
{
    std::vector<eng::Vec2> detour;
    if (RWmapNode* map = RWmapNode::current()) {
        map->getPathFindList(getPosition(), dest, &detour);
    }
    detour.push_back(dest);
    std::vector<eng::FiniteTimeAction*> steps;
    if (before) {
        steps.push_back(before);
    }
    eng::Vec2 from = getPosition();
    // One move per stretch, each timed by its own length, so the speed stays the same around the
    // detour. Without a map the list holds just the destination.
    for (const eng::Vec2& point : detour) {
        steps.push_back(eng::MoveTo::create(walkSeconds(def, point.distance(from)), point));
        from = point;
    }
    steps.push_back(eng::CallFunc::create(this, &DKunit::ongotoPosEnd));
    if (after) {
        steps.push_back(after);
    }
    stopAllActions();
    runAction(eng::Sequence::create(steps));
    if (ccs) {
        ccs->setAnim(1, dest.x > getPositionX(), DKccsSpr::kLoop);
    }
    state = kStateWalk;
}

void DKunit::stun(float seconds)
{
    // A second stun extends the first; it must not make "stunned" the state
    // to return to, or the unit would never recover.
    if (state != kStateStun) {
        prevState = state;
    }
    state = kStateStun;
    if (ccs) {
        ccs->pauseAni();
    }
    // Up to a little extra time is drawn at random, so units hit together need not wake together.
    // The icon gets the same time and runs out with the stun.
    const float t = seconds + 0.2f * dkRandomFloat();
    showBuffIcon(kAtkStun, t, 0);
    scheduleOnce(&DKunit::onEndStun, t);
}

// Goes back to what the stun interrupted. The check at the top matters because the unit may have
// died or changed state in the meantime. A walker only needs its animation resumed, a fighter
// checks its target again, and an interrupted buff pose is dropped in favour of walking.
void DKunit::onEndStun(float /*dt*/)
{
    if (state != kStateStun) {
        return;
    }
    state = prevState;
    switch (state) {
        case kStateWalk:
            if (ccs) {
                ccs->resumeAni();
            }
            break;
        case kStateFight:
            onActionAttackUnitEnd();
            break;
        case kStateAttackBase:
            beginAttackBaseAnim();
            break;
        case kStateAttackTower:
        case kStateBuff:
        case kStateRelease:
            onActionBuffEnd();
            break;
        default:
            break;
    }
}

// The icon shrinks to nothing over `seconds` and so shows the time left. Stopping the old action
// and resetting the scale lets a new effect start at full size. The sign only chooses the colour:
// raised, lowered, or white for 0.
void DKunit::showBuffIcon(int kind, float seconds, int sign)
{
    buffIcon->stopAllActions();
    buffIcon->setScale(1.0f);
    const char* picture = kind == kAtkSpeedBuff ? "icon_spd.png"
                          : kind == kAtkStun    ? "icon_stun.png"
                                                : "icon_hp.png";
    if (eng::SpriteFrame* frame = dkGetSpriteFrame(picture)) {
        buffIcon->setSpriteFrame(frame);
    }
    if (sign >= 1) {
        buffIcon->setColor(eng::Color3B{255, 100, 34});
    } else if (sign < 0) {
        buffIcon->setColor(eng::Color3B{55, 78, 100});
    } else {
        buffIcon->setColor(eng::Color3B::White);
    }
    buffIcon->setVisible(true);
    buffIcon->runAction(eng::Sequence::create(
        {eng::easeBounceIn(eng::ScaleTo::create(seconds, 0.0f)), eng::Hide::create()}));
}

// Restores the definition's speed, whichever buff came last.
void DKunit::onEndBuff(float /*dt*/)
{
    if (def) {
        stat.spd = def->stat.spd;
    }
    if (ccs) {
        ccs->setWalkAniSpdDefault();
    }
}

// Forgets the selector as well as stopping it, so a later `onActivate` does not bring the special
// timer back.
void DKunit::stopBuffscheduler()
{
    if (specialTick) {
        unschedule(specialTick);
        specialTick = nullptr;
    }
}

void DKunit::onTimerBlink(float /*dt*/)
{
    if (state == kStateWalk) {
        teleport_start();
    }
}

// First step of the blink: vanish, move in `onteleport_showUpDestPos`, resume in
// `onteleport_comp`. The grid is left while the old position still holds, and old actions are
// stopped before the new one starts.
void DKunit::teleport_start()
{
    unscheduleTeleport();
    exitFromPathGridNode();
    stopPathFollow();
    if (RWmapNode* map = RWmapNode::current()) {
        map->enterRefugeNode(this);
    }
    // Not a real death: this state makes `damage`, `beginAttack` and `getLiveTarget` pass over the
    // unit until `onActivate` sets it walking again.
    state = kStateDead;
    animAndCallFn("blink_in", &DKunit::onteleport_showUpDestPos);
}

void DKunit::onteleport_showUpDestPos()
{
    if (wayPoints && !wayPoints->empty()) {
        const int n = static_cast<int>(wayPoints->size());
        // Clamped so that a final leg is left to walk, and never below the first point.
        const int index = std::max(0, std::min(n - 2, getBlinkStep()));
        // The unit counts as having arrived at this point, so the `followRoute` step in
        // `onActivate` heads for the one after it.
        prevIndex = index;
        wpIndex = index;
        const sWayPoint& w = (*wayPoints)[static_cast<std::size_t>(index)];
        setPosition(wayPos(w) + sideways(w) * lane);
    }
    if (hpGauge) {
        hpGauge->setVisible(false);
    }
    animAndCallFn("blink_out", &DKunit::onteleport_comp);
}

// The wished point, which may lie beyond the route; the caller clamps it. On 10 points, index 7
// with a step of 5 gives 12 and ends up as 8.
int DKunit::getBlinkStep() { return wpIndex + (def ? def->spawner[2] : 0); }

void DKunit::onteleport_comp()
{
    if (hpGauge) {
        hpGauge->setVisible(true);
    }
    if (RWmapNode* map = RWmapNode::current()) {
        map->exitRefugeNode(this);
    }
    onActivate(true);
}

// Only pauses the timer: the selector is kept so that `onActivate` can schedule it again after the
// blink.
void DKunit::unscheduleTeleport()
{
    if (specialTick) {
        unschedule(specialTick);
    }
}

void DKunit::onTimerMorfph(float /*dt*/)
{
    if (state == kStateWalk) {
        morph_start();
    }
}

// Switches between walking above and below ground. The current immunity serves as the flag: if it
// equals the definition's, the unit goes down, otherwise it comes up. As with the blink, the dead
// state keeps it out of fights during the animation.
void DKunit::morph_start()
{
    unscheduleMorph();
    stopPathFollow();
    state = kStateDead;
    if (def && immune == def->Immune) {
        immune = kBurrowImmune;
        animAndCallFn("in_sunken", &DKunit::onMorph_comp);
        // Lowers the aim point of homing shots with the body: a damage height of 40 becomes 14.
        heightFactor = kBurrowHeightFactor;
    } else {
        immune = def ? def->Immune : 0;
        animAndCallFn("out_sunken", &DKunit::onMorph_comp);
        heightFactor = 1.0f;
    }
}

void DKunit::onMorph_comp()
{
    if (ccs) {
        ccs->changeAnimTable(-1);
    }
    onActivate(true);
}

// Keeps the selector, as `unscheduleTeleport` does, because the next change of level depends on
// the same timer.
void DKunit::unscheduleMorph()
{
    if (specialTick) {
        unschedule(specialTick);
    }
}

void DKunit::animAndCallFn(const char* animation, CallFn call)
{
    float seconds = 0.0f;
    if (ccs) {
        ccs->setSpeedScale(1.0f);
        ccs->playAni(animation, DKccsSpr::kPlayOnce);
        ccs->animSlot = -1;
        seconds = ccs->getDuration(animation);
    }
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(seconds + 0.05f), eng::CallFunc::create(this, call)}));
}

void DKunit::SpawnAction(eng::Vec2 from, eng::Vec2 to, bool flip, float height, float seconds)
{
    setPosition(from);
    eng::FiniteTimeAction* move = nullptr;
    // "walk" in slot 7 means the unit has no entrance movement of its own, so it jumps in an arc.
    // Otherwise the entrance animation sets the duration, and `height` and `seconds` go unused.
    if (!def || std::strcmp(def->animTable[7], "walk") == 0) {
        ccs->setFlipX(flip);
        move = eng::JumpTo::create(seconds, to, height, 1);
    } else {
        ccs->setAnim(7, flip, DKccsSpr::kPlayOnce);
        move = eng::MoveTo::create(ccs->getAnimDuration(7), to);
    }
    runAction(eng::Sequence::create({move, eng::DelayTime::create(0.05f),
                                     eng::CallFunc::create(this, &DKunit::onSpawnActionComp)}));
}

void DKunit::onSpawnActionComp() { onActivate(true); }

// Returns the unit to the pool. Leaving the grid has to come first, since it uses the route, index
// and position that are wiped right after.
void DKunit::deactivate()
{
    // Free units must not stay listed where towers and the field count look.
    exitFromPathGridNode();
    if (RWmapNode* map = RWmapNode::current()) {
        map->exitRefugeNode(this);
    }
    wpIndex = -1;
    wayPoints = nullptr;
    // Parked far outside the field, so position checks do not find the free unit near anything.
    setPosition({-600, -600});

    if (tick) {
        unschedule(tick);
    }
    unschedule(&DKunit::onEndStun);
    unschedule(&DKunit::onEndBuff);
    stopBuffscheduler();
    bulletDef = nullptr;
    gp = sGPoint(-1, -1);
    // Marks the unit as free: `beginAttack` refuses it, stored targets no longer match, and the
    // next `activate` skips its clean-up.
    spawnId = -1;
    targetSpawnId = -1;
    target = nullptr;
    towerTarget = nullptr;
    state = kStateInactive;

    stopPathFollow();
    if (ccs) {
        ccs->deactivate();
        ccs->setPosition({0, -3});
    }
    // The death sequence runs on this sprite, so `stopPathFollow` does not reach it.
    effectSpr->stopAllActions();
    setVisible(false);
}

// Removes a unit without a death or a report. The unit stays active while its body fades, and the
// equal delay frees it once the fade is done.
void DKunit::dismiss()
{
    if (ccs) {
        ccs->runAction(eng::FadeOut::create(1.0f));
    }
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.0f), eng::CallFunc::create(this, &DKunit::deactivate)}));
}

void DKunit::onBossDeath() {}

// The list starts after the kind in `spawner[0]`. Without a definition it is four zeros, so
// callers get a readable array rather than null.
const int* DKunit::getSpawnList()
{
    static const int kNone[4] = {};
    return def ? &def->spawner[1] : kNone;
}

int DKunit::getMaxSpawnCount() { return def ? def->spawnCount : 0; }

int DKunit::getSpawnId() { return spawnId; }

float DKunit::getRadius() { return ccs ? ccs->radius : 0.0f; }

// With a damage height of 40, homing kinds aim 40 above the position, the turned kind 20, and
// everything else at the ground point. Burrowing shrinks the height through `heightFactor`.
eng::Vec2 DKunit::getDmgPosition(int kind)
{
    const eng::Vec2 p = getPosition();
    const float h = (ccs ? ccs->dmgHeight : 0.0f) * heightFactor;
    if (kind == kProjHoming || kind == kProjHomingDart) {
        return {p.x, p.y + h};
    }
    if (kind == kProjHomingTurned) {
        return {p.x, p.y + h / 2};
    }
    return p;
}

// 0 lets the attack through, 1 and 2 are two kinds of refusal. A positive immunity admits only its
// own class: 4 passes class 4 and refuses 2. A negative one refuses only its own: -2 answers 2 for
// class 2 and 0 for others. 13 passes class 1, answers 2 for class 3 and 1 for the rest. Class 100
// passes in all cases.
int DKunit::isImmune(int attackClass)
{
    if (attackClass == 100) {
        return 0;
    }
    const int m = immune;
    if (m == 0) {
        return 0;
    }
    if (m == 13) {
        return attackClass == 1 ? 0 : attackClass == 3 ? 2 : 1;
    }
    if (m < 0) {
        return m == -attackClass ? 2 : 0;
    }
    return attackClass == m ? 0 : 1;
}

// The defence value is the share let through, so a higher one means more damage: power 100 with
// piercing 0.1 and defence 0.6 gives 70, and a matching added rate of 1.5 makes it 105. Types
// above `kAtkLastDefended` keep their raw power.
float DKunit::calcDamage(sDamager* d)
{
    float r = d->power;
    if (d->atkType <= kAtkLastDefended) {
        const bool physical = d->atkType == kAtkPhysical || d->atkType == kAtkPhysicalHeavy;
        r *= d->armorPiercing + (physical ? stat.p_def : stat.m_def);
        // Type 0 is the table's "no added damage"; it must not scale hits on
        // ordinary units (immune 0) by a rate of 0.
        if (d->bulletDef && d->bulletDef->addDmgType != 0 && d->bulletDef->addDmgType == immune) {
            r *= d->bulletDef->addDmgRate;
        }
    }
    return r;
}

// Takes one hit through to its consequences. A dead unit ignores it, which also covers units in
// the middle of a blink or burrow. Survivors get the side effect of the attack type; otherwise the
// death sequence starts.
void DKunit::damage(sDamager* d)
{
    if (!d || state == kStateDead || !def) {
        return;
    }
    lastDamage = calcDamage(d);
    // Drawn once and kept, since the same result also decides `critKill` below.
    const bool critical = d->genCritical();
    if (critical) {
        if (d->atkType == kAtkPhysicalHeavy) {
            // For heavy hits `splash_decay` serves as a share of the definition's hit points: 200
            // points and 0.5 add 100 damage. Without a bullet definition five times the hit points
            // are added.
            lastDamage += def->stat.hp * (d->bulletDef ? d->bulletDef->splash_decay : 5.0f);
        } else {
            lastDamage *= d->critMul;
        }
        showToon(4, getPosition());
    }
    stat.hp -= lastDamage;
    if (d->armorDamage > 0) {
        // Applied after the hit points, so weakened armour counts from the next hit on.
        stat.damagePdefAndMdef(d->armorDamage);
    }
    // Relevant when the hit raises the hit points, as negative damage does.
    if (stat.hp > maxHp) {
        stat.hp = maxHp;
    }
    if (hpGauge) {
        const float fraction = maxHp > 0 ? stat.hp / maxHp : 0.0f;
        hpGauge->setGuage(std::clamp(fraction, 0.0f, 1.0f));
    }

    if (stat.hp > 0) {
        CharSprDamageAction(d->bulletDef == nullptr);
        if (d->atkType == kAtkStun) {
            stun(d->bulletDef ? static_cast<float>(d->bulletDef->atkTypeEx) : 1.75f);
        } else if (d->atkType == kAtkHeal) {
            showBuffIcon(kAtkHeal, 1.0f, 1);
        } else if (d->atkType == kAtkSpeedBuff) {
            const float seconds = d->bulletDef ? d->bulletDef->buffParam : 1.0f;
            const float factor = d->bulletDef ? d->bulletDef->buffMul : 1.5f;
            showBuffIcon(kAtkSpeedBuff, seconds, factor < 1.0f ? -1 : 1);
            // Based on the definition's speed, not the current one: with 60 and a factor of 0.5,
            // repeated hits stay at 30.
            stat.spd = factor * def->stat.spd;
            // The walk follows the pace: factor x the default, like spd. A
            // multiply on top of the last buff compounded with every hit
            // (a screamer's crowd ran its walk 1.5^n times too fast).
            if (ccs) {
                ccs->setWalkAniSpdDefault();
                ccs->setWalkAniSpd(factor);
            }
            scheduleOnce(&DKunit::onEndBuff, seconds);
        }
        return;
    }

    // Set before the clean-up and the report, so whoever is called from here on already sees a
    // dead unit.
    state = kStateDead;
    critKill = critical && (d->kind == 4 || d->kind == 5) ? 1 : 0;
    if (def->TypeEx != kTypeExStationary && d->atkType == kAtkZombify) {
        convertId = d->bulletDef ? d->bulletDef->atkTypeEx : 0;
    }
    stopBuffscheduler();
    exitFromPathGridNode();
    stopPathFollow();
    if (ccs) {
        ccs->deactivate();
    }
    if (hpGauge) {
        hpGauge->setVisible(false);
    }
    setRotation(0);
    // The large death delays its report until the explosions are over; other units report as soon
    // as their death animation has been started.
    if (def->TypeEx == kLargeDeathTypeEx) {
        deadAnimBoss();
    } else {
        deadAnimUnit(d->deadAni);
        report.call(this);
    }
}

void DKunit::CharSprDamageAction(bool withHitEffect)
{
    if (!ccs) {
        return;
    }
    ccs->CharSprDamageAction();
    if (withHitEffect) {
        if (eng::Sprite* hit = DKanimMgr::ref().getboomAnim("hit1")) {
            const float c = static_cast<float>(eng::Random48::next() % 16 - 8);
            hit->setPosition({c, ccs->dmgHeight + c});
            addChild(hit, 100);
        }
    }
}

// The body is hidden and the effect sprite plays the death instead. A stationary unit, or a hit
// without an animation name, uses the body's own death action; a named one comes from the
// animation cache. The closing call reaches `onActionEnd`, which frees the unit.
void DKunit::deadAnimUnit(const char* name)
{
    if (!def) {
        return;
    }
    DKsndMgr::ref().playSnd(def->deadsnd);
    if (ccs) {
        ccs->setVisible(false);
    }
    eng::FiniteTimeAction* animation = nullptr;
    if (!name || name[0] == '\0' || def->TypeEx == kTypeExStationary) {
        animation = ccs ? ccs->getdeadAnimAction() : nullptr;
    } else {
        eng::AnimationCache* cache = eng::AnimationCache::get();
        eng::Animation* cached = cache ? cache->getAnimation(name) : nullptr;
        animation = cached ? eng::Animate::create(cached) : nullptr;
        deadAni = name;
    }
    effectSpr->setScale(1.1f);
    effectSpr->setVisible(true);
    // Without a death animation the unit still leaves on the next step.
    eng::FiniteTimeAction* done = eng::CallFunc::create(this, &DKunit::onActionEnd);
    eng::Action* sequence =
        animation ? static_cast<eng::Action*>(eng::Sequence::create({animation, done}))
                  : static_cast<eng::Action*>(eng::Sequence::create({done}));
    sequence->setTag(kDeathActionTag);
    effectSpr->runAction(sequence);
}

// Seven explosions 0.15 seconds apart, about a second in all, before the usual death animation.
// Run on the effect sprite, so stopping the unit's own actions does not cut them off.
void DKunit::deadAnimBoss()
{
    eng::FiniteTimeAction* boom = eng::Sequence::create(
        {eng::CallFunc::create(this, &DKunit::bossBoomAnim), eng::DelayTime::create(0.15f)});
    effectSpr->runAction(eng::Sequence::create(
        {eng::Repeat::create(boom, 7), eng::CallFunc::create(this, &DKunit::onDeadAnimBossEnd)}));
}

void DKunit::bossBoomAnim()
{
    if (def) {
        DKsndMgr::ref().playSnd(def->deadsnd);
    }
    const float spread = ccs ? ccs->height * 0.5f : 0.0f;
    if (eng::Sprite* boom = DKanimMgr::ref().bossBoomAnim("boom9", spread)) {
        addChild(boom, 50);
    }
    CharSprDamageAction(false);
}

// Passes no name, so the unit's own death animation is used whatever the killing hit asked for.
void DKunit::onDeadAnimBossEnd()
{
    deadAnimUnit(nullptr);
    report.call(this);
}

// A null gives 0, which would read as very close, so the range checks test for null before
// calling.
float DKunit::getTargetDistanceSQ(DKunit* other) const
{
    return other ? getPosition().distanceSquared(other->getPosition()) : 0.0f;
}

// Measured between the rims of both units: range 20 with radii 10 and 15 reaches 45. Squares are
// compared, and exactly 45 is already out of range.
bool DKunit::isAttackHitRange(DKunit* other, float extra)
{
    if (!other || !def) {
        return false;
    }
    const float reach = def->stat.atkRange + getRadius() + other->getRadius() + extra;
    return getTargetDistanceSQ(other) < reach * reach;
}

bool DKunit::isMeleeAttackRange(DKunit* other)
{
    if (!other) {
        return false;
    }
    const float reach = getRadius() + 1.0f + other->getRadius();
    return getTargetDistanceSQ(other) < reach * reach;
}

// A wider test than `isAttackHitRange`. Ranged units get their range plus 14; others ignore
// `atkRange` and use a fixed 125 between the rims.
bool DKunit::isInAttackRange(DKunit* other)
{
    if (!other || !def) {
        return false;
    }
    const bool ranged = bulletDef && bulletDef->projType != kProjMelee;
    const float reach = ranged ? def->stat.atkRange + getRadius() + other->getRadius() + 14.0f
                               : getRadius() + 125.0f + other->getRadius();
    return getTargetDistanceSQ(other) < reach * reach;
}

// Returns 1 if the fight was taken up, else 0. A unit that is stunned, dead, at the base or
// already has a target declines, as it does when the other is free, out of reach or excluded by
// immunity.
int DKunit::beginAttack(DKunit* other)
{
    if (!other || state == kStateStun || state == kStateAttackBase || state == kStateDead) {
        return 0;
    }
    if (targetSpawnId != -1 || other->getSpawnId() == -1) {
        return 0;
    }
    // The foe's immunity value is used here as the attack class.
    const int immunity = isImmune(other->immune);
    if (immunity == 1 || immunity == 2 || !isAttackHitRange(other, 0)) {
        return 0;
    }
    if (other->def && other->def->TypeEx == kTypeExStationary && wayPoints && !wayPoints->empty()) {
        // A stationary defender behind the zombie is not engaged.
        const int last = static_cast<int>(wayPoints->size()) - 1;
        const int ahead = std::clamp(wpIndex + 1, 0, last);
        // "Behind" is judged by the distance to the next route point but one step further: if the
        // defender is farther from it than this unit, it has been passed already.
        const eng::Vec2 w = wayPos((*wayPoints)[static_cast<std::size_t>(ahead)]);
        if (other->getPosition().distanceSquared(w) > getPosition().distanceSquared(w)) {
            return 0;
        }
    }
    // Target and id are stored before the attack starts, because the attack's callbacks look them
    // up through `getLiveTarget`.
    target = other;
    targetSpawnId = other->spawnId;
    if (ccs) {
        ccs->setFlipX(other->getPositionX() > getPositionX());
    }
    attackAction(kStateFight);
    return 1;
}

// Guards against the pool: a target that was freed or reused has another id, and a dying one is
// excluded by its state.
DKunit* DKunit::getLiveTarget() const
{
    if (!target || target->spawnId != targetSpawnId || target->state == kStateDead) {
        return nullptr;
    }
    return target;
}

// Fights and base attacks stop the walk completely, so a fighter needs `followRoute(0)` to go on.
// The buff, tower and release poses return early and leave the leg untouched.
void DKunit::attackAction(int newState)
{
    state = newState;
    switch (newState) {
        case kStateFight:
            beginAttackUnitAnim();
            break;
        case kStateAttackBase:
            beginAttackBaseAnim();
            break;
        case kStateAttackTower:
        case kStateBuff:
        case kStateRelease:
            if (ccs) {
                ccs->attack(6, def, DKccsSpr::kPlayOnce, sReportN(this, &DKunit::fireAttackBuff),
                            sReportN(this, &DKunit::onActionBuffEnd));
            }
            // The leg walker stays scheduled and idles, so walking resumes where it stopped.
            updateGP();
            return;
        default:
            break;
    }
    updateGP();
    stopPathFollow();
}

// `fireAttack` lands the blow, and `onActionAttackUnitEnd` decides whether another swing follows.
void DKunit::beginAttackUnitAnim()
{
    if (ccs) {
        ccs->attack(4, def, DKccsSpr::kPlayOnce, sReportN(this, &DKunit::fireAttack),
                    sReportN(this, &DKunit::onActionAttackUnitEnd));
    }
}

void DKunit::beginAttackBaseAnim()
{
    if (ccs) {
        ccs->attack(4, def, DKccsSpr::kPlayOnce, sReportN(this, &DKunit::onDamageBase),
                    sReportN(this, &DKunit::onActionEnd));
    }
}

// The foe is checked again, since it may have died or left between the start of the swing and the
// blow.
void DKunit::fireAttack()
{
    DKunit* foe = getLiveTarget();
    if (!foe || !def || !isAttackHitRange(foe, 0)) {
        return;
    }
    // atk per second of attack animation, whatever the animation's length.
    const float value = def->stat.atk * def->atkInterval;
    // An attack of 10 with an interval of 1.5 deals 15. Units with an ordinary bullet send that
    // value along with the shot; units without one, or with a buff bullet, strike directly below.
    if (bulletDef && !isBuffAttack(bulletDef->atkType)) {
        sBulletBuf fixed;
        fixed.kind = 8;
        fixed.value = value;
        fireBulletAt(def->bulletId, getMuzzlePos(), foe, &fixed);
        return;
    }
    sDamager hit;
    // Without a bullet definition `damage` skips the added damage and shows the hit effect.
    // Piercing 0 leaves the foe's defence as the only factor.
    hit.bulletDef = nullptr;
    hit.power = value;
    hit.kind = 0;
    hit.armorPiercing = 0.0f;
    hit.armorDamage = 0.0f;
    hit.atkType = kAtkPhysical;
    hit.deadAni = nullptr;
    hit.critMul = 1.0f;
    hit.critChance = 0;
    foe->damage(&hit);
    DKsndMgr::ref().playEffect(kSndHit);
}

// Swings again while the foe lives and is in reach. Otherwise the target is cleared first, because
// `beginAttack` refuses a unit that still has one, and the interrupted leg is resumed. Without a
// route the base is attacked.
void DKunit::onActionAttackUnitEnd()
{
    DKunit* foe = getLiveTarget();
    if (foe && isAttackHitRange(foe, 0)) {
        beginAttackUnitAnim();
        return;
    }
    targetSpawnId = -1;
    target = nullptr;
    if (ccs) {
        ccs->setAnim(1, ccs->flipped, DKccsSpr::kLoop);
    }
    if (!followRoute(0)) {
        attackAction(kStateAttackBase);
    }
}

// `report` is the same callback for base hits, deaths and releases and passes only the unit, so
// the receiver has to tell them apart by `state`.
void DKunit::onDamageBase()
{
    if (state == kStateAttackBase) {
        report.call(this);
    }
}

eng::Vec2 DKunit::getMuzzlePos()
{
    return getPosition() + (ccs ? ccs->getMuzzlePos() : eng::Vec2{0, 0});
}

// A tick that falls into a fight or a stun is not made up for; the next chance comes one interval
// later.
void DKunit::onTimerBuff(float /*dt*/)
{
    if (state == kStateWalk) {
        attackAction(kStateBuff);
    }
}

void DKunit::onTimerTowerAttack(float /*dt*/)
{
    if (state != kStateWalk) {
        return;
    }
    DKtargetable* tower = getNearTower();
    if (!tower) {
        return;
    }
    // Set before the attack starts, because `fireAttackBuff` reads it; `onActionBuffEnd` clears it
    // again.
    towerTarget = tower;
    attackAction(kStateAttackTower);
}

DKtargetable* DKunit::getNearTower()
{
    RWmapNode* map = RWmapNode::current();
    if (!map) {
        return nullptr;
    }
    std::vector<eng::Node*> mounts;
    map->getNearTowers(getPosition(), mounts, kTowerReach);
    return firstActivatedTower(mounts);
}

void DKunit::onTimerSpawn(float /*dt*/)
{
    if (state != kStateWalk) {
        return;
    }
    // `remaining` shrinks with each walking step. Close to the end the timer is removed
    // altogether, not merely skipped.
    if (remaining < kSpawnerCutOff) {
        stopBuffscheduler();
        return;
    }
    // Units that were freed or reused no longer count. One still playing its death animation does,
    // as it keeps its id until `deactivate`.
    std::erase_if(spawned, [](const DKtarget& t) {
        return !t.unit || t.unit->spawnId != t.spawnId || t.unit->state == kStateInactive;
    });
    if (maxSpawn >= static_cast<int>(spawned.size())) {
        attackAction(kStateRelease);
    }
}

// The shot of the three poses, chosen by state. Buffs and releases are fired at the unit's own
// position, a tower attack at the stored tower.
void DKunit::fireAttackBuff()
{
    if (!def) {
        return;
    }
    switch (state) {
        case kStateBuff:
            if (def->bulletId != 0) {
                fireBulletTo(def->bulletId, getMuzzlePos(), getPosition());
            }
            break;
        case kStateAttackTower:
            if (towerTarget) {
                fireBulletAt(def->bulletId, getMuzzlePos(), towerTarget, nullptr);
            }
            break;
        case kStateRelease:
            fireBulletTo(kReleaseBulletId, getMuzzlePos(), getPosition());
            DKsndMgr::ref().playEffect(kSndZomBite);
            report.call(this);
            break;
        default:
            break;
    }
}

// Setting the state is enough to walk on, because the leg timer was left scheduled during the
// pose.
void DKunit::onActionBuffEnd()
{
    towerTarget = nullptr;
    if (ccs) {
        ccs->setAnim(1, ccs->flipped, DKccsSpr::kLoop);
    }
    state = kStateWalk;
}

// The id is stored with the pointer so that `onTimerSpawn` can recognise a unit the pool has since
// reused.
void DKunit::addSpawned(DKunit* unit)
{
    if (unit) {
        spawned.push_back(DKtarget(unit, unit->spawnId));
    }
}
