/*
 * Keeps one process-wide speed; setting 0 or 3 stores 1.
 */
#include "game/shell/dkGameSpeed.h"

namespace {

int s_gameSpeed = 1;

}  // namespace

int dkGetGameSpeed() { return s_gameSpeed; }

void dkSetGameSpeed(int speed) { s_gameSpeed = speed == 2 ? 2 : 1; }
