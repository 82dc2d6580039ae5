#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/sHeroTowerdef.h"
#include "game/data/dkSafeReplace.h"
#include "game/progress/sClearInfo.h"
#include "game/progress/sPlayerInfo.h"
#include "game/progress/sProfileRecord.h"
#include "game/shell/sReport.h"

namespace eng {
class Sprite;
}

struct sItemdef;

/// The current player profile: what is saved (sProfileRecord), the state
/// derived from it, and the figures of the battle being played, which the
/// battle and the result screen share. One slot is active at a time; each
/// slot is the encrypted file "playerdat<slot>.txt" in the writable
/// directory. Nothing here saves by itself; the screens call saveOrWarn()
/// when the player changes something, wins or leaves a battle, and a window
/// closes. Main thread only.
class DKplayerdata : public sProfileRecord {
public:
    /// Zcoin to unlock the next unit slot, by max(0, slots - 4) capped at 3.
    static constexpr int UNIT_SLOT_PRICE[4] = {0, 300, 500, 900};

    /// The singleton, set to the defaults of slot 0 on first use (no file is read).
    static DKplayerdata& ref();
    /// Drops the singleton so the next ref() starts afresh. For tests.
    static void resetForTests();
    /// Every later save() asks `faults` before each of its steps. For tests.
    static void setSaveFaultsForTests(dkSaveFaultHook faults);

    DKplayerdata(const DKplayerdata&) = delete;
    DKplayerdata& operator=(const DKplayerdata&) = delete;
    ~DKplayerdata() override;

    // Profile and save file
    /// Every saved field to its default for `slot`, the hero buff rebuilt.
    void init(int slot);
    /// init(slot), then reads the slot's file. True when it was read, or when
    /// there is none (a new profile: `newProfile` is set); false, with the
    /// defaults in memory, when it exists but is not a readable profile, and
    /// false with nothing changed for a slot outside 0..3. Whatever is read
    /// is normalised, so later screens can always show it.
    bool load(int slot);
    /// Replaces the profile by one read from an encrypted profile file at an
    /// absolute path (a restored backup), keeping the current slot. False,
    /// with nothing changed, when the file is missing or not a profile.
    bool loadFromFile(const std::string& absolutePath);
    /// Writes the current slot's file. True only when the new file is in
    /// place and reads back; otherwise the old file is left as it was and
    /// getLastSaveError() says why. Says nothing to the player: callers that
    /// show their own failure message use this.
    bool save();
    /// save(), telling the player when it fails: one message box (title
    /// "ERROR") saying what failed and on which file, after which play goes
    /// on and the next save tries again. Further failures stay quiet until a
    /// save succeeds, so a folder that cannot be written does not answer every
    /// click with a box. Every save a player's action causes goes through here.
    bool saveOrWarn();
    /// Why the last save failed, naming the file; empty after a success.
    const std::string& getLastSaveError() const { return lastSaveError; }
    static void getFilename(std::string& out, int slot);
    void getCurrentFilename(std::string& out) const;
    /// Whether the slot has a file; the name reported is "Player<slot>".
    static bool isPlayerDataExist(int slot, sPlayerInfo& info);
    /// Store the volume (limited to 0..1) and hand it to the audio engine.
    void setVolEff(float volume);
    void setVolBgm(float volume);
    /// "zcoin:%i zstar:%i/%i" with zcoin, zstar and zstarFree.
    void logPlayerZStat(std::string& out) const;
    /// Appends "%i," per element.
    static void getArrayInfo(const std::vector<int>& values, std::string& out);

    // Battle figures
    /// gold = value, or gold + value; then both gold reports, without a sender.
    void setGold(int value, bool absolute);
    /// The new base hit points: 0.1 or less becomes 0, capped at baseHpMax.
    float setBaseHp(float value, bool absolute);
    void initStageStatistic();
    int updateDefendTime();
    void addEncounteredZombie(int id);
    /// The zombies met, each once, in the order first met.
    const std::vector<int>& getEncounteredZombies();
    static void pushBackUnique(std::vector<int>& values, int value);
    /// Keeps each tower type's highest level; in `levels` only the levels that
    /// are new remain (others become 0). True when any grew.
    bool updateUsedTower(int levels[4]);
    bool isCartoonViewed(int id) const;
    void setCartoonViewed(int id);
    /// "map%i.png" with stageId.
    void getStageImageName(std::string& out) const;

    // Items and equipment
    sItemdef* getItemDef(int id) const;
    int getNumofItem(int id) const;
    /// Pays (or with `refund` gives back) the item's price in Zcoin when its
    /// price is -1, else in free stars. False, nothing changed, when the
    /// balance does not cover it.
    bool priceFor(const sItemdef* item, bool refund);
    /// Whether the balance priceFor would charge covers the item's price.
    bool canAfford(const sItemdef* item) const;
    /// 1 may be bought, -1 maximum quantity owned, -2 sold out, -3 the level
    /// below is not owned.
    int isPurchasable(const sItemdef* item) const;
    bool isOwnItemUpgradeGrp(int id) const;
    bool purchaseItem(int id);
    bool downGradeitem(int id);
    bool ishasBaseHeroForCostumeItem(int id) const;
    /// The first slot holding id, or -1.
    int isEquipedItem(int id) const;
    /// nullptr outside the slots or for an empty slot.
    sItemdef* getItemDefinSlot(int index) const;
    bool equipIteminSlot(int index, int id);
    bool autoEquipItem(int id);
    bool replaceSlotItem(int oldId, int newId);
    void setSelectedHero(int id);
    /// Rebuilds heroBuff: the buff of the hero's owned level plus the item's
    /// own (costume) buff. A missing row adds nothing; with no level owned
    /// the buff is the neutral one.
    void selectHeroTowerBuf(int heroId);
    int getHeroStatIdFromHeroId(int heroId) const;
    /// The unit of the selected hero, 0 when slot 1 has no definition.
    int getSelectedHeroUnitId() const;
    bool addUnitSlot();
    /// Uses up one of the item; the count left (0 for an item not owned).
    int ItemUsed(int id);
    /// Appends the owned items of a group in ascending id; returns out's size.
    int getMyItemDeflist(int group, std::vector<sItemdef*>& out) const;
    /// "btn1_lv<level>.png", or "" when the item shows no level badge.
    std::string getUpgradeLevelSpriteName(const sItemdef* item) const;
    /// The level badge, anchored at its bottom centre; nullptr for none.
    eng::Sprite* getUpgradeLevelSprite(const sItemdef* item) const;

    // Stages
    int getStageClearDat(int mapId) const;
    int getCurStageClearDat() const { return getStageClearDat(stageId); }
    void setStageClearData(int mapId, int data);
    int getStageProgress(std::vector<sStageClearStat>& out) const;
    /// The stage after the furthest one cleared, -1 when all are; also picks
    /// it (or 11 when all are cleared) as stageId when none is picked.
    int getNextStageMapId();
    int getMapIntroId(int mapId) const;
    /// The stage that plays a cartoon: at its first start or after its
    /// first clear.
    struct sCartoonStage {
        int cartoon;
        int mapId;
        bool atStart;
    };
    /// nullopt for a number that is no cartoon.
    static std::optional<sCartoonStage> cartoonStage(int cartoon);
    /// Records the won stage of stageLevel: stars from the base hit points
    /// left, the better grade kept, rewards granted.
    void setCurStageComplete(sClearInfo& info);
    /// Grants the stars, a first-clear item and the Zcoin of a won stage;
    /// returns the new Zcoin balance.
    int addClearReward(int mapId, int difficulty, sClearInfo& info);

    // Derived and unsaved state
    float baseHpMax = 20.0f;
    sHeroTowerdef heroBuff;
    bool newProfile = false;
    int bonusGold = 10;
    int pendingCartoon = 0;
    bool metDirty = true;

    // The battle being played
    int stageId = -1;
    int stageLevel = 0;  // map id * 100 + difficulty
    std::uint32_t stageStartMs = 0;
    int defendTimeMs = 0;
    int stageGold = 0;
    int stageKills = 0;
    float baseHp = 0.0f;
    int gold = 0;
    /// Told of every gold change: [0] the HUD, [1] an open build menu.
    sReport goldReport[2];

private:
    DKplayerdata();
    /// Takes a read and normalised profile as the live one.
    void adopt(const sProfileRecord& read);
    void applyVolumes();

    std::string lastSaveError;
    bool saveFailureShown = false;
};
