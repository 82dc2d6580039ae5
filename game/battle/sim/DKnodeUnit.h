#pragma once

#include <array>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/battle/sim/DKunit.h"
#include "game/shell/sReport.h"

class DKunitBoss;
class DKunitNpc;

/// The battle's walking units, all created with the battle: 60 zombies (the
/// game's size; benchmarks raise it), one boss, 20 defenders and 4 hero slots, handed out in cyclic order and free
/// again when they hide themselves. It is also the battle's unit layer:
/// units, tower armatures and flying bullets are its children and sort by
/// depth (z-order -y). The one created last is the process-wide unit pool
/// until it dies.
class DKnodeUnit : public eng::Node {
public:
    static constexpr int kEnemyCount = 60;
    static constexpr int kNpcCount = 20;
    static constexpr int kHeroCount = 4;
    static constexpr int kBossTag = 60;
    static constexpr int kHeroTag = 1000;

    /// Builds every pool with `unitReport` as the units' report and makes
    /// the node the process-wide unit pool; `zombies` is the zombie pool's
    /// size. Autoreleased; nullptr when the node cannot be initialised.
    [[nodiscard]] static DKnodeUnit* create(const sReport& unitReport,
                                            int zombies = kEnemyCount);
    /// The process-wide unit pool, or nullptr outside a battle.
    [[nodiscard]] static DKnodeUnit* current();

    ~DKnodeUnit() override;

    bool init(const sReport& unitReport, int zombies);
    /// Activates a free unit of `unitId` at `pos` (see `DKunit::activate`):
    /// ids 4041 to 4140 take the boss, other ids below `kFirstPlayerUnitId` a zombie, a hero
    /// (TypeEx 100) hero slot 0 even when it is in use, other ids a defender.
    /// nullptr for an unknown id or when no suitable unit is free.
    DKunit* spawnUnit(int unitId, const eng::Vec2& pos, const DKunit::sInit& init);
    /// The next free zombie, or nullptr. `inverted` flips the test (callers pass false).
    DKunit* getEnemy(bool inverted);
    /// The next free defender, or nullptr. `inverted` as for `getEnemy`.
    DKunitNpc* getNpc(bool inverted);
    /// Deactivates every zombie, defender, hero slot and the boss.
    void deactivateAll();

    const sReport& getReport() const { return _report; }
    int getEnemyCursor() const { return _enemyCursor; }
    int getNpcCursor() const { return _npcCursor; }
    /// Zombie `index` (0..getEnemyCapacity()-1), or nullptr.
    DKunit* getEnemyAt(int index) const;
    int getEnemyCapacity() const { return static_cast<int>(_pEnemies.size()); }
    /// Defender `index` (0..19), or nullptr.
    DKunitNpc* getNpcAt(int index) const;
    /// Hero slot `index` (0..3), or nullptr.
    DKunitNpc* getHero(int index) const;
    DKunitBoss* getBoss() const;

protected:
    DKnodeUnit();

private:
    using eng::Node::init;

    sReport _report;
    int _enemyCursor = 0;
    std::vector<eng::RefPtr<DKunit>> _pEnemies;
    eng::RefPtr<DKunitBoss> _pBoss;
    std::array<eng::RefPtr<DKunitNpc>, kNpcCount> _pNpcs;
    int _npcCursor = 0;
    std::array<eng::RefPtr<DKunitNpc>, kHeroCount> _pHeroes;
};
