/*
 * Runs one trail emitter that is loaded once and restarted for each projectile. activate stores
 * the bone, restarts the emission and schedules onTimer, which calls ObservedPos while the bone
 * and its armature are shown. When either hides, or on deactivate, the bone is released and the
 * emission stops, which makes the emitter free for its pool.
 */
#include "game/battle/sim/DKparticle.h"

#include <optional>
#include <string>

#include "engine/armature/armature.h"
#include "engine/armature/bone.h"
#include "engine/files/file_utils.h"
#include "engine/formats/particle_plist.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "game/battle/sim/dkSerialCounter.h"

namespace {

bool isShown(const eng::Node* node) { return node && node->isVisible(); }

}  // namespace

DKparticle::DKparticle() = default;

dkSerialCounter& DKparticle::serials()
{
    // One counter serves all emitters, so serials are drawn from a single sequence and not per
    // emitter.
    static dkSerialCounter counter;
    return counter;
}
DKparticle::~DKparticle() = default;

DKparticle* DKparticle::create(const char* file)
{
    return eng::createAutoreleased(new DKparticle,
                                   [file](DKparticle& p) { return p.initWithFile(file); });
}

bool DKparticle::initWithFile(const char* file)
{
    if (!file) {
        return false;
    }
    eng::FileUtils* files = eng::FileUtils::get();
    const std::optional<std::string> text = files ? files->getStringFromFile(file) : std::nullopt;
    if (!text) {
        return false;
    }
    const std::optional<eng::ParticleDescription> description = eng::readParticlePlist(*text);
    if (!description || !initWithDescription(*description)) {
        return false;
    }
    setBlendAdditive(false);
    setStartColor(eng::Color4F{1, 1, 1, 1});
    return true;
}

void DKparticle::activate(eng::Bone* target, int colourKind, int variant)
{
    _pTarget = target;
    _serial = serials().next();
    resetSystem();
    scheduleUpdateWithPriority(1);
    // Places the emitter right away; without this it would sit at the last projectile's position
    // until the first tick.
    ObservedPos();

    // Variant 2 shares its picture with the medium trail and differs in start size.
    const char* frameName = variant == 1 ? "ptcle_trail2.png" : "ptcle_trail1.png";
    if (eng::SpriteFrameCache* cache = eng::SpriteFrameCache::get()) {
        if (eng::SpriteFrame* frame = cache->getSpriteFrameByName(frameName)) {
            setSpriteFrame(frame);
        }
    }
    if (variant == 1) {
        setStartSize(24);
    } else if (variant == 2) {
        setStartSize(8);
    } else {
        setStartSize(14);
    }
    if (colourKind == 0) {
        setStartColor(eng::Color4F{1, 1, 1, 1});
    } else if (colourKind == 1) {
        setStartColor(eng::Color4F{0.2f, 0.2f, 0.2f, 1});
    } else {
        setStartColor(eng::Color4F{0.5f, 0.5f, 0.5f, 0.4f});
        // Replaces the life set by the caller and is not undone here, so whoever reuses the
        // emitter has to set the life before activating it.
        setLife(0.4f);
    }
    schedule(&DKparticle::onTimer);
}

void DKparticle::ObservedPos()
{
    eng::Bone* bone = _pTarget.get();
    const eng::Armature* armature = bone ? bone->getArmature() : nullptr;
    // Without a bone or armature the emitter keeps its position.
    if (!armature) {
        return;
    }
    setPosition(bone->getPositionInArmature() + armature->getPosition());
}

void DKparticle::onTimer(float)
{
    eng::Bone* bone = _pTarget.get();
    const eng::Armature* armature = bone ? bone->getArmature() : nullptr;
    // isShown rejects null too, so a bone that has lost its armature ends the trail.
    if (isShown(bone) && isShown(armature)) {
        ObservedPos();
        return;
    }
    _pTarget.reset();
    stopSystem();
    unschedule(&DKparticle::onTimer);
}

void DKparticle::deactivate()
{
    unschedule(&DKparticle::onTimer);
    stopSystem();
    _pTarget.reset();
}
