#pragma once

/// Base of the tower definition; carries no data of its own.
struct sTowerstat {
    sTowerstat() = default;
    sTowerstat(const sTowerstat&) = default;
    sTowerstat& operator=(const sTowerstat&) = default;
    virtual ~sTowerstat() = default;
};

/// One row of the tower table. The tower type is id / 100: 1 gun, 2 molotov,
/// 3 barracks, 4 mine tower.
struct sTowerdef : sTowerstat {
    /// Defaults, with `id` = the table row number.
    void init(int rowNumber);

    int bulletID = 0;  // the bullet fired; for a barracks the soldier's unit id
    int price = 120;
    float resell_per = 0.3f;
    float atk_rate = 0.3f;  // seconds between volleys
    int burst = 1;
    float burstrate = 0.2f;  // seconds between the shots of a volley
    float range = 148.0f;
    int type = 0;
    int id = 0;
    char name[128] = "null_tower";
    char filename[64] = "en_test.png";
    char flashname[64] = "";
    char turret[64] = "";
};
