/*
 * Drives the armature of one unit. activate() resets the look, loads the armature and its
 * call-backs, selects a name table and measures the pose. After that, slot numbers go through
 * getAnimName(), so the same call plays different animations depending on which table animTable
 * points at. attack() stores two reports; frame events then lead to atkReport and the end of an
 * attack animation to endReport. walkSpeed and animSlot are shared between playback and the speed
 * setters, so a speed change shows at once only during the walk.
 */
#include "game/battle/sim/DKunitCcs.h"

#include <cstring>

#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/armature/armature_animation.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/platform/random48.h"
#include "engine/sprites/animation.h"
#include "engine/sprites/animation_cache.h"
#include "game/data/sUnitdef.h"
#include "game/shell/DKanimMgr.h"

namespace {

constexpr int kWalkSlot = 1;
constexpr float kFlashSeconds = 0.12f;
// Shown when a unit's own armature is not loaded.
constexpr const char* kStockArmature = "unit_zom_adam";

}  // namespace

DKunitCcs::DKunitCcs() = default;

DKunitCcs::~DKunitCcs() = default;

DKunitCcs* DKunitCcs::create(const sReport& report)
{
    return eng::createAutoreleased(new DKunitCcs, [&](DKunitCcs& c) { return c.init(report); });
}

bool DKunitCcs::init(const sReport& report_)
{
    if (!DKccsSpr::init(report_)) {
        return false;
    }
    baseScale = 0.85f;
    animSlot = -1;
    setScale(baseScale);
    setPosition({0, -3});
    deadAnim = nullptr;
    return true;
}

void DKunitCcs::onExit()
{
    DKccsSpr::onExit();
    releaseAllAni();
}

void DKunitCcs::onFrameEvent(eng::Bone* /*bone*/, std::string_view eventName, int /*originFrame*/,
                             int currentFrame)
{
    // An event that arrives after playback moved on a frame belongs to a
    // strike already counted.
    if (getAnimation()->getCurrentFrameIndex() == currentFrame + 1) {
        return;
    }
    setFrameEvent(eventName);
    atkReport.call();
}

void DKunitCcs::onAnimEnd(std::string_view movementName)
{
    if (!movementName.empty() && movementName.front() == 'a') {
        endReport.call();
    }
}

void DKunitCcs::deactivate()
{
    // Clearing the frame event call-back matters as much as stopping playback, because the stored
    // reports are not reset here and would otherwise still be called.
    stopAllActions();
    stopAni();
    stopMovementEvents();
    getAnimation()->setFrameEventCallback({});
}

bool DKunitCcs::activate(sUnitdef* def_)
{
    // The scale has to be back at baseScale before the bounding box below is measured.
    resetPRS();
    def = def_;
    loadAnim(def_);
    // A null first entry marks the custom table as not prepared, so changeAnimTable() refuses to
    // switch until useCustomAnimTable() has run for this definition.
    customTable[0] = nullptr;
    // Must be set before the pose is chosen, since getAnimName() reads it; a null definition
    // leaves it null and every slot falls back to the default name.
    animTable = def_ ? def_->animTable : nullptr;
    // The walk's first frame is applied before measuring, so the sizes come from that pose. A box
    // reaching 50 high and 40 wide gives dmgHeight 22 and radius 18.
    setFrameInAnim(kWalkSlot, 0);
    update(0.1f);
    const eng::Rect box = getBoundingBox();
    height = box.getMaxY();
    dmgHeight = 0.44f * height;
    radius = 0.45f * box.size.width;
    muzzleIndex = -1;
    return true;
}

void DKunitCcs::loadAnim(sUnitdef* def_)
{
    // Drops the previous unit's death animation first, so a definition without one ends up with
    // none.
    releaseAllAni();
    const char* name = kStockArmature;
    if (def_ && DKanimMgr::ref().isArmatureLoaded(def_->filename)) {
        name = def_->filename;
    }
    if (!initWithName(name)) {
        initWithName({});
    }
    getAnimation()->setFrameEventCallback([this](eng::Armature&, const eng::FrameEvent& e) {
        onFrameEvent(e.bone, e.eventName, e.originFrame, e.currentFrame);
    });
    routeMovementEvents(nullptr);
    if (!def_) {
        return;
    }
    walkSpeed = def_->stat.aniFPS;
    if (def_->deadani[0] != '\0') {
        if (eng::AnimationCache* cache = eng::AnimationCache::get()) {
            deadAnim = cache->getAnimation(def_->deadani);
        }
    }
}

void DKunitCcs::setAnim(int slot, bool flip, int loop)
{
    setFlipX(flip);
    playAniWithActIndex(slot, loop);
}

void DKunitCcs::playAniWithActIndex(int slot, int loop)
{
    // Only the walk runs at walkSpeed; other slots are put back to 1, or an attack after a slowed
    // walk would play slowly too.
    setSpeedScale(slot == kWalkSlot ? walkSpeed : 1.0f);
    playAni(getAnimName(slot), loop);
    animSlot = slot;
}

void DKunitCcs::attack(int slot, sUnitdef* /*def*/, int loop, const sReportN& atk,
                       const sReportN& end)
{
    // Both reports are replaced before playback starts, so events of the new animation cannot
    // reach the previous attack's receivers.
    atkReport = atk;
    endReport = end;
    playAniWithActIndex(slot, loop);
}

void DKunitCcs::setWalkAniSpd(float m)
{
    // Factors accumulate: 0.5 applied twice leaves a quarter of the speed until
    // setWalkAniSpdDefault() restores it.
    walkSpeed *= m;
    if (animSlot == kWalkSlot) {
        setSpeedScale(walkSpeed);
    }
}

void DKunitCcs::setWalkAniSpdDefault()
{
    if (def) {
        walkSpeed = def->stat.aniFPS;
    }
    if (animSlot == kWalkSlot) {
        setSpeedScale(walkSpeed);
    }
}

float DKunitCcs::getAnimDuration(int slot) const { return getDuration(getAnimName(slot)); }

void DKunitCcs::setFrameInAnim(int slot, int frame) { gotoFrame(getAnimName(slot), frame); }

eng::Vec2 DKunitCcs::getMuzzlePos()
{
    muzzleIndex = muzzleIndex >= 1 ? 0 : muzzleIndex + 1;
    if (!def) {
        return {0, 0};
    }
    eng::Vec2 p = def->firePoint[muzzleIndex];
    if (flipped) {
        p.x = -p.x;
    }
    return p;
}

eng::FiniteTimeAction* DKunitCcs::getdeadAnimAction()
{
    return deadAnim ? eng::Animate::create(deadAnim.get()) : nullptr;
}

void DKunitCcs::CharSprDamageAction()
{
    static constexpr float kSkews[2] = {-8.0f, 8.0f};
    // A second hit restarts the flash from full dark red and skew instead of running two tints
    // against each other. The action ends at white and zero skew, the normal look.
    stopActionByTag(kFlashTag);
    setColor(eng::Color3B{55, 0, 0});
    setSkewX(kSkews[eng::Random48::next() % 2]);
    eng::Action* flash =
        eng::Spawn::create({eng::TintTo::create(kFlashSeconds, eng::Color3B::White),
                            eng::SkewTo::create(kFlashSeconds, 0.0f, 0.0f)});
    flash->setTag(kFlashTag);
    runAction(flash);
}

void DKunitCcs::changeAnimTable(int mode)
{
    if (mode != -1 || customTable[0] == nullptr || !def) {
        return;
    }
    // Compares pointers, not names, so each call flips between the two tables. The running
    // animation goes on until a slot is played again.
    animTable = animTable == def->animTable ? customTable : def->animTable;
}

void DKunitCcs::useCustomAnimTable(int mode)
{
    if (!def) {
        return;
    }
    // All slots are copied first, so those without a sunken name keep the definition's. This only
    // fills the table; changeAnimTable() selects it.
    for (int i = 0; i < kUnitAnimSlotCount; ++i) {
        customTable[i] = def->animTable[i];
    }
    if (mode == 1) {
        customTable[1] = "walk_sunken";
        customTable[4] = "attack_sunken";
        // Units with one attack name in both slots keep a single attack: equal names both become
        // "attack_sunken", while different ones give slot 6 "attack2_sunken".
        const bool sameAttack = std::strcmp(def->animTable[4], def->animTable[6]) == 0;
        customTable[6] = sameAttack ? "attack_sunken" : "attack2_sunken";
    }
}

void DKunitCcs::resetPRS()
{
    setOpacity(255);
    setColor(eng::Color3B::White);
    setSkewX(0.0f);
    setScale(baseScale);
    setVisible(true);
}

void DKunitCcs::releaseAllAni() { deadAnim = nullptr; }

const char* DKunitCcs::getAnimName(int slot) const
{
    if (!animTable || slot < 0 || slot >= kUnitAnimSlotCount || !animTable[slot]) {
        return kUnitAnimNames[0];
    }
    return animTable[slot];
}
