#pragma once

#include "engine/math/color.h"

namespace content::palette {

/// The colours of the game's screens, so every window shares one look:
/// dusk blues behind, rust and bile for accents, bone-white text.
inline constexpr eng::Color3B kNight{18, 22, 30};
inline constexpr eng::Color3B kDusk{44, 40, 58};
inline constexpr eng::Color3B kSmog{78, 62, 70};
inline constexpr eng::Color3B kAsphalt{52, 54, 56};
inline constexpr eng::Color3B kPanelLight{58, 64, 58};
inline constexpr eng::Color3B kInk{30, 30, 30};
inline constexpr eng::Color3B kBone{236, 228, 204};
inline constexpr eng::Color3B kGrey{150, 150, 150};
inline constexpr eng::Color3B kBlood{178, 24, 20};
inline constexpr eng::Color3B kRust{196, 96, 32};
inline constexpr eng::Color3B kBile{132, 196, 44};
inline constexpr eng::Color3B kGold{255, 206, 64};
inline constexpr eng::Color3B kCyan{70, 238, 255};
inline constexpr eng::Color3B kOrange{255, 145, 0};
inline constexpr eng::Color3B kPurchase{72, 255, 0};
/// The title's night sky: overhead, and the glow over the town's roofs.
inline constexpr eng::Color3B kSkyTop{12, 14, 26};
inline constexpr eng::Color3B kSkyGlow{150, 84, 66};

}  // namespace content::palette
