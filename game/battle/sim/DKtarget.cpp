/*
 * Compares a stored unit reference with the unit's current spawn id and state, and measures
 * distances to it.
 */
#include "game/battle/sim/DKtarget.h"

#include "game/battle/sim/DKunit.h"

bool DKtarget::isTargetLive() const
{
    return unit && unit->spawnId == spawnId && unit->state != DKunit::kStateDead;
}

float DKtarget::getDistanceSQ(eng::Vec2 p) const
{
    // Without a unit the result is 0, which reads as the nearest possible distance, so test for a
    // live target first.
    if (!unit) {
        return 0.0f;
    }
    const eng::Vec2 d = unit->getPosition() - p;
    return d.x * d.x + d.y * d.y;
}
