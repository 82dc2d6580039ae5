#pragma once

/// The title menu's view of one profile slot.
struct sPlayerInfo {
    static constexpr int kHasProfile = 0;
    static constexpr int kEmpty = -1;

    char name[128] = "";
    int state = kEmpty;
};
