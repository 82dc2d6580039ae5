#pragma once

#include <array>

#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"
#include "game/shell/sReport.h"

namespace eng {
class Bone;
}

class DKparticle;

/// The battle's 30 trail emitters, handed out to projectiles in cyclic
/// order. Created with each battle on the stage picture; the one created
/// last is the process-wide particle pool until it dies.
class DKnodeParticle : public eng::Node {
public:
    static constexpr int kPoolSize = 30;

    /// Builds the pool and registers it as the process-wide particle pool.
    /// Autoreleased; nullptr when the node cannot be initialised.
    [[nodiscard]] static DKnodeParticle* create(const sReport& report);
    /// The process-wide particle pool, or nullptr outside a battle.
    [[nodiscard]] static DKnodeParticle* current();

    ~DKnodeParticle() override;

    /// Loads the trail sheet and the emitters; emitters whose file cannot be
    /// loaded are missing from the pool.
    bool init(const sReport& report);
    /// A free emitter (not emitting), or nullptr when all 30 are busy.
    DKparticle* get();
    /// Starts a free emitter on `target` with the file's particle life
    /// restored; nullptr, and nothing shown, when the pool is exhausted.
    DKparticle* showParticle(eng::Bone* target, int colourKind, int variant);

    /// Emitter `index`, or nullptr.
    DKparticle* getParticle(int index) const;
    float getDefaultLife() const { return _defaultLife; }
    int getCursor() const { return _cursor; }

protected:
    DKnodeParticle();

private:
    using eng::Node::init;

    sReport _report;  // kept, never called
    int _cursor = 0;
    std::array<eng::RefPtr<DKparticle>, kPoolSize> _pParticles;
    float _defaultLife = 0;
};
