#pragma once

#include "engine/math/vec2.h"

/// Unit ids from here up are the player's side (soldiers, guards, heroes);
/// ids below are zombies and bosses.
inline constexpr int kFirstPlayerUnitId = 9000;

/// Animation slots of a unit, in the order of sUnitdef::animTable.
inline constexpr int kUnitAnimSlotCount = 8;
/// The fixed animation names the slots point into: "none", "walk", "stand",
/// "dead", "attack", "attack_r", "attack2", "spawn".
extern const char* const kUnitAnimNames[kUnitAnimSlotCount];

/// The stat block of a unit definition, and the live stats of a unit in battle.
struct sZunitstat {
    sZunitstat() = default;
    sZunitstat(const sZunitstat&) = default;
    sZunitstat& operator=(const sZunitstat&) = default;
    virtual ~sZunitstat() = default;

    void init();
    /// Copies every stat except `base_dmg` and `score`.
    void set(const sZunitstat* other);
    /// Wears armour down: each multiplier at most 1.0 rises by `amount`, never
    /// past 1.0; a multiplier above 1.0 (a vulnerable unit) stays as it is.
    void damagePdefAndMdef(float amount);

    float spd = 80.0f;  // scene units per second
    float hp = 7.0f;
    float atk = 1.0f;
    float base_dmg = 1.0f;
    float p_def = 1.0f;  // multiplier on physical damage taken
    float m_def = 1.0f;  // multiplier on magic damage taken
    float atkRange = 40.0f;
    float score = 10.0f;
    int n_zom_hold = 2;
    float timeout = 0.0f;
    float aniFPS = 11.0f;
};

/// What a unit definition's TypeEx makes of a unit: a hero acts only when
/// told to mount; a guard chases and walks home; a stationary unit never walks
/// to attack, hits everything in reach, needs no strike event in its attack
/// and cannot be stunned. Anything else is a plain unit.
enum dkUnitTypeEx : int { kTypeExHero = 100, kTypeExGuard = 200, kTypeExStationary = 210 };

/// One row of the unit table. Copyable: the game keeps base and battle copies.
/// Text fields read from the table are cut to their size (the loader reports
/// it); the sound fields are wide enough to hold a full sound path of any name
/// that fits `filename`.
struct sUnitdef {
    sUnitdef() = default;
    sUnitdef(const sUnitdef&) = default;
    sUnitdef& operator=(const sUnitdef&) = default;
    virtual ~sUnitdef() = default;

    /// Defaults, with `id` = the table row number.
    void init(int rowNumber);
    /// Slots 0..7 → "none", "walk", "walk", "none", "attack", "attack", "attack", "none".
    void setAnimTableDefault();

    sZunitstat stat;
    int bulletId = 0;  // 0: melee
    int id = 0;
    int TypeEx = 0;
    int Immune = 0;
    char name[128] = "null_zom";
    char filename[64] = "zom1";
    char deadani[64] = "";
    char showupsnd[80] = "";
    char deadsnd[80] = "";
    char actionsnd[64] = "";
    int spawner[5] = {};
    int spawnCount = 0;
    int atkEventsR = 0;
    /// Points into kUnitAnimNames (or other static names), never owned.
    const char* animTable[kUnitAnimSlotCount] = {
        kUnitAnimNames[0], kUnitAnimNames[1], kUnitAnimNames[2], kUnitAnimNames[3],
        kUnitAnimNames[4], kUnitAnimNames[5], kUnitAnimNames[6], kUnitAnimNames[7]};
    float atkInterval = 1.0f;  // seconds; -1 when the attack has no "atk" event
    eng::Vec2 firePoint[2] = {{0.0f, 27.0f}, {0.0f, 27.0f}};
};
