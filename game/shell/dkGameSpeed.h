#pragma once

/// The battle's speed, 1 (normal) or 2 (double), for the whole run: a battle
/// plays at it and the HUD's speed button changes it. Any other value
/// counts as 1.
int dkGetGameSpeed();
void dkSetGameSpeed(int speed);
