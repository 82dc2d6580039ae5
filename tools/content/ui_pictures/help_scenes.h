#pragma once

#include <cairo.h>

namespace content {

/// The pictures of the basic-controls lesson and the battle tips: small
/// sketches of the battlefield (road, tower places, towers, zombies, the
/// camp, the HUD's buttons) that show what each text says. Painted with the
/// origin top-left, y down.

/// Step 1 to 5 of the lesson, for a 512 x 512 square. The hand of the lesson
/// armature taps the spots the armature names; the sketches put the tower
/// place, the ring's hero button, Start Wave, the weapon button and the camp
/// under them.
void paintTutorialScene(cairo_t* cr, int w, int h, int step);

/// Tip 0 to 14 (the tip texts 1000 to 1014), for a picture of any size.
void paintTipScene(cairo_t* cr, int w, int h, int tip);

}  // namespace content
