#pragma once

#include <vector>

namespace content {

/// One row of the unit table, with the texts that belong to it: the name is
/// also the UI-text key the encyclopedia shows, so its Korean form goes into
/// the Korean UI texts and the descriptions into "desc_unit".
struct UnitRow {
    const char* name;  // English name and UI-text key
    const char* nameKr;
    int id;
    const char* filename;  // armature in unitccs/
    int typeEx;
    int immune;  // zombies: immunity class; defenders: attack class
    float spd;
    float hp;
    int score;
    int bulletId;
    int atkRange;
    float pDef;
    float mDef;
    float timeout;
    int nZomHold;
    float baseDmg;
    float atk;
    const char* showupsnd;
    const char* deadsnd;
    const char* deadani;  // frame animation of the death effect
    std::vector<int> spawner;
    const char* descEn;
    const char* descKr;
};

/// Every zombie, boss and player unit, in ascending id order.
const std::vector<UnitRow>& unitRows();

/// The zombie every pool slot starts as; the plain filler of every wave.
inline constexpr int kZombieTemplateId = 1000;

}  // namespace content
