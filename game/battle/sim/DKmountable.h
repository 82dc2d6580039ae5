#pragma once

#include "engine/math/vec2.h"
#include "game/battle/sim/DKtargetable.h"
#include "game/battle/ui/DKnodeTouch.h"

/// A place the player's hero can stand on: every mount point and the base
/// camp. Zombies reach it as a `DKtargetable` (they can disable it).
class DKmountable : public DKnodeTouch, public DKtargetable {
public:
    // Keep this order: towers override it slot for slot.
    /// `heroId` 0 unmounts. False when the hero is refused.
    virtual bool mount(int heroId) = 0;
    /// A hero may mount now.
    virtual bool isMountable() = 0;
    /// Built and not a barracks: zombies may disable it.
    virtual bool isActivated() = 0;
    /// Where the hero walks to, in the map's coordinates.
    virtual eng::Vec2 getMountPosition() = 0;

protected:
    DKmountable() = default;
};
