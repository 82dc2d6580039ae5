#pragma once

#include <array>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/shell/sReport.h"

class DKbullet;
class DKtargetable;
struct sBulletBuf;

/// The process-wide pool of 80 projectiles (the game's size; benchmarks raise it), created once at start-up and
/// reused by every battle, and the battle's layer table: index 0 the unit
/// layer (flying bullets sort with the units), index 1 the ground layer
/// (landed mines, under the units). A bullet is free while it is hidden.
class DKnodeBullet : public eng::Node {
public:
    static constexpr int kPoolSize = 80;
    static constexpr int kLayerCount = 2;
    static constexpr int kPoolTag = 1102;
    static constexpr int kGroundTag = 1101;
    static constexpr int kBatchTag = 1133213;

    /// Creates the pool and makes it the process-wide bullet pool; the
    /// layer table starts as (the pool node, its ground layer). The caller
    /// keeps it alive (the root scene holds it for the whole run). `bullets`
    /// is the pool's size. Autoreleased; nullptr when the node cannot be
    /// initialised.
    [[nodiscard]] static DKnodeBullet* create(const sReport& report, int bullets = kPoolSize);
    /// The process-wide bullet pool, or nullptr before start-up.
    [[nodiscard]] static DKnodeBullet* current();
    /// Layer `index` of the battle (0 units, 1 ground), or nullptr.
    [[nodiscard]] static eng::Node* getLayer(int index);
    /// Sets layer `index`; the battle sets 0 to its unit pool. Not retained:
    /// a layer clears its entry when it dies (see `forgetLayer`).
    static void setLayer(int index, eng::Node* layer);
    /// Every entry that is `layer` goes back to its start-up value; for
    /// layers about to die.
    static void forgetLayer(const eng::Node* layer);

    ~DKnodeBullet() override;

    bool init(const sReport& report, int bullets);
    /// At each battle start: adds the pool node (z-order 9) and the ground
    /// layer (z-order 2) to `stage`, then `deactivateAll()`.
    void resetAndmountStageNode(eng::Node* stage);
    /// The next free bullet in cyclic order, or nullptr after the message
    /// "NO MORE BULLET" when all are in use.
    DKbullet* getBullet();
    /// Takes a free bullet and launches it at `target`; nullptr when the pool
    /// is exhausted. `buf` may be null.
    DKbullet* fireBullet(int bulletId, const eng::Vec2& from, DKtargetable* target,
                         const sBulletBuf* buf);
    /// As above, at a point.
    DKbullet* fireBullet(int bulletId, const eng::Vec2& from, const eng::Vec2& to,
                         const sBulletBuf* buf);
    /// Starts a `DKnodebatchFire` of `count` shots on this node.
    void fireBulletBatch(int bulletId, const eng::Vec2& from, const eng::Vec2& to, int count,
                         const sBulletBuf* buf, float interval, float spread);
    /// Stops this node's actions, removes every pending batch, and returns
    /// every bullet, pooled or dedicated, to rest.
    void deactivateAll();

    /// Keeps a projectile created outside the pool (a special weapon's own
    /// armature) until it has deactivated, so that it is not freed inside
    /// its own call-back and a stage restart can stop it. `DKbullet`
    /// calls this itself when such a projectile is launched.
    void keepDedicated(DKbullet* bullet);

    /// Pooled bullet `index` (0..getCapacity()-1), or nullptr.
    DKbullet* getBulletAt(int index) const;
    int getCapacity() const { return static_cast<int>(_pBullets.size()); }
    int getCursor() const { return _cursor; }
    eng::Node* getGroundLayer() const { return _pGroundLayer.get(); }
    const sReport& getReport() const { return _report; }
    std::size_t getDedicatedCount() const { return _dedicated.size(); }

protected:
    DKnodeBullet();

private:
    using eng::Node::init;

    /// Drops the dedicated projectiles that have come to rest.
    void onPurgeDedicated(float dt);

    int _cursor = 0;
    std::vector<eng::RefPtr<DKbullet>> _pBullets;
    eng::RefPtr<eng::Node> _pGroundLayer;
    sReport _report;
    std::vector<eng::RefPtr<DKbullet>> _dedicated;
};
