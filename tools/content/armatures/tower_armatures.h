#pragma once

#include <string>
#include <vector>

#include "tools/content/armatures/armature_art.h"

namespace content {

/// The tower body armature: one movement per body kind ("body_gun" ...),
/// whose frame 0 shows that body.
ArmatureArt makeTurretArmature(const std::vector<std::string>& bodies);

/// A gun armature ("gun1", "molo4a", "minegun2" ...): the five direction
/// movements n, ne, e, se, s, their looping idles "_n" ..., and the bones
/// "muzzle" and "char_root".
ArmatureArt makeGunArmature(const std::string& name);

/// The barracks: per level movement an idle and its "_a" door-opening
/// attack; the bone "muzzle" is where soldiers come out.
ArmatureArt makeBarracksArmature(const std::vector<std::string>& levels);

/// The muzzle flashes: "null" shows nothing, each of `flashes` flashes once.
ArmatureArt makeMuzzleFlashArmature(const std::vector<std::string>& flashes);

/// Base camp `level` (1-5, "base01" ...): movements "100", "75", "50",
/// "25" by the camp's health; muzzles and hero stands at its corners.
ArmatureArt makeBaseCampArmature(int level);

}  // namespace content
