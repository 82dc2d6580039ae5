#pragma once

#include "engine/math/vec2.h"

struct sItemdef;

/// Fires the player's special weapons: air strikes and bombs from the bullet
/// pool, or a defender dropped onto the nearest path. Holds nothing; it works
/// on the battle's map, pools and the game data.
class DKspWeaponMgr {
public:
    /// Item kinds that fire projectiles and that drop a unit.
    static constexpr int kProjectileItem = 10000;
    static constexpr int kUnitItem = 20000;
    /// How far from a path a reinforcement may land.
    static constexpr float kDropRange = 160.0f;

    virtual ~DKspWeaponMgr() = default;

    /// Fires item `itemId` at `pos` (stage picture coordinates); `extra`
    /// points at the aim's accuracy (a float) or is null. The cool-down in
    /// seconds, or -1 when nothing was fired.
    float FireSPWep(int itemId, eng::Vec2 pos, void* extra);
    float spawnBullet(const sItemdef* item, eng::Vec2 pos, void* extra);
    float spawnUnit(const sItemdef* item, eng::Vec2 pos);
};
