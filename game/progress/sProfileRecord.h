#pragma once

#include <map>
#include <vector>

#include "game/data/sUpgradedef.h"

/// The saved part of a player profile: everything the profile file holds, in
/// record order. A copy is a self-contained profile (its upgrade record pays
/// from its own free stars), so a candidate can be read and checked before it
/// replaces the live one.
struct sProfileRecord {
    /// Profile slots with a file of their own.
    static constexpr int kSlotCount = 4;
    static constexpr int kNameSize = 128;

    sProfileRecord();
    sProfileRecord(const sProfileRecord& other);
    sProfileRecord& operator=(const sProfileRecord& other);
    virtual ~sProfileRecord() = default;

    /// Every field to its default for `slot`: "Player<slot>", the starting
    /// items and equipment, no progress.
    void init(int slot);

    static bool isValidSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

    int slot = 0;
    int reserved12 = 0;  // carried from load to save
    float reserved13 = 0.0f;  // carried from load to save, stored as an integer
    int tipIndex = 0;  // next battle tip 0..14; -1 turns tips off
    sUpgradedef upgrades;  // pays from and refunds to zstarFree
    int equipExtra = 7001;
    std::vector<int> medals;
    char name[kNameSize] = "";
    std::map<int, int> items;  // owned item id -> count
    std::vector<int> slots;  // equipped item ids; slot 1 is the selected hero
    int zstar = 0;  // stars earned in all
    int zstarFree = 0;  // stars left to spend on upgrades
    int zcoin = 0;
    std::map<int, int> clearData;  // stage map id -> stars per difficulty, as digits
    std::vector<int> metZombies;  // may hold repeats
    std::vector<int> cartoons;
    std::vector<int> usedTowers;  // highest level made available, tower types 1..4
    float volEff = 0.99f;
    float volBgm = 0.659f;
    int reserved4 = 0;
    int reserved5 = 0;
};
