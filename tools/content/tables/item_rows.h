#pragma once

#include <vector>

namespace content {

/// One row of the item table with its texts. A chain (`upgradeFrom` != 0)
/// shares the description of its first level, except base camps, whose
/// levels each have their own; `descEn` is nullptr where no text is needed.
struct ItemRow {
    int id;
    const char* name;  // UI-text key
    const char* nameKr;
    int spawnType;  // 10000 fires a bullet, 20000 places a unit, 0 neither
    int spawnId;
    float cooltime;
    int exType;
    int price;  // stars; -1 Zcoin (priceZ); 0 never listed
    int priceZ;
    int upgradeFrom;
    const char* aimpointAni;  // aim-marker armature in ui/, "0" for none
    int stackable;
    const char* sound;  // "0" for none
    const char* descEn;
    const char* descKr;
};

/// Every item, in ascending id order. Its btn_icon is "item_<id>".
const std::vector<ItemRow>& itemRows();

/// One row of the hero-buff table ("unit_pc_ex").
struct HeroBuffRow {
    int id;  // hero-level item spawnId, or a hero or costume item id
    int exfire;
    float rangeEx;
    float firerateEx;
    float powerEx;
};

const std::vector<HeroBuffRow>& heroBuffRows();

}  // namespace content
