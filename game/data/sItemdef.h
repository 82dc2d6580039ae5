#pragma once

/// One row of the item table. The id range gives the kind of item: 1000
/// mercenary, 1100 barricade, 2000 fire support, 3000 sniper, 4000 hero or
/// costume, 5000 hero level, 6000 consumable, 7000 extra equipment, 8000 base
/// camp. Levels of a chain share id / 10 and carry their level in id % 10.
struct sItemdef {
    int id = 0;
    int spawnType = 0;  // 10000 fires bullets, 20000 places a unit
    int spawnId = 0;
    int stackable = 0;  // 0 one only, 1 any number, n >= 2 up to n
    int exType = 0;
    int price = 0;  // stars; -1 paid in Zcoin (priceZ); 0 never listed
    int priceZ = 0;
    float cooltime = 0.0f;  // seconds
    int upgrade_from = 0;   // 0 no chain, 1 first level, else the level replaced
    char aimpoint_ani[64] = "";
    char btn_icon[68] = "";  // "<btn_icon>.png"
    char sound[80] = "";     // a full sound path
    char name[128] = "";     // UI-text key of the display name
};
