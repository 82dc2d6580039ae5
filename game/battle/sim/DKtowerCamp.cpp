/*
 * Runs the player's base camp: a touch node on the map whose visible body is a separate armature
 * in the unit layer, armed with a gun and a mine thrower. `init` builds the body, `activate`
 * splits the camp definition into its two weapons, and `startDefence` schedules one tick for each
 * of them. Both weapons fire through `muzzleFlash`, which picks one of four muzzle offsets cached
 * from the body's bones. Those offsets depend on the damage look, so they are read again whenever
 * `damageEffect` changes it. Because the body is not a child of the camp, `onExit` and the
 * destructor have to remove it.
 */
#include "game/battle/sim/DKtowerCamp.h"

#include <cmath>
#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/platform/random48.h"
#include "engine/sprites/sprite.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKunit.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/dkBuildMenuCodes.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/sBulletdef.h"
#include "game/data/sItemdef.h"
#include "game/data/sTowerdef.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkActions.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkSprite.h"

namespace {

constexpr int kTouchPriority = 5;
constexpr int kFlashZOrder = 1;
// Used for shots to the side or downwards, where `muzzleFlash` lifts the flash in front; for
// upward shots it drops it to 0.
constexpr int kFlashFrontZOrder = 4;
constexpr int kBoomZOrder = 100;
constexpr int kPortraitZOrder = 10;
// Degrees away from straight up at which a shot changes from an upper to a lower muzzle.
constexpr float kSideMuzzleAngle = 70.0f;
// 180 / pi.
constexpr float kRadToDeg = 57.29578f;


/// Body animations of the damage looks, healthy first.
constexpr const char* kDamageLooks[4] = {"100", "75", "50", "25"};
/// Muzzle bones by muzzle index.
constexpr const char* kMuzzleBones[4] = {"muzzle_ne", "muzzle_se", "muzzle_nw", "muzzle_sw"};

const eng::Color3B kHitTint{255, 100, 100};

}  // namespace

DKtowerCamp* DKtowerCamp::create(int campItemId, eng::Vec2 pos, const sReport& report)
{
    return eng::createAutoreleased(new DKtowerCamp,
                                   [&](DKtowerCamp& t) { return t.init(campItemId, pos, report); });
}

DKtowerCamp::DKtowerCamp() = default;

// The unit layer holds its own reference to the body, so releasing ours would leave the picture
// standing. This covers a camp destroyed without `onExit`; after `onExit` the pointer is already
// empty.
DKtowerCamp::~DKtowerCamp()
{
    if (_pBody && _pBody->getParent()) {
        _pBody->removeFromParent();
    }
}

// Builds the camp idle: no tick is scheduled here, and the weapons stay unset until `activate`. A
// missing body armature is not a failure, which is why the other methods test `_pBody` before
// using it.
bool DKtowerCamp::init(int campItemId, eng::Vec2 pos, const sReport& report)
{
    if (!DKnodeTouch::init("tower_anc.png", pos, report, kTouchPriority)) {
        return false;
    }
    DKgamedata& data = DKgamedata::ref();
    initVal(pos);
    _pCampDef = data.getTowerDef(kFirstCampId, true);
    if (_pRallySpr) {
        _pRallySpr->setVisible(false);
    }
    _nearPathFlag = false;
    _pItemDef = data.getItemDef(campItemId);
    // The item's level (id mod 10) numbers the camp body: 8001 shows "base01".
    const int number = (_pItemDef ? _pItemDef->id : campItemId) % 10;
    _bodyName = dkFormat("base%.2d", number);
    // Loaded before the body is created, because `DKccsSpr::create` asks for the armature by this
    // name. `onExit` unloads it with the same name and folder.
    DKanimMgr::ref().getArmature(_bodyName, dkResFolder(kTowerFolder), false);
    if (DKccsSpr* body = DKccsSpr::create(_bodyName.c_str(), pos, sReport{})) {
        _pBody = body;
        // The z-order is the negated y, so things lower on the screen cover those above: a body at
        // y 100 gets -100 and is drawn over one at y 200 with -200.
        if (eng::Node* layer = unitLayer()) {
            layer->addChild(body, static_cast<int>(-pos.y));
        } else {
            body->setLocalZOrder(static_cast<int>(-pos.y));
        }
        _pBarParent = body;
        _pFlash = DKccsSpr::create("muzzleflash", {0, 0}, sReport{});
        if (_pFlash) {
            body->addChild(_pFlash, kFlashZOrder);
        }
        body->playAni(kDamageLooks[0], DKccsSpr::kLoopAsDescribed);
    }
    _damageStage = 0;
    return true;
}

// The order matters: the bar parent goes back to the camp before the body is released, the raw
// flash pointer is cleared because the flash goes with the body, and the armature file is unloaded
// only after its user is gone.
void DKtowerCamp::onExit()
{
    if (_pBody) {
        if (_pBarParent == _pBody.get()) {
            _pBarParent = this;
        }
        _pBody->removeFromParent();
        _pBody.reset();
        _pFlash = nullptr;
        DKanimMgr::ref().removeArmatureFile(_bodyName, dkResFolder(kTowerFolder));
    }
    DKtower::onExit();
}

// A tap on a disabled camp takes 0.2 seconds off the remaining time, so ten taps save two seconds.
// While empty, building or sold the camp ignores taps; otherwise the tap opens the build menu and
// shows the rally point.
void DKtowerCamp::reportTouch(eng::Vec2)
{
    if (touchEndsBeforePlay()) {
        return;
    }
    switch (_state) {
        case kStateEmpty:
        case kStateBuilding:
        case kStateSold:
            break;
        case kStateDisabled:
            DKsndMgr::ref().playEffect(kSndClickPow);
            _disableLeft -= 0.2f;
            break;
        default:
            // The body is what the player sees, so it takes the bump.
            dkPopScale(_pBody ? static_cast<eng::Node*>(_pBody.get()) : this, false, 0.5f, 1.05f);
            openBuildMenu(_pCampDef);
            showRallyPoint(true);
            break;
    }
}

void DKtowerCamp::onTowerMenu(eng::Ref* sender)
{
    auto* menu = dynamic_cast<DKuiBuildTower*>(sender);
    if (!menu) {
        return;
    }
    // The camp cannot be sold; every other code works as on a tower.
    if (menu->getSelected() == kBuildSell) {
        setRangeSprDefault();
        return;
    }
    DKtower::onTowerMenu(sender);
}

// The progress bar carries the id of the finished camp in its tag, which is handed to `activate`
// as it is. The body then jumps to 1.3 times its size and springs back to 1.0 within 0.4 seconds.
void DKtowerCamp::onBuildComp(eng::Node* bar)
{
    if (!bar) {
        return;
    }
    stopAllActions();
    DKsndMgr::ref().playEffect(kSndBuildComp);
    activate(bar->getTag());
    if (_pBody) {
        _pBody->setScale(1.3f);
        _pBody->runAction(eng::ActionEase::create(eng::ActionEase::Curve::ElasticOut,
                                                  eng::ScaleTo::create(0.4f, 1.0f), 0.3f));
    }
}

// Serves both the first set-up and upgrades. With an unknown id the old weapons stay and the state
// only leaves "building": back to active if the camp has defended before, else to empty.
void DKtowerCamp::activate(int campTowerId)
{
    DKgamedata& data = DKgamedata::ref();
    sTowerdef* camp = data.getTowerDef(campTowerId, true);
    if (!camp) {
        _state = _onTimerSelector ? kStateActive : kStateEmpty;
        return;
    }
    _pCampDef = camp;
    // Missing parts are reported by the lookup; the camp keeps the old ones.
    if (sTowerdef* gun = data.getTowerDef(camp->bulletID / 1000, true)) {
        _pTowerDef = gun;
    }
    if (sTowerdef* mine = data.getTowerDef(camp->bulletID % 1000, true)) {
        _pMineDef = mine;
    }
    updateMuzzlePos();
    _disableTotal = 0.0f;
    _disableLeft = 0.0f;
    _fireElapsed = 0.0f;
    _mineElapsed = 0.0f;
    _soldierCount = 2;
    _rallySide = 0;
    if (_pRangeSpr) {
        _pRangeSpr->setVisible(false);
    }
    updateRangeSpr();
    // `_onTimerSelector` is set by `startDefence`, so it doubles as the mark of a camp that has
    // already defended. Such a camp keeps its target and soldiers through an upgrade.
    if (!_onTimerSelector) {
        _target = DKtarget{};
        _soldiers = {};
    }
    _inGameMode = true;
    setVisible(true);
    if (campTowerId != kFirstCampId) {
        startDefence();
    } else if (_state == kStateBuilding) {
        // Only an upgrade builds; a first camp waits for the first wave.
        _state = kStateEmpty;
    }
}

// Called from `activate` for upgrades and from outside for the first camp. `_onTimerSelector` must
// be tested before it is set further down, or a first start would skip the rally point and the
// clearing of old mines.
void DKtowerCamp::startDefence()
{
    if (gGameOver || !_pCampDef) {
        return;
    }
    if (!_onTimerSelector) {
        autoRallyPoint(_pCampDef->range);
        _mines.clear();
    }
    // The mine timer starts 40% full: with an interval of 10 seconds the first batch leaves after
    // about 6.
    _mineElapsed = attackInterval(_pMineDef) * 0.4f;
    if (RWmapNode* map = RWmapNode::current()) {
        sGPoint grid[2];
        map->getGridwithPosRange(getPosition(), _pCampDef->range, grid);
        _gridMin = grid[0];
        _gridMax = grid[1];
    }
    _state = kStateActive;
    _onTimerSelector = &DKtower::onTimerMine;
    _fireElapsed = attackInterval(_pTowerDef) * 0.25f;
    // Both selectors name base class methods, but they are virtual, so the mine tick arrives in
    // this class's `onTimerMine`.
    schedule(&DKtower::onTimerMine, kTickInterval);
    schedule(&DKtower::onTimer, kTickInterval);
    _defending = true;
}

// The portrait is set up after the base call because `mountSpriteSetup` reads the hero id as it
// stands then.
void DKtowerCamp::deactivate()
{
    DKtower::deactivate();
    unschedule(&DKtower::onTimer);
    mountSpriteSetup();  // the hero is gone, so is its portrait
    _defending = false;
}

// The range comes from the camp definition, not from the gun's; without a definition only the
// buff's addition is left.
float DKtowerCamp::getCurRange() { return (_pCampDef ? _pCampDef->range : 0.0f) + _buff.rangeAdd; }

void DKtowerCamp::lookRandom(bool) {}

bool DKtowerCamp::isMineTower() { return true; }

// The aim point only chooses the muzzle and turns the flash; the bullet gets the unit itself as
// its target. The muzzle is relative to the camp, so the camp's position is added for the start
// point.
void DKtowerCamp::FireBullet(DKunit* unit)
{
    if (!unit || !_pTowerDef) {
        return;
    }
    const eng::Vec2 aim = unit->getDmgPosition(kProjHoming);
    const eng::Vec2 muzzle = muzzleFlash(aim, _pTowerDef);
    const sBulletBuf buf = damageBuf();
    if (DKnodeBullet* pool = DKnodeBullet::current()) {
        pool->fireBullet(_pTowerDef->bulletID, getPosition() + muzzle, unit, &buf);
    }
}

// With no mines out, `_mineElapsed` counts up to one interval and a batch is thrown. With mines
// out, `_disableTotal` counts instead, and after more than three intervals another batch follows
// if no more than one burst is left. With a burst of 3 and an interval of 10 seconds, three
// remaining mines are topped up after 30 seconds, four are not.
void DKtowerCamp::onTimerMine(float dt)
{
    if (!_inGameMode || !_pMineDef) {
        return;
    }
    dropGoneMines();
    const float interval = attackInterval(_pMineDef);
    if (_mines.empty()) {
        _mineElapsed += dt;
        if (_mineElapsed >= interval) {
            fireMineBatch();
            _disableTotal = 0.0f;
            _disableLeft = 0.0f;
            _mineElapsed = 0.0f;
        }
        return;
    }
    _disableTotal += dt;
    _disableLeft += dt;
    if (_disableTotal > 3.0f * interval && static_cast<int>(_mines.size()) <= _pMineDef->burst) {
        _disableTotal = 0.0f;
        _disableLeft = 0.0f;
        fireMineBatch();
    }
}

void DKtowerCamp::fireMineBatch()
{
    if (_pMineDef) {
        FireAction(_pMineDef->burst, _pMineDef->burstrate, &DKtower::FireMineToRally);
    }
}

// Throws one mine at the rally point plus an offset from `_minePoser`, so a burst does not land on
// one spot. The result is remembered because `onTimerMine` counts the mines; without a pool a null
// goes in.
void DKtowerCamp::FireMineToRally()
{
    if (!_pMineDef) {
        return;
    }
    const eng::Vec2 target = _rallyPos + _minePoser.get();
    const eng::Vec2 muzzle = muzzleFlash(target, _pMineDef);
    const sBulletBuf buf = damageBuf();
    DKnodeBullet* pool = DKnodeBullet::current();
    rememberMine(pool ? pool->fireBullet(_pMineDef->bulletID, getPosition() + muzzle, target, &buf)
                      : nullptr);
}

// The side adds 1 and the left half adds 2: 30 gives 0, 120 gives 1, -30 gives 2 and -120 gives 3.
// Exactly 70 still counts as an upper muzzle.
int DKtowerCamp::muzzleIndexOf(float angle)
{
    return (std::fabs(angle) > kSideMuzzleAngle ? 1 : 0) + (angle < 0.0f ? 2 : 0);
}

// Each limit belongs to the healthier look: 0.75 gives 0, 0.6 gives 1, 0.25 gives 2 and 0.2 gives
// 3.
int DKtowerCamp::damageStageOf(float hpRatio)
{
    if (hpRatio < 0.25f) {
        return 3;
    }
    if (hpRatio < 0.5f) {
        return 2;
    }
    return hpRatio < 0.75f ? 1 : 0;
}

// A target level with the camp on its right gives 90 degrees, hence muzzle 1 with the flash in
// front of the body. The offset is returned even without body or flash, so the shot still has a
// start point; a null `part` only skips the flash movement.
eng::Vec2 DKtowerCamp::muzzleFlash(eng::Vec2 target, sTowerdef* part)
{
    const eng::Vec2 d = target - getPosition();
    const float angle = std::atan2(d.x, d.y) * kRadToDeg;  // 0 up, clockwise positive
    const int index = muzzleIndexOf(angle);
    if (_pFlash && _pBody) {
        _pFlash->setPosition(_muzzles[index]);
        _pFlash->setRotation(angle);
        _pBody->reorderChild(_pFlash, std::fabs(angle) > kSideMuzzleAngle ? kFlashFrontZOrder : 0);
        if (part) {
            _pFlash->gotoPlay(part->flashname, 0);
        }
    }
    return _muzzles[index];
}

// Caches where the bones are in the look now playing. Call it after the look changes, or shots
// start from the old muzzles.
void DKtowerCamp::updateMuzzlePos()
{
    if (!_pBody) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        _muzzles[i] = _pBody->getBonePos(kMuzzleBones[i], _pBody.get());
    }
}

// The look is played only when the stage changes, so hits within one stage do not restart the
// loop. A rising ratio brings the healthier look back the same way.
void DKtowerCamp::damageEffect(float hpRatio, eng::Vec2)
{
    const int stage = damageStageOf(hpRatio);
    if (stage != _damageStage) {
        _damageStage = stage;
        if (_pBody) {
            _pBody->playAni(kDamageLooks[stage], DKccsSpr::kLoopAsDescribed);
        }
        updateMuzzlePos();
    }
    if (_pBody) {
        if (eng::Sprite* boom = DKanimMgr::ref().getboomAnim("hit1")) {
            const float dx = static_cast<float>(eng::Random48::next() % 64 - 32);
            const float dy = static_cast<float>(eng::Random48::next() % 64 - 32);
            boom->setPosition({dx, dy});
            _pBody->addChild(boom, kBoomZOrder);
        }
    }
    damageAction();
}

// The recovery of the previous hit is stopped first, otherwise two recoveries would work on the
// same skew and colour. The body snaps to a slight skew and a red tint, then returns to straight
// and white in 0.04 seconds.
void DKtowerCamp::damageAction()
{
    if (!_pBody) {
        return;
    }
    _pBody->stopActionByTag(kHitActionTag);
    _pBody->setSkewX((eng::Random48::next() & 1) ? 2.0f : -2.0f);
    _pBody->setColor(kHitTint);
    eng::Spawn* recover = eng::Spawn::create(
        {eng::SkewTo::create(0.04f, 0.0f, 0.0f), eng::TintTo::create(0.04f, 255, 255, 255)});
    recover->setTag(kHitActionTag);
    _pBody->runAction(recover);
}

// Can be called repeatedly: the old portrait is removed by its tag first, and hero id 0 ends there
// with no portrait. The new one pulses between half size and 0.55 in a cycle of 1.4 seconds.
void DKtowerCamp::mountSpriteSetup()
{
    if (!_pBody) {
        return;
    }
    _pBody->removeChildByTag(kPortraitTag);
    if (_heroId == 0) {
        return;
    }
    const std::string name = dkFormat("btn1_char%i.png", _heroId);
    eng::Sprite* portrait = dkCreateSprite(name, {0, 100}, {0.5f, 0.5f});
    if (!portrait) {
        return;
    }
    portrait->setScale(0.5f);
    _pBody->addChild(portrait, kPortraitZOrder, kPortraitTag);
    portrait->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.7f, 0.55f), eng::ScaleTo::create(0.7f, 0.5f)})));
}

// A camp in the left half of the visible width uses "char_e", otherwise "char_w". The bone offset
// is relative to the body, which `init` put at the camp's own position, so adding that position
// gives map coordinates.
eng::Vec2 DKtowerCamp::getPCSpawnPos()
{
    if (!_pBody) {
        return getPosition();
    }
    const eng::Director* director = eng::Director::get();
    const float halfWidth = director ? director->getVisibleSize().width * 0.5f : 0.0f;
    const char* bone = getPositionX() < halfWidth ? "char_e" : "char_w";
    return getPosition() + _pBody->getBonePos(bone, _pBody.get());
}
