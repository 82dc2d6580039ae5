#pragma once

namespace eng {

class Director;

/// One frame of the engine: the live HTTP client and game-services client
/// deliver their replies first, so what they change is seen by the same
/// frame's actions and timers; then the director steps by `dt` seconds.
/// Both window and headless runs go through here.
void stepFrame(Director& director, float dt);

}  // namespace eng
