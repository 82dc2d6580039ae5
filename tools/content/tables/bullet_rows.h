#pragma once

#include <vector>

namespace content {

/// One row of the bullet table: every projectile, melee effect, mine, buff
/// and special-weapon shot. `name` equals `filename` except that both start
/// with '_' for a projectile with its own armature, since the stage loader
/// looks at the name and the weapon code at the file name.
struct BulletRow {
    int id;
    float damage;
    int projType;
    int immune;  // attack class for splash and mines
    float velocity;
    int atkType;
    int atkTypeEx;
    float armorPiercing;
    float armorDamage;
    int addDmgType;
    int addDmgPercent;
    float splashRad;
    float splashDecay;
    const char* boomAni;  // impact movement of the bullet armature
    const char* deadAni;  // frame animation imposed on a unit it kills
    const char* fireSnd;
    const char* filename;
};

/// Every bullet, in ascending id order.
const std::vector<BulletRow>& bulletRows();

}  // namespace content
