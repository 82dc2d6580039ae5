#pragma once

struct sBulletdef;
struct sBulletBuf;

/// One hit: built on the stack for each hit and passed by pointer.
struct sDamager {
    sDamager() = default;
    sDamager(const sDamager&) = default;
    sDamager& operator=(const sDamager&) = default;
    virtual ~sDamager() = default;

    /// Takes the figures of `b` (not null), then lets the launch record adjust
    /// them: kind 4 or 5 is copied, kind 1 multiplies `power` by its value,
    /// kind 8 sets `power` to its value. A null record changes nothing.
    void init(sBulletdef* b, const sBulletBuf* buf);
    /// Kind 4 is always critical; otherwise a hit is critical when
    /// `critChance` >= a random 0..99 (never with a chance of 0).
    bool genCritical() const;

    sBulletdef* bulletDef = nullptr;  // null for a melee strike; not owned
    float power = 0.0f;               // damage before defence
    int kind = 0;                     // 0 normal, 1 boosted, 4 and 5 air-strike specials
    float armorPiercing = 0.0f;       // added to the defence multiplier
    float armorDamage = 0.0f;         // armour wear per hit
    int atkType = 1;
    const char* deadAni = nullptr;  // death effect imposed on a killed unit; not owned
    float critMul = 1.0f;
    int critChance = 0;  // percent
};
