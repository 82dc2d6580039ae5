#pragma once

#include <string>
#include <vector>

#include "tools/content/armatures/armature_art.h"

namespace content {

/// What a unit's armature has to offer beyond walk, stand, attack, spawn and
/// dead: extra movements the unit's behaviour plays.
struct UnitMoves {
    bool attackEvent = true;  // a blocker without "atk" never strikes
    bool ranged = false;      // "attack_r" for shooting defenders
    bool blink = false;       // teleporters and the bosses that jump
    bool sunken = false;      // burrowers
};

/// The armature of one unit file name ("unit_zom_brute"), drawn from its look.
ArmatureArt makeUnitArmature(const std::string& name, const UnitMoves& moves);

/// The armature a mounted hero shows on a tower: one movement per direction
/// (n, ne, e, se, s), each a short aim-and-shoot.
ArmatureArt makeHeroMountArmature(const std::string& name, const std::string& heroLook);

/// The shop keeper: idle1-3, change, buy1, show1.
ArmatureArt makeShopKeeperArmature();

}  // namespace content
