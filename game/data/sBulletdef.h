#pragma once

#include <string_view>

/// How a bullet travels: the bullet table's "projType". Any value not named
/// here is an animation that carries the bullet from its start to the target.
enum dkProjType : int {
    kProjMelee = 0,  // the bullet's animation plays at the target's damage point
    kProjHoming = 100,         // flies "bullet2" at the target
    kProjHomingTurned = 101,   // "bullet1_p", turned toward the target
    kProjHomingHeavy = 102,    // "bullet3"
    kProjHomingDart = 103,     // "bullet_d1", turned toward the target
    kProjMine = 202,           // lands and waits for a unit within `atkTypeEx`
    kProjEffect = 203,         // an effect at the target, like melee
    kProjEffectOverTime = 204, // an effect at the target that hurts per tick
};

/// What a hit does: the bullet table's "atkType". Types up to
/// `kAtkLastDefended` go through defence (physical ones through `p_def`, the
/// rest through `m_def`); higher ones ignore it. 100 to 111 are buffs a unit
/// casts on a timer rather than hits.
enum dkAtkType : int {
    kAtkPhysical = 1,
    kAtkDamageOverTime = 3,  // `atkTypeEx`: seconds * 100 + ticks
    kAtkPhysicalHeavy = 5,   // physical; a critical adds `splash_decay` x max hp
    kAtkZombify = 10,        // a killed defender turns into unit `atkTypeEx`
    kAtkStun = 11,           // `atkTypeEx` seconds
    kAtkLastDefended = 11,
    kAtkFirstBuff = 100,
    kAtkSpeedBuff = 101,
    kAtkHeal = 102,
    kAtkLastTimedBuff = 109,  // 100 to 109 run the unit's buff timer
    kAtkDisableTower = 111,
    kAtkLastBuff = 111,
};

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
    float buffParam = 0.0f;  // speed-buff seconds (`kAtkSpeedBuff`)
    float buffMul = 1.0f;    // speed-buff multiplier (`kAtkSpeedBuff`)
    int atkType = kAtkPhysical;  // a dkAtkType, or an unnamed table value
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
    int projType = kProjHoming;  // a dkProjType, or an unnamed table value
    char name[64] = "null_bullet";
    char fireSnd[80] = "";
    char boomSnd[80] = "";
    char deadAni[64] = "";
    char boomAni[64] = "splat1";
};
