#pragma once

namespace eng {
class Scene;
}

namespace rotwatch {

/// The game's first scene (the root scene with the logo, then the title).
/// Autoreleased; nullptr when it cannot be built. The one seam between the
/// app and the game's scene flow.
[[nodiscard]] eng::Scene* createRootScene();

}  // namespace rotwatch
