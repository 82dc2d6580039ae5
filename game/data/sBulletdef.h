#pragma once

#include <string_view>

/// Base of the bullet definition; carries no data of its own.
struct sBulletstat {
    sBulletstat() = default;
    sBulletstat(const sBulletstat&) = default;
    sBulletstat& operator=(const sBulletstat&) = default;
    virtual ~sBulletstat() = default;
};

/// One row of the bullet table: everything a tower, unit or weapon shoots.
/// `image` and the sound fields are wide enough for any `filename` or name
/// that fits its own field plus the suffix or folder they add.
struct sBulletdef : sBulletstat {
    /// Defaults, with `id` = `rowNumber`.
    void init(int rowNumber);
    /// Sets `filename` and `image` ("<filename>.png"). False when the name had
    /// to be cut to fit.
    bool setfilename(std::string_view text);
    /// Unpacks `atkTypeEx` into the critical and speed-buff fields. False when
    /// the speed-buff digit is 4, which has no multiplier; `buffMul` is then 1.
    bool setCriticalProp();

    float critMul = 1.0f;
    int critChance = 0;      // a hit is critical when critChance >= a random 0..99
    float buffParam = 0.0f;  // speed-buff seconds (attack type 101)
    float buffMul = 1.0f;    // speed-buff multiplier (attack type 101)
    int atkType = 1;
    int atkTypeEx = 0;
    int Immune = 1;
    float damage = 1.0f;
    float velocity = 300.0f;  // scene units per second
    float armor_damage = 0.0f;
    float armor_piercing = 0.0f;
    float splash_rad = 0.0f;  // 0.01 or less: a single target
    float splash_decay = 0.0f;
    int addDmgType = 0;
    float addDmgRate = 0.0f;  // fraction, the table holds percent
    char filename[64] = "en_test.png";
    char image[68] = "";
    int id = 0;
    int projType = 100;  // 0: melee, no flight
    char name[64] = "null_bullet";
    char fireSnd[80] = "";
    char boomSnd[80] = "";
    char deadAni[64] = "";
    char boomAni[64] = "splat1";
};
