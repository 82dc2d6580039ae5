#pragma once

namespace eng {
class Scene;
}

namespace rotwatch {

/// The game's first scene. Autoreleased; nullptr when it cannot be built.
/// This is the one seam between the app and the game's scene flow: today
/// app/placeholder_root_scene.cpp defines it; the game's root scene will
/// define it instead (and that file goes).
[[nodiscard]] eng::Scene* createRootScene();

}  // namespace rotwatch
