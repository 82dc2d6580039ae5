#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/particles/particle_system.h"

namespace eng {
class Bone;
}

class dkSerialCounter;

/// A trail emitter that follows one bone of a projectile's armature. Pooled
/// by `DKnodeParticle`; free while it is not emitting.
class DKparticle : public eng::ParticleSystem {
public:
    /// Loads the emitter from the particle file `file` (a full asset path).
    /// Autoreleased; nullptr when the file cannot be loaded.
    [[nodiscard]] static DKparticle* create(const char* file);

    ~DKparticle() override;

    /// Additive blending off and a white start colour. False when the file
    /// cannot be loaded.
    bool initWithFile(const char* file);
    /// Restarts the emission on `target` (a bone of an armature in the unit
    /// layer): texture and start size by `variant` (1 big, 2 small, other
    /// medium), colour by `colourKind` (0 white, 1 dark grey, other a short
    /// half-transparent grey), and follows the bone every frame until it is
    /// hidden or `deactivate` is called.
    void activate(eng::Bone* target, int colourKind, int variant);
    /// Moves the emitter onto the bone: its place in the armature plus the
    /// armature's position; the armature's scale and rotation are ignored.
    void ObservedPos();
    /// The follow tick.
    void onTimer(float dt);
    /// Stops following and emitting; living particles fade by themselves.
    void deactivate();

    /// The bone followed, or nullptr.
    eng::Bone* getTarget() const { return _pTarget.get(); }
    /// Changes at every `activate`; holders compare it to tell a reused
    /// emitter from the one they were given.
    int getSerial() const { return _serial; }
    /// The counter every activation draws its serial from.
    static dkSerialCounter& serials();

protected:
    DKparticle();

private:
    /// Held so a projectile freed while its trail runs cannot leave it dangling.
    eng::RefPtr<eng::Bone> _pTarget;
    int _serial = -1;  // -1 until the first activation
};
