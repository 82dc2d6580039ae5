#pragma once

#include <string>

namespace content {

/// A colour for cairo, 0..1 per channel.
struct Rgb {
    double r;
    double g;
    double b;
};

enum class HeadGear { None, Helmet, HardHat, NurseCap, Hood, Horns, Crown, Beanie, Goggles };
enum class Hand { Empty, Rifle, Wrench, Shovel, Cleaver, Pistol, Syringe };
enum class Build { Upright, Crawler, Bird, Wall };

/// What tells one figure apart from the others at a glance: colours, head
/// gear, what it holds, its build and a few marks.
struct FigureLook {
    Rgb skin;
    Rgb shirt;
    Rgb pants;
    Rgb accent;
    HeadGear gear = HeadGear::None;
    Hand hand = Hand::Empty;
    Build build = Build::Upright;
    double scale = 1.0;      // 1 = about 40 x 62 scene units
    double bodyWidth = 1.0;  // torso width factor (bloated, lean)
    bool zombie = true;      // red eyes, reaching arms, blood stains
    bool belly = false;
    bool armour = false;
    bool sack = false;
    bool mouthOpen = false;
    bool spots = false;
    bool glow = false;
    bool spikes = false;  // spike wall
};

/// The look of the figure of an armature name ("unit_zom_brute" ...); every
/// unit file name of the tables has its own, and unknown names get a walker.
FigureLook lookOf(const std::string& armature);

}  // namespace content
