#pragma once

struct sItemdef;

/// Equipment slots by index: 0 base camp, 1 hero, 2 sniper weapon, 3 fire
/// support, 4 to 7 unit slots. A new profile has 5; unlocking adds up to 8.
inline constexpr int kStartSlotCount = 5;
inline constexpr int kMaxSlotCount = 8;
inline constexpr int kHeroSlot = 1;

/// The equipment of a new profile for slot `index` (0 for the unlocked unit slots).
int dkDefaultSlotItem(int index);

/// Whether slot `index` takes the item `def` by kind alone: slots 0 to 3 refuse
/// consumable fire support, unit slots take only mercenaries, barricades and
/// consumables. Ownership and repeats are the caller's to check.
bool dkSlotAcceptsKind(int index, const sItemdef& def);

/// Item kinds by id range.
inline bool dkIsHeroItem(int id)
{
    return id >= 4000 && id <= 4999;
}
inline bool dkIsExtraItem(int id)
{
    return id >= 7000 && id <= 7999;
}
