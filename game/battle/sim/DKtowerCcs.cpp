/*
 * Draws a tower as a turret sprite with a gun on it, an optional hero standing at the gun, and a
 * muzzle flash attached to the gun's muzzle bone. showTower() installs or hides the tower,
 * lookAndFire() turns the gun to a target and plays the shot, and the gun's finished movements
 * come back through onAnimationEvent(), which returns it to idle. The last direction is kept in
 * _dir, so idling and the hero's pose follow the last shot or random look.
 */
#include "game/battle/sim/DKtowerCcs.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/armature/bone.h"
#include "engine/platform/platform.h"
#include "engine/platform/random48.h"
#include "game/data/DKgamedata.h"
#include "game/data/sTowerdef.h"

namespace {

constexpr int kBarracksType = 3;
constexpr int kMineTowerType = 4;
constexpr int kGunZOrder = 5;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29577951f;

// The direction tables are indexed from 0 (up) to 4 (down), so other values are pulled to the
// nearest end.
int clampDir(int dir) { return std::clamp(dir, 0, 4); }

}  // namespace

DKtowerCcs::DKtowerCcs() = default;

DKtowerCcs::~DKtowerCcs() = default;

DKtowerCcs* DKtowerCcs::create(const sReport& report)
{
    return eng::createAutoreleased(new DKtowerCcs,
                                   [&](DKtowerCcs& spr) { return spr.init(report); });
}

bool DKtowerCcs::init(const sReport& report_)
{
    if (!DKccsSpr::init("turret", {0, 0}, report_)) {
        return false;
    }
    _pGun = nullptr;
    _pChr = nullptr;
    _pMuzzleBone = nullptr;
    _muzzleOffset = {0, 0};
    _dir = 0;
    _pDef = nullptr;
    _barAttackAni.clear();
    _hasIdleAni = false;
    // A tower without its flash still shoots; it just shows no flash.
    _pMuzzleFlash = DKccsSpr::create("muzzleflash", {0, 0}, sReport{});
    setVisible(false);
    return true;
}

void DKtowerCcs::onExit()
{
    DKccsSpr::onExit();
    // Detaches the flash just if it is still display 0 of the bone, then drops our reference.
    // setGun() makes a new flash when the tower is shown again.
    if (_pMuzzleBone && _pMuzzleFlash && _pMuzzleBone->getDisplayAt(0) == _pMuzzleFlash.get()) {
        _pMuzzleBone->removeDisplay(0);
    }
    _pMuzzleFlash.reset();
}

void DKtowerCcs::setColor(const eng::Color3B& color)
{
    // Gun and hero are separate sprites and need the colour passed on; ones created later copy it
    // from getColor().
    DKccsSpr::setColor(color);
    if (_pGun) {
        _pGun->setColor(color);
    }
    if (_pChr) {
        _pChr->setColor(color);
    }
}

void DKtowerCcs::onAnimationEvent(eng::Armature* /*armature*/, eng::MovementEventType type,
                                  std::string_view movementName)
{
    if (type != eng::MovementEventType::Complete && type != eng::MovementEventType::LoopComplete) {
        return;
    }
    // Movements whose name starts with an underscore don't lead back to idle when they end.
    if (!movementName.empty() && movementName.front() == '_') {
        return;
    }
    idleAnim(_dir);
}

bool DKtowerCcs::isBarracks() const { return _pDef && _pDef->type == kBarracksType; }

void DKtowerCcs::showFirstFrame(std::string_view movement)
{
    if (_pGun) {
        _pGun->gotoFrame(movement, 0);
    }
}

void DKtowerCcs::showTower(sTowerdef* def)
{
    if (def) {
        gotoFrame(def->turret, 0);
        setGun(def);
        setVisible(true);
        // Needs the gun from setGun(); forced, so a new gun gets a pose even if the direction
        // drawn equals the old one.
        lookRandom(true);
        return;
    }
    setVisible(false);
    // Must run while the gun exists, since setMountChr() returns early without one. The gun itself
    // stays, stopped and hidden, and the null _pDef keeps lookAndFire() and idleAnim() from acting
    // on it.
    setMountChr(0);
    _pDef = nullptr;
    if (_pGun) {
        _pGun->stopAni();
        _pGun->stopMovementEvents();
    }
}

void DKtowerCcs::setGun(sTowerdef* def)
{
    if (_pGun) {
        // The flash outlives the gun and is used again, so it is taken off the old bone first.
        // _pMuzzleBone points into the old gun and has to be cleared with it.
        if (_pMuzzleBone && _pMuzzleBone->getDisplayCount() > 0) {
            _pMuzzleBone->removeDisplay(0);
        }
        _pGun->stopMovementEvents();
        _pGun->removeFromParent();
        _pGun = nullptr;
        _pMuzzleBone = nullptr;
    }
    _pDef = def;
    _hasIdleAni = false;
    _barAttackAni.clear();
    if (!def) {
        return;
    }

    DKccsSpr* gun = nullptr;
    // Barracks share one armature, "bar1", and their file name picks a movement in it: "abc" would
    // idle as "abc" and attack as "abc_a". For other towers the file name is the armature itself,
    // with "gun1" as fallback.
    if (def->type == kBarracksType) {
        gun = DKccsSpr::create("bar1", {0, 0}, sReport{});
        if (gun) {
            gun->playAni(def->filename, DKccsSpr::kPlayOnce);
            _hasIdleAni = gun->isAnimExist(def->filename);
        }
        _barAttackAni = std::string(def->filename) + "_a";
    } else {
        gun = DKccsSpr::create(def->filename, {0, 0}, sReport{});
        if (!gun) {
            gun = DKccsSpr::create("gun1", {0, 0}, sReport{});
        }
        if (gun) {
            // The first direction's idle movement stands for all of them; idleAnim() doesn't test
            // the others.
            _hasIdleAni = gun->isAnimExist(kIdleAni[0]);
        }
    }
    if (!gun) {
        return;
    }
    _pGun = gun;
    _pGun->setColor(getColor());
    _pGun->routeMovementEvents(this);
    addChild(_pGun, kGunZOrder);
    _pMuzzleBone = _pGun->getBone("muzzle");
    if (!_pMuzzleFlash) {
        // Gone with an earlier exit; a tower shown again gets a new one.
        _pMuzzleFlash = DKccsSpr::create("muzzleflash", {0, 0}, sReport{});
    }
    if (_pMuzzleBone && _pMuzzleFlash) {
        addAamatureDisplayToBone(_pMuzzleBone, _pMuzzleFlash.get(), 0);
        _pMuzzleFlash->playAni("null", DKccsSpr::kLoopAsDescribed);
    }
}

sTowerFacing DKtowerCcs::calcFacing(const eng::Vec2& from, const eng::Vec2& target, bool noTurn)
{
    // Swapped arguments to atan2 make 0 point up and positive angles turn clockwise. A target at
    // the tower's own position gives 0.
    return facingForAngle(std::atan2(target.x - from.x, target.y - from.y) * kRadToDeg, noTurn);
}

sTowerFacing DKtowerCcs::facingForAngle(float angle, bool noTurn)
{
    sTowerFacing facing;
    facing.sign = angle < 0 ? -1.0f : 1.0f;
    // Half a circle is split into five bands of 36 degrees, while the directions lie 45 apart; the
    // residual turns the gun the rest of the way. Angle 100 gives direction 2 and residual 10;
    // -170 gives sign -1, direction 4 and residual 10. At 180 the division yields 5, hence the cap
    // at 4.
    facing.dir = std::min(4, static_cast<int>(std::fabs(angle) / 36.0f));
    facing.residual = noTurn ? 0.0f : angle - facing.sign * 45.0f * static_cast<float>(facing.dir);
    return facing;
}

void DKtowerCcs::lookAndFire(const eng::Vec2& target)
{
    if (!_pDef || !_pGun) {
        return;
    }
    if (isBarracks()) {
        _pGun->playAni(_barAttackAni, DKccsSpr::kLoopAsDescribed);
        if (_pChr) {
            setMountedChrAnim(3, 1.0f, true);
        }
        return;
    }
    // Mine towers pass noTurn: they change direction and mirror but are not rotated by the
    // residual.
    const sTowerFacing facing = calcFacing(getPosition(), target, _pDef->type == kMineTowerType);
    _dir = facing.dir;
    _pGun->playAni(kDirAni[_dir], DKccsSpr::kLoopAsDescribed);
    _pGun->setScaleX(facing.sign);
    _pGun->setRotation(facing.residual);
    reorderChild(_pGun, kGunZ[_dir]);
    // The hero's place and z-order are worked out from the gun's scale, rotation and z-order, so
    // this must follow the calls that set them. The same holds for the muzzle offset below.
    if (_pChr) {
        setMountedChrAnim(_dir, facing.sign, true);
    }
    _muzzleOffset = applyGunRotationPos(_pGun->getBone("muzzle"));
    if (_pMuzzleFlash) {
        _pMuzzleFlash->gotoPlay(_pDef->flashname, 0);
    }
}

void DKtowerCcs::idleAnim(int dir)
{
    if (!_pDef || !_pGun) {
        return;
    }
    dir = clampDir(dir);
    if (isBarracks()) {
        const std::string idle = getBarIdleAniName();
        if (_hasIdleAni) {
            _pGun->playAni(idle, DKccsSpr::kLoop);
        } else {
            showFirstFrame(idle);
        }
        return;
    }
    if (_hasIdleAni) {
        _pGun->playAni(kIdleAni[dir], DKccsSpr::kLoop);
    } else {
        // A gun without idle movements rests on the first frame of its firing movement for that
        // direction.
        showFirstFrame(kDirAni[dir]);
    }
}

void DKtowerCcs::lookRandom(bool force)
{
    if (isBarracks()) {
        if (_pChr && force) {
            setMountedChrAnim(3, 1.0f, false);
        }
        return;
    }
    if (!_pGun) {
        return;
    }
    const long first = eng::Random48::next();
    const long second = eng::Random48::next();
    // Picks direction 2 or 3, and mirrors the gun when the second number is even. Unless forced,
    // drawing the current pose again changes nothing, so the idle movement isn't restarted.
    const int dir = 2 + static_cast<int>(first % 2);
    const float scale = static_cast<float>(2 * (second % 2) - 1);
    if (!force && _dir == dir && (_pGun->getScaleX() < 0) == (scale < 0)) {
        return;
    }
    _dir = dir;
    _pGun->setRotation(0);
    _pGun->setScaleX(scale);
    reorderChild(_pGun, kGunZ[dir]);
    idleAnim(dir);
    if (_pChr) {
        setMountedChrAnim(dir, scale, false);
    }
}

std::string DKtowerCcs::getBarIdleAniName() const { return _pDef ? _pDef->filename : ""; }

eng::Vec2 DKtowerCcs::getMuzzlePos() const
{
    // The offset dates from the last shot and is zero before the first, when this is simply the
    // tower's position.
    const eng::Vec2& own = getPosition();
    return {own.x + _muzzleOffset.x, own.y + _muzzleOffset.y};
}

eng::Vec2 DKtowerCcs::applyGunRotationPos(const eng::Bone* bone) const
{
    if (!bone || !_pGun) {
        return {0, 0};
    }
    const eng::Vec2 p = bone->getPositionInArmature();
    const float s = _pGun->getScaleX();
    // Repeats the gun's own transform by hand: mirror x, then rotate. Node rotation is clockwise
    // in degrees, hence the minus sign. A bone at (10, 0) with scale -1 and rotation 90 ends up at
    // (0, 10).
    const float a = -_pGun->getRotation() * kDegToRad;
    return {s * p.x * std::cos(a) - p.y * std::sin(a), s * p.x * std::sin(a) + p.y * std::cos(a)};
}

void DKtowerCcs::setMountChr(int heroId)
{
    if (!_pGun) {
        return;
    }
    if (heroId == 0) {
        if (_pChr) {
            _pChr->removeFromParent();
            _pChr = nullptr;
        }
        return;
    }
    if (_pChr) {
        eng::showMessageBox("DKtowerSpr::setMountChr - _pChr != NULL", "ERROR");
        // Two heroes on one gun would leave the first one standing there for good.
        _pChr->removeFromParent();
        _pChr = nullptr;
    }
    const std::string name = DKgamedata::ref().getHeroTowerMountCcsName(heroId);
    DKccsSpr* chr = DKccsSpr::create(name.c_str(), {0, 0}, sReport{});
    if (!chr) {
        return;
    }
    _pChr = chr;
    _pChr->setColor(getColor());
    // The hero is a child of the tower, not of the gun, so its order is set relative to the gun's
    // and its tag is the hero id.
    addChild(_pChr, _pGun->getLocalZOrder() + kHeroZOffset[clampDir(_dir)], heroId);
}

void DKtowerCcs::setMountedChrAnim(int dir, float scaleX, bool /*fire*/)
{
    if (!_pChr || !_pGun) {
        return;
    }
    dir = clampDir(dir);
    // As the gun's transform doesn't reach the hero, it is moved to the gun's "char_root" bone
    // here. Its position follows the gun's rotation, but it stays upright.
    _pChr->setPosition(applyGunRotationPos(_pGun->getBone("char_root")));
    _pChr->setScaleX(scaleX);
    reorderChild(_pChr, _pGun->getLocalZOrder() + kHeroZOffset[dir]);
    _pChr->playAni(kDirAni[dir], DKccsSpr::kPlayOnce);
}

void DKtowerCcs::mountchrExFire()
{
    if (_pChr && _pGun) {
        // Replays the hero's movement in the current direction without turning the gun; the gun's
        // x scale supplies the mirroring.
        setMountedChrAnim(_dir, _pGun->getScaleX(), true);
    }
}

void DKtowerCcs::buildCompAnim()
{
    setScale(1.3f);
    runAction(eng::easeElasticOut(eng::ScaleTo::create(0.4f, 1.0f), 0.3f));
}

void DKtowerCcs::addAamatureDisplayToBone(eng::Bone* bone, DKccsSpr* display, int index)
{
    if (!bone || !display) {
        return;
    }
    bone->addDisplay(display, index);
    bone->changeDisplayWithIndex(index, true);
    // Keeps the gun's movements from switching the bone to another display, which would drop the
    // flash.
    bone->setIgnoreMovementDisplay(true);
}
