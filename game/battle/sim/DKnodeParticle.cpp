/*
 * Lends a fixed set of trail emitters to callers and takes none back explicitly: an emitter is
 * free again as soon as it stops emitting. showParticle asks get for one, restores its life and
 * activates it, so the search cursor and the stored default life are the state these calls share.
 * A pool registers itself in s_current after a successful init and withdraws on destruction.
 */
#include "game/battle/sim/DKnodeParticle.h"

#include <string>

#include "engine/sprites/sprite_frame_cache.h"
#include "game/battle/sim/DKparticle.h"
#include "game/shell/dkResPath.h"

namespace {


DKnodeParticle* s_current = nullptr;

}  // namespace

DKnodeParticle::DKnodeParticle() = default;

DKnodeParticle::~DKnodeParticle()
{
    // A newer pool may have registered since, and its pointer must survive the death of this one.
    if (s_current == this) {
        s_current = nullptr;
    }
}

DKnodeParticle* DKnodeParticle::create(const sReport& report)
{
    DKnodeParticle* pool = eng::createAutoreleased(
        new DKnodeParticle, [&report](DKnodeParticle& p) { return p.init(report); });
    if (pool) {
        s_current = pool;
    }
    return pool;
}

DKnodeParticle* DKnodeParticle::current() { return s_current; }

bool DKnodeParticle::init(const sReport& report)
{
    if (!eng::Node::init()) {
        return false;
    }
    if (eng::SpriteFrameCache* cache = eng::SpriteFrameCache::get()) {
        cache->addSpriteFramesWithFile(dkResPath(kBulletFolder, "ptcle_sheet.plist"));
    }
    const std::string file = dkResPath(kBulletFolder, "ptcle_bulltrail1.plist");
    for (int i = 0; i < kPoolSize; ++i) {
        DKparticle* particle = DKparticle::create(file.c_str());
        if (!particle) {
            continue;
        }
        addChild(particle, 0, i);
        particle->stopSystem();
        particle->unscheduleUpdate();
        particle->setPositionMode(eng::ParticlePositionMode::Relative);
        _pParticles[static_cast<std::size_t>(i)] = particle;
    }
    // All emitters load the same file, so slot 0 can speak for the rest.
    _defaultLife = _pParticles[0] ? _pParticles[0]->getLife() : 0.0f;
    _report = report;
    _cursor = 0;
    return true;
}

DKparticle* DKnodeParticle::get()
{
    const auto at = [this](int i) { return _pParticles[static_cast<std::size_t>(i)].get(); };
    // The slot under the cursor must also have no particles left; the search below accepts a
    // stopped emitter that is still fading.
    if (DKparticle* p = at(_cursor); p && !p->isActive() && p->getParticleCount() == 0) {
        return p;
    }
    const int start = _cursor;
    for (;;) {
        // From 28 the search visits 29, then 0, and gives up on meeting 28 again.
        _cursor = _cursor + 1 >= kPoolSize ? 0 : _cursor + 1;
        if (_cursor == start) {
            return nullptr;
        }
        if (DKparticle* p = at(_cursor); p && !p->isActive()) {
            return p;
        }
    }
}

DKparticle* DKnodeParticle::showParticle(eng::Bone* target, int colourKind, int variant)
{
    DKparticle* particle = get();
    if (!particle) {
        return nullptr;
    }
    // Must precede activate, which shortens the life for some colours.
    particle->setLife(_defaultLife);
    particle->activate(target, colourKind, variant);
    return particle;
}

DKparticle* DKnodeParticle::getParticle(int index) const
{
    if (index < 0 || index >= kPoolSize) {
        return nullptr;
    }
    return _pParticles[static_cast<std::size_t>(index)].get();
}
