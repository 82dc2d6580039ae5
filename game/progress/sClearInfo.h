#pragma once

/// What winning one stage gave: filled by the profile when the stage is won,
/// shown by the result screen.
struct sClearInfo {
    bool cleared = false;
    bool firstClear = false;  // this difficulty had no stars before
    int newStars = 0;  // over the previous best of this difficulty; may be 0 or negative
    int stars = 0;  // of this run, 1 to 3
    int zstarReward = 0;
    int zcoinReward = 0;
    int itemReward = 0;  // an item actually granted for a first clear, or 0
};

/// One entry of the stage progress list.
struct sStageClearStat {
    int mapId = 0;
    int clearData = 0;
};
