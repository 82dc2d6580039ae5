#pragma once

#include "engine/math/vec2.h"

class DKunit;

/// A weak reference to a pooled unit: the unit and the spawn id it had when
/// the reference was taken. Never dereference `unit` for anything but the
/// liveness test unless `isTargetLive()` (or a spawn-id match) holds.
struct DKtarget {
    DKtarget() = default;
    DKtarget(DKunit* unit_, int spawnId_) : unit(unit_), spawnId(spawnId_) {}

    /// `unit` set, still in the same activation, and not dying (state 11).
    bool isTargetLive() const;
    /// Squared distance from `p` to the unit's position.
    float getDistanceSQ(eng::Vec2 p) const;

    DKunit* unit = nullptr;  // not owned; pooled units live for the whole battle
    int spawnId = -1;
};
