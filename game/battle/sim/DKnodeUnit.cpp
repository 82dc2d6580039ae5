/*
 * Creates the battle's units up front and lends them out by id, so a spawn reuses an object
 * instead of building one. Visibility is the free mark: spawnUnit picks a pool from the id and
 * definition, finds a hidden unit there and activates it, and a unit that hides can be handed out
 * again. The zombie and defender pools share one cyclic search but keep separate cursors. Like the
 * other battle pools, the node registers itself once init has succeeded.
 */
#include "game/battle/sim/DKnodeUnit.h"

#include <algorithm>
#include <type_traits>

#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKunitBoss.h"
#include "game/battle/sim/DKunitNpc.h"
#include "game/data/DKgamedata.h"
#include "game/data/sUnitdef.h"

namespace {

// The ids the pooled objects are built with; activation gives each its real definition.
constexpr int kEnemyUnitId = 1000;
constexpr int kFirstBossId = 4041;
constexpr int kLastBossId = 4140;

DKnodeUnit* s_current = nullptr;

bool isFree(const eng::Node* unit, bool inverted)
{
    // With inverted false a hidden unit matches, with true a visible one. An empty slot matches
    // neither way.
    return unit && (unit->isVisible() == inverted);
}

/// The cyclic free-object search shared by the zombie and defender pools.
template <class Pool>
auto* findFree(const Pool& pool, int& cursor, bool inverted)
{
    using T = std::remove_pointer_t<decltype(pool[0].get())>;
    const int size = static_cast<int>(pool.size());
    // The zombie count may be 0, and reading the slot at the cursor would then go past the end.
    if (size == 0) {
        return static_cast<T*>(nullptr);
    }
    const auto at = [&pool](int i) { return pool[static_cast<std::size_t>(i)].get(); };
    // The cursor stays on the slot it returns, so the next search tests that slot first and moves
    // on if it is in use.
    if (isFree(at(cursor), inverted)) {
        return at(cursor);
    }
    const int start = cursor;
    for (;;) {
        // With 20 slots and the cursor at 18 the search tests 19, then 0, and returns nullptr when
        // it reaches 18 again; the cursor is then back where it began.
        cursor = cursor >= size - 1 ? 0 : cursor + 1;
        if (cursor == start) {
            return static_cast<T*>(nullptr);
        }
        if (isFree(at(cursor), inverted)) {
            return at(cursor);
        }
    }
}

}  // namespace

DKnodeUnit::DKnodeUnit() = default;

DKnodeUnit::~DKnodeUnit()
{
    // Runs whether or not this node is still the registered pool, because it may be in use as a
    // layer either way.
    DKnodeBullet::forgetLayer(this);
    if (s_current == this) {
        s_current = nullptr;
    }
}

DKnodeUnit* DKnodeUnit::create(const sReport& unitReport, int zombies)
{
    DKnodeUnit* pool = eng::createAutoreleased(new DKnodeUnit, [&unitReport, zombies](DKnodeUnit& p) {
        return p.init(unitReport, zombies);
    });
    if (pool) {
        s_current = pool;
    }
    return pool;
}

DKnodeUnit* DKnodeUnit::current() { return s_current; }

bool DKnodeUnit::init(const sReport& unitReport, int zombies)
{
    if (!eng::Node::init()) {
        return false;
    }
    // Stored first because every create call below passes _report on.
    _report = unitReport;
    // A unit whose build id has no definition cannot be created; its slot stays
    // empty and the pool is that much smaller.
    _pEnemies.assign(static_cast<std::size_t>(std::max(zombies, 0)), nullptr);
    for (int i = 0; i < getEnemyCapacity(); ++i) {
        if (DKunit* unit = DKunit::create(kEnemyUnitId, {0, 0}, _report)) {
            addChild(unit, 0, i);
            unit->deactivate();
            _pEnemies[static_cast<std::size_t>(i)] = unit;
        }
    }
    if (DKunitBoss* boss = DKunitBoss::create(kFirstPlayerUnitId, {0, 0}, _report)) {
        addChild(boss, 0, kBossTag);
        boss->deactivate();
        _pBoss = boss;
    }
    for (int i = 0; i < kNpcCount; ++i) {
        if (DKunitNpc* npc = DKunitNpc::create(kFirstPlayerUnitId, {0, 0}, _report)) {
            // Defenders take tags 0 to 19, which zombies may carry too, so a tag alone does not
            // identify a child of this node.
            addChild(npc, 0, i);
            npc->deactivate();
            _pNpcs[static_cast<std::size_t>(i)] = npc;
        }
    }
    for (auto& slot : _pHeroes) {
        if (DKunitNpc* hero = DKunitNpc::create(kFirstPlayerUnitId, {0, 0}, _report)) {
            addChild(hero, 0, kHeroTag);
            hero->deactivate();
            slot = hero;
        }
    }
    _enemyCursor = 0;
    _npcCursor = 0;
    return true;
}

DKunit* DKnodeUnit::spawnUnit(int unitId, const eng::Vec2& pos, const DKunit::sInit& init)
{
    sUnitdef* def = DKgamedata::ref().getUnitDef(unitId);
    if (!def) {
        return nullptr;
    }
    DKunit* unit = nullptr;
    if (unitId < kFirstPlayerUnitId) {
        // Below kFirstPlayerUnitId, 4040 asks for a zombie and 4041 for the boss. A boss already
        // on the field gives nullptr; no zombie stands in for it.
        if (unitId >= kFirstBossId && unitId <= kLastBossId) {
            if (_pBoss && !_pBoss->isVisible()) {
                unit = _pBoss.get();
            }
        } else {
            unit = getEnemy(false);
        }
    } else if (def->TypeEx == kTypeExHero) {
        // No free test here: a hero already in play is activated again in place.
        unit = _pHeroes[0].get();
    } else {
        unit = getNpc(false);
    }
    if (!unit) {
        return nullptr;
    }
    unit->activate(def, pos, init);
    return unit;
}

DKunit* DKnodeUnit::getEnemy(bool inverted) { return findFree(_pEnemies, _enemyCursor, inverted); }

DKunitNpc* DKnodeUnit::getNpc(bool inverted) { return findFree(_pNpcs, _npcCursor, inverted); }

void DKnodeUnit::deactivateAll()
{
    for (const auto& unit : _pEnemies) {
        if (unit) {
            unit->deactivate();
        }
    }
    for (const auto& npc : _pNpcs) {
        if (npc) {
            npc->deactivate();
        }
    }
    for (const auto& hero : _pHeroes) {
        if (hero) {
            hero->deactivate();
        }
    }
    if (_pBoss) {
        _pBoss->deactivate();
    }
}

DKunit* DKnodeUnit::getEnemyAt(int index) const
{
    // The capacity counts slots, not units, so an index in range can still give nullptr.
    if (index < 0 || index >= getEnemyCapacity()) {
        return nullptr;
    }
    return _pEnemies[static_cast<std::size_t>(index)].get();
}

DKunitNpc* DKnodeUnit::getNpcAt(int index) const
{
    if (index < 0 || index >= kNpcCount) {
        return nullptr;
    }
    return _pNpcs[static_cast<std::size_t>(index)].get();
}

DKunitNpc* DKnodeUnit::getHero(int index) const
{
    if (index < 0 || index >= kHeroCount) {
        return nullptr;
    }
    return _pHeroes[static_cast<std::size_t>(index)].get();
}

DKunitBoss* DKnodeUnit::getBoss() const { return _pBoss.get(); }
