#pragma once

#include <string>

#include <cairo.h>

namespace content {

/// The death and hit effects the game plays as frame animations.
enum class Burst {
    BloodSplat,
    GooSplat,
    SmokePuff,
    Fire,
    BigFire,
    HugeFire,
    HitFlash,
    Tesla,
    Ray,
    Flames
};

/// The burst of that frame-animation name ("zboom2", "boom9", "hit1" ...).
Burst burstOf(const std::string& name);

/// Frame `frame` of `count` of a burst, centred in a `size` square.
void paintBurstFrame(cairo_t* cr, int size, Burst burst, int frame, int count);

/// What a kill leaves on the ground for a while: a stain in the burst's colours.
void paintDebris(cairo_t* cr, int size, Burst burst);

/// A homing bullet's picture ("bul_gun1" ...), pointing up.
void paintBulletPicture(cairo_t* cr, int width, int height, const std::string& name);

}  // namespace content
