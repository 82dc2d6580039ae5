#pragma once

#include <string>
#include <vector>

#include "tools/content/armatures/armature_art.h"

namespace content {

/// The shared bullet armature "rwbullets": the homing movements (bone
/// "bull" shows the bullet's picture), then one movement per name in
/// `effects` (effect, travelling and mine movements, impacts). Impacts named
/// in `looping` loop (burning ground).
ArmatureArt makeBulletArmature(const std::vector<std::string>& effects,
                               const std::vector<std::string>& looping);

/// A dedicated projectile ("_sp_sat1"): its own movement striking with "_d"
/// and ending with "_e", plus the impact movement `impact`.
ArmatureArt makeSatelliteArmature(const std::string& name, const std::string& impact);

/// The rally flag: "loop" and "flash".
ArmatureArt makeRallyPointArmature();

/// An aim marker with the looping "default" and the shrinking ring "frame2".
ArmatureArt makeAimArmature(const std::string& name);

/// The tutorial's demonstration, drawn in its 512 x 512 square: "tut1" ... "tut5".
ArmatureArt makeTutorialArmature();

/// Comic page `page`: movement "pg<page>" sliding in the page's panels,
/// which are frames of the comic sheets (`panelFrames`), to their places in
/// the page's layout (`comicPageLayout`).
ArmatureArt makeComicPageArmature(int page, const std::vector<std::string>& panelFrames);

}  // namespace content
