#pragma once

#include <vector>

namespace content {

/// One row of the tower table with its texts. Tower descriptions live in
/// "desc_item" under the tower id; the camp rows need no description.
struct TowerRow {
    int id;  // type x 100 + level: 1 gun, 2 molotov, 3 barracks, 4 mine, 9 camp
    const char* name;  // UI-text key
    const char* nameKr;
    int bulletId;  // barracks: soldier unit id; camp: gun part x 1000 + mine part
    float range;
    int price;
    float resellPer;
    float atkRate;
    int burst;
    float burstRate;
    const char* filename;  // gun armature; barracks: a movement of "bar1"
    const char* flashname;  // movement of "muzzleflash"
    const char* turret;  // movement of "turret"
    const char* descEn;  // nullptr for camp rows
    const char* descKr;
};

/// Every tower and camp level, in ascending id order.
const std::vector<TowerRow>& towerRows();

}  // namespace content
