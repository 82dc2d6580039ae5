/*
 * Repairs a profile record in place, so that whatever a file held, later code can index its lists
 * and look up its ids. One helper per group of fields drops, clamps or replaces what breaks the
 * rules, and dkNormaliseProfile runs them in turn on the same record. Item and unit ids are
 * checked against the game data, and an empty table switches that check off, leaving the fixed id
 * ranges to decide.
 */
#include "game/progress/dkProfileCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "game/data/DKgamedata.h"
#include "game/data/sItemdef.h"
#include "game/data/sUnitdef.h"
#include "game/progress/dkEquipRules.h"
#include "game/progress/dkStageOrder.h"
#include "game/progress/sProfileRecord.h"

namespace {

constexpr int kLastTip = 14;
constexpr int kMaxTowerLevel = 5;
constexpr int kFirstCartoon = 1;
constexpr int kLastCartoon = 7;
constexpr int kFirstItemId = 1000;
constexpr int kLastItemId = 8999;
// No medal is defined anywhere; the line is carried, but not without end.
constexpr std::size_t kMaxMedals = 100;

// Keeps the first of every repeated value, in order.
void dropRepeats(std::vector<int>& values)
{
    std::set<int> seen;
    // insert reports false for a value already seen, so {3, 5, 3} becomes {3, 5}.
    std::erase_if(values, [&](int value) { return !seen.insert(value).second; });
}

int atLeastZero(int value)
{
    return std::max(value, 0);
}

void normaliseItems(sProfileRecord& profile, DKgamedata& data)
{
    // With no item table every lookup would fail and the player would lose everything owned, so
    // then only the id range and the count decide.
    const bool haveTable = !data.getItems().empty();
    std::erase_if(profile.items, [&](const auto& item) {
        if (item.second < 1 || item.first < kFirstItemId || item.first > kLastItemId) {
            return true;
        }
        return haveTable && !data.getItemDef(item.first);
    });
    for (auto& [id, count] : profile.items) {
        count = std::min(count, kMaxItemCount);
    }
}

// The slot's item kind, for finding a stand-in when its default is not owned.
bool fitsSlotKind(int index, int id)
{
    switch (index) {
    case 0:
        return id >= 8000 && id <= 8999;
    case 1:
        return dkIsHeroItem(id);
    case 2:
        return id >= 3000 && id <= 3999;
    case 3:
        return id >= 2000 && id <= 2999;
    default:
        return true;
    }
}

void normaliseSlots(sProfileRecord& profile, DKgamedata& data)
{
    std::vector<int>& slots = profile.slots;
    if (slots.size() > static_cast<std::size_t>(kMaxSlotCount)) {
        slots.resize(kMaxSlotCount);
    }
    // The current size is the index of the slot being added: a list of three gains the defaults of
    // slots 3 and 4.
    while (slots.size() < static_cast<std::size_t>(kStartSlotCount)) {
        slots.push_back(dkDefaultSlotItem(static_cast<int>(slots.size())));
    }
    const bool haveTable = !data.getItems().empty();
    // Holds slots by reference, so a check on one slot sees the replacements already made in the
    // lower ones.
    const auto fits = [&](int index, int id) {
        if (id == 0) {
            // An empty hero slot does not fit, which sends it on to the search for an owned hero;
            // with none owned it still ends as 0.
            return index != kHeroSlot;
        }
        if (dkIsExtraItem(id)) {
            return false;
        }
        const sItemdef* def = data.getItemDef(id);
        // A supply used up in battle leaves the items but keeps its unit slot,
        // ready for when the player buys more.
        const bool usedUpSupply = index >= 4 && def && def->stackable > 0;
        if (!profile.items.contains(id) && !usedUpSupply) {
            return false;
        }
        if (index == kHeroSlot && !dkIsHeroItem(id)) {
            return false;
        }
        // Only lower slots are searched, so when two slots hold the same item the lower one keeps
        // it, if it fits there, and the higher one is replaced.
        if (std::find(slots.begin(), slots.begin() + index, id) != slots.begin() + index) {
            return false;
        }
        // The base camp and the sniper weapon are read as such by the battle:
        // any other kind there would make no sense of its numbers.
        if ((index == 0 || index == 2) && !fitsSlotKind(index, id)) {
            return false;
        }
        if (!def) {
            return !haveTable;
        }
        return dkSlotAcceptsKind(index, *def);
    };
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (fits(i, slots[i])) {
            continue;
        }
        int replacement = 0;
        if (fits(i, dkDefaultSlotItem(i))) {
            replacement = dkDefaultSlotItem(i);
        } else if (i < 4) {
            // The map runs in ascending id, so the lowest owned id that fits is taken. A later
            // slot that already held it then counts as the repeat.
            for (const auto& [id, count] : profile.items) {
                if (fitsSlotKind(i, id) && fits(i, id)) {
                    replacement = id;
                    break;
                }
            }
        }
        slots[static_cast<std::size_t>(i)] = replacement;
    }
}

void normaliseExtra(sProfileRecord& profile)
{
    if (!dkIsExtraItem(profile.equipExtra) || !profile.items.contains(profile.equipExtra)) {
        profile.equipExtra = 7001;
    }
}

void normaliseUsedTowers(sProfileRecord& profile)
{
    constexpr int kDefaults[4] = {1, 1, 1, 0};
    std::vector<int>& levels = profile.usedTowers;
    const std::size_t read = levels.size();
    levels.resize(4);
    for (std::size_t i = 0; i < 4; ++i) {
        // Levels read as {7, 3} become {5, 3, 1, 0}: values that were read are clamped, missing
        // ones get their defaults.
        levels[i] = i < read ? std::clamp(levels[i], 0, kMaxTowerLevel) : kDefaults[i];
    }
}

void normaliseClearData(sProfileRecord& profile)
{
    std::map<int, int> kept;
    for (const auto& [mapId, value] : profile.clearData) {
        if (dkStageIndexOf(mapId) < 1 || value < 0 || value > 999) {
            continue;
        }
        // Each digit is capped by itself: 472 gives normal 2, easy 3 and hard 3, stored as 332.
        const int normal = std::min(value % 10, 3);
        const int easy = std::min(value / 10 % 10, 3);
        const int hard = std::min(value / 100, 3);
        kept[mapId] = normal + easy * 10 + hard * 100;
    }
    profile.clearData = std::move(kept);
}

void normaliseUpgrades(sProfileRecord& profile)
{
    // The states are copied before init sets the record up again. Only owned upgrades of groups 1
    // to 4 and levels 1 to 5 are put back: 305 is group 3, level 5, while 306 is dropped.
    const std::map<int, int> read = profile.upgrades.states;
    profile.upgrades.init(&profile.zstarFree);
    for (const auto& [id, state] : read) {
        const int group = id / 100;
        const int level = id % 100;
        if (group >= 1 && group <= 4 && level >= 1 && level <= 5 && state == 1) {
            profile.upgrades.states[id] = 1;
        }
    }
}

void normaliseLists(sProfileRecord& profile, DKgamedata& data)
{
    const auto& units = data.getBaseUnits();
    std::erase_if(profile.metZombies, [&](int id) {
        return id <= 0 || id >= kFirstPlayerUnitId || (!units.empty() && !units.contains(id));
    });
    std::erase_if(profile.cartoons,
                  [](int id) { return id < kFirstCartoon || id > kLastCartoon; });
    // Each list then holds at most what the game knows, whatever the file
    // repeated: the saves stay small.
    dropRepeats(profile.metZombies);
    dropRepeats(profile.cartoons);
    dropRepeats(profile.medals);
    // The cap comes after the repeats are gone, so they take no room from distinct medals.
    if (profile.medals.size() > kMaxMedals) {
        profile.medals.resize(kMaxMedals);
    }
}

}  // namespace

void dkNormaliseProfile(sProfileRecord& profile)
{
    DKgamedata& data = DKgamedata::ref();
    // A name that fills the whole array has no terminator, and reading it as a string would run
    // past the field.
    profile.name[sizeof profile.name - 1] = '\0';
    profile.volEff = eng::AudioEngine::clampVolume(profile.volEff);
    profile.volBgm = eng::AudioEngine::clampVolume(profile.volBgm);
    profile.zcoin = atLeastZero(profile.zcoin);
    profile.zstar = atLeastZero(profile.zstar);
    profile.zstarFree = atLeastZero(profile.zstarFree);
    if (profile.tipIndex < -1) {
        profile.tipIndex = -1;
    } else if (profile.tipIndex > kLastTip) {
        profile.tipIndex = 0;
    }
    // Items go first: the slot and extra equipment checks take ownership from this map, so they
    // must see it without its invalid entries.
    normaliseItems(profile, data);
    normaliseSlots(profile, data);
    normaliseExtra(profile);
    normaliseUsedTowers(profile);
    normaliseClearData(profile);
    normaliseUpgrades(profile);
    normaliseLists(profile, data);
}
