#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/size.h"
#include "game/data/sBulletdef.h"
#include "game/data/sHeroTowerdef.h"
#include "game/data/sItemdef.h"
#include "game/data/sTowerdef.h"
#include "game/data/sUnitdef.h"
#include "game/data/zStageWave.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class DKstrParser;
class sUpgradedef;

/// Every static definition of the game, read once from the data tables when
/// the singleton is first reached, plus the battle copies that applyUpgrade
/// rebuilds before every battle. Lookups of missing ids return nullptr (some
/// after a message box, as noted); callers skip what is missing. Main thread
/// only. Pointers into the battle maps stay valid until the next applyUpgrade;
/// pointers into the base maps for the whole run.
class DKgamedata {
public:
    /// One row of the stage reward table: the Zcoin base rewards for Easy,
    /// Normal and Hard, in that order.
    struct sStgReward {
        int rewards[3] = {};
    };

    /// The singleton, created and loaded on the first call.
    static DKgamedata& ref();
    /// The singleton when it exists already, else nullptr (nothing is loaded).
    static DKgamedata* ifLoaded();
    /// Drops the singleton so the next ref() loads everything again. For tests.
    static void resetForTests();

    /// Reads one table file (plain or archived) through the loader its base
    /// name selects ("unit", "bullets", "tower", "item", "unit_pc_ex",
    /// "reward_dat", "unitdef_1", "desc_*", "desc_ui_*"), into a scratch
    /// instance, so the loader shows its messages. Returns the number of
    /// definitions or texts read, or -1 for an unknown name or an unreadable file.
    static int checkTable(std::string_view path);

    DKgamedata(const DKgamedata&) = delete;
    DKgamedata& operator=(const DKgamedata&) = delete;
    ~DKgamedata();

    // Units
    /// Fills `out` from a parsed unit table (header first); always true.
    bool loadUnitdef(DKstrParser& table, std::map<int, sUnitdef>& out);
    /// Takes "unitdef_1.txt" of the writable directory as the base units when
    /// it parses, else a copy of the table units. True when the file was used.
    bool loadUnitDefEditor();
    sUnitdef* getUnitDef(int id);
    sUnitdef* getUnitDef_editor(int id);
    void getAllUnitDef(std::vector<sUnitdef*>& out);
    /// Armature names of the base units with id / 1000 == group (every unit
    /// for -1), ascending id, repeats kept. The texts live in the base units.
    void getChrAnimstr(int group, std::vector<const char*>& out);
    void getunitBoomAnimstr(int unused, std::vector<const char*>& out);
    void getZombieshowupSndstr(std::vector<const char*>& out);
    /// Appends `text` unless an equal text is already there; true when appended.
    static bool pushBackUniqArray(std::vector<const char*>& list, const char* text);
    /// The ability line, parts joined by " : "; empty for nullptr.
    std::string getUnitAbilityInfo(const sUnitdef* def);
    /// The attack text of a bullet; empty for nullptr.
    std::string getAttackInfo(const sBulletdef* def);
    const char* getGradeStrDef(float multiplier);
    const char* getGradeStrSpeed(float speed);
    const char* getUnitDesc(int id);

    // Towers, bullets, heroes
    /// A battle tower; a miss shows a message box when `report` is set.
    sTowerdef* getTowerDef(int id, bool report = true);
    /// A battle bullet; a miss shows a message box.
    sBulletdef* getBulletDef(int id);
    void getTowerDefWith(int type, std::vector<sTowerdef*>& out);
    void getTowerBulletWith(int type, std::map<int, sBulletdef*>& out);
    void getTowerUnitWith(int type, std::map<int, sUnitdef*>& out);
    /// (dps, critical dps); (0, 0) for other types or a data value that
    /// would divide by zero (reported once per bullet or tower).
    std::pair<float, float> getTowerDps(const sTowerdef* def);
    int getTowerSellPrice(int id);
    /// The tower's description with its figures, in the shared path buffer
    /// (cut to fit); valid until the buffer's next use.
    const char* getTowerDesc(int id);
    void getTowerAnimstr(std::vector<const char*>& out);
    void getInGameSndstr(std::vector<const char*>& out);
    sHeroTowerdef* getHeroTowerdef(int itemId);
    sHeroTowerdef* getHeroCostumedef(int id);
    /// Appends the buff lines of `def` to `out`; as a bonus the factors count
    /// from 0 instead of 1.
    void getHeroStatInfo(const sHeroTowerdef* def, std::string& out, bool asBonus);
    /// "<filename>_t" of the unit, or "", in the shared path buffer.
    const char* getHeroTowerMountCcsName(int unitId);
    void UpgradeGunTower();
    void UpgradeMoloTower();
    void UpgradeBarracks();
    void UpgradeMineTower();

    // Items, upgrades, rewards, texts, device
    sItemdef* getItemDef(int id);
    void getItemDefGrp(int group, std::vector<sItemdef*>& out);
    const char* getItemCatStr(int group);
    /// The item's description with its figures, in the shared path buffer (cut
    /// to fit); valid until the buffer's next use.
    const char* getItemDesc(const sItemdef* def);
    const char* getItemDesc(int id);
    const char* getDesc(int id);
    /// The upgrade's description, or nullptr.
    const char* getUpgradeDef(int id);
    const char* getTipDesc(int id);
    const char* getstageDesc(int mapId);
    /// The UI text stored under `key`, or `key` itself.
    const char* getUIText(const char* key);
    /// The level badge picture name "btn1_lv<level>.png" in the "ui" folder, or
    /// "" when the item shows no badge.
    std::string getUpgradeLevelSpriteName(const sItemdef* def);
    /// A sprite of that badge at (0, 0) with anchor (0.5, 0), autoreleased;
    /// nullptr when the item shows none or the picture is missing.
    eng::Sprite* getUpgradeLevelSprite(const sItemdef* def);
    sStgReward* getStgReward(int mapId);
    /// Zcoin for a won stage: about seven tenths of the stage's base reward for
    /// the difficulty (0 Normal, 1 Easy, 2 Hard) once, on the first win, and
    /// the rest scaled by the stars on every win. 0 for no stars or an unknown
    /// stage; an invalid difficulty also shows a message.
    int getStageClearRewardZetCoin(int mapId, int difficulty, int stars, bool firstClear);
    void loadLocalString(int language);
    void checkDeviceInfo();
    /// Scales the stage picture to the window's width, or to its height
    /// where the width leaves it short, so it covers the whole window.
    void fitStage(eng::Node* sprite);
    /// The scale `fitStage` gives a picture of `picture` size in a window of
    /// `window` size (scene units); 1 for an empty picture or window.
    float stageScaleFor(eng::Size window, eng::Size picture) const;
    /// Rebuilds the battle definitions from the base ones and applies the
    /// upgrades of the record given to setUpgradeSource (none without one).
    void applyUpgrade();
    /// The upgrade record applyUpgrade reads; borrowed, nullptr for none.
    void setUpgradeSource(sUpgradedef* upgrades) { m_pUpgrades = upgrades; }
    /// "snd_ios/<name>.mp3" in the sound path buffer; valid until the next call.
    const char* toSndPath(std::string_view name);

    int language = 0;  // eng::Language code at start-up
    int deviceLanguage = 0;
    int aspectX100 = 0;  // long side / short side x 100, truncated
    int unitsPerInch = 0;

    /// The first of the files a battle cannot do without (the unit, tower and
    /// bullet tables, or the unit override file where it replaced the units)
    /// that could not be read or gave no definition, as a path to show the
    /// player; empty when all are there.
    std::string getMissingBattleTable() const;

    const std::map<int, sUnitdef>& getTableUnits() const { return m_tableUnits; }
    const std::map<int, sUnitdef>& getBaseUnits() const { return m_baseUnits; }
    const std::map<int, sTowerdef>& getBaseTowers() const { return m_baseTowers; }
    const std::map<int, sBulletdef>& getBaseBullets() const { return m_baseBullets; }
    const std::map<int, sHeroTowerdef>& getHeroBuffs() const { return m_heroBuffs; }
    const std::map<int, sItemdef>& getItems() const { return m_items; }
    const std::map<int, sStgReward>& getStgRewards() const { return m_stgRewards; }
    const std::string& getDefaultText() const { return m_defaultText; }
    /// The wave data of the battle being loaded; reloaded for every battle.
    zStageWave& getStageWave() { return m_stageWave; }

private:
    DKgamedata();
    void load();
    void loadBullets(DKstrParser& table);
    void loadTowers(DKstrParser& table);
    void loadHeroBuffs(DKstrParser& table);
    void loadItems(DKstrParser& table);
    void loadRewards(DKstrParser& table);
    void makeBattleCopies();
    void checkEditorUnits(std::map<int, sUnitdef>& units);
    void reportOnce(int key, const char* format, int id);
    bool ownsUpgrade(int id);
    /// Distinct bullets of the battle towers of one type.
    std::vector<sBulletdef*> bulletsOfType(int type);
    const std::string* findText(const std::map<int, std::string>& texts, int id) const;

    /// Tables that could not be read at start-up, by file name.
    std::set<std::string> m_unreadTables;
    /// Where the base units came from: the unit table or the override file.
    std::string m_unitSource;
    std::map<int, sUnitdef> m_tableUnits;
    std::map<int, sUnitdef> m_baseUnits;
    std::map<int, sUnitdef> m_battleUnits;
    std::map<int, sTowerdef> m_baseTowers;
    std::map<int, sTowerdef> m_battleTowers;
    std::map<int, sBulletdef> m_baseBullets;
    std::map<int, sBulletdef> m_battleBullets;
    std::map<int, sHeroTowerdef> m_heroBuffs;
    std::map<int, sItemdef> m_items;
    std::map<int, sStgReward> m_stgRewards;
    std::map<int, std::string> m_unitDescs;
    std::map<int, std::string> m_upgradeDescs;
    std::map<int, std::string> m_itemDescs;
    std::map<int, std::string> m_mapDescs;
    std::map<int, std::string> m_tipDescs;
    std::map<std::string, std::string> m_uiTexts;
    std::string m_defaultText = "String not Found";
    zStageWave m_stageWave;
    std::set<std::pair<int, int>> m_reported;  // (what, id) data errors already shown
    sUpgradedef* m_pUpgrades = nullptr;        // the profile's record, set by the profile
    char m_sndPath[1024] = "";
};
