#pragma once

/// Zcoin for winning stage `mapId` at `difficulty` (0 Normal, 1 Easy, 2 Hard)
/// with `stars`: seven tenths of the stage's base reward (rounded down to
/// whole tenths) once, on the first win of that difficulty, and the rest
/// scaled by the stars (half, three quarters, all) on every win. 0 for no
/// stars, a stage without a reward row, or an invalid difficulty (reported).
int dkStageClearRewardZetCoin(int mapId, int difficulty, int stars, bool firstClear);
