/*
 * Runs one mount point through its life: empty, building, active, disabled by a hit, sold and
 * empty again. A tap opens the ring menu, whose answer reaches onTowerMenu; a build choice starts
 * a progress bar, and its end calls activate, which picks one of three ticks by tower type.
 * onTimer shoots, onTimerRally replaces fallen soldiers and onTimerMine lays mines.
 * _onTimerSelector remembers the tick across a disable, and the disable timers double as idle
 * timers while the tower works. The visible tower is a separate armature node in the unit layer.
 */
#include "game/battle/sim/DKtower.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/actions/progress_to.h"
#include "engine/core/ref_ptr.h"
#include "engine/platform/random48.h"
#include "engine/progress/progress_timer.h"
#include "engine/sprites/sprite.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKnodeUnit.h"
#include "game/battle/sim/DKtowerCcs.h"
#include "game/battle/sim/DKunit.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/dkBuildMenuCodes.h"
#include "game/data/DKgamedata.h"
#include "game/data/sBulletdef.h"
#include "game/data/sHeroTowerdef.h"
#include "game/data/sTowerdef.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkActions.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkSprite.h"

// Off: a circle for every tower hides the field. A tower shows its range while
// its ring menu is open or a build button is held (the menu draws that one).
bool gShowTowerRange = false;

namespace {

constexpr int kEmptyTowerId = 101;
constexpr int kTouchPriority = 5;
constexpr float kTouchSizeFactor = 1.25f;
constexpr int kRallyZOrder = 3;
constexpr int kRangeZOrder = 0;
constexpr float kRallyScale = 0.9f;
constexpr int kBarZOrder = 1000;
constexpr float kBuildSeconds = 1.2f;
constexpr float kLookAroundSeconds = 1.0f;
constexpr float kHeroShotSeconds = 2.0f;
constexpr float kTapRecovery = 0.2f;
constexpr float kTouchFreezeSeconds = 1.0f;
constexpr float kSoldierWait = 0.2f;
constexpr float kSecondSoldierDelay = 0.15f;
constexpr float kSoldierSpacing = 30.0f;
/// Tag of the barracks' two-soldier spawn sequence on the armature, so a
/// sale can stop it before the second soldier appears.
constexpr int kBarrSpawnTag = 22184;


const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kDisabledTint{88, 88, 88};
const eng::Color3B kBuildBar{255, 0, 0};
const eng::Color3B kDisableBar{255, 168, 0};

/// Range sprite scale for a radius: the circle picture is 100 units across
/// its radius at scale 1.
float rangeScaleOf(float range) { return range * 0.01f * 2.0f; }

bool randomHalf() { return (eng::Random48::next() & 1) == 0; }

}  // namespace

DKtower* DKtower::create(int towerId, eng::Vec2 pos, const sReport& owner)
{
    return eng::createAutoreleased(new DKtower,
                                   [&](DKtower& t) { return t.init(towerId, pos, owner); });
}

DKtower::DKtower() = default;

DKtower::~DKtower()
{
    // The armature is a child of the unit layer and not of this node, so it does not go away with
    // the tower's own children.
    if (_pCcs && _pCcs->getParent()) {
        _pCcs->removeFromParent();
    }
}

// The id is ignored: a mount point starts empty whatever is asked for, and activate puts a tower
// on it.
bool DKtower::init(int, eng::Vec2 pos, const sReport& owner)
{
    if (!DKnodeTouch::init("tower_anc.png", pos, owner, kTouchPriority)) {
        return false;
    }
    // Has to come before the armature is created, because initVal resets _pCcs, and it sets the
    // position the armature is placed at.
    initVal(pos);
    if (DKtowerCcs* ccs = DKtowerCcs::create(sReport{})) {
        _pCcs = ccs;
        if (eng::Node* layer = unitLayer()) {
            layer->addChild(ccs);
        }
        ccs->setPosition(getPosition());
        // The order is the negated y: a tower at y 120 gets -120 and is drawn before, so behind,
        // one at y 80 with -80. Without a parent there is nothing to sort yet and the order is
        // just stored.
        if (eng::Node* parent = ccs->getParent()) {
            parent->reorderChild(ccs, static_cast<int>(-getPositionY()));
        } else {
            ccs->setLocalZOrder(static_cast<int>(-getPositionY()));
        }
    }
    showTower(0);
    return true;
}

void DKtower::initVal(eng::Vec2 pos)
{
    _pCcs.reset();
    _pBarParent = this;
    _pTowerDef = DKgamedata::ref().getTowerDef(kEmptyTowerId, true);
    const eng::Size size = getTouchSize();
    // Widens the touch area around its current size: 80 by 60 becomes 100 by 75.
    setTouchSize({size.width * kTouchSizeFactor, size.height * kTouchSizeFactor});
    _state = kStateEmpty;
    _heroId = 0;
    _heroBulletId = 0;
    _buff.init();
    _soldierCount = 2;
    _nearPathFlag = true;
    _inGameMode = true;
    // No tick means no tower is running here; activate reads this to tell a first build from an
    // upgrade.
    _onTimerSelector = nullptr;

    if (!_pRallySpr) {
        _pRallySpr = DKccsSpr::create("rw_rallypoint", {0, 0}, sReport{});
        if (_pRallySpr) {
            _pRallySpr->setScale(kRallyScale);
            addChild(_pRallySpr.get(), kRallyZOrder);
        }
    }
    if (_pRallySpr) {
        _pRallySpr->setVisible(false);
    }
    if (!_pRangeSpr) {
        _pRangeSpr = dkCreateSprite("tower_range.png", {0, 0}, {0.5f, 0.5f});
        if (_pRangeSpr) {
            addChild(_pRangeSpr.get(), kRangeZOrder);
        }
    }
    setRangeSprDefault();
    updateRangeSpr();
    setPosition(pos);
    setLocalZOrder(static_cast<int>(-pos.y));
}

void DKtower::onEnter()
{
    // Taps must reach the path nodes and units under a tower too.
    setSwallow(false);
    // The tower holds its own references to both sprites, so they can be attached again if they
    // lost their parent.
    if (_pRallySpr && !_pRallySpr->getParent()) {
        addChild(_pRallySpr.get(), kRallyZOrder);
    }
    if (_pRangeSpr && !_pRangeSpr->getParent()) {
        addChild(_pRangeSpr.get(), kRangeZOrder);
    }
    DKnodeTouch::onEnter();
}

void DKtower::onExit()
{
    if (_pCcs) {
        // Bars must go back to this node before the armature is released, or the next one would be
        // added to a node that is gone.
        if (_pBarParent == _pCcs.get()) {
            _pBarParent = this;
        }
        _pCcs->removeFromParent();
        _pCcs.reset();
    }
    DKnodeTouch::onExit();
}

// Returns true when the touch needs no further handling. Outside game mode a tap on an empty mount
// goes to the owner's report and no menu opens; a tap in another state is dropped.
bool DKtower::touchEndsBeforePlay()
{
    if (getTouchState() != kTouchIdle) {
        return true;
    }
    if (!_inGameMode) {
        if (_state == kStateEmpty) {
            getReport().call(this);
        }
        return true;
    }
    return false;
}

void DKtower::reportTouch(eng::Vec2)
{
    if (touchEndsBeforePlay()) {
        return;
    }
    switch (_state) {
        case kStateEmpty:
            dkPopScale(this, true, 0.5f, 1.2f);
            openBuildMenu(nullptr);
            if (_pRangeSpr) {
                _pRangeSpr->setVisible(false);
            }
            break;
        case kStateBuilding:
        case kStateSold:
            break;
        case kStateDisabled:
            DKsndMgr::ref().playEffect(kSndClickPow);
            // Each tap takes 0.2 s off the wait, and the next onTimerDisabled tick sees the
            // result: five taps shorten a 3 s disable to about 2 s.
            _disableLeft -= kTapRecovery;
            break;
        default: {
            openBuildMenu(_pTowerDef);
            const int type = getTowerType();
            if (type == kTypeBarracks || type == kTypeMine) {
                showRallyPoint(true);
            }
            break;
        }
    }
}

void DKtower::openBuildMenu(sTowerdef* def)
{
    // The menu works in overlay coordinates, so the position is converted here and a picked point
    // is converted back in onTowerMenu. A null def stands for an empty mount; otherwise the menu
    // gets the tower that is standing.
    DKuiBuildTower* menu = DKuiBuildTower::create(
        def, &_buff, toOverlay(getPosition()), isMountable(), sReport(this, &DKtower::onTowerMenu));
    if (menu) {
        menu->setNearPathFlag(_nearPathFlag);
    }
}

void DKtower::onTowerMenu(eng::Ref* sender)
{
    auto* menu = dynamic_cast<DKuiBuildTower*>(sender);
    if (!menu) {
        return;
    }
    setRangeSprDefault();
    // One number carries every answer: below 1 nothing was chosen, 1 to kBuildMaxTowerId is the id
    // of the tower to build, and the remaining codes are commands.
    const int code = menu->getSelected();
    if (code < 1) {
        if (_pRallySpr) {
            _pRallySpr->setVisible(false);
        }
    } else if (code <= kBuildMaxTowerId) {
        if (_pRallySpr) {
            _pRallySpr->stopAllActions();
            _pRallySpr->setVisible(false);
        }
        // Set before the report, so the owner's callback already finds the new state on the tower
        // it is handed.
        _state = kStateBuilding;
        getReport().call(this);
        BuildProgress(code);
    } else if (code == kBuildSell) {
        // Lasts just for the owner's callback, since deactivate sets the state back to empty.
        _state = kStateSold;
        getReport().call(this);
        deactivate();
    } else if (code == kBuildRally) {
        if (_pRallySpr) {
            _pRallySpr->setVisible(true);
            _pRallySpr->stopAllActions();
        }
    } else if (code == kBuildHero) {
        // The request state is a message to the owner and holds only during the call. mount does
        // not touch _state, so a hero placed inside the callback survives the restore.
        const int saved = _state;
        _state = kStateHeroRequest;
        getReport().call(this);
        _state = saved;
        if (_pRallySpr) {
            _pRallySpr->setVisible(false);
        }
    } else if (code == kBuildRallyPicked) {
        // The point must be stored first because showRallyPoint places the mark from _rallyPos.
        setRallyPoint(fromOverlay(menu->getPickPos()));
        showRallyPoint(false);
    }
}

void DKtower::BuildProgress(int towerId)
{
    DKsndMgr::ref().playEffect(kSndBuilding);
    if (_pRangeSpr) {
        // The circle grows to the range shown until now: the new definition
        // only applies when the bar completes.
        const float range = (_pTowerDef ? _pTowerDef->range : 0.0f) + _buff.rangeAdd;
        _pRangeSpr->setVisible(true);
        _pRangeSpr->setScale(0.0f);
        // A range of 150 ends at scale 3.0.
        _pRangeSpr->runAction(eng::ScaleTo::create(kBuildSeconds, rangeScaleOf(range)));
    }
    // The bar's tag carries the tower id to onBuildComp, so the pending build needs no field of
    // its own.
    eng::ProgressTimer* bar = showProgressBar(kBuildBar, towerId, {1, 0});
    // The callback stands before RemoveSelf because it still reads the bar's tag.
    bar->runAction(eng::Sequence::create({eng::ProgressTo::create(kBuildSeconds, 100.0f),
                                          eng::CallFuncN::create(this, &DKtower::onBuildComp),
                                          eng::RemoveSelf::create()}));
}

void DKtower::onBuildComp(eng::Node* bar)
{
    if (!bar) {
        return;
    }
    DKsndMgr::ref().playEffect(kSndBuildComp);
    // Remaining shots of an old volley read _pTowerDef when they fire and would use the new
    // tower's bullet.
    stopActionByTag(kVolleyTag);
    activate(bar->getTag());
    dkPopScale(this, false, 0.3f, 1.2f);
    if (_pCcs) {
        _pCcs->buildCompAnim();
    }
}

// Serves first builds and upgrades. An upgrade keeps the target, the soldiers, the mines and the
// rally point; a first build starts them afresh.
void DKtower::activate(int towerId)
{
    sTowerdef* def = DKgamedata::ref().getTowerDef(towerId, true);
    if (!def) {
        // Reported by the lookup; keep what the mount point had, so a failed
        // build does not leave it stuck in the building state.
        _state = _onTimerSelector ? kStateActive : kStateEmpty;
        return;
    }
    // Must be set before the calls below, since showTower, getCurRange and getTowerType all read
    // it.
    _pTowerDef = def;
    _heroFireElapsed = 0.0f;
    _rallySide = 0;
    _disableTotal = 0.0f;
    _disableLeft = 0.0f;
    _fireElapsed = 0.0f;

    setRangeSprDefault();
    showTower(towerId);
    updateRangeSpr();

    const bool first = _onTimerSelector == nullptr;
    if (first) {
        _target = DKtarget{};
        _soldiers = {};
    }
    _inGameMode = true;
    setVisible(true);

    sGPoint grid[2];
    TickFn tick = nullptr;
    const int type = getTowerType();
    if (type == kTypeBarracks) {
        // Only a first build looks for a rally point, so an upgrade does not discard the one the
        // player picked.
        if (first) {
            autoRallyPoint(getCurRange());
        }
        barrSpawn();
        if (RWmapNode* map = RWmapNode::current()) {
            // Stores the two corners of the grid box around the range. selectTargetfromGP scans
            // this box instead of the whole map.
            map->getGridwithPosRange(getPosition(), getCurRange(), grid);
            _gridMin = grid[0];
            _gridMax = grid[1];
        }
        tick = &DKtower::onTimerRally;
    } else {
        if (RWmapNode* map = RWmapNode::current()) {
            map->getGridwithPosRange(getPosition(), getCurRange(), grid);
            _gridMin = grid[0];
            _gridMax = grid[1];
        }
        if (type == kTypeMine) {
            if (first) {
                autoRallyPoint(getCurRange());
                _mines.clear();
            }
            tick = &DKtower::onTimerMine;
            // The first batch comes after 60 percent of the interval: with 5 s the timer starts at
            // 2 and the batch follows 3 s later.
            _fireElapsed = attackInterval(_pTowerDef) * 0.4f;
        } else {
            if (_pRallySpr) {
                _pRallySpr->setVisible(false);
            }
            tick = &DKtower::onTimer;
            // The first volley comes after three quarters of an interval.
            _fireElapsed = attackInterval(_pTowerDef) * 0.25f;
        }
    }
    _state = kStateActive;
    // After the game has ended the tower still appears but is given no tick.
    if (!gGameOver) {
        scheduleTick(tick);
    }
}

void DKtower::deactivate()
{
    // Also clears the remembered tick, which makes the next activate count as a first build.
    unscheduleTick();
    unschedule(&DKtower::onTimerDisabled);
    if (isScheduled(&DKtower::onDisabledTouchFreezeEnd)) {
        // The freeze would otherwise never end and the mount point stay deaf.
        unschedule(&DKtower::onDisabledTouchFreezeEnd);
        enableTouch(true);
    }
    if (getTowerType() == kTypeBarracks) {
        for (DKtarget& soldier : _soldiers) {
            // Units are pooled, so a stored pointer may by now belong to someone else's unit; the
            // spawn id check keeps that one in play.
            if (soldier.isTargetLive()) {
                soldier.unit->deactivate();
            }
        }
    }
    _soldiers = {};
    deactivateMines();
    if (_pRallySpr) {
        _pRallySpr->stopAllActions();
        _pRallySpr->setVisible(false);
    }
    if (_pCcs) {
        // The spawn sequence runs on the armature, where stopAllActions below does not reach it.
        _pCcs->stopActionByTag(kBarrSpawnTag);
    }
    clearHero();
    _state = kStateEmpty;
    _target = DKtarget{};
    // A bar still running (a build, a disable) must not finish on the empty
    // mount, and the next tower must not come up grey.
    removeBars(this);
    if (_pCcs) {
        removeBars(_pCcs.get());
        _pCcs->setColor(kWhite);
    }
    _disableTotal = 0.0f;
    _disableLeft = 0.0f;
    updateRangeSpr();
    showTower(0);
    // Ends a volley still running on this node, whose shots would otherwise leave an empty mount.
    stopAllActions();
}

// The argument is just a flag. What is drawn comes from _pTowerDef, so that has to be set before a
// call with a nonzero value. Bars follow the visible part: they hang on the armature for a tower
// and on this node for an empty mount.
void DKtower::showTower(int show)
{
    if (show) {
        if (eng::Sprite* anchor = getSprite()) {
            anchor->setVisible(false);
        }
        if (_pCcs) {
            _pCcs->showTower(_pTowerDef);
            _pBarParent = _pCcs.get();
        }
    } else {
        if (eng::Sprite* anchor = getSprite()) {
            anchor->setVisible(true);
        }
        if (_pCcs) {
            // Hides the armature and takes the hero off it.
            _pCcs->showTower(nullptr);
        }
        _pBarParent = this;
    }
}

bool DKtower::mount(int heroId)
{
    if (heroId == 0) {
        // Comes before mountSpriteSetup, which passes the cleared _heroId on and so takes the
        // figure off the tower.
        clearHero();
        mountSpriteSetup();
        return true;
    }
    if (!isMountable()) {
        return false;
    }
    _heroFireElapsed = kHeroShotSeconds;  // the first extra shot comes at once
    _heroId = heroId;
    // The values are copied into the tower, so a later change of the player's hero data does not
    // reach a hero already mounted.
    const sHeroTowerdef& heroBuff = DKplayerdata::ref().heroBuff;
    _heroBulletId = heroBuff.exfire;
    _buff.fireRateMul = heroBuff.firerate_ex;
    _buff.rangeAdd = heroBuff.range_ex;
    _buff.damageMul = heroBuff.power_ex;
    updateRangeSpr();
    mountSpriteSetup();
    DKsndMgr::ref().playEffect(kSndTowerMount);
    return true;
}

bool DKtower::isMountable()
{
    // The state has to be tested as well as the type, because deactivate leaves the old definition
    // in _pTowerDef and the type alone would still describe the tower that was sold.
    return _heroId == 0 && _state != kStateEmpty && getTowerType() != kTypeBarracks;
}

bool DKtower::isActivated() { return _state != kStateEmpty && getTowerType() != kTypeBarracks; }

eng::Vec2 DKtower::getMountPosition() { return getPosition(); }

void DKtower::mountSpriteSetup()
{
    if (!_pCcs) {
        return;
    }
    // Called for id 0 too, so that the armature also learns of a hero being removed.
    _pCcs->setMountChr(_heroId);
    if (_heroId != 0) {
        lookRandom(true);
    }
}

void DKtower::clearHero()
{
    _heroId = 0;
    _buff.init();
    _heroBulletId = 0;
}

int DKtower::getSpawnId() { return 0; }

void DKtower::addtoDmg(sDamager*) {}

eng::Vec2 DKtower::getDmgPosition(int) { return getPosition(); }

int DKtower::isImmune(int) { return 0; }

float DKtower::getRadius() { return 70.0f; }

// Towers have no health here: a hit switches the tower off, and its power is read as a duration in
// seconds. Empty mounts and barracks ignore hits.
void DKtower::damage(sDamager* d)
{
    if (!d || !isActivated()) {
        return;
    }
    const float seconds = d->power;
    // A further hit restarts the wait and does not add to it: with 1 s left, a hit of 4 makes it 4
    // s. The bar, the tint and the timer are already in place.
    if (_state == kStateDisabled) {
        _disableTotal = seconds;
        _disableLeft = seconds;
        return;
    }
    // The tick stays remembered in _onTimerSelector for the recovery.
    if (_onTimerSelector) {
        unschedule(_onTimerSelector);
    }
    _disableTotal = seconds;
    _disableLeft = seconds;
    schedule(&DKtower::onTimerDisabled, kDisableTickInterval);
    // A touch freeze left from the previous disable is void now, as touches are switched on at
    // once.
    unschedule(&DKtower::onDisabledTouchFreezeEnd);
    _state = kStateDisabled;
    enableTouch(true);  // taps speed up the recovery
    if (_pCcs) {
        _pCcs->setColor(kDisabledTint);
    }
    eng::ProgressTimer* bar = showProgressBar(kDisableBar, kDisableBarTag, {1, 0});
    bar->setPercentage(100.0f);
}

void DKtower::onTimerDisabled(float dt)
{
    _disableLeft -= dt;
    // The bar is found by its tag and may be missing; the countdown runs without it. With 3 of 4
    // seconds left it shows 75.
    auto* bar = _pBarParent
                    ? dynamic_cast<eng::ProgressTimer*>(_pBarParent->getChildByTag(kDisableBarTag))
                    : nullptr;
    if (bar) {
        bar->setPercentage(_disableTotal > 0.0f ? 100.0f * _disableLeft / _disableTotal : 0.0f);
    }
    if (_disableLeft >= 0.0f) {
        return;
    }
    _disableTotal = 0.0f;
    _disableLeft = 0.0f;
    _state = kStateActive;
    unschedule(&DKtower::onTimerDisabled);
    // damage left the selector in place, so the tower resumes the tick it had. After the end of
    // the game it stays still.
    if (_onTimerSelector && !gGameOver) {
        schedule(_onTimerSelector, kTickInterval);
    }
    if (_pCcs) {
        _pCcs->setColor(kWhite);
    }
    if (bar) {
        bar->removeFromParent();
    }
    // The tap that ended the disable must not open the menu.
    enableTouch(false);
    scheduleOnce(&DKtower::onDisabledTouchFreezeEnd, kTouchFreezeSeconds);
}

void DKtower::onDisabledTouchFreezeEnd(float) { enableTouch(true); }

float DKtower::getCurRange() { return (_pTowerDef ? _pTowerDef->range : 0.0f) + _buff.rangeAdd; }

void DKtower::updateRangeSpr()
{
    if (_pRangeSpr) {
        _pRangeSpr->setScale(rangeScaleOf(getCurRange()));
    }
}

void DKtower::setRangeSprDefault()
{
    if (_pRangeSpr) {
        _pRangeSpr->setVisible(gShowTowerRange);
    }
}

void DKtower::lookRandom(bool force)
{
    if (_pCcs) {
        _pCcs->lookRandom(force);
    }
}

void DKtower::lookAndFireAnim(eng::Vec2 target)
{
    if (_pCcs) {
        _pCcs->lookAndFire(target);
    }
}

void DKtower::onTimer(float dt)
{
    if (!_inGameMode) {
        return;
    }
    if (_heroId != 0) {
        onTimerHeroFire(dt);
    }
    // Time also counts while nothing is in range, so a tower that has waited a full interval fires
    // in the same tick in which it finds a target.
    _fireElapsed += dt;
    // Only the pointer is tested here. A target that died or walked away is noticed by FireTarget,
    // when the next shot is due.
    if (!_target.unit) {
        DKunit* unit = selectTargetfromGP(getPosition());
        if (!unit) {
            _disableLeft += dt;  // the look-around timer while nothing is in range
            if (_disableLeft > kLookAroundSeconds) {
                _disableLeft = 0.0f;
                if (randomHalf()) {
                    lookRandom(false);
                }
            }
            return;
        }
        _target = DKtarget{unit, unit->spawnId};
    }
    if (_fireElapsed >= attackInterval(_pTowerDef)) {
        FireAction(_pTowerDef ? _pTowerDef->burst : 1, _pTowerDef ? _pTowerDef->burstrate : 0.0f,
                   &DKtower::ReayAndFire);
        _fireElapsed = 0.0f;
    }
}

// A single shot happens inside this call, while more become a tagged sequence on this node. Three
// shots at 0.1 s go off at about 0, 0.1 and 0.2 s, and the wait after the last one changes
// nothing. A count below 1 fires nothing.
void DKtower::FireAction(int count, float interval, void (DKtower::*callback)())
{
    if (count < 1 || !callback) {
        return;
    }
    if (count == 1) {
        (this->*callback)();
        return;
    }
    std::vector<eng::FiniteTimeAction*> steps;
    steps.reserve(static_cast<std::size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        steps.push_back(eng::CallFunc::create(this, callback));
        steps.push_back(eng::DelayTime::create(interval));
    }
    eng::Sequence* volley = eng::Sequence::create(steps);
    volley->setTag(kVolleyTag);
    runAction(volley);
}

// Runs once per shot, so a volley can change its target halfway: if the old one is dead or out of
// range, a new one is searched and shot at straight away. With nobody in range this shot is lost.
void DKtower::ReayAndFire()
{
    if (FireTarget()) {
        return;
    }
    if (DKunit* unit = selectTargetfromGP(getPosition())) {
        _target = DKtarget{unit, unit->spawnId};
        FireTarget();
    }
}

bool DKtower::FireTarget()
{
    const float range = getCurRange();
    // Compares squares to avoid a root: a range of 150 is tested against 22500, and a unit exactly
    // at the edge is out. Liveness comes first, because the distance may only be asked of a live
    // unit.
    if (_target.isTargetLive() && _target.getDistanceSQ(getPosition()) < range * range) {
        FireBullet(_target.unit);
        return true;
    }
    // Clearing the target makes the next onTimer tick search again.
    _target = DKtarget{};
    return false;
}

void DKtower::FireBullet(DKunit* unit)
{
    if (!unit || !_pTowerDef) {
        return;
    }
    const eng::Vec2 aim = unit->getDmgPosition(kProjHoming);
    lookAndFireAnim(aim);
    const sBulletBuf buf = damageBuf();
    const eng::Vec2 from = _pCcs ? _pCcs->getMuzzlePos() : getPosition();
    if (DKnodeBullet* pool = DKnodeBullet::current()) {
        pool->fireBullet(_pTowerDef->bulletID, from, unit, &buf);
    }
}

// Chooses by the smallest remaining value and not by distance from the tower: of two units in
// range with 120 and 80, the one with 80 is taken.
DKunit* DKtower::selectTargetfromGP(eng::Vec2 from)
{
    RWmapNode* map = RWmapNode::current();
    if (!map) {
        return nullptr;
    }
    const float range = getCurRange();
    const float rangeSq = range * range;
    const int type = getTowerType();
    DKunit* best = nullptr;
    // Also acts as a limit: a unit whose remaining value is not below it is never chosen.
    float bestRemaining = kMaxTargetRemaining;
    // Columns outer, rows inner: on equal distances the first unit met wins.
    for (int col = _gridMin.col; col <= _gridMax.col; ++col) {
        for (int row = _gridMin.row; row <= _gridMax.row; ++row) {
            for (const auto& node : map->getGrid(sGPoint{col, row})) {
                auto* unit = dynamic_cast<DKunit*>(node.get());
                // Any nonzero answer from isImmune rules a unit out, and so does the dead state,
                // since a dying unit can still be listed in the grid.
                if (!unit || unit->isImmune(type) != 0 || unit->state == DKunit::kStateDead) {
                    continue;
                }
                const eng::Vec2 d = unit->getPosition() - from;
                // The grid box is coarser than the circle, so its cells also hold units beyond the
                // range.
                if (d.x * d.x + d.y * d.y >= rangeSq) {
                    continue;
                }
                if (unit->remaining < bestRemaining) {
                    best = unit;
                    bestRemaining = unit->remaining;
                }
            }
        }
    }
    return best;
}

// Builds a bar that grows sideways from its left edge and hangs it on the current bar parent. The
// caller drives it; the tag is the tower id for a build or kDisableBarTag for a disable, and that
// is how the bar is recognised later.
eng::ProgressTimer* DKtower::showProgressBar(const eng::Color3B& color, int tag, eng::Vec2 rate)
{
    eng::Sprite* image = dkCreateSprite("build_bar1.png", {0, 0}, {0.5f, 0.5f});
    if (!image) {
        // Reported by the sprite creator; an empty bar still times the build.
        image = eng::Sprite::create();
    }
    eng::ProgressTimer* bar = eng::ProgressTimer::create(image);
    bar->setType(eng::ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate(rate);
    bar->setPosition({0, -30});
    if (eng::Sprite* back = dkCreateSprite("build_bar1b.png", {-2, -2}, {0, 0})) {
        bar->addChild(back, -2);
    }
    bar->setColor(color);
    bar->setTag(tag);
    if (_pBarParent) {
        _pBarParent->addChild(bar, kBarZOrder);
    }
    return bar;
}

void DKtower::removeBars(eng::Node* parent)
{
    std::vector<eng::Node*> bars;
    // Collected first, because removing a child changes the list being walked.
    for (eng::Node* child : parent->getChildren()) {
        if (dynamic_cast<eng::ProgressTimer*>(child)) {
            bars.push_back(child);
        }
    }
    for (eng::Node* bar : bars) {
        parent->removeChild(bar, true);
    }
}

// Rally point, barracks and mines.

void DKtower::autoRallyPoint(float maxDist)
{
    RWmapNode* map = RWmapNode::current();
    eng::Vec2 out;
    // With no path point within maxDist the rally point stays as it was.
    if (map && map->getNearPosFromPath(getPosition(), out, _nearPathFlag, maxDist)) {
        setRallyPoint(out);
        showRallyPoint(false);
    }
}

void DKtower::setRallyPoint(eng::Vec2 p)
{
    _rallyPos = p;
    if (isMineTower()) {
        // Mines lying at the old point go off, and with the list empty onTimerMine lays the next
        // batch at the new point.
        detonateMines();
        return;
    }
    if (getTowerType() != kTypeBarracks) {
        return;
    }
    const bool live0 = _soldiers[0].isTargetLive();
    const bool live1 = _soldiers[1].isTargetLive();
    int farther = -1;
    if (live0 && live1) {
        const float d0 = _soldiers[0].getDistanceSQ(p);
        const float d1 = _soldiers[1].getDistanceSQ(p);
        // With squared distances of 900 and 400, soldier 0 is the farther one and waits. If fewer
        // than two live, the index stays -1 and nobody waits.
        farther = d0 < d1 ? 1 : 0;
    }
    eng::Vec2 pair[2];
    getNpcRallyPos(pair[0], pair[1]);
    bool voiced = false;
    for (int i = 0; i < 2; ++i) {
        if (!_soldiers[i].isTargetLive()) {
            continue;
        }
        DKunit* soldier = _soldiers[i].unit;
        // The farther soldier waits a moment so the two do not walk in step.
        eng::FiniteTimeAction* wait = i == farther ? eng::DelayTime::create(kSoldierWait) : nullptr;
        soldier->gotoPos(pair[i], nullptr, wait);
        if (!voiced) {
            soldier->playvoice(1, 3);
            voiced = true;
        }
    }
}

void DKtower::showRallyPoint(bool loop)
{
    if (!_pRallySpr) {
        return;
    }
    _pRallySpr->setPosition(_rallyPos - getPosition());
    _pRallySpr->stopAllActions();
    _pRallySpr->setVisible(true);
    if (loop) {
        _pRallySpr->playAni("loop", DKccsSpr::kLoop);
    } else {
        _pRallySpr->playAni("flash", DKccsSpr::kPlayOnce);
    }
}

void DKtower::getNpcRallyPos(eng::Vec2& first, eng::Vec2& second, bool)
{
    // Each call switches between two layouts. For a rally point of (100, 200) one gives (115, 196)
    // and (85, 204), the next (96, 218) and (104, 182).
    _rallySide ^= 1;
    const eng::Vec2 r = _rallyPos;
    if (_rallySide == 1) {
        first = {r.x + 15.0f, r.y - 4.0f};
        second = {r.x - 15.0f, r.y + 4.0f};
    } else {
        first = {r.x - 4.0f, r.y + 18.0f};
        second = {r.x + 4.0f, r.y - 18.0f};
    }
}

void DKtower::barrSpawn()
{
    eng::Node* host = _pCcs ? static_cast<eng::Node*>(_pCcs.get()) : this;
    // A second activation while the pair is still on its way replaces the running sequence, so
    // soldiers are not spawned twice.
    host->stopActionByTag(kBarrSpawnTag);
    eng::Sequence* spawn =
        eng::Sequence::create({eng::CallFunc::create(this, &DKtower::barrSpawn1),
                               eng::DelayTime::create(kSecondSoldierDelay),
                               eng::CallFunc::create(this, &DKtower::barrSpawn2)});
    spawn->setTag(kBarrSpawnTag);
    host->runAction(spawn);
}

void DKtower::barrSpawn1() { spawnUnit(0); }

void DKtower::barrSpawn2()
{
    spawnUnit(1);
    if (_soldiers[0].isTargetLive()) {
        _soldiers[0].unit->playvoice(0, 2);
    }
}

void DKtower::spawnUnit(int index)
{
    if (index < 0 || index > 1 || !_pTowerDef) {
        return;
    }
    lookAndFireAnim(_rallyPos);
    eng::Vec2 start = _pCcs ? _pCcs->getMuzzlePos() : getPosition();
    // Soldier 0 starts at the muzzle, soldier 1 starts 30 units to its left.
    start.x -= kSoldierSpacing * static_cast<float>(index);
    DKtarget& slot = _soldiers[index];
    if (slot.isTargetLive()) {
        // An upgrade: the new soldier takes the old one's place.
        start = slot.unit->getPosition();
        slot.unit->deactivate();
    }
    // Emptied before the spawn, so if the pool has no free unit the slot stays open and
    // onTimerRally tries again later.
    slot = DKtarget{};
    DKnodeUnit* pool = DKnodeUnit::current();
    // For barracks the definition's bulletID is the id of the unit to spawn.
    DKunit* unit = pool ? pool->spawnUnit(_pTowerDef->bulletID, start, DKunit::sInit{}) : nullptr;
    if (!unit) {
        return;
    }
    slot = DKtarget{unit, unit->spawnId};
    // Ticks counted while the second soldier of a pair was on its way must not
    // shorten the next respawn: it always counts from the last spawn.
    _fireElapsed = 0.0f;
    eng::Vec2 pair[2];
    getNpcRallyPos(pair[0], pair[1]);
    unit->stopAllActions();
    unit->gotoPos(pair[index]);
}

void DKtower::onTimerRally(float dt)
{
    if (!_inGameMode) {
        return;
    }
    // Takes the first open slot and fills one per interval: with 8 s and both soldiers lost, the
    // first returns after 8 s and the second after 16 s.
    int slot = -1;
    for (int i = 0; i < std::min(_soldierCount, 2); ++i) {
        if (!_soldiers[i].isTargetLive()) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        return;  // while both live the respawn timer stands still
    }
    _fireElapsed += dt;
    if (_fireElapsed >= attackInterval(_pTowerDef)) {
        spawnUnit(slot);
        _fireElapsed = 0.0f;
    }
}

void DKtower::onTimerMine(float dt)
{
    if (!_inGameMode) {
        return;
    }
    if (_heroId != 0) {
        onTimerHeroFire(dt);
    }
    // Exploded and reused mines must leave the list first, because the choices below depend on its
    // size.
    dropGoneMines();
    const float interval = attackInterval(_pTowerDef);
    if (_mines.empty()) {
        _fireElapsed += dt;
        if (_fireElapsed >= interval) {
            fireMineBatch();
            _disableTotal = 0.0f;
            _disableLeft = 0.0f;
            _fireElapsed = 0.0f;
        }
        return;
    }
    _disableTotal += dt;
    _disableLeft += dt;
    const int burst = _pTowerDef ? _pTowerDef->burst : 1;
    // While mines lie, _disableTotal measures the time since the last batch and _disableLeft the
    // idle time. With an interval of 4 s and a burst of 3, another batch follows after more than
    // 12 s if at most 3 mines remain, which keeps the field from growing without end.
    if (_disableTotal > 3.0f * interval && static_cast<int>(_mines.size()) <= burst) {
        _disableTotal = 0.0f;
        _disableLeft = 0.0f;
        fireMineBatch();
    } else if (_disableLeft > kLookAroundSeconds) {
        _disableLeft = 0.0f;
        if (randomHalf()) {
            lookRandom(false);
        }
    }
}

void DKtower::fireMineBatch()
{
    if (_pTowerDef) {
        FireAction(_pTowerDef->burst, _pTowerDef->burstrate, &DKtower::FireMineToRally);
    }
}

void DKtower::FireMineToRally()
{
    if (!_pTowerDef) {
        return;
    }
    lookAndFireAnim(_rallyPos);
    const eng::Vec2 offset = _minePoser.get();
    const sBulletBuf buf = damageBuf();
    const eng::Vec2 from = _pCcs ? _pCcs->getMuzzlePos() : getPosition();
    DKnodeBullet* pool = DKnodeBullet::current();
    DKbullet* mine = pool ? pool->fireBullet(_pTowerDef->bulletID, from, _rallyPos + offset,
                                             buf.kind == 1 ? &buf : nullptr)
                          : nullptr;
    rememberMine(mine);
}

bool DKtower::isMineTower() { return getTowerType() == kTypeMine; }

// Called from the tower's own tick, so the hero pauses while the tower is disabled.
void DKtower::onTimerHeroFire(float dt)
{
    _heroFireElapsed += dt;
    if (_heroFireElapsed < kHeroShotSeconds) {
        return;
    }
    // Reset before the target is checked, so a shot that finds no target costs the full 2 s wait.
    _heroFireElapsed = 0.0f;
    const float range = getCurRange();
    const float rangeSq = range * range;
    if (isMineTower()) {
        // These towers keep no target of their own; the hero picks one.
        if (!_target.isTargetLive() || _target.getDistanceSQ(getPosition()) >= rangeSq) {
            _target = DKtarget{};
        }
        if (!_target.unit) {
            if (DKunit* unit = selectTargetfromGP(getPosition())) {
                _target = DKtarget{unit, unit->spawnId};
            }
        }
    }
    if (_heroBulletId == 0 || !_target.isTargetLive() ||
        _target.getDistanceSQ(getPosition()) >= rangeSq) {
        return;
    }
    if (DKnodeBullet* pool = DKnodeBullet::current()) {
        pool->fireBullet(_heroBulletId, getPosition(), _target.unit, nullptr);
    }
    if (_pCcs) {
        _pCcs->mountchrExFire();
    }
}

// The hundreds of the id are the type: id 304 is type 3. Without a definition the type is 0.
int DKtower::getTowerType() const { return _pTowerDef ? _pTowerDef->id / 100 : 0; }

int DKtower::getMineCount() const
{
    int n = 0;
    for (const sBulletRef& mine : _mines) {
        n += mine.isLive() && mine.bullet->isVisible();
    }
    return n;
}

sBulletBuf DKtower::damageBuf() const
{
    sBulletBuf buf;
    // A multiplier of 1 or less leaves the record at its defaults, so it never weakens a shot.
    if (_buff.damageMul > 1.0f) {
        buf.kind = 1;
        buf.value = _buff.damageMul;
    }
    return buf;
}

float DKtower::attackInterval(const sTowerdef* def) const
{
    const float rate = def ? def->atk_rate : 0.0f;
    // A hero buff row may be missing (0): treat it as no buff.
    return _buff.fireRateMul > 0.0f ? rate / _buff.fireRateMul : rate;
}

void DKtower::rememberMine(DKbullet* mine)
{
    if (mine) {
        // Bullets are pooled, so the serial is kept with the pointer to notice when the bullet has
        // been reused.
        _mines.push_back(sBulletRef{mine, mine->getSerial()});
    }
}

void DKtower::dropGoneMines()
{
    std::erase_if(
        _mines, [](const sBulletRef& mine) { return !mine.isLive() || !mine.bullet->isVisible(); });
}

void DKtower::detonateMines()
{
    // The list is emptied before the mines go off, so whatever detonate sets in motion finds no
    // mines here and cannot change the list being walked.
    const std::vector<sBulletRef> mines = std::move(_mines);
    _mines.clear();
    for (const sBulletRef& mine : mines) {
        if (mine.isLive() && mine.bullet->isVisible()) {
            mine.bullet->detonate();
        }
    }
}

void DKtower::deactivateMines()
{
    // Works as in detonateMines, but the mines vanish without exploding.
    const std::vector<sBulletRef> mines = std::move(_mines);
    _mines.clear();
    for (const sBulletRef& mine : mines) {
        if (mine.isLive() && mine.bullet->isVisible()) {
            mine.bullet->deactivate();
        }
    }
}

void DKtower::scheduleTick(TickFn tick)
{
    if (!tick) {
        return;
    }
    // A mount that changes to another tower type must lose its old tick, or both would advance the
    // shared timers.
    if (_onTimerSelector && _onTimerSelector != tick) {
        unschedule(_onTimerSelector);
    }
    schedule(tick, kTickInterval);
    _onTimerSelector = tick;
}

void DKtower::unscheduleTick()
{
    if (_onTimerSelector) {
        unschedule(_onTimerSelector);
        _onTimerSelector = nullptr;
    }
}

eng::Vec2 DKtower::toOverlay(eng::Vec2 p) const
{
    // Goes from the parent's space through world space to the overlay. Without an overlay or a
    // parent the point is returned unchanged; fromOverlay is the exact reverse with the same
    // fallback.
    eng::Node* overlay = DKgame::getOverlayNode();
    if (!overlay || !getParent()) {
        return p;
    }
    return overlay->convertToNodeSpace(getParent()->convertToWorldSpace(p));
}

eng::Vec2 DKtower::fromOverlay(eng::Vec2 p) const
{
    eng::Node* overlay = DKgame::getOverlayNode();
    if (!overlay || !getParent()) {
        return p;
    }
    return getParent()->convertToNodeSpace(overlay->convertToWorldSpace(p));
}

eng::Node* DKtower::unitLayer()
{
    // The bullet pool's layer 0 comes first and the unit pool is the fallback; with neither the
    // result is nullptr, which init tests for.
    if (eng::Node* layer = DKnodeBullet::getLayer(0)) {
        return layer;
    }
    return DKnodeUnit::current();
}
