#pragma once

/// The title menu's view of one profile slot.
struct sPlayerInfo {
    static constexpr int kHasProfile = 0;
    static constexpr int kEmpty = -1;

    char name[128] = "";
    int state = kEmpty;
    // What the slot's file holds, so the player can tell the slots apart:
    // stars earned in all and stages cleared on any difficulty (0 for an
    // empty slot or a file that cannot be read).
    int stars = 0;
    int clearedStages = 0;
};
