/*
 * Runs one projectile from launch to rest on a single scene node. An activate() call resets the
 * node, draws a new serial, fills the damage record and picks one tick by the definition's
 * projType. That tick moves the shot or waits for its animation and ends in damageTarget(), except
 * that a mine first lands, arms and watches path nodes until a unit comes near. damageTarget()
 * strikes at once or starts a series of timed hits, and the actions it runs end in deactivate().
 * Targets and trail particles are reused objects, so a stored spawn id or serial is compared
 * before the bullet acts on them.
 */
#include "game/battle/sim/DKbullet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/armature/bone.h"
#include "engine/platform/platform.h"
#include "game/battle/map/DKNode.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/sGPoint.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKnodeParticle.h"
#include "game/battle/sim/DKparticle.h"
#include "game/battle/sim/DKtargetable.h"
#include "game/battle/sim/dkSerialCounter.h"
#include "game/battle/sim/sBulletBuf.h"
#include "game/battle/ui/DKnodeUi.h"
#include "game/data/DKgamedata.h"
#include "game/data/sBulletdef.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkRandom.h"
#include "game/shell/dkSndEffect.h"

namespace {

constexpr const char* kSharedArmature = "rwbullets";
constexpr float kRadToDeg = 57.29578f;
constexpr const char* kMineTriggerSound = "snd/tick.mp3";

// Squared, so range checks compare with a squared radius and need no square root.
float distanceSq(eng::Vec2 a, eng::Vec2 b)
{
    const eng::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// Relies on the homing types having consecutive values; launch() uses the same range to index its
// flight table.
bool isHoming(int projType) { return projType >= kProjHoming && projType <= kProjHomingDart; }

}  // namespace

DKbullet::DKbullet() = default;
DKbullet::~DKbullet() = default;

// One counter for all bullets, made at the first call. Since no two launches share a draw, a
// stored serial tells apart two launches of the same reused bullet.
dkSerialCounter& DKbullet::serials()
{
    static dkSerialCounter counter;
    return counter;
}

DKbullet* DKbullet::create(const char* armatureName)
{
    return eng::createAutoreleased(new DKbullet,
                                   [armatureName](DKbullet& b) { return b.init(armatureName); });
}

bool DKbullet::init(const char* armatureName)
{
    if (!DKccsSpr::init(armatureName ? armatureName : kSharedArmature, {0, 0},
                        sReport(this, &DKbullet::onCcsEvent))) {
        return false;
    }
    setPosition(0, 0);
    setVisible(false);
    _pParticle.reset();
    _pDef = nullptr;
    return true;
}

void DKbullet::activate(int bulletId, const eng::Vec2& from, DKtargetable* target,
                        const sBulletBuf* buf)
{
    launch(bulletId, from, target, buf);
}

// The point is stored before launch(), which leaves _targetPos alone when the target is null and
// already reads it for the flip and the rotation.
void DKbullet::activate(int bulletId, const eng::Vec2& from, const eng::Vec2& to,
                        const sBulletBuf* buf)
{
    _targetPos = to;
    launch(bulletId, from, nullptr, buf);
}

void DKbullet::launch(int bulletId, const eng::Vec2& from, DKtargetable* target,
                      const sBulletBuf* buf)
{
    // A bullet that the pool did not create is handed to it for keeping, before anything below can
    // take the bullet off a layer and drop a reference to it.
    if (!_pooled) {
        if (DKnodeBullet* pool = DKnodeBullet::current()) {
            pool->keepDedicated(this);
        }
    }
    toLayer(0);
    setVisible(true);

    setPosition(from);
    setTag(bulletId);
    _state = kStateFlying;
    // A new serial makes every sBulletRef from an earlier flight of this object report that it is
    // no longer live.
    _serial = serials().next();
    _pParticle.reset();
    _pDef = DKgamedata::ref().getBulletDef(bulletId);
    if (!_pDef) {
        // getBulletDef has told the user; a shot without a definition is dropped.
        deactivate();
        return;
    }
    _damager = sDamager{};
    _damager.init(_pDef, buf);
    _startPos = from;
    reorderZwithYpos(0);

    _pTarget = target;
    if (target) {
        // The spawn id is remembered with the pointer: the unit object may be reused for another
        // unit during the flight, and only the id shows it.
        _targetSpawnId = target->getSpawnId();
        _targetPos = getTargetPosition();
    } else {
        _targetSpawnId = -1;
    }

    DKsndMgr::ref().playSnd(_pDef->fireSnd);
    setRotation(0);
    unscheduleTick();
    setVisible(true);
    setScale(1.0f);
    // Flips when the target lies to the left: start x 200 and target x 100 give 100 > 0. A target
    // straight above or below gives 0 and no flip.
    setFlipX(_startPos.x - _targetPos.x > 0);
    setOpacity(255);
    _zOffset = 0;

    eng::TimerSelector tick = nullptr;
    const int projType = _pDef->projType;
    const std::string filename = _pDef->filename;
    if (isHoming(projType)) {
        // Indexed by projType - kProjHoming, so the order must follow the type values, and a type
        // added to the homing range needs an entry here.
        static constexpr const char* kFlights[] = {"bullet2", "bullet1_p", "bullet3", "bullet_d1"};
        tick = static_cast<eng::TimerSelector>(&DKbullet::onTimer);
        if (projType == kProjHomingTurned || projType == kProjHomingDart) {
            const eng::Vec2 d = _targetPos - _startPos;
            // The arguments are swapped on purpose: the angle is counted from straight up towards
            // the right. A target straight above gives 0 degrees, one straight to the right gives
            // 90.
            setRotation(std::atan2(d.x, d.y) * kRadToDeg);
        }
        playAni(kFlights[projType - kProjHoming], kLoopAsDescribed);
        changeBoneSprite("bull", _pDef->image);
        _zOffset = -45.0f;
    } else if (projType == kProjMelee || projType == kProjEffect || projType == kProjEffectOverTime) {
        tick = static_cast<eng::TimerSelector>(&DKbullet::onTimerAnimTriggerFixedPos);
        // The effect plays where the target stands, not at the muzzle. Without a target it stays
        // at the launch point.
        if (_pTarget) {
            setPosition(_pTarget->getDmgPosition(projType));
        }
        playAni(filename, kPlayOnce);
        _zOffset = -45.0f;
    } else if (projType == kProjMine) {
        tick = static_cast<eng::TimerSelector>(&DKbullet::onTimerMinePhaseFly);
        // For a mine atkTypeEx is the trigger radius; it is kept squared for
        // SearchAndAttackInNode(), so 40 is stored as 1600.
        const float radius = static_cast<float>(_pDef->atkTypeEx);
        _mineRadiusSq = radius * radius;
        playAni(filename, kPlayOnce);
        _zOffset = 10.0f;
    } else {
        tick = static_cast<eng::TimerSelector>(&DKbullet::onTimerAnimTrigger);
        playAni(filename, kPlayOnce);
        _zOffset = 10.0f;
    }

    if (!tick) {
        eng::showMessageBox("DKbullet:_onTimerSelector NULL", "Error");
        return;
    }
    // Interval 0 runs the tick on every frame.
    scheduleTick(tick, 0);
}

void DKbullet::scheduleTick(eng::TimerSelector selector, float interval)
{
    _onTimerSelector = selector;
    schedule(selector, interval);
}

// Clearing the selector makes a second call harmless, so the ticks and deactivate() can both call
// this without checking first.
void DKbullet::unscheduleTick()
{
    if (_onTimerSelector) {
        unschedule(_onTimerSelector);
        _onTimerSelector = nullptr;
    }
}

void DKbullet::deactivate()
{
    // A dedicated projectile may be freed by leaving its layer: keep it for this call.
    eng::RefPtr<DKbullet> keep(this);
    stopAllActions();
    unscheduleTick();
    unschedule(&DKbullet::onTimer);
    unschedule(&DKbullet::onTimerAnimTrigger);
    unschedule(&DKbullet::onTimerAnimTriggerFixedPos);
    unschedule(&DKbullet::onTimerMinePhaseFly);
    unschedule(&DKbullet::onTimerMinePhaseSearch);
    stopParticle();
    _state = kStateInactive;
    _serial = -1;
    _pTarget = nullptr;
    _targetSpawnId = -1;
    _pNode.reset();
    // The landing bounce of a mine runs on the bone, not on the bullet, so the stopAllActions()
    // above does not reach it. Left alone, the next launch could start with a stretched root.
    if (eng::Bone* root = getBone("root")) {
        root->stopAllActions();
        root->setScale(1.0f);
    }
    setPosition(0, 0);
    setVisible(false);
    stopAni();
    removeFromParentAndCleanup(true);
}

void DKbullet::detonate()
{
    if (_state == kStateImpact || _state == kStateInactive) {
        return;
    }
    // Only an armed mine explodes. One still flying, or landed but inside its half second before
    // arming, still has the flying state and fades out instead.
    if (_state != kStateMineArmed) {
        dismiss();
        return;
    }
    toLayer(0);
    stopAllActions();
    // Still armed during the fuse: a unit stepping on it now must not set
    // off a second explosion.
    unscheduleTick();
    // The random part of the delay keeps several mines of one tower from going off in the same
    // frame.
    const float delay = 0.15f + 0.15f * dkRandomFloat();
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::CallFunc::create(this, &DKbullet::damageTarget)}));
}

void DKbullet::dismiss()
{
    unscheduleTick();
    unschedule(&DKbullet::onTimerMinePhaseSearch);
    // Also cancels a pending onMineLanded() call, which would otherwise arm the mine while it
    // fades.
    stopAllActions();
    runAction(eng::Sequence::create(
        {eng::FadeOut::create(0.2f), eng::CallFunc::create(this, &DKbullet::deactivate)}));
}

void DKbullet::toLayer(int index)
{
    eng::Node* layer = DKnodeBullet::getLayer(index);
    if (!layer || layer == this) {
        return;
    }
    if (getParent() == layer) {
        return;
    }
    // Leaving the old parent may release the last reference, so one is held until the new layer
    // has taken the bullet.
    eng::RefPtr<DKbullet> keep(this);
    if (getParent()) {
        // Without cleanup: the bullet keeps its tick and actions across layers.
        removeFromParentAndCleanup(false);
    }
    layer->addChild(this, getLocalZOrder());
}

void DKbullet::reorderZwithYpos(float offset)
{
    const float y = getPositionY();
    if (eng::Node* parent = getParent()) {
        parent->reorderChild(this, static_cast<int>(-(y + offset)));
    } else {
        setLocalZOrder(static_cast<int>(offset - y));
    }
}

eng::Vec2 DKbullet::getTargetPosition()
{
    if (!_pTarget || !_pDef) {
        return _targetPos;
    }
    return _pTarget->getDmgPosition(_pDef->projType);
}

// Refreshes _targetPos while the target is still the unit aimed at. Once the spawn id differs, the
// pointer is dropped and the shot goes on to the last position seen, so a dead unit's shot still
// lands where it stood.
eng::Vec2 DKbullet::trackTarget()
{
    if (_pTarget) {
        if (_pTarget->getSpawnId() == _targetSpawnId) {
            _targetPos = getTargetPosition();
        } else {
            _pTarget = nullptr;
        }
    }
    return _targetPos;
}

bool DKbullet::isTargetCurrent() { return _pTarget && _pTarget->getSpawnId() == _targetSpawnId; }

void DKbullet::playImpactSound()
{
    if (_pDef && _pDef->boomSnd[0] != '\0') {
        DKsndMgr::ref().playSnd(_pDef->boomSnd);
    }
}

void DKbullet::onTimer(float dt)
{
    if (!_pDef) {
        return;
    }
    const eng::Vec2 aim = trackTarget();
    const float step = dt * _pDef->velocity;
    const eng::Vec2 pos = getPosition();
    const float remaining = distanceSq(aim, pos);
    // Arrives when this frame's step would pass the aim point. At velocity 300 and dt 0.02 the
    // step is 6: with 5 left, 36 > 25 and the shot lands; with 10 left it moves 6 of them. The
    // second test keeps a zero distance away from the division below.
    if (step * step > remaining || remaining <= 0.0f) {
        unscheduleTick();
        unschedule(&DKbullet::onTimer);
        stopParticle();
        setPosition(aim);
        damageTarget();
        return;
    }
    const float length = std::sqrt(remaining);
    setPosition(pos + (aim - pos) * (step / length));
    reorderZwithYpos(-80.0f);
}

void DKbullet::onTimerAnimTrigger(float)
{
    const float p = getCurAniPercent();
    const eng::Vec2 aim = trackTarget();
    if (isCurAniComp()) {
        stopParticle();
        unscheduleTick();
        damageTarget();
        return;
    }
    // Blends start and aim by the animation's progress, so the flight lasts as long as the
    // animation. From x 100 to x 300 at p 0.25 this gives 75 + 75 = 150. The aim is read again
    // each frame, so the path bends after a moving target.
    setPosition(aim * p + _startPos * (1.0f - p));
}

void DKbullet::onTimerAnimTriggerFixedPos(float)
{
    if (isCurAniComp()) {
        unscheduleTick();
        damageTarget();
    }
}

// Shared end of the flying ticks, the fixed effect and the mine's fuse. The caller has stopped its
// tick first, so the impact runs once.
void DKbullet::damageTarget()
{
    if (!_pDef) {
        deactivate();
        return;
    }
    std::string ani = _pDef->boomAni;
    // A leading '_' in boomAni means the effect must sit exactly on the hit point; the mark is cut
    // off to get the animation's name. Other effects are shifted a little at random so that
    // repeated hits do not cover each other: draws of 0.5 and 0.5 move it by 7 and 3.
    if (!ani.empty() && ani[0] == '_') {
        ani.erase(0, 1);
    } else {
        const float r1 = dkRandomFloat();
        const float r2 = dkRandomFloat();
        setPosition(getPosition() + eng::Vec2{14.0f * r1, 14.0f * r2 - 4.0f});
    }
    reorderZwithYpos(_zOffset);
    setRotation(0);

    // atkTypeEx packs two numbers here: hundreds are seconds, the rest is the count of hits. 305
    // means 3 seconds with 5 hits, one every 0.6 seconds.
    if (_pDef->atkType == kAtkDamageOverTime) {
        damageTargetDot(ani.c_str(), static_cast<float>(_pDef->atkTypeEx / 100),
                        _pDef->atkTypeEx % 100);
        return;
    }

    _state = kStateImpact;
    playImpactSound();
    if (_pDef->splash_rad > 0) {
        if (damageSplashGP()) {
            DKnodeUi::showToonAt(0, getPosition());
        }
    } else if (isTargetCurrent()) {
        // damage() gets a pointer to a copy, so whatever it writes there leaves _damager as it was
        // for later hits.
        sDamager hit = _damager;
        _pTarget->damage(&hit);
    }

    playAni(ani, kLoopAsDescribed);
    setScale(impactScale(_pDef->splash_rad));
    runAction(eng::Sequence::create({eng::DelayTime::create(getDuration(ani)),
                                     eng::CallFunc::create(this, &DKbullet::deactivate)}));
}

float DKbullet::impactScale(float splashRadius)
{
    // Shrinking a small splash below its drawn size would make a hit hard to
    // see; a huge one from bad data still stays on the screen.
    constexpr float kMaxScale = 4.0f;
    // Written as a negated comparison so that NaN also gives 1. A radius of 20 keeps 1, 72 gives
    // 2, and 200 would give about 5.6 but is cut to 4.
    if (!(splashRadius > kImpactArtRadius)) {
        return 1.0f;
    }
    return std::min(splashRadius / kImpactArtRadius, kMaxScale);
}

// Collects the units of the grid cells around the impact, then tests each one's exact distance.
// The cells only narrow the search: a unit exactly on the radius is not hit. Returns false without
// a map or a definition.
bool DKbullet::damageSplashGP()
{
    RWmapNode* map = RWmapNode::current();
    if (!map || !_pDef) {
        return false;
    }
    const float radius = _pDef->splash_rad;
    const float radiusSq = radius * radius;
    const eng::Vec2 pos = getPosition();
    sGPoint cells[2];
    map->getGridwithPosRange(pos, radius, cells);

    // A hit can kill a unit, which leaves its cell while we walk it: work on a copy.
    std::vector<eng::RefPtr<eng::Node>> candidates;
    for (int col = cells[0].col; col <= cells[1].col; ++col) {
        for (int row = cells[0].row; row <= cells[1].row; ++row) {
            for (const auto& obj : map->getGrid(sGPoint{col, row})) {
                bool seen = false;
                for (const auto& c : candidates) {
                    // A unit found in more than one cell must enter the list once, or it would
                    // take the damage twice.
                    seen = seen || c.get() == obj.get();
                }
                if (!seen) {
                    candidates.emplace_back(obj.get());
                }
            }
        }
    }
    bool hit = false;
    for (const auto& node : candidates) {
        auto* target = dynamic_cast<DKtargetable*>(node.get());
        if (!target || target->isImmune(_pDef->Immune) == 1) {
            continue;
        }
        if (distanceSq(pos, target->getDmgPosition(_pDef->projType)) < radiusSq) {
            sDamager record = _damager;
            target->damage(&record);
            hit = true;
        }
    }
    return hit;
}

void DKbullet::damageTargetDot(const char* ani, float duration, int ticks)
{
    _state = kStateImpact;
    playImpactSound();
    playAni(ani ? ani : "", kLoop);
    const float scale = impactScale(_pDef ? _pDef->splash_rad : 0.0f);
    setScale(scale);
    std::vector<eng::FiniteTimeAction*> parts;
    // The shrink and the fade add up to the full duration, 2.4 + 0.6 seconds for 3, and then the
    // bullet rests. The hits run beside them: the first comes at once, and each is followed by its
    // wait, so the last of 5 falls at 2.4 seconds.
    parts.push_back(eng::Sequence::create({eng::ScaleTo::create(0.8f * duration, scale, 0.7f * scale),
                                           eng::FadeOut::create(0.2f * duration),
                                           eng::CallFunc::create(this, &DKbullet::deactivate)}));
    if (ticks > 0) {
        parts.push_back(eng::Repeat::create(
            eng::Sequence::create({eng::CallFunc::create(this, &DKbullet::damageTargetDot_Sub),
                                   eng::DelayTime::create(duration / static_cast<float>(ticks))}),
            static_cast<unsigned>(ticks)));
    }
    runAction(eng::Spawn::create(parts));
}

void DKbullet::damageTargetDot_Sub()
{
    if (!_pDef) {
        return;
    }
    if (_pDef->splash_rad > 0) {
        if (damageSplashGP()) {
            playImpactSound();
        }
    } else if (isTargetCurrent()) {
        sDamager hit = _damager;
        _pTarget->damage(&hit);
    }
}

void DKbullet::onTimerMinePhaseFly(float)
{
    const float p = getCurAniPercent();
    const eng::Vec2 aim = trackTarget();
    if (!isCurAniComp()) {
        setPosition(aim * p + _startPos * (1.0f - p));
        return;
    }
    unscheduleTick();
    setPosition(aim);
    toLayer(1);
    reorderZwithYpos(-5.0f);
    // A landed mine belongs to its spot, not to the unit it was thrown at. With no target,
    // trackTarget() returns the stored position, which the trigger later sets.
    _pTarget = nullptr;
    if (RWmapNode* map = RWmapNode::current()) {
        // The mine watches this path node and the nodes linked to it, so a search does not go
        // through every unit in the battle.
        _pNode = map->getNearWayNode(getPosition(), false);
    }
    if (eng::Bone* root = getBone("root")) {
        root->stopAllActions();
        root->setScale(1.3f);
        root->runAction(eng::ScaleTo::create(0.1f, 1.0f));
    }
    // Half a second passes between landing and arming; until then no search runs and nothing can
    // trigger the mine.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), eng::CallFunc::create(this, &DKbullet::onMineLanded)}));
    DKsndMgr::ref().playEffect(kSndMineDrop);
    if (_pDef) {
        playAni(std::string(_pDef->filename) + "_1", kLoopAsDescribed);
    }
    stopParticle();
}

void DKbullet::onMineLanded()
{
    _state = kStateMineArmed;
    scheduleTick(static_cast<eng::TimerSelector>(&DKbullet::onTimerMinePhaseSearch), 0.1f);
}

void DKbullet::onTimerMinePhaseSearch(float)
{
    if (!_pNode) {
        return;
    }
    // Hold the node: a trigger may reach code that empties the map.
    eng::RefPtr<eng::Node> node = _pNode;
    DKNode* record = DKNode::of(node.get());
    if (!record || SearchAndAttackInNode(record)) {
        return;
    }
    // The links are copied with references held, because a trigger may change the list while it is
    // being walked.
    const std::vector<eng::RefPtr<eng::Node>> linked(record->getLinks().begin(),
                                                     record->getLinks().end());
    for (const auto& link : linked) {
        if (SearchAndAttackInNode(DKNode::of(link.get()))) {
            return;
        }
    }
}

// Looks for one unit strictly inside the trigger radius and launches the mine at it. The loop ends
// right after the trigger, so later changes to the node's list do not matter.
bool DKbullet::SearchAndAttackInNode(DKNode* node)
{
    if (!node || !_pDef) {
        return false;
    }
    const eng::Vec2 pos = getPosition();
    for (const auto& obj : node->getDNodes()) {
        auto* unit = dynamic_cast<DKtargetable*>(obj.get());
        if (!unit || unit->isImmune(_pDef->Immune) == 1) {
            continue;
        }
        const eng::Vec2 at = unit->getDmgPosition(_pDef->projType);
        if (distanceSq(pos, at) >= _mineRadiusSq) {
            continue;
        }
        toLayer(0);
        unscheduleTick();
        // Marks the mine as spent, so a detonate() during its last jump is ignored.
        _state = kStateImpact;
        // The jump aims at where the unit stood when it set the mine off. onTimer() flies there at
        // the definition's velocity and then calls damageTarget().
        _targetPos = at;
        scheduleTick(static_cast<eng::TimerSelector>(&DKbullet::onTimer), 0);
        DKsndMgr::ref().playSnd(kMineTriggerSound);
        playAni(std::string(_pDef->filename) + "_2", kLoopAsDescribed);
        return true;
    }
    return false;
}

void DKbullet::onCcsEvent(eng::Ref*)
{
    const char* event = frameEvent;
    if (!event || event[0] != '_') {
        return;
    }
    const std::string name = event;
    if (name.size() >= 2 && name[1] == 'p') {
        DKnodeParticle* pool = DKnodeParticle::current();
        eng::Bone* bone = getBone("bull");
        if (!pool || !bone) {
            return;
        }
        // The digits name the emitter and its variant: "_p23" gives n = 23 and calls
        // showParticle() with 2 and 3. "_p" without digits gives 0 and 0.
        const int n = std::atoi(name.c_str() + 2);
        if (DKparticle* trail = pool->showParticle(bone, n / 10, n % 10)) {
            _pParticle = trail;
            // Kept so that stopParticle() can tell whether the emitter still serves this bullet.
            _particleSerial = trail->getSerial();
        }
    } else if (name == "_e") {
        deactivate();
    } else if (name == "_d") {
        if (damageSplashGP()) {
            playImpactSound();
        }
    }
}

void DKbullet::stopParticle()
{
    // The emitter may have stopped by itself and gone to another bullet since.
    if (_pParticle && _pParticle->getSerial() == _particleSerial && _pParticle->isActive()) {
        _pParticle->deactivate();
    }
    _pParticle.reset();
}
