#pragma once

/// What a lost battle looked like when it ended, for the defeat window.
struct sDefeatStats {
    int wave = 0;       // waves started
    int waves = 0;      // waves in the stage
    int towers = 0;     // towers standing on mount points
    int upgraded = 0;   // of them, above their first level
    int gold = 0;       // Zcoin left unspent
    bool canUpgrade = false;  // the stage opens a second tower level
};

/// The UI-text key of one short hint that fits what happened: too few
/// towers, coins left unspent, no tower upgraded although the stage allows
/// it, and otherwise the star upgrades between battles.
const char* dkDefeatHint(const sDefeatStats& stats);
