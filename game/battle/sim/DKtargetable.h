#pragma once

#include "engine/math/vec2.h"

struct sDamager;

/// Anything a hit can reach: units and towers. Holders of a pooled target
/// keep the spawn id they saw and drop the target when it changes.
class DKtargetable {
public:
    virtual ~DKtargetable() = default;

    // Keep this order: towers and units override it slot for slot.
    /// Applies one hit; the record is borrowed for the call only.
    virtual void damage(sDamager* d) = 0;
    /// Identity of the current activation: a unit's spawn id (-1 while free),
    /// 0 for towers.
    virtual int getSpawnId() = 0;
    /// Where a projectile of `kind` (a `dkProjType`) hits, in the target's parent space.
    virtual eng::Vec2 getDmgPosition(int kind) = 0;
    /// 0 = can be hit, 1 = immune, 2 = can be hit but not held.
    virtual int isImmune(int attackClass) = 0;
    /// Body radius added to range tests, scene units.
    virtual float getRadius() = 0;
};
