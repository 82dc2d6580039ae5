/*
 * Keeps the one live player profile: loads and saves it by slot, passes its volumes to the audio
 * engine, and applies the rules for buying, upgrading and equipping items and for grading a
 * cleared stage. init() and adopt() replace the whole record, and both then refresh what is
 * derived from it: the hero buff and the list of met zombies. An upgrade swaps the owned item and
 * moves its slot along; a change in the hero slot recomputes the buff. Completing a stage merges
 * the stars into clearData and pays the rewards. Methods that change the profile do not save it;
 * that takes save() or saveOrWarn().
 */
#include "game/progress/DKplayerdata.h"

#include "rotwatch_settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "engine/audio/audio_engine.h"
#include "engine/files/file_utils.h"
#include "engine/platform/platform.h"
#include "game/data/DKgamedata.h"
#include "game/data/DKstrWriter.h"
#include "game/data/dkFormat.h"
#include "game/data/dkUserFile.h"
#include "game/data/sItemdef.h"
#include "game/progress/dkCurrency.h"
#include "game/progress/dkEquipRules.h"
#include "game/progress/dkProfileFile.h"
#include "game/progress/dkStageOrder.h"
#include "game/progress/sClearDatFunc.h"
#include "game/shell/dkSprite.h"
#include "game/shell/dkTime.h"

namespace {

std::unique_ptr<DKplayerdata> s_instance;
dkSaveFaultHook s_saveFaults;

// The buff that applies while a hero has no owned level and no costume entry.
sHeroTowerdef neutralHeroBuff()
{
    sHeroTowerdef buff;
    buff.firerate_ex = 1.0f;
    buff.range_ex = 0.0f;
    buff.power_ex = 1.0f;
    return buff;
}

// The owned hero levels of a hero: ids whose tens are the hero's plus 100
// (hero 4011: 5010 to 5019), ascending.
std::vector<int> heroLevelsOf(const std::map<int, int>& items, int heroId)
{
    std::vector<int> levels;
    for (const auto& [id, count] : items) {
        // The map iterates by key, which is what makes the result ascending and lets
        // getHeroStatIdFromHeroId() take the last entry as the highest level. Only the key is
        // tested, not the count.
        if (id / 10 == heroId / 10 + 100) {
            levels.push_back(id);
        }
    }
    return levels;
}

bool inRange(int id, int low, int high)
{
    return id >= low && id <= high;
}

std::string writablePathOf(const std::string& fileName)
{
    const eng::FileUtils* files = eng::FileUtils::get();
    // Without a file service the path is empty, which save() reports as a failure.
    return files ? files->writablePathFor(fileName) : std::string();
}

}  // namespace

DKplayerdata& DKplayerdata::ref()
{
    if (!s_instance) {
        // The instance is stored before init() runs, so a call back into ref() during init() finds
        // this object instead of building a second one.
        s_instance.reset(new DKplayerdata());
        s_instance->init(0);
    }
    return *s_instance;
}

void DKplayerdata::resetForTests()
{
    if (s_instance) {
        // DKgamedata was given a pointer to this object's upgrades, so it is withdrawn before the
        // object is destroyed.
        DKgamedata::ref().setUpgradeSource(nullptr);
    }
    s_instance.reset();
    s_saveFaults = nullptr;
}

void DKplayerdata::setSaveFaultsForTests(dkSaveFaultHook faults)
{
    s_saveFaults = std::move(faults);
}

DKplayerdata::DKplayerdata() = default;
DKplayerdata::~DKplayerdata() = default;

void DKplayerdata::init(int slot_)
{
    sProfileRecord::init(slot_);
    // The battle definitions are rebuilt from the live profile's upgrades.
    DKgamedata::ref().setUpgradeSource(&upgrades);
    metDirty = true;
    // Reads `slots` and `items`, so it has to follow the record's own init, which must leave
    // `slots` long enough to hold kHeroSlot: the index is not checked here.
    selectHeroTowerBuf(slots[kHeroSlot]);
}

// Starts from a fresh profile and lays the file over it. A missing file is a success with
// newProfile set; a file that cannot be read returns false and leaves the fresh profile in place.
// An invalid slot changes nothing.
bool DKplayerdata::load(int slot_)
{
    if (!isValidSlot(slot_)) {
        return false;
    }
    init(slot_);
    newProfile = false;
    std::string fileName;
    getFilename(fileName, slot_);
    const eng::FileUtils* files = eng::FileUtils::get();
    if (!files || !files->isFileExist(writablePathOf(fileName))) {
        newProfile = true;
        applyVolumes();
        return true;
    }
    const std::optional<std::string> text = DKstrWriter::loadEncripted(fileName, false, 0, nullptr);
    // Parsing works on a copy, so a text that fails half-way cannot leave a mixed record in the
    // live profile.
    sProfileRecord read = *this;
    if (!text || !dkReadProfileText(*text, read)) {
        applyVolumes();
        return false;
    }
    adopt(read);
    return true;
}

// Unlike load(), this leaves the live profile as it was when the file cannot be read. On success
// the content lands in the current slot, so the next save() writes it to that slot's own file.
bool DKplayerdata::loadFromFile(const std::string& absolutePath)
{
    const std::optional<std::string> text =
        DKstrWriter::loadEncripted(absolutePath, true, 0, nullptr);
    sProfileRecord read;
    read.init(slot);
    if (!text || !dkReadProfileText(*text, read)) {
        return false;
    }
    newProfile = false;
    adopt(read);
    return true;
}

void DKplayerdata::adopt(const sProfileRecord& read)
{
    // The assignment below overwrites `slot` too; putting it back keeps the record that was read
    // from redirecting the next save() to another file.
    const int keptSlot = slot;
    sProfileRecord::operator=(read);
    slot = keptSlot;
    metDirty = true;
    selectHeroTowerBuf(slots[kHeroSlot]);
    applyVolumes();
}

void DKplayerdata::applyVolumes()
{
    // Running each stored value through its own setter both clamps it and hands it to the audio
    // engine.
    setVolEff(volEff);
    setVolBgm(volBgm);
}

// After a success lastSaveError is empty; after a failure it holds a reason, which saveOrWarn()
// puts in its message.
bool DKplayerdata::save()
{
    std::string fileName;
    getCurrentFilename(fileName);
    if (!isValidSlot(slot)) {
        lastSaveError = dkFormat("%s: no such profile slot", fileName.c_str());
        return false;
    }
    const std::string path = writablePathOf(fileName);
    if (path.empty()) {
        lastSaveError = fileName + ": no writable folder";
        return false;
    }
    lastSaveError.clear();
    if (dkWriteUserFile(path, dkProfileText(*this), rotwatch::settings::kUserFileKey, s_saveFaults,
                        &lastSaveError)) {
        lastSaveError.clear();
        return true;
    }
    // The write can fail without giving a reason, for instance when it stops part-way, so a text
    // is supplied here.
    if (lastSaveError.empty()) {
        lastSaveError = "the save stopped part-way: " + path;
    }
    return false;
}

bool DKplayerdata::saveOrWarn()
{
    if (save()) {
        saveFailureShown = false;
        return true;
    }
    // One box per run of failures: later failures stay quiet until a save succeeds, which resets
    // the flag.
    if (!saveFailureShown) {
        saveFailureShown = true;
        eng::showMessageBox(dkFormat("Your progress could not be saved (%s).\n"
                                     "The game goes on and tries again at the next save.",
                                     lastSaveError.c_str()),
                            "ERROR");
    }
    return false;
}

void DKplayerdata::getFilename(std::string& out, int slot_)
{
    out = dkFormat("playerdat%i.txt", slot_);
}

void DKplayerdata::getCurrentFilename(std::string& out) const
{
    getFilename(out, slot);
}

// Describes a slot without touching the live profile. True means only that the file exists: one
// that cannot be read still returns true, with zero stars and zero cleared stages.
bool DKplayerdata::isPlayerDataExist(int slot_, sPlayerInfo& info)
{
    std::string fileName;
    getFilename(fileName, slot_);
    const eng::FileUtils* files = eng::FileUtils::get();
    if (isValidSlot(slot_) && files && files->isFileExist(writablePathOf(fileName))) {
        std::snprintf(info.name, sizeof info.name, "Player%i", slot_);
        info.state = sPlayerInfo::kHasProfile;
        info.stars = 0;
        info.clearedStages = 0;
        const std::optional<std::string> text =
            DKstrWriter::loadEncripted(fileName, false, 0, nullptr);
        sProfileRecord read;
        read.init(slot_);
        if (text && dkReadProfileText(*text, read)) {
            info.stars = read.zstar;
            // An entry of 0 means not cleared, so entries are counted by value: {11: 3, 15: 0}
            // gives one cleared stage.
            info.clearedStages = static_cast<int>(std::count_if(
                read.clearData.begin(), read.clearData.end(),
                [](const auto& entry) { return entry.second != 0; }));
        }
        return true;
    }
    info.name[0] = '\0';
    info.state = sPlayerInfo::kEmpty;
    info.stars = 0;
    info.clearedStages = 0;
    return false;
}

void DKplayerdata::setVolEff(float volume)
{
    volEff = eng::AudioEngine::clampVolume(volume);
    if (eng::AudioEngine* audio = eng::AudioEngine::get()) {
        audio->setEffectsVolume(volEff);
    }
}

void DKplayerdata::setVolBgm(float volume)
{
    volBgm = eng::AudioEngine::clampVolume(volume);
    if (eng::AudioEngine* audio = eng::AudioEngine::get()) {
        audio->setMusicVolume(volBgm);
    }
}

void DKplayerdata::logPlayerZStat(std::string& out) const
{
    out = dkFormat("zcoin:%i zstar:%i/%i", zcoin, zstar, zstarFree);
}

void DKplayerdata::getArrayInfo(const std::vector<int>& values, std::string& out)
{
    for (const int value : values) {
        dkAppendFormat(out, "%i,", value);
    }
}

void DKplayerdata::setGold(int value, bool absolute)
{
    // The sum is taken in 64 bits and then clamped: 2147483000 plus 1000 is stored as 2147483647
    // instead of overflowing. Zero is no lower bound, so a negative `value` can take gold below
    // it.
    const std::int64_t next = absolute ? value : static_cast<std::int64_t>(gold) + value;
    gold = static_cast<int>(std::clamp<std::int64_t>(next, INT_MIN, INT_MAX));
    // Both reports run after gold has its new value, even when that equals the old one.
    goldReport[0].call(nullptr);
    goldReport[1].call(nullptr);
}

float DKplayerdata::setBaseHp(float value, bool absolute)
{
    float next = absolute ? value : baseHp + value;
    // Anything up to 0.1 becomes exactly 0: 5 with a change of -4.95 leaves about 0.05, stored as
    // 0. NaN needs its own test because it compares false with every number.
    if (std::isnan(next) || next <= 0.1f) {
        next = 0.0f;
    }
    baseHp = std::min(next, baseHpMax);
    return baseHp;
}

void DKplayerdata::initStageStatistic()
{
    defendTimeMs = 0;
    stageGold = 0;
    stageKills = 0;
    // updateDefendTime() measures from this moment, so this has to run when the stage starts.
    stageStartMs = dkNowMs();
}

int DKplayerdata::updateDefendTime()
{
    // The clock wraps at 32 bits; the unsigned difference stays right across it.
    defendTimeMs = static_cast<int>(dkNowMs() - stageStartMs);
    return defendTimeMs;
}

void DKplayerdata::addEncounteredZombie(int id)
{
    // Duplicates are let in here; the flag makes getEncounteredZombies() remove them at the next
    // read.
    metZombies.push_back(id);
    metDirty = true;
}

// Drops duplicates when something changed since the last read, keeping the order of first meeting:
// 3, 1, 3, 2 becomes 3, 1, 2. The reference is to the live list, so later additions show through
// it, duplicates included.
const std::vector<int>& DKplayerdata::getEncounteredZombies()
{
    if (metDirty) {
        std::vector<int> unique;
        for (const int id : metZombies) {
            pushBackUnique(unique, id);
        }
        metZombies = std::move(unique);
        metDirty = false;
    }
    return metZombies;
}

void DKplayerdata::pushBackUnique(std::vector<int>& values, int value)
{
    if (std::find(values.begin(), values.end(), value) == values.end()) {
        values.push_back(value);
    }
}

// Keeps the highest value seen at each of four positions. `levels` is input and output: an entry
// that sets no new record is zeroed. With usedTowers {1, 1, 1, 0} and levels {2, 1, 0, 0},
// usedTowers becomes {2, 1, 1, 0}, levels becomes {2, 0, 0, 0}, and the result is true.
bool DKplayerdata::updateUsedTower(int levels[4])
{
    constexpr int kDefaults[4] = {1, 1, 1, 0};
    while (usedTowers.size() < 4) {
        // The current size picks the default, so a shorter list keeps its entries and gains just
        // the missing ones.
        usedTowers.push_back(kDefaults[usedTowers.size()]);
    }
    bool grew = false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (usedTowers[i] < levels[i]) {
            usedTowers[i] = levels[i];
            grew = true;
        } else {
            levels[i] = 0;
        }
    }
    return grew;
}

bool DKplayerdata::isCartoonViewed(int id) const
{
    return std::find(cartoons.begin(), cartoons.end(), id) != cartoons.end();
}

void DKplayerdata::setCartoonViewed(int id)
{
    pushBackUnique(cartoons, id);
}

void DKplayerdata::getStageImageName(std::string& out) const
{
    out = dkFormat("map%i.png", stageId);
}

sItemdef* DKplayerdata::getItemDef(int id) const
{
    return DKgamedata::ref().getItemDef(id);
}

int DKplayerdata::getNumofItem(int id) const
{
    const auto it = items.find(id);
    return it == items.end() ? 0 : it->second;
}

// Charges or refunds an item. A price of -1 means that it costs priceZ in zcoin; otherwise it
// costs `price` in zstarFree. With 50 zcoin and a priceZ of 80 the result would be -30, so the
// purchase is refused and the balance stays; a refund of the same item gives 130.
bool DKplayerdata::priceFor(const sItemdef* item, bool refund)
{
    if (!item) {
        return false;
    }
    const std::int64_t sign = refund ? -1 : 1;
    int& balance = item->price == -1 ? zcoin : zstarFree;
    const std::int64_t cost = item->price == -1 ? item->priceZ : item->price;
    const std::int64_t next = static_cast<std::int64_t>(balance) - sign * cost;
    if (next < 0) {
        return false;
    }
    balance = dkClampedAdd(0, next);
    return true;
}

bool DKplayerdata::canAfford(const sItemdef* item) const
{
    if (!item) {
        return false;
    }
    // Must choose the currency as priceFor() does, or the two would disagree about whether a
    // purchase can go through.
    return item->price == -1 ? zcoin >= item->priceZ : zstarFree >= item->price;
}

// 1 means the item may be bought, -1 that the stack is full, -3 that the item it upgrades from is
// not owned, and -2 that it is unknown, already owned and not stackable, or passed by a higher
// level. The balance is not considered; that is canAfford()'s part.
int DKplayerdata::isPurchasable(const sItemdef* item) const
{
    if (!item) {
        return -2;
    }
    // An upgrade_from of 1 marks an item in an upgrade chain with no lower item; a larger value is
    // the id of the item it replaces. Upgrading erases the lower item, so without this test the
    // first level would look purchasable again once a higher one is owned.
    if (item->upgrade_from == 1 && isOwnItemUpgradeGrp(item->id)) {
        return -2;
    }
    if (item->upgrade_from > 1 && getNumofItem(item->upgrade_from) <= 0) {
        return -3;
    }
    const int owned = getNumofItem(item->id);
    if (owned <= 0) {
        return 1;
    }
    if (item->stackable <= 0) {
        return -2;
    }
    // A stackable of 1 sets no limit, while 2 or more is itself the limit.
    if (item->stackable == 1) {
        return 1;
    }
    return owned >= item->stackable ? -1 : 1;
}

bool DKplayerdata::isOwnItemUpgradeGrp(int id) const
{
    const sItemdef* def = getItemDef(id);
    if (!def || def->upgrade_from == 0) {
        return false;
    }
    // Searches owned ids above this one that share all but the last digit: for 2011 those are 2012
    // to 2019. upper_bound leaves out the id itself, so owning just this level does not count.
    return std::any_of(items.upper_bound(id), items.end(),
                       [id](const auto& item) { return item.first / 10 == id / 10; });
}

// Every refusal comes before the first change to the profile, so false means that nothing was
// spent or replaced.
bool DKplayerdata::purchaseItem(int id)
{
    const sItemdef* def = getItemDef(id);
    if (!def) {
        return false;
    }
    const int owned = getNumofItem(id);
    // The conditional spans the whole test: a non-stackable item is refused once owned, a
    // stackable of 1 passes at any count, and a stackable of 5 refuses the sixth.
    if (def->stackable <= 0 ? owned != 0 : def->stackable >= 2 && owned >= def->stackable) {
        return false;
    }
    const int below = def->upgrade_from;
    if (below >= 2 && getNumofItem(below) <= 0) {
        return false;
    }
    if (!priceFor(def, false)) {
        return false;
    }
    if (below < 2) {
        items[id] = dkClampedAdd(owned, 1);
    } else {
        // An upgrade replaces the lower item. The new one must be in `items` before
        // replaceSlotItem() runs, because equipIteminSlot() refuses an item that is not owned and
        // the slot would keep the erased id.
        items.erase(below);
        items[id] = 1;
        replaceSlotItem(below, id);
    }
    // The first hero item of a ten brings its level item, named by exType. If 4011 is owned with a
    // level in 5010 to 5019, buying 4012 finds that level and leaves it alone.
    if (dkIsHeroItem(id) && def->exType > 0 && heroLevelsOf(items, id).empty()) {
        items[def->exType] = 1;
    }
    return true;
}

bool DKplayerdata::downGradeitem(int id)
{
    const sItemdef* def = getItemDef(id);
    // Needs a lower item that has a definition, since the owned item is erased in exchange for it.
    // An upgrade_from of 0 or 1 names no such item.
    if (getNumofItem(id) <= 0 || !def || def->upgrade_from <= 1 || !getItemDef(def->upgrade_from)) {
        return false;
    }
    const int below = def->upgrade_from;
    items.erase(id);
    items[below] = 1;
    replaceSlotItem(id, below);
    // Gives back the full price of the level given up, in the currency that priceFor() would
    // charge for it.
    priceFor(def, true);
    return true;
}

bool DKplayerdata::ishasBaseHeroForCostumeItem(int id) const
{
    // Swaps the last digit for 1 to reach the base hero: 4013 - 3 + 1 = 4011.
    return getNumofItem(id - id % 10 + 1) > 0;
}

int DKplayerdata::isEquipedItem(int id) const
{
    // Empty slots hold 0, so asking for id 0 finds the first empty slot, if there is one.
    const auto it = std::find(slots.begin(), slots.end(), id);
    return it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
}

sItemdef* DKplayerdata::getItemDefinSlot(int index) const
{
    if (index < 0 || index >= static_cast<int>(slots.size()) || slots[index] == 0) {
        return nullptr;
    }
    return getItemDef(slots[index]);
}

bool DKplayerdata::equipIteminSlot(int index, int id)
{
    if (index < 0 || index >= static_cast<int>(slots.size()) || getNumofItem(id) <= 0) {
        return false;
    }
    const sItemdef* def = getItemDef(id);
    if (!def) {
        return false;
    }
    // An extra item has a field of its own and skips the slot rules below, though `index` still
    // had to be valid.
    if (dkIsExtraItem(id)) {
        equipExtra = id;
        return true;
    }
    if (!dkSlotAcceptsKind(index, *def)) {
        return false;
    }
    // An item may sit in one slot only. The target slot is left out of the search, so equipping an
    // item where it already is succeeds.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (static_cast<int>(i) != index && slots[i] == id) {
            return false;
        }
    }
    // The hero slot goes through setSelectedHero() so that the hero buff is recomputed with it.
    if (index == kHeroSlot) {
        setSelectedHero(id);
    } else {
        slots[static_cast<std::size_t>(index)] = id;
    }
    return true;
}

// Picks the place from the id: 8000 to 8999 go to slot 0, extra items to equipExtra and heroes to
// the hero slot. True means that the id is of one of these kinds; any other id returns false and
// changes nothing.
bool DKplayerdata::autoEquipItem(int id)
{
    if (!getItemDef(id) || getNumofItem(id) <= 0) {
        return false;
    }
    if (inRange(id, 8000, 8999)) {
        equipIteminSlot(0, id);
        return true;
    }
    if (dkIsExtraItem(id)) {
        equipExtra = id;
        return true;
    }
    if (dkIsHeroItem(id)) {
        equipIteminSlot(kHeroSlot, id);
        return true;
    }
    return false;
}

bool DKplayerdata::replaceSlotItem(int oldId, int newId)
{
    const int index = isEquipedItem(oldId);
    if (index < 0) {
        return false;
    }
    equipIteminSlot(index, newId);
    return true;
}

void DKplayerdata::setSelectedHero(int id)
{
    if (slots.size() <= static_cast<std::size_t>(kHeroSlot)) {
        return;
    }
    slots[kHeroSlot] = id;
    selectHeroTowerBuf(id);
}

// Rebuilds the buff from neutral on each call, so nothing of the previous hero remains. The
// level's buff is assigned and the costume's is added to it; in the other order the assignment
// would wipe out the costume's share.
void DKplayerdata::selectHeroTowerBuf(int heroId)
{
    DKgamedata& data = DKgamedata::ref();
    heroBuff = neutralHeroBuff();
    if (const int level = getHeroStatIdFromHeroId(heroId)) {
        if (const sHeroTowerdef* levelBuff = data.getHeroTowerdef(level)) {
            heroBuff = *levelBuff;
        }
    }
    if (const sHeroTowerdef* costume = data.getHeroCostumedef(heroId)) {
        heroBuff.add(*costume);
    }
}

int DKplayerdata::getHeroStatIdFromHeroId(int heroId) const
{
    const std::vector<int> levels = heroLevelsOf(items, heroId);
    if (levels.empty()) {
        return 0;
    }
    // An upgrade erases the level below it, so one entry is expected. More than one is reported in
    // a message box, and the highest is still used.
    if (levels.size() > 1) {
        eng::showMessageBox(
            dkFormat("DKplayerdata::getHeroStatIdFromHeroId - num >1  [itemid:%i]", levels.back()),
            "ERROR");
    }
    return levels.back();
}

int DKplayerdata::getSelectedHeroUnitId() const
{
    const sItemdef* def = getItemDefinSlot(kHeroSlot);
    return def ? def->spawnId : 0;
}

bool DKplayerdata::addUnitSlot()
{
    const int n = static_cast<int>(slots.size());
    if (n >= kMaxSlotCount) {
        return false;
    }
    // The price follows the current number of slots: up to 4 slots use entry 0, 5 use entry 1, 6
    // use entry 2, and 7 or more use entry 3.
    const int price = UNIT_SLOT_PRICE[std::min(std::max(n - 4, 0), 3)];
    if (zcoin < price) {
        return false;
    }
    zcoin -= price;
    // 0 marks the new slot as empty.
    slots.push_back(0);
    return true;
}

int DKplayerdata::ItemUsed(int id)
{
    const auto it = items.find(id);
    if (it == items.end()) {
        return 0;
    }
    const int left = it->second - 1;
    if (left <= 0) {
        // The last one removes the entry instead of leaving a 0, because isOwnItemUpgradeGrp() and
        // heroLevelsOf() look at the keys alone and would still see the item as owned.
        items.erase(it);
        return 0;
    }
    it->second = left;
    return left;
}

int DKplayerdata::getMyItemDeflist(int group, std::vector<sItemdef*>& out) const
{
    // These three groups are chosen by the item's definition: 22 takes all items of upgrade
    // chains, 23 the same without 8000 to 8999, and 24 the stackable items in 2000 to 2999. An id
    // without a definition is skipped silently here, whereas the groups below report it.
    const bool byDefinition = group == 22 || group == 23 || group == 24;
    for (const auto& [id, count] : items) {
        if (id == -1) {
            continue;
        }
        sItemdef* def = getItemDef(id);
        if (byDefinition) {
            if (!def) {
                continue;
            }
            const bool chain = def->upgrade_from > 0;
            const bool wanted = group == 22   ? chain
                                : group == 23 ? chain && !inRange(id, 8000, 8999)
                                              : inRange(id, 2000, 2999) && def->stackable > 0 &&
                                                    count > 0;
            if (wanted) {
                out.push_back(def);
            }
            continue;
        }
        // Group 0 takes everything and 20 joins the 1000s with the 6000s; any other number is the
        // thousands part of the id, so 4 takes 4000 to 4999.
        const bool wanted = group == 0    ? true
                            : group == 2  ? inRange(id, 2000, 2999)
                            : group == 20 ? inRange(id, 1000, 1999) || inRange(id, 6000, 6999)
                                          : id / 1000 == group;
        if (!wanted) {
            continue;
        }
        if (!def) {
            eng::showMessageBox(dkFormat("DKplayerdata::getMyItemDeflist- Invalid ItemID:%i", id),
                                "ERROR");
            continue;
        }
        out.push_back(def);
    }
    // `out` is appended to and not cleared, so the count includes whatever the caller left in it.
    return static_cast<int>(out.size());
}

std::string DKplayerdata::getUpgradeLevelSpriteName(const sItemdef* item) const
{
    if (!item) {
        return {};
    }
    int level = 0;
    // A hero's level comes from its separate level item: with 5013 owned, hero 4011 gives
    // "btn1_lv3.png". Any other chain item uses its own last digit, so 2012 gives "btn1_lv2.png".
    if (dkIsHeroItem(item->id)) {
        const int heroLevel = getHeroStatIdFromHeroId(item->id);
        const sItemdef* levelDef = heroLevel ? getItemDef(heroLevel) : nullptr;
        if (!levelDef || levelDef->upgrade_from == 0) {
            return {};
        }
        level = heroLevel % 10;
    } else {
        if (item->upgrade_from == 0) {
            return {};
        }
        level = item->id % 10;
    }
    return level == 0 ? std::string() : dkFormat("btn1_lv%i.png", level);
}

eng::Sprite* DKplayerdata::getUpgradeLevelSprite(const sItemdef* item) const
{
    const std::string name = getUpgradeLevelSpriteName(item);
    return name.empty() ? nullptr : dkCreateUiSprite(name, {0.0f, 0.0f}, {0.5f, 0.0f});
}

int DKplayerdata::getStageClearDat(int mapId) const
{
    const auto it = clearData.find(mapId);
    return it == clearData.end() ? 0 : it->second;
}

void DKplayerdata::setStageClearData(int mapId, int data)
{
    clearData[mapId] = data;
}

int DKplayerdata::getStageProgress(std::vector<sStageClearStat>& out) const
{
    for (const auto& [mapId, data] : clearData) {
        out.push_back({mapId, data});
    }
    // Counts the entries of clearData, not the size of `out`, which may have held entries before.
    return static_cast<int>(clearData.size());
}

// Returns the stage after the furthest one in clearData, without looking for gaps: entries for the
// first and fourth stages give the fifth, and no entries give the first. Past the last stage it
// returns -1. As a side effect, a stageId of -1 is replaced by the stage to select.
int DKplayerdata::getNextStageMapId()
{
    int furthest = 0;
    for (const auto& entry : clearData) {
        furthest = std::max(furthest, dkStageIndexOf(entry.first));
    }
    if (furthest == kStageCount) {
        if (stageId == -1) {
            stageId = dkStageMapIdAt(1);
        }
        return -1;
    }
    const int next = dkStageMapIdAt(furthest + 1);
    if (stageId == -1) {
        stageId = next;
    }
    return next;
}

namespace {

// Which stage plays each cartoon: at its first start or after its first clear.
constexpr DKplayerdata::sCartoonStage kCartoonStages[] = {
    {1, 11, true}, {2, 15, false}, {3, 35, false}, {4, 45, false},
    {5, 25, false}, {6, 55, true}, {7, 55, false},
};

int cartoonOf(int mapId, bool atStart)
{
    for (const auto& c : kCartoonStages) {
        // Both fields are needed: map 55 is in the table twice, with cartoon 6 at its start and
        // cartoon 7 after its clear.
        if (c.mapId == mapId && c.atStart == atStart) {
            return c.cartoon;
        }
    }
    return 0;
}

}  // namespace

std::optional<DKplayerdata::sCartoonStage> DKplayerdata::cartoonStage(int cartoon)
{
    for (const auto& c : kCartoonStages) {
        if (c.cartoon == cartoon) {
            return c;
        }
    }
    return std::nullopt;
}

int DKplayerdata::getMapIntroId(int mapId) const
{
    // Any clear data, on whichever difficulty, ends the intro for this stage.
    if (getStageClearDat(mapId) != 0) {
        return 0;
    }
    return cartoonOf(mapId, true);
}

void DKplayerdata::setCurStageComplete(sClearInfo& info)
{
    info.cleared = true;
    // stageLevel packs the map and the difficulty: 1102 is map 11 at difficulty 2. The remainder
    // keeps the sign, so a negative stageLevel can give a negative difficulty, which the check
    // below refuses before it is used as an index.
    const int difficulty = stageLevel % 100;
    const int mapId = stageLevel / 100;
    if (difficulty < 0 || difficulty >= 3) {
        eng::showMessageBox(dkFormat("Invalid StageLevel: %i", stageLevel), "ERROR");
        return;
    }
    // A base without hit points to begin with has nothing left to grade.
    const float left = baseHpMax > 0.0f ? baseHp / baseHpMax : 0.0f;
    // With 100 hit points at most, 100 left earns 3 stars, 50 to 99 earn 2, and 49 or fewer earn
    // 1. The 0.9999 leaves room for rounding in the division.
    info.stars = left > 0.9999f ? 3 : left < 0.5f ? 1 : 2;

    const int old = getStageClearDat(mapId);
    sClearDatFunc best(old);
    // A reference into `best`, so raising it below changes what getCleardat() returns.
    int& stored = best.stars[difficulty];
    info.firstClear = stored == 0;
    // Taken before `stored` is raised, or the gain would be lost: 1 star before and 3 now give 2.
    // A worse replay gives a negative number, which addClearReward() ignores.
    info.newStars = info.stars - stored;
    stored = std::max(stored, info.stars);

    addClearReward(mapId, difficulty, info);
    setStageClearData(mapId, best.getCleardat());

    pendingCartoon = 0;
    // `old` covers the whole stage, so a first clear on another difficulty does not queue the
    // cartoon again.
    if (old == 0) {
        pendingCartoon = cartoonOf(mapId, false);
    }
}

int DKplayerdata::addClearReward(int mapId, int difficulty, sClearInfo& info)
{
    if (!info.cleared) {
        return zcoin;
    }
    if (info.newStars > 0) {
        // Only the improvement is paid. Both counters grow together, but purchases draw on
        // zstarFree alone, so zstar keeps the total earned.
        info.zstarReward = std::min(info.newStars, 3);
        zstar = dkClampedAdd(zstar, info.zstarReward);
        zstarFree = dkClampedAdd(zstarFree, info.zstarReward);
    }
    if (info.firstClear) {
        // firstClear is judged per difficulty, so the ownership test below keeps a second
        // difficulty from giving the item again. The item goes through purchaseItem(), with its
        // price and upgrade checks, and a hero brings its level item along.
        const int item = mapId == 15 ? 4021 : mapId == 35 ? 4031 : 0;
        // Only an item the player really received is reported.
        if (item != 0 && getNumofItem(item) == 0 && purchaseItem(item)) {
            info.itemReward = item;
        }
    }
    info.zcoinReward = DKgamedata::ref().getStageClearRewardZetCoin(mapId, difficulty, info.stars,
                                                                       info.firstClear);
    zcoin = dkClampedAdd(zcoin, info.zcoinReward);
    return zcoin;
}
