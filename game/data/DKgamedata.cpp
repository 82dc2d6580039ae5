/*
 * Loads the tab-separated game tables into maps keyed by id and answers questions about units,
 * towers, bullets, items, rewards and texts. One shared instance is built and loaded on first use;
 * bullets are read before units because a writable unit file may replace the unit table and is
 * checked against them. Units, towers and bullets are kept twice: a base set as loaded, and a
 * battle set that applyUpgrade() refills from the base before changing it by the owned upgrades.
 * Getters return pointers into these maps, and several text getters return one shared buffer, so
 * their result must be used before the next such call.
 */
#include "game/data/DKgamedata.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/platform/platform.h"
#include "engine/scene/node.h"
#include "game/data/DKstrParser.h"
#include "game/data/dkDataError.h"
#include "game/data/dkDataFiles.h"
#include "game/data/dkFormat.h"
#include "game/data/dkTextField.h"
#include "game/data/sBulletdef.h"
#include "game/data/sUpgradedef.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSprite.h"

namespace {

// Empty until the first DKgamedata::ref(); it owns the one shared instance.
std::unique_ptr<DKgamedata> s_instance;

// Looked for in the writable folder. When it can be parsed it replaces the unit table as a whole;
// the two are not merged.
constexpr const char* kUnitOverrideFile = "unitdef_1.txt";
// Spawner behaviours (element 0) whose parameters name a bullet.
constexpr int kExplodeOnDeath = -1;
constexpr int kMineLayer = -4;
// Counts the heading line too, so 27 lines mean 26 rows of rewards.
constexpr int kMinRewardLines = 27;

// Keys of the data errors that are shown once per id instead of on every call.
enum ReportKind { kDpsDivision = 1 };

// Looks an id up without inserting it, which operator[] would do. The pointer refers to the entry
// inside the map: adding other entries leaves it valid, clearing or reassigning the map does not.
template <class T>
T* findIn(std::map<int, T>& defs, int id)
{
    const auto it = defs.find(id);
    return it == defs.end() ? nullptr : &it->second;
}

// Float-to-int truncation without the undefined behaviour of an out-of-range value.
int truncToInt(double value)
{
    // A NaN fails both range comparisons below and would reach the cast, so it is caught first and
    // becomes 0.
    if (std::isnan(value)) {
        return 0;
    }
    // A double holds INT_MAX and INT_MIN exactly, so these comparisons have no rounding of their
    // own and 3e9 comes out as INT_MAX.
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Reads the cells of one table row by column name. Text cells are copied with
// bounds; `cut` records whether any had to be shortened.
class RowReader {
public:
    // Keeps a reference, so the table must outlive the reader, and its heading index must be built
    // before cells are asked for by column name.
    explicit RowReader(DKstrParser& table) : m_table(table) {}

    // Starts from an empty parser, so that no cells of the previous row remain when this row is
    // missing or fails to parse. The cut flag is left alone here; reportCut() clears it after a
    // row has been stored.
    bool parse(int row)
    {
        const char* text = m_table.getStrAt(row);
        m_row = DKstrParser();
        return text && m_row.parse(text, '\t', true);
    }
    int count() const { return m_row.getCount(); }
    // The loaders mostly pass the field's present value as the fallback, so a cell that yields the
    // fallback leaves the default from init() in place.
    int getInt(const char* column, int fallback) const
    {
        return m_row.getIntAt(m_table.idx(column), fallback);
    }
    float getFloat(const char* column, float fallback) const
    {
        return m_row.getFloatAt(m_table.idx(column), fallback);
    }
    const char* getStr(const char* column) const { return m_row.getStrAt(m_table.idx(column)); }
    // Takes the array by reference so that its size is known to the copy. A missing cell leaves
    // the field untouched. The flag is combined with |=, which still runs the copy when an earlier
    // cell was already cut; a short-circuiting || would skip it.
    template <std::size_t N>
    void text(const char* column, char (&field)[N])
    {
        if (const char* cell = getStr(column)) {
            m_cut |= !dkCopyField(field, cell);
        }
    }
    // Reads by position instead of heading; the unit loader uses it for the name in the first
    // column.
    template <std::size_t N>
    void textAt(int i, char (&field)[N])
    {
        if (const char* cell = m_row.getStrAt(i)) {
            m_cut |= !dkCopyField(field, cell);
        }
    }
    void intArray(const char* column, int* out, int capacity) const
    {
        m_row.getIntArrayAt(m_table.idx(column), out, capacity);
    }
    /// The cell cut to a 63-character name, as table names are stored; nullopt
    /// when the row has no such cell.
    std::optional<std::string> name(const char* column)
    {
        const char* cell = getStr(column);
        if (!cell) {
            return std::nullopt;
        }
        // 63 characters and the terminator. The result is returned as a string because this array
        // ends with the call.
        char field[64];
        m_cut |= !dkCopyField(field, cell);
        return std::string(field);
    }
    // For text that is copied outside the reader, such as a bullet's file name, so that it is
    // reported with the rest of the row.
    void markCut() { m_cut = true; }
    bool wasCut() const { return m_cut; }
    void resetCut() { m_cut = false; }
    const DKstrParser& row() const { return m_row; }

private:
    DKstrParser& m_table;
    DKstrParser m_row;
    bool m_cut = false;
};

// The index is built even after a failed read, because load() still runs the loader on the table,
// which then yields no rows. The result tells whether the file was read, not whether it held
// usable rows.
bool readTable(const char* fileName, DKstrParser& table)
{
    const bool read = table.parseFromFile(dkDatPath(fileName), '\n', true);
    table.make_tsv_idx();
    return read;
}

// Gives one message per row however many cells were cut, then clears the flag so that the next row
// starts fresh.
void reportCut(RowReader& reader, int id)
{
    if (reader.wasCut()) {
        dkDataError(dkFormat("DKgamedata::init - Too long text ID:%i", id));
    }
    reader.resetCut();
}

// A name from the user-writable override file becomes an asset path, so it must
// be a plain file name.
bool isPlainFileName(const char* name)
{
    // An empty name passes, since a unit may go without a sound or animation. "zombie_1" passes as
    // well, while "../x", "a/b", ".hidden" and "a..b" are refused.
    const std::string_view text(name);
    return text.size() <= 63 && text.find('/') == std::string_view::npos &&
           text.find('\\') == std::string_view::npos && text.find("..") == std::string_view::npos &&
           (text.empty() || text.front() != '.');
}

}  // namespace

// Returns the shared instance, loading the tables on the first call.
DKgamedata& DKgamedata::ref()
{
    if (!s_instance) {
        // The pointer is stored before load() runs, so code reached from load() that calls ref()
        // gets this same object instead of starting a second load.
        s_instance.reset(new DKgamedata());
        s_instance->load();
    }
    return *s_instance;
}

// Null before the first ref(). Use it where asking for the data must not start the loading.
DKgamedata* DKgamedata::ifLoaded() { return s_instance.get(); }

// Destroys the instance, so references and pointers taken from it become invalid; the next ref()
// loads the tables again.
void DKgamedata::resetForTests() { s_instance.reset(); }

DKgamedata::DKgamedata() = default;
DKgamedata::~DKgamedata() = default;

// Loads one table or text file into a throwaway object and returns how many entries it gave, or -1
// when the name is not known or the file cannot be read. Rows that share an id count once, because
// the entries are counted in the maps.
int DKgamedata::checkTable(std::string_view path)
{
    std::string base(
        path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    // Together with the line above this turns "data/tower.txt" into "tower". A name without a dot
    // stays whole, because rfind() then gives npos and substr() takes everything.
    base = base.substr(0, base.rfind('.'));
    DKgamedata scratch;
    DKstrParser parser;
    // Must be tested before "desc_", which also matches these names: interface texts are keyed by
    // strings, the other texts by number.
    if (base.rfind("desc_ui", 0) == 0) {
        std::map<std::string, std::string> texts;
        // This parse only finds out whether the file can be read, since an empty map alone could
        // also mean an empty file. The texts are then loaded by path.
        if (!parser.parseFromFile(path, '\n', true)) {
            return -1;
        }
        parser.loadUiTextFile(path, texts);
        return static_cast<int>(texts.size());
    }
    if (base.rfind("desc_", 0) == 0) {
        std::map<int, std::string> texts;
        if (!parser.parseFromFile(path, '\n', true)) {
            return -1;
        }
        parser.loadDescFile(path, texts);
        return static_cast<int>(texts.size());
    }
    // Pairs a file's base name with the member function that load() uses for the same table, so a
    // check runs the real loading code.
    const std::pair<const char*, void (DKgamedata::*)(DKstrParser&)> loaders[] = {
        {"item", &DKgamedata::loadItems},         {"bullets", &DKgamedata::loadBullets},
        {"tower", &DKgamedata::loadTowers},       {"unit_pc_ex", &DKgamedata::loadHeroBuffs},
        {"reward_dat", &DKgamedata::loadRewards},
    };
    const bool isUnits = base == "unit" || base == "unitdef_1";
    const auto loader = std::find_if(std::begin(loaders), std::end(loaders),
                                     [&](const auto& entry) { return base == entry.first; });
    // An unknown name is turned away before the file is opened.
    if ((!isUnits && loader == std::end(loaders)) || !parser.parseFromFile(path, '\n', true)) {
        return -1;
    }
    parser.make_tsv_idx();
    // Units are handled apart because their loader also takes the map to fill and so does not fit
    // the pointer type in the list.
    if (isUnits) {
        scratch.loadUnitdef(parser, scratch.m_tableUnits);
        return static_cast<int>(scratch.m_tableUnits.size());
    }
    (scratch.*(loader->second))(parser);
    // One loader has run on an empty object, so the other maps are empty and the sum is the size
    // of the table that was checked.
    const std::size_t rows = scratch.m_items.size() + scratch.m_battleBullets.size() +
                             scratch.m_battleTowers.size() + scratch.m_heroBuffs.size() +
                             scratch.m_stgRewards.size();
    return static_cast<int>(rows);
}

// The order matters: the language must be known before the texts are chosen, bullets must be
// present before an override unit file is checked, and the battle copies need units, towers and
// bullets in place.
void DKgamedata::load()
{
    checkDeviceInfo();
    // A table that cannot be read loads as empty; the battle refuses to start
    // without the ones it needs (getMissingBattleTable) instead of playing on
    // without zombies or towers.
    const auto read = [this](const char* fileName, DKstrParser& table) {
        // Stored under the short name given here; getMissingBattleTable() looks for the same
        // spelling.
        if (!readTable(fileName, table)) {
            m_unreadTables.insert(fileName);
        }
    };
    const auto loadFrom = [&](const char* fileName, void (DKgamedata::*loader)(DKstrParser&)) {
        DKstrParser table;
        read(fileName, table);
        (this->*loader)(table);
    };
    loadFrom("item.zip", &DKgamedata::loadItems);
    loadFrom("bullets.zip", &DKgamedata::loadBullets);
    loadFrom("tower.zip", &DKgamedata::loadTowers);
    DKstrParser units;
    read("unit.zip", units);
    loadUnitdef(units, m_tableUnits);
    // Needs both the unit table just read, as its fallback, and the bullets loaded above, for its
    // checks.
    loadUnitDefEditor();
    loadFrom("unit_pc_ex.zip", &DKgamedata::loadHeroBuffs);
    loadFrom("reward_dat.zip", &DKgamedata::loadRewards);
    makeBattleCopies();
    // Returned by most text getters for an id without a text; getUpgradeDef() and getUIText() have
    // their own answers.
    m_defaultText = "String not Found";
    loadLocalString(language);
}

// Copies in two directions: units were loaded into the base set, towers and bullets into the
// battle set. It must run before an upgrade changes the battle set, or the upgraded figures would
// become the base. Unit voices are still bare names after this and become paths in applyUpgrade().
void DKgamedata::makeBattleCopies()
{
    m_battleUnits = m_baseUnits;
    m_baseTowers = m_battleTowers;
    m_baseBullets = m_battleBullets;
}

// Fills the given map afresh, for the game's own table as well as for the override file. A row
// that cannot be used is skipped, and the result is true in either case.
bool DKgamedata::loadUnitdef(DKstrParser& table, std::map<int, sUnitdef>& out)
{
    out.clear();
    // Built here too because the override file is parsed directly, without readTable().
    table.make_tsv_idx();
    RowReader reader(table);
    // Row 0 holds the column headings.
    for (int r = 1; r < table.getCount(); ++r) {
        // Skips rows with fewer than six cells, which covers blank lines.
        if (!reader.parse(r) || reader.count() <= 5) {
            continue;
        }
        sUnitdef def;
        def.init(r);
        def.id = reader.getInt("id", def.id);
        reader.text("filename", def.filename);
        def.stat.aniFPS = reader.getFloat("aniFPS", def.stat.aniFPS);
        def.TypeEx = reader.getInt("TypeEx", def.TypeEx);
        def.Immune = reader.getInt("Immune", def.Immune);
        def.stat.spd = reader.getFloat("spd", def.stat.spd);
        def.stat.hp = reader.getFloat("hp", def.stat.hp);
        // Score and attack range are read as whole numbers although they are stored as floats, so
        // the default is truncated to serve as an integer fallback.
        def.stat.score = static_cast<float>(reader.getInt("score", truncToInt(def.stat.score)));
        def.bulletId = reader.getInt("bulletId", def.bulletId);
        def.stat.atkRange =
            static_cast<float>(reader.getInt("atkRange", truncToInt(def.stat.atkRange)));
        def.stat.p_def = reader.getFloat("p_def", def.stat.p_def);
        def.stat.m_def = reader.getFloat("m_def", def.stat.m_def);
        def.stat.timeout = reader.getFloat("timeout", def.stat.timeout);
        def.stat.n_zom_hold = reader.getInt("n_zom_hold", def.stat.n_zom_hold);
        def.stat.base_dmg = reader.getFloat("base_dmg", def.stat.base_dmg);
        def.stat.atk = reader.getFloat("atk", def.stat.atk);
        reader.text("actionsnd", def.actionsnd);
        // Voices are stored as names here; the battle copy turns them into
        // paths, which is why those fields are wider than a name.
        if (const auto deadsnd = reader.name("deadsnd")) {
            dkCopyField(def.deadsnd, *deadsnd);
        }
        if (const auto showupsnd = reader.name("showupsnd")) {
            dkCopyField(def.showupsnd, *showupsnd);
        }
        reader.text("deadani", def.deadani);
        reader.textAt(0, def.name);
        reader.intArray("spawner", def.spawner, 5);
        // Element 0 is the behaviour and elements 1 to 4 are its parameters; the count covers the
        // parameters in use. A spawner of {2, 1001, 0, 1001, 0} gives 2, repeated ids included.
        def.spawnCount = static_cast<int>(
            std::count_if(def.spawner + 1, def.spawner + 5, [](int v) { return v != 0; }));
        reportCut(reader, def.id);
        // emplace() does not overwrite, so the first row with an id wins and later ones are
        // reported and dropped. The other tables follow the same rule.
        if (!out.emplace(def.id, def).second) {
            dkDataError(dkFormat("DKgamedata::init - SAME zUnitdef ID:%i", def.id));
        }
    }
    return true;
}

// Fills the base units and records which file they came from. Returns true when the override file
// was used. A file that parses but holds no usable row still counts as used and leaves the base
// set empty, which getMissingBattleTable() then reports under that file's path.
bool DKgamedata::loadUnitDefEditor()
{
    const eng::FileUtils* files = eng::FileUtils::get();
    if (files) {
        const std::string path = files->writablePathFor(kUnitOverrideFile);
        DKstrParser table;
        if (files->isFileExist(path) && table.parseFromFile(path, '\n', true)) {
            // Read into a local map and checked there, so the base set receives the units only
            // after their names and ids have been gone through.
            std::map<int, sUnitdef> units;
            loadUnitdef(table, units);
            checkEditorUnits(units);
            m_baseUnits = std::move(units);
            m_unitSource = path;
            return true;
        }
    }
    // Without a readable override file the game's own units become the base, unchanged and
    // unchecked.
    m_baseUnits = m_tableUnits;
    m_unitSource = dkDatPath("unit.zip");
    return false;
}

// Returns the path of the first table a battle cannot do without, or an empty string when units,
// towers and bullets are there.
std::string DKgamedata::getMissingBattleTable() const
{
    // Units are judged by their number alone: an unreadable unit table does not matter when the
    // override file supplied them. Towers and bullets have no second source, so a failed read
    // counts against them as well.
    if (m_baseUnits.empty()) {
        return m_unitSource.empty() ? dkDatPath("unit.zip") : m_unitSource;
    }
    if (m_unreadTables.count("tower.zip") || m_battleTowers.empty()) {
        return dkDatPath("tower.zip");
    }
    if (m_unreadTables.count("bullets.zip") || m_battleBullets.empty()) {
        return dkDatPath("bullets.zip");
    }
    return {};
}

// Corrects the override units in place and keeps each of them. Bad file names go back to the
// defaults, and ids that point nowhere are set to 0, with a message for the problems found.
void DKgamedata::checkEditorUnits(std::map<int, sUnitdef>& units)
{
    // A freshly built definition supplies the fallback names.
    const sUnitdef defaults;
    for (auto& [id, def] : units) {
        bool badName = false;
        // Generic because the name fields differ in size and the copy must know the size of the
        // one it writes.
        const auto check = [&](auto& field, const char* fallback) {
            if (!isPlainFileName(field)) {
                dkCopyField(field, fallback);
                badName = true;
            }
        };
        check(def.filename, defaults.filename);
        check(def.deadani, defaults.deadani);
        check(def.showupsnd, defaults.showupsnd);
        check(def.deadsnd, defaults.deadsnd);
        check(def.actionsnd, defaults.actionsnd);
        // One message per unit, even when several of its names were replaced.
        if (badName) {
            dkDataError(dkFormat("DKgamedata::loadUnitDefEditor - Invalid name ID:%i", id));
        }
        // 0 means that the unit has no bullet and fights hand to hand, so it is not looked up.
        if (def.bulletId != 0 && !findIn(m_battleBullets, def.bulletId)) {
            dkDataError(dkFormat("DKgamedata::loadUnitDefEditor - Invalid bullet ID:%i", id));
            def.bulletId = 0;
        }
        // Bursters fire bullet element 2 when they die, mine layers lay bullet
        // element 3: without that bullet the behaviour cannot run, so it is off.
        const int bulletElement = def.spawner[0] == kExplodeOnDeath ? 2
                                  : def.spawner[0] == kMineLayer   ? 3
                                                                   : 0;
        if (bulletElement != 0 && !findIn(m_battleBullets, def.spawner[bulletElement])) {
            dkDataError(
                dkFormat("DKgamedata::loadUnitDefEditor - Invalid spawner bullet ID:%i", id));
            // Clears the parameter and the behaviour, then counts again because the elements have
            // changed. With {-4, 5, 0, 77, 0} and no bullet 77 this leaves {0, 5, 0, 0, 0} and a
            // count of 1.
            def.spawner[bulletElement] = 0;
            def.spawner[0] = 0;
            def.spawnCount = static_cast<int>(
                std::count_if(def.spawner + 1, def.spawner + 5, [](int v) { return v != 0; }));
        }
        // Behaviours from 1 up name units to spawn. The ids are looked up among the override
        // units, since these replace the whole table and a unit known only to the game's own table
        // would not exist in battle.
        if (def.spawner[0] >= 1) {
            for (int k = 1; k < 5; ++k) {
                if (def.spawner[k] != 0 && units.find(def.spawner[k]) == units.end()) {
                    dkDataError(
                        dkFormat("DKgamedata::loadUnitDefEditor - Invalid spawn unit ID:%i", id));
                    // Clears this one slot; the behaviour and the other slots stay, and the count
                    // below is taken again.
                    def.spawner[k] = 0;
                }
            }
            def.spawnCount = static_cast<int>(
                std::count_if(def.spawner + 1, def.spawner + 5, [](int v) { return v != 0; }));
        }
    }
}

// Fills the battle set directly; makeBattleCopies() later copies it to the base set.
void DKgamedata::loadBullets(DKstrParser& table)
{
    m_battleBullets.clear();
    RowReader reader(table);
    for (int r = 1; r < table.getCount(); ++r) {
        if (!reader.parse(r) || reader.count() <= 5) {
            continue;
        }
        sBulletdef def;
        def.init(r);
        def.id = reader.getInt("id", def.id);
        def.damage = reader.getFloat("damage", def.damage);
        def.projType = reader.getInt("projType", def.projType);
        def.Immune = reader.getInt("Immune", def.Immune);
        def.velocity = reader.getFloat("velocity", def.velocity);
        def.atkType = reader.getInt("atkType", def.atkType);
        def.atkTypeEx = reader.getInt("atkTypeEx", def.atkTypeEx);
        def.armor_piercing = reader.getFloat("armor_piercing", def.armor_piercing);
        def.armor_damage = reader.getFloat("armor_damage", def.armor_damage);
        // One cell holds two numbers, a type and a percentage, so 25 in the second place becomes a
        // rate of 0.25. Starting from zeros means that a cell left unread adds nothing.
        int addDmg[2] = {0, 0};
        reader.intArray("addDmg_type", addDmg, 2);
        def.addDmgType = addDmg[0];
        def.addDmgRate = static_cast<float>(addDmg[1]) * 0.01f;
        def.splash_rad = reader.getFloat("splash_rad", def.splash_rad);
        def.splash_decay = reader.getFloat("splash_decay", def.splash_decay);
        reader.text("boomAni", def.boomAni);
        reader.text("deadAni", def.deadAni);
        // The firing sound becomes a path at once, unlike the unit voices, so applyUpgrade() can
        // copy bullets without converting them.
        if (const auto fireSnd = reader.name("FireSnd")) {
            dkCopyField(def.fireSnd, toSndPath(*fireSnd));
        }
        // The file name goes through setfilename() instead of a plain copy; when it does not fit,
        // the row is marked by hand because the reader did not do the copying.
        if (const char* file = reader.getStr("filename")) {
            if (!def.setfilename(file)) {
                reader.markCut();
            }
        } else {
            // The default name takes the same route, passed as a copy so that the argument does
            // not point into the object being changed.
            def.setfilename(std::string(def.filename));
        }
        reader.text("name", def.name);
        // The explosion sound has no column of its own; it is named after the explosion animation,
        // which therefore has to be read first. The path lies in the shared sound buffer and must
        // be used before toSndPath() is called again.
        const char* boomPath = toSndPath(def.boomAni);
        const eng::FileUtils* files = eng::FileUtils::get();
        // The sound is optional: when no such file exists, the name is left empty.
        if (files && files->isFileExist(boomPath)) {
            dkCopyField(def.boomSnd, boomPath);
        } else {
            def.boomSnd[0] = '\0';
        }
        // Runs after the attack columns are filled in. A failure is reported, but the bullet is
        // still stored.
        if (!def.setCriticalProp()) {
            dkDataError(dkFormat("DKgamedata::init - Invalid speed buff ID:%i", def.id));
        }
        reportCut(reader, def.id);
        if (!m_battleBullets.emplace(def.id, def).second) {
            dkDataError(dkFormat("DKgamedata::init - SAME Bulletdef ID:%i", def.id));
        }
    }
}

// Fills the battle set, which makeBattleCopies() then copies to the base. Flawed rows are treated
// as in the unit loader.
void DKgamedata::loadTowers(DKstrParser& table)
{
    m_battleTowers.clear();
    RowReader reader(table);
    for (int r = 1; r < table.getCount(); ++r) {
        if (!reader.parse(r) || reader.count() <= 5) {
            continue;
        }
        sTowerdef def;
        def.init(r);
        def.id = reader.getInt("id", def.id);
        def.bulletID = reader.getInt("bulletID", def.bulletID);
        def.range = reader.getFloat("range", def.range);
        def.price = reader.getInt("price", def.price);
        def.resell_per = reader.getFloat("resell_per", def.resell_per);
        def.atk_rate = reader.getFloat("atk_rate", def.atk_rate);
        def.burst = reader.getInt("burst", def.burst);
        def.burstrate = reader.getFloat("burstrate", def.burstrate);
        reader.text("filename", def.filename);
        reader.text("flashname", def.flashname);
        reader.text("turret", def.turret);
        reader.text("name", def.name);
        // The hundreds of the id give the type, so tower 203 is of type 2. An id below 100 has
        // type 0, which is reported while the row is still stored.
        def.type = def.id / 100;
        if (def.type == 0) {
            dkDataError("DKgamedata::init - Invalid tower type == 0");
        }
        reportCut(reader, def.id);
        if (!m_battleTowers.emplace(def.id, def).second) {
            dkDataError(dkFormat("DKgamedata::init - SAME Towerdef ID:%i", def.id));
        }
    }
}

// Holds the bonuses for both mounted heroes and costumes, keyed by id. Its rows are shorter than
// those of the other tables, so four cells are enough, and with no text columns there is nothing
// to report as cut.
void DKgamedata::loadHeroBuffs(DKstrParser& table)
{
    m_heroBuffs.clear();
    RowReader reader(table);
    for (int r = 1; r < table.getCount(); ++r) {
        if (!reader.parse(r) || reader.count() <= 3) {
            continue;
        }
        sHeroTowerdef def;
        def.id = reader.getInt("id", 0);
        def.exfire = reader.getInt("exfire", 0);
        def.range_ex = reader.getFloat("range_ex", 0.0f);
        def.firerate_ex = reader.getFloat("firerate_ex", 0.0f);
        def.power_ex = reader.getFloat("power_ex", 0.0f);
        if (!m_heroBuffs.emplace(def.id, def).second) {
            dkDataError(dkFormat("DKgamedata::init - SAME PCTowerdef ID:%i", def.id));
        }
    }
}

void DKgamedata::loadItems(DKstrParser& table)
{
    m_items.clear();
    RowReader reader(table);
    for (int r = 1; r < table.getCount(); ++r) {
        if (!reader.parse(r) || reader.count() < 6) {
            continue;
        }
        sItemdef def;
        def.id = reader.getInt("id", 0);
        def.spawnType = reader.getInt("spawnType", 0);
        def.spawnId = reader.getInt("spawnId", 0);
        def.cooltime = reader.getFloat("cooltime", 0.0f);
        def.exType = reader.getInt("exType", 0);
        def.price = reader.getInt("price", 0);
        def.priceZ = reader.getInt("priceZ", 0);
        def.upgrade_from = reader.getInt("upgrade_from", 0);
        reader.text("aimpoint_ani", def.aimpoint_ani);
        def.stackable = reader.getInt("stackable", 0);
        // The cell holds a bare name, so "btn_a" is stored as "btn_a.png". The sound below
        // likewise gets its folder and extension here, once, and can be used as stored.
        if (const auto icon = reader.name("btn_icon")) {
            dkCopyField(def.btn_icon, *icon + ".png");
        }
        if (const auto sound = reader.name("sound")) {
            dkCopyField(def.sound, toSndPath(*sound));
        }
        reader.text("name", def.name);
        reportCut(reader, def.id);
        if (!m_items.emplace(def.id, def).second) {
            dkDataError(dkFormat("DKgamedata::init - SAME SpWepdef ID:%i", def.id));
        }
    }
}

// Reads by position, not by heading: the map id first, then the three sums that
// getStageClearRewardZetCoin() chooses from.
void DKgamedata::loadRewards(DKstrParser& table)
{
    m_stgRewards.clear();
    // A short table is reported, but the rows it does have are loaded all the same.
    if (table.getCount() < kMinRewardLines) {
        dkDataError("Invaid data size reward_dat.txt", "Error");
    }
    for (int r = 1; r < table.getCount(); ++r) {
        DKstrParser row;
        if (!row.parse(table.getStrAt(r), '\t', true) || row.getCount() < 2) {
            dkDataError("Invaid data size reward_dat.txt", "Error");
            continue;
        }
        const int mapId = row.getIntAt(0, 0);
        sStgReward reward;
        row.getIntArrayAt(1, reward.rewards, 3);
        // The first row for a map is kept, and a second one is reported.
        if (!m_stgRewards.emplace(mapId, reward).second) {
            dkDataError(dkFormat("DKgamedata::init - SAME sStgReward ID:%i", mapId));
        }
    }
}

// Gives the battle copy, with upgrades applied and, after applyUpgrade(), voices stored as paths.
// Null for an unknown id.
sUnitdef* DKgamedata::getUnitDef(int id) { return findIn(m_battleUnits, id); }

// Gives the base copy, without upgrades and with voices as bare names. A change made through this
// pointer reaches the battle at the next applyUpgrade().
sUnitdef* DKgamedata::getUnitDef_editor(int id) { return findIn(m_baseUnits, id); }

// Appends in order of id without clearing the list. The pointers lead into the base set itself,
// not to copies.
void DKgamedata::getAllUnitDef(std::vector<sUnitdef*>& out)
{
    for (auto& [id, def] : m_baseUnits) {
        out.push_back(&def);
    }
}

// Groups go by thousands, so unit 2013 belongs to group 2, and -1 takes every unit. The strings
// are the name fields inside the base set, and names shared by several units appear more than
// once.
void DKgamedata::getChrAnimstr(int group, std::vector<const char*>& out)
{
    for (auto& [id, def] : m_baseUnits) {
        if (group == -1 || id / 1000 == group) {
            out.push_back(def.filename);
        }
    }
}

// Collects the death animations of units and bullets as they stand, repeats and empty names
// included.
void DKgamedata::getunitBoomAnimstr(int /*unused*/, std::vector<const char*>& out)
{
    for (auto& [id, def] : m_baseUnits) {
        out.push_back(def.deadani);
    }
    for (auto& [id, def] : m_battleBullets) {
        out.push_back(def.deadAni);
    }
}

// Both loops add to one list, so a name used for appearing and for dying is entered once. The base
// set is read, so these are bare names without folder or extension.
void DKgamedata::getZombieshowupSndstr(std::vector<const char*>& out)
{
    for (auto& [id, def] : m_baseUnits) {
        pushBackUniqArray(out, def.showupsnd);
    }
    for (auto& [id, def] : m_baseUnits) {
        pushBackUniqArray(out, def.deadsnd);
    }
}

// Compares the characters, not the addresses, and returns true when the text was added. The list
// keeps the pointer without copying, so the text must outlive the list. Each call searches the
// whole list, which suits short lists.
bool DKgamedata::pushBackUniqArray(std::vector<const char*>& list, const char* text)
{
    if (!text) {
        return false;
    }
    for (const char* present : list) {
        if (present && std::strcmp(present, text) == 0) {
            return false;
        }
    }
    list.push_back(text);
    return true;
}

// Builds one line from up to three parts: the attack, a movement trait and a spawning behaviour. A
// unit with a plain ranged bullet, Immune -3 and spawner 1 reads "Ranged Attack : Runner : Spawn
// on Death" when there are no translations.
std::string DKgamedata::getUnitAbilityInfo(const sUnitdef* def)
{
    if (!def) {
        return {};
    }
    constexpr const char* kSeparator = " : ";
    std::string line;
    if (def->bulletId != 0) {
        // An unknown bullet is reported by getBulletDef() and leaves this part empty.
        line = getAttackInfo(getBulletDef(def->bulletId));
    } else {
        line = getUIText("Melee Attack");
    }
    switch (def->Immune) {
        case -3:
            line.append(kSeparator).append(getUIText("Runner"));
            break;
        case 4:
            line.append(kSeparator).append(getUIText("Burrower"));
            break;
        case 13:
            line.append(kSeparator).append(getUIText("Bird"));
            break;
        default:
            break;
    }
    // Values from 2 up share one caption. Codes not listed, such as 0 and the mine layer's -4, add
    // nothing to the line.
    const int spawn = def->spawner[0];
    const char* spawnText = spawn >= 2    ? "Spawn on Time"
                            : spawn == 1  ? "Spawn on Death"
                            : spawn == -1 ? "Explode on Death"
                            : spawn == -2 ? "Morpher"
                            : spawn == -3 ? "Teleportation"
                                          : nullptr;
    if (spawnText) {
        line.append(kSeparator).append(getUIText(spawnText));
    }
    return line;
}

// A special effect takes precedence; only bullets without one are described by how they travel.
std::string DKgamedata::getAttackInfo(const sBulletdef* def)
{
    if (!def) {
        return {};
    }
    switch (def->atkType) {
        case kAtkZombify:
            return getUIText("Zombify Unit");
        case kAtkStun:
            return getUIText("Stun Attack");
        case kAtkSpeedBuff:
            return getUIText("SpeedUp Buff");
        case kAtkHeal:
            return getUIText("Heal Buff");
        case kAtkDisableTower:
            return getUIText("Disable Tower");
        default:
            return getUIText(def->projType != kProjMelee ? "Ranged Attack" : "Area Melee Attack");
    }
}

// Smaller is stronger, and each limit belongs to the next grade, so 0.5 is already "Strong". The
// band from 0.99 to just under 1.01 keeps a value that rounding has moved slightly off 1 at
// "Normal".
const char* DKgamedata::getGradeStrDef(float x)
{
    const char* grade = x < 0.5f    ? "Very Strong"
                        : x < 0.8f  ? "Strong"
                        : x < 0.99f ? "Little Strong"
                        : x < 1.01f ? "Normal"
                        : x < 1.2f  ? "Little Weak"
                        : x < 1.5f  ? "Weak"
                                    : "Very Weak";
    return getUIText(grade);
}

// The limits are exclusive here as well: a speed of 25.9 is "Slow" and 26 is "Medium".
const char* DKgamedata::getGradeStrSpeed(float x)
{
    const char* grade = x < 16.0f   ? "Very Slow"
                        : x < 26.0f ? "Slow"
                        : x < 36.0f ? "Medium"
                        : x < 50.0f ? "Fast"
                        : x < 60.0f ? "Very Fast"
                                    : "Super Fast";
    return getUIText(grade);
}

const char* DKgamedata::getUnitDesc(int id)
{
    const std::string* text = findText(m_unitDescs, id);
    return text ? text->c_str() : m_defaultText.c_str();
}

// Searches the battle set. Pass false for report when a missing tower is an expected answer and
// should raise no message.
sTowerdef* DKgamedata::getTowerDef(int id, bool report)
{
    sTowerdef* def = findIn(m_battleTowers, id);
    if (!def && report) {
        dkDataError(dkFormat("DKgamedata::getTowerDef - not found ID:%i", id));
    }
    return def;
}

// Reports each failed lookup. Code in this class that expects a gap calls findIn() instead, which
// stays silent.
sBulletdef* DKgamedata::getBulletDef(int id)
{
    sBulletdef* def = findIn(m_battleBullets, id);
    if (!def) {
        dkDataError(dkFormat("DKgamedata:getBulletDef - not found ID:%i", id));
    }
    return def;
}

// Type 2 takes the ids 200 to 299, in ascending order, and appends them without clearing the list.
void DKgamedata::getTowerDefWith(int type, std::vector<sTowerdef*>& out)
{
    for (auto& [id, def] : m_battleTowers) {
        if (id / 100 == type) {
            out.push_back(&def);
        }
    }
}

// Keyed by bullet id, so a bullet shared by several towers appears once. A tower whose bullet is
// missing is reported and the others are still collected.
void DKgamedata::getTowerBulletWith(int type, std::map<int, sBulletdef*>& out)
{
    std::vector<sTowerdef*> towers;
    getTowerDefWith(type, towers);
    for (const sTowerdef* tower : towers) {
        sBulletdef* bullet = findIn(m_battleBullets, tower->bulletID);
        if (!bullet) {
            dkDataError(
                dkFormat("DKgamedata::getTowerBulletWith - No BulletDef Found- grp: ID:%i", type));
            continue;
        }
        out.emplace(bullet->id, bullet);
    }
}

// For towers that put out units: their bulletID is then a unit id and is looked up among the
// battle units.
void DKgamedata::getTowerUnitWith(int type, std::map<int, sUnitdef*>& out)
{
    std::vector<sTowerdef*> towers;
    getTowerDefWith(type, towers);
    for (const sTowerdef* tower : towers) {
        sUnitdef* unit = findIn(m_battleUnits, tower->bulletID);
        if (!unit) {
            dkDataError(
                dkFormat("DKgamedata::getTowerUnitWith - No UnitDef Found- grp: ID:%i", type));
            continue;
        }
        out.emplace(unit->id, unit);
    }
}

// The pair of key and id is remembered for the life of this object, so a figure that is asked for
// again and again raises its message once.
void DKgamedata::reportOnce(int key, const char* format, int id)
{
    if (m_reported.emplace(key, id).second) {
        dkDataError(dkFormat(format, id));
    }
}

// Returns the normal and the critical damage figure from the battle set, upgrades included. Both
// are 0 for a missing tower or bullet, for barracks, and for data that would divide by zero.
std::pair<float, float> DKgamedata::getTowerDps(const sTowerdef* def)
{
    if (!def) {
        return {0.0f, 0.0f};
    }
    const sBulletdef* b = findIn(m_battleBullets, def->bulletID);
    if (!b) {
        return {0.0f, 0.0f};
    }
    float dps = 0.0f;
    switch (def->id / 100) {
        case 1:
            if (def->atk_rate == 0.0f) {
                reportOnce(kDpsDivision, "DKgamedata::getTowerDps - Invalid atk_rate ID:%i",
                           def->id);
                return {0.0f, 0.0f};
            }
            // Damage of one volley over the firing interval: 10 damage, a burst of 3 and a rate of
            // 1.5 give 20.
            dps = b->damage * static_cast<float>(def->burst) / def->atk_rate;
            break;
        case 2: {
            // atkTypeEx packs two numbers, the hundreds and the rest. A value of 210 means 2 and
            // 10, so damage 4 with a burst of 1 gives 4 x (10 / 2) x 1 = 20.
            const int ticks = b->atkTypeEx / 100;
            if (ticks == 0) {
                reportOnce(kDpsDivision, "DKgamedata::getTowerDps - Invalid atkTypeEx ID:%i",
                           b->id);
                return {0.0f, 0.0f};
            }
            // Float division: the data's values divide evenly, other values keep their fraction.
            dps = b->damage * (static_cast<float>(b->atkTypeEx % 100) / static_cast<float>(ticks)) *
                  static_cast<float>(def->burst);
            break;
        }
        // Each burst counts double and no time enters, so for this type the figure is a total and
        // not a rate.
        case 4:
            dps = b->damage * static_cast<float>(def->burst * 2);
            break;
        default:
            return {0.0f, 0.0f};
    }
    return {dps, dps * b->critMul};
}

// Reads the battle set, so an upgrade that changes the price or the resale share also changes this
// sum. An unknown tower gives 0.
int DKgamedata::getTowerSellPrice(int id)
{
    const sTowerdef* def = findIn(m_battleTowers, id);
    if (!def) {
        return 0;
    }
    // Single precision, as the figures are stored: 0.9 x 120 must give 108.
    const float value = def->resell_per * static_cast<float>(def->price);
    // The fraction is dropped. In double precision the stored 0.9 times 120 is slightly less than
    // 108 and would be cut to 107; the float product rounds to 108 first.
    return truncToInt(value);
}

// Joins the tower's text with figures computed at the time of the call. The finished text lies in
// the shared buffer and lasts until that is used again; the early return gives the default text
// instead.
const char* DKgamedata::getTowerDesc(int id)
{
    const std::string* desc = findText(m_itemDescs, id);
    // Tower and item texts share one map, so the id range keeps an item's text from being treated
    // as a tower's.
    if (id < 101 || id > 405 || !desc) {
        return m_defaultText.c_str();
    }
    std::string text = *desc;
    text.append("\n  \n");
    const sTowerdef* tower = findIn(m_battleTowers, id);
    const int type = id / 100;
    if (tower && type != 3) {
        const sBulletdef* b = findIn(m_battleBullets, tower->bulletID);
        std::string caption;
        if (b && b->splash_rad > 0.01f) {
            // The molotov's splash is its fire.
            caption = dkFormat("%s (%s %0.0f)",
                               getUIText(type == 2 ? "Fire damage" : "Explosive damage"),
                               getUIText("Splash range"), static_cast<double>(b->splash_rad));
        } else {
            caption = getUIText("Ballistic damage");
        }
        text.append(caption).append(" \n");
        // Guns show the span from normal to critical damage, as in "20.0~30.0"; the other type
        // shows a single figure.
        if (type == 1 || type == 2) {
            const auto [dps, crit] = getTowerDps(tower);
            text.append(getUIText("Damge per second")).append(" ");
            if (type == 1) {
                dkAppendFormat(text, "%0.1f~%0.1f", static_cast<double>(dps),
                               static_cast<double>(crit));
            } else {
                dkAppendFormat(text, "%0.1f", static_cast<double>(dps));
            }
            text.append("  ");
            dkAppendFormat(text, "%s %0.0f", getUIText("Range"), static_cast<double>(tower->range));
        } else if (type == 4) {
            // Uses the same doubling as getTowerDps(). A missing bullet shows a damage of 0
            // instead of ending the text early.
            const float burst2 = static_cast<float>(tower->burst * 2);
            const float damage = b ? b->damage * burst2 : 0.0f;
            const float armor = b ? b->armor_damage * 10.0f * burst2 : 0.0f;
            dkAppendFormat(text, "%s %0.1f ", getUIText("Damage"), static_cast<double>(damage));
            // A figure that would read 0.0 is a stat the mine does not have.
            if (armor >= 0.05f) {
                dkAppendFormat(text, " %s %0.1f ", getUIText("Armor damage"),
                               static_cast<double>(armor));
            }
            text.append(" ");
            dkAppendFormat(text, "%s %0.0f", getUIText("Range"), static_cast<double>(tower->range));
        }
    } else if (tower) {
        // For barracks bulletID is a unit id. The soldier is read from the base set, so its
        // figures here are those before upgrades.
        if (const sUnitdef* u = findIn(m_baseUnits, tower->bulletID)) {
            const sBulletdef* ub =
                u->bulletId != 0 ? findIn(m_battleBullets, u->bulletId) : nullptr;
            // A soldier that shoots is described by its bullet's damage times its attack events,
            // one that does not by its own attack value.
            const float damage = ub ? ub->damage * static_cast<float>(u->atkEventsR) : u->stat.atk;
            text.append(getUIText("Unit")).append(" ").append(getUIText("HP")).append(" ");
            dkAppendFormat(text, "%0.0f", static_cast<double>(u->stat.hp));
            text.append("  ").append(getUIText("Damage")).append(" ");
            dkAppendFormat(text, "%0.1f", static_cast<double>(damage));
        }
    }
    // The text is local and ends with this call, so it is moved to the shared buffer before its
    // address is returned.
    dkSetPathBuffer(text);
    return dkPathBuffer();
}

// Leaves out barracks, the type 3 towers, and lists the file names of the others in order of id.
void DKgamedata::getTowerAnimstr(std::vector<const char*>& out)
{
    for (auto& [id, def] : m_baseTowers) {
        if (id / 100 != 3) {
            out.push_back(def.filename);
        }
    }
}

// The firing sounds were stored as full paths at load, so the list holds distinct paths, ready to
// use.
void DKgamedata::getInGameSndstr(std::vector<const char*>& out)
{
    for (auto& [id, def] : m_baseBullets) {
        pushBackUniqArray(out, def.fireSnd);
    }
}

// Goes by way of the item: its spawnId is the key of the bonus entry. Null when either is missing.
sHeroTowerdef* DKgamedata::getHeroTowerdef(int itemId)
{
    const sItemdef* item = getItemDef(itemId);
    return item ? findIn(m_heroBuffs, item->spawnId) : nullptr;
}

// Here the given id is itself the key, with no item in between.
sHeroTowerdef* DKgamedata::getHeroCostumedef(int id) { return findIn(m_heroBuffs, id); }

// Appends one line per bonus and leaves out those that have no effect. Rates are stored either as
// a factor around 1 or as a bare bonus: 1.25 with asBonus false and 0.25 with asBonus true both
// read "+ 25%". Range is a plain addition in either form.
void DKgamedata::getHeroStatInfo(const sHeroTowerdef* def, std::string& out, bool asBonus)
{
    if (!def) {
        return;
    }
    const float x = asBonus ? 0.0f : 1.0f;
    if (def->firerate_ex > x) {
        out.append(getUIText("Mounted tower fire rate"));
        dkAppendFormat(out, " + %0.0f%%\n", static_cast<double>((def->firerate_ex - x) * 100.0f));
    }
    if (def->power_ex > x) {
        out.append(getUIText("Mounted tower damage"));
        dkAppendFormat(out, " + %0.0f%%\n", static_cast<double>((def->power_ex - x) * 100.0f));
    }
    if (def->range_ex > 0.0f) {
        out.append(getUIText("Mounted tower range"));
        dkAppendFormat(out, " + %0.0f\n", static_cast<double>(def->range_ex));
    }
}

// The mounted figure's name is the unit's file name with "_t" added; an unknown unit gives an
// empty string. The result lies in the shared buffer.
const char* DKgamedata::getHeroTowerMountCcsName(int unitId)
{
    const sUnitdef* unit = findIn(m_battleUnits, unitId);
    dkSetPathBuffer(unit ? std::string(unit->filename) + "_t" : std::string());
    return dkPathBuffer();
}

// Without an upgrade record attached nothing is owned, so applyUpgrade() then leaves the base
// figures as they are.
bool DKgamedata::ownsUpgrade(int id)
{
    return m_pUpgrades && m_pUpgrades->getUpgradeState(id) != 0;
}

// Towers of one type may share a bullet. Collecting by id lists it once, so an upgrade such as
// damage x 1.05 is not applied to it twice. Missing bullets are passed over silently.
std::vector<sBulletdef*> DKgamedata::bulletsOfType(int type)
{
    std::map<int, sBulletdef*> bullets;
    for (auto& [id, tower] : m_battleTowers) {
        if (id / 100 == type) {
            if (sBulletdef* b = findIn(m_battleBullets, tower.bulletID)) {
                bullets.emplace(b->id, b);
            }
        }
    }
    std::vector<sBulletdef*> out;
    for (auto& [id, b] : bullets) {
        out.push_back(b);
    }
    return out;
}

// Changes the battle set in place, starting from its current figures, so the upgrade methods may
// run once after each refill; a second run would add the bonuses again.
void DKgamedata::UpgradeGunTower()
{
    std::vector<sTowerdef*> towers;
    getTowerDefWith(1, towers);
    const std::vector<sBulletdef*> bullets = bulletsOfType(1);
    // Sets the resale share outright, whatever the table gave; the other gun upgrades add to or
    // multiply the present value.
    if (ownsUpgrade(101)) {
        for (sTowerdef* t : towers) t->resell_per = 0.9f;
    }
    if (ownsUpgrade(102)) {
        for (sTowerdef* t : towers) t->range += 10.0f;
    }
    if (ownsUpgrade(103)) {
        for (sBulletdef* b : bullets) b->armor_piercing += 0.05f;
    }
    if (ownsUpgrade(104)) {
        for (sBulletdef* b : bullets) b->damage *= 1.05f;
    }
    // Adds 3 to the hundreds part of atkTypeEx. setCriticalProp() last ran at load with the old
    // value, so it has to run again for the change to take effect.
    if (ownsUpgrade(105)) {
        for (sBulletdef* b : bullets) {
            b->atkTypeEx += 300;
            b->setCriticalProp();
        }
    }
}

// Same pattern as the gun upgrades, for the towers of type 2 and their bullets.
void DKgamedata::UpgradeMoloTower()
{
    std::vector<sTowerdef*> towers;
    getTowerDefWith(2, towers);
    const std::vector<sBulletdef*> bullets = bulletsOfType(2);
    if (ownsUpgrade(201)) {
        for (sBulletdef* b : bullets) b->damage *= 1.05f;
    }
    if (ownsUpgrade(202)) {
        for (sTowerdef* t : towers) t->range += 10.0f;
    }
    if (ownsUpgrade(203)) {
        // The fraction is dropped, so a price of 125 becomes 112. getTowerSellPrice() works from
        // the reduced price afterwards.
        for (sTowerdef* t : towers) t->price = truncToInt(t->price * 0.9);
    }
    if (ownsUpgrade(204)) {
        // Raises the lower part of atkTypeEx by one, so 210 becomes 211; getTowerDps() multiplies
        // by that part and its figure rises accordingly.
        for (sBulletdef* b : bullets) b->atkTypeEx += 1;
    }
    if (ownsUpgrade(205)) {
        for (sBulletdef* b : bullets) b->splash_rad += 5.0f;
    }
}

void DKgamedata::UpgradeBarracks()
{
    std::vector<sTowerdef*> towers;
    getTowerDefWith(3, towers);
    // Keyed by unit id, so a soldier that several barracks put out is strengthened once.
    std::map<int, sUnitdef*> soldiers;
    for (const sTowerdef* t : towers) {
        if (sUnitdef* u = findIn(m_battleUnits, t->bulletID)) {
            soldiers.emplace(u->id, u);
        }
    }
    if (ownsUpgrade(301)) {
        for (auto& [id, u] : soldiers) u->stat.hp += 1.0f;
    }
    if (ownsUpgrade(302)) {
        for (auto& [id, u] : soldiers) {
            u->stat.p_def -= 0.05f;
            u->stat.m_def -= 0.05f;
        }
    }
    if (ownsUpgrade(303)) {
        for (sTowerdef* t : towers) {
            t->atk_rate -= 1.0f;
            t->range += 10.0f;
        }
    }
    // Adds to upgrade 301: a player who owns both has soldiers with 2 more hit points.
    if (ownsUpgrade(304)) {
        for (auto& [id, u] : soldiers) u->stat.hp += 1.0f;
    }
    if (ownsUpgrade(305)) {
        for (auto& [id, u] : soldiers) u->stat.n_zom_hold += 1;
    }
}

void DKgamedata::UpgradeMineTower()
{
    std::vector<sTowerdef*> towers;
    getTowerDefWith(4, towers);
    const std::vector<sBulletdef*> bullets = bulletsOfType(4);
    if (ownsUpgrade(401)) {
        for (sTowerdef* t : towers) t->range += 10.0f;
    }
    // Small in the data but not in the text: getTowerDesc() shows armor damage times 10 and times
    // twice the burst, so with a burst of 1 this adds 1.0 to the figure shown.
    if (ownsUpgrade(402)) {
        for (sBulletdef* b : bullets) b->armor_damage += 0.05f;
    }
    if (ownsUpgrade(403)) {
        for (sTowerdef* t : towers) t->price = truncToInt(t->price * 0.9);
    }
    if (ownsUpgrade(404)) {
        for (sBulletdef* b : bullets) b->damage *= 1.05f;
    }
    if (ownsUpgrade(405)) {
        for (sBulletdef* b : bullets) b->splash_rad += 5.0f;
    }
}

sItemdef* DKgamedata::getItemDef(int id) { return findIn(m_items, id); }

// Appends the items of one shop or inventory group in order of id. Besides thousands and hundreds
// of the id, some group numbers stand for a rule of their own.
void DKgamedata::getItemDefGrp(int group, std::vector<sItemdef*>& out)
{
    for (auto& [id, item] : m_items) {
        // An item is listed when it has a price and is not a later step of an upgrade chain, which
        // is what upgrade_from above 1 marks.
        const bool listed = item.upgrade_from <= 1 && item.price != 0;
        bool take = false;
        switch (group) {
            case -1:
                take = true;
                break;
            case 0:
                take = listed;
                break;
            // Groups 2 and 24 divide the same range of ids between them: items that do not stack
            // here, stackable ones there.
            case 2:
                take = listed && id >= 2000 && id <= 2999 && item.stackable <= 0;
                break;
            case 24:
                take = listed && id >= 2000 && id <= 2999 && item.stackable > 0;
                break;
            // These two go by hundreds, so group 10 takes the ids 1000 to 1099, while group 20
            // below takes the whole thousand and the 6000s.
            case 10:
            case 11:
                take = listed && id / 100 == group;
                break;
            case 20:
                take = listed && ((id >= 1000 && id <= 1999) || (id >= 6000 && id <= 6999));
                break;
            case 21:
                take = listed && ((id >= 4000 && id <= 4999) || (id >= 7000 && id <= 7999));
                break;
            // Takes every item of an upgrade chain, later steps and unpriced ones included,
            // because the listing rule is not applied.
            case 22:
                take = item.upgrade_from > 0;
                break;
            default:
                // Other groups go by thousands: group 3 takes the ids 3000 to 3999.
                take = listed && id / 1000 == group;
                break;
        }
        if (take) {
            out.push_back(&item);
        }
    }
}

// A group without a title of its own is shown as the inventory. The title is looked up as an
// interface text and stays in English when there is no translation.
const char* DKgamedata::getItemCatStr(int group)
{
    const char* key = "INVENTORY";
    switch (group) {
        case 2:
            key = "FIRE SUPPORT";
            break;
        case 3:
            key = "SNIPER";
            break;
        case 4:
        case 21:
            key = "HERO";
            break;
        case 6:
            key = "CONSUMABLE";
            break;
        case 8:
            key = "BASECAMP";
            break;
        case 10:
            key = "MERCENARY";
            break;
        case 11:
            key = "BARRICADE";
            break;
        default:
            break;
    }
    return getUIText(key);
}

// Composes the description by kind of item, which the id range decides. Some paths return a stored
// text and others the shared buffer, so callers should treat the result as short-lived.
const char* DKgamedata::getItemDesc(const sItemdef* item)
{
    if (!item) {
        return m_defaultText.c_str();
    }
    const int id = item->id;
    constexpr const char* kNotFound = "DEF NOT FOUND";
    const auto coolLine = [&](std::string& text, const char* caption) {
        dkAppendFormat(text, "%s %0.0f%s", getUIText(caption), static_cast<double>(item->cooltime),
                       getUIText("sec"));
    };
    // The composed text is local to the call, so it is put into the shared buffer, from where it
    // can be returned.
    const auto finish = [](const std::string& text) {
        dkSetPathBuffer(text);
        return static_cast<const char*>(dkPathBuffer());
    };
    if (item->upgrade_from >= 1) {
        if (id >= 8000 && id <= 8999) {
            return getDesc(id);
        }
        // The steps of an upgrade chain share the text of the first step: item 3014 looks up 3014
        // - 4 + 1 = 3011.
        const std::string* first = findText(m_itemDescs, id - id % 10 + 1);
        if (!first) {
            return m_defaultText.c_str();
        }
        std::string text = *first + "\n";
        // The last two digits of exType are the number of rounds, so 203 means 3. One round or
        // none is not mentioned.
        const int rounds = item->exType % 100;
        if (id >= 3000 && id <= 3999) {
            const sBulletdef* b = getBulletDef(item->spawnId);
            if (!b) {
                return finish(text + kNotFound);
            }
            text.append(getUIText("Damage")).append(" ");
            dkAppendFormat(text, "%0.1f~%0.1f", static_cast<double>(b->damage),
                           static_cast<double>(b->damage * b->critMul));
            if (rounds > 1) {
                dkAppendFormat(text, " x %i", rounds);
            }
            text.append("\n");
            coolLine(text, "Reload time");
            return finish(text);
        }
        if (id >= 2000 && id <= 2999) {
            const sBulletdef* b = getBulletDef(item->spawnId);
            if (!b) {
                return finish(text + kNotFound);
            }
            // Shows the number of rounds, or the damage per tick of a lasting effect when there is
            // a single round; other items show the cooldown alone.
            if (rounds > 1) {
                dkAppendFormat(text, "%s %i%s\n", getUIText("Round of fire"), rounds,
                               getUIText("round"));
            } else if (b->projType == kProjEffectOverTime) {
                dkAppendFormat(text, "%s %0.1f\n", getUIText("Damage per tick"),
                               static_cast<double>(b->damage));
            }
            coolLine(text, "Cooldown");
            return finish(text);
        }
        if (id >= 5000 && id <= 5999) {
            const sHeroTowerdef* h = getHeroTowerdef(id);
            if (!h) {
                return finish(text + kNotFound);
            }
            // The bonuses of mounted heroes are stored as factors around 1, hence false here;
            // those of costumes further down are bare bonuses.
            getHeroStatInfo(h, text, false);
            return finish(text);
        }
        return first->c_str();
    }
    // Items outside an upgrade chain have a text of their own.
    const std::string* own = findText(m_itemDescs, id);
    if (id >= 1000 && id <= 1999) {
        if (!own) {
            return m_defaultText.c_str();
        }
        std::string text = *own + "\n";
        // Takes the battle copy of the unit, so the hit points shown are those it will fight with.
        const sUnitdef* u = getUnitDef(item->spawnId);
        if (!u) {
            return finish(text + kNotFound);
        }
        text.append(getUIText("HP")).append(" ");
        dkAppendFormat(text, "%0.0f", static_cast<double>(u->stat.hp));
        dkAppendFormat(text, " %s %0.0f%s", getUIText("Cooldown"),
                       static_cast<double>(item->cooltime), getUIText("sec"));
        return finish(text);
    }
    if (id >= 4000 && id <= 4999) {
        if (!own) {
            return m_defaultText.c_str();
        }
        std::string text = *own + "\n";
        // The costume's bonus entry has the same id as the item, so spawnId is not used here.
        const sHeroTowerdef* c = getHeroCostumedef(id);
        if (!c) {
            return finish(text + kNotFound);
        }
        if (!c->isNoBuff()) {
            text.append("\n").append(getUIText("Costume bonus stat")).append("\n");
            getHeroStatInfo(c, text, true);
        }
        return finish(text);
    }
    return own ? own->c_str() : m_defaultText.c_str();
}

const char* DKgamedata::getItemDesc(int id)
{
    const sItemdef* item = getItemDef(id);
    return item ? getItemDesc(item) : m_defaultText.c_str();
}

const char* DKgamedata::getDesc(int id)
{
    const std::string* text = findText(m_itemDescs, id);
    return text ? text->c_str() : m_defaultText.c_str();
}

// Returns null for an unknown id, unlike the neighbouring getters, so the caller has to test the
// result.
const char* DKgamedata::getUpgradeDef(int id)
{
    const std::string* text = findText(m_upgradeDescs, id);
    return text ? text->c_str() : nullptr;
}

const char* DKgamedata::getTipDesc(int id)
{
    const std::string* text = findText(m_tipDescs, id);
    return text ? text->c_str() : m_defaultText.c_str();
}

const char* DKgamedata::getstageDesc(int mapId)
{
    const std::string* text = findText(m_mapDescs, mapId);
    return text ? text->c_str() : m_defaultText.c_str();
}

// A text without a translation is shown as its key, which is why the keys are readable English. In
// that case the caller's own pointer comes back, so the key must live as long as the result is
// used. A null key gives an empty string.
const char* DKgamedata::getUIText(const char* key)
{
    if (!key) {
        return "";
    }
    const auto it = m_uiTexts.find(key);
    return it == m_uiTexts.end() ? key : it->second.c_str();
}

// The last digit of the id is the level, so item 3014 gives "btn1_lv4.png". Items outside a chain,
// and ids that end in 0, have no badge and give an empty name.
std::string DKgamedata::getUpgradeLevelSpriteName(const sItemdef* def)
{
    if (!def || def->upgrade_from == 0 || def->id % 10 == 0) {
        return {};
    }
    return dkFormat("btn1_lv%i.png", def->id % 10);
}

// Returns null for an item without a level badge.
eng::Sprite* DKgamedata::getUpgradeLevelSprite(const sItemdef* def)
{
    const std::string name = getUpgradeLevelSpriteName(def);
    if (name.empty()) {
        return nullptr;
    }
    const std::string path = dkResPath(kUiFolder, name);  // a copy: the shared buffer is reused
    return dkCreateSprite(path, eng::Vec2(0.0f, 0.0f), eng::Vec2(0.5f, 0.0f));
}

DKgamedata::sStgReward* DKgamedata::getStgReward(int mapId) { return findIn(m_stgRewards, mapId); }

// Splits the stage's sum into a bonus for the first clear, about 70 percent, and a rest scaled by
// the stars. For a sum of 100 and two stars the rest is 30 and pays 22; a first clear adds 70 and
// makes it 92.
int DKgamedata::getStageClearRewardZetCoin(int mapId, int difficulty, int stars, bool firstClear)
{
    // No stars means that nothing was earned, which is settled before the other arguments are
    // looked at.
    if (stars <= 0) {
        return 0;
    }
    // The difficulty is used as an array index below, so a value outside 0 to 2 must not get past
    // this point.
    if (difficulty < 0 || difficulty >= 3) {
        eng::showMessageBox(
            dkFormat("DKgamedata::getStageClearReward - invalid map:%i level:%i", mapId, difficulty),
            "ERROR");
        return 0;
    }
    const sStgReward* row = getStgReward(mapId);
    if (!row) {
        return 0;
    }
    // The row lists Easy, Normal, Hard; difficulties count Normal, Easy, Hard.
    constexpr int kColumn[3] = {1, 0, 2};
    const long long base = row->rewards[kColumn[difficulty]];
    if (base <= 0) {
        return 0;
    }
    // Divides before multiplying, so an amount that is not a multiple of 10 leaves its remainder
    // in the rest: 105 splits into 70 and 35.
    const long long bonus = base / 10 * 7;
    const long long rest = base - bonus;
    const double factor = stars == 1 ? 0.5 : stars == 2 ? 0.75 : 1.0;
    const long long pay = static_cast<long long>(factor * static_cast<double>(rest)) +
                          (firstClear ? bonus : 0);
    return pay > INT_MAX ? INT_MAX : static_cast<int>(pay);
}

// Loads the descriptions and interface texts for one language, where 0 is English. Descriptions
// are read for each language including English, since they are keyed by number and have no
// built-in wording.
void DKgamedata::loadLocalString(int lang)
{
    const std::pair<const char*, std::map<int, std::string>*> descFiles[] = {
        {"desc_unit", &m_unitDescs}, {"desc_upgrade", &m_upgradeDescs}, {"desc_item", &m_itemDescs},
        {"desc_map", &m_mapDescs},   {"desc_tip", &m_tipDescs},
    };
    for (const auto& [base, texts] : descFiles) {
        DKstrParser parser;
        parser.loadDescFile(dkDatPath(getLocalTextFile(base, lang)), *texts);
    }
    // English captions are their own keys, but a pack may give English
    // players other words for some (a key that names a vendor's service is
    // shown as our own cloud backup): English reads its file when there is one.
    const std::string uiFile = dkDatPath(getLocalTextFile("desc_ui", lang));
    const eng::FileUtils* files = eng::FileUtils::get();
    if (lang != 0 || (files && files->isFileExist(uiFile))) {
        DKstrParser parser;
        parser.loadUiTextFile(uiFile, m_uiTexts);
    }
}

// Finds the language and the shape and density of the screen. Missing platform or director objects
// leave the figures concerned at their earlier values, or the density at 0.
void DKgamedata::checkDeviceInfo()
{
    if (const eng::Platform* platform = eng::Platform::get()) {
        language = static_cast<int>(platform->getLanguage());
    }
    // Keeps the language found at start apart from the one in use, and is set before the early
    // returns so that it is filled in without a screen too.
    deviceLanguage = language;
    const eng::Director* director = eng::Director::get();
    const eng::Platform* platform = eng::Platform::get();
    if (!director) {
        return;
    }
    const eng::Size frame = director->getFrameSize();
    const float longSide = std::max(frame.width, frame.height);
    const float shortSide = std::min(frame.width, frame.height);
    // A view without a size has no shape; leave the figures at 0.
    if (shortSide <= 0.0f) {
        return;
    }
    // Long side over short side, so the orientation does not matter: 1024 x 768 gives 133, the
    // value that stageScaleFor() tests for.
    aspectX100 = truncToInt(100.0 * longSide / shortSide);
    const float dpi = platform ? platform->getDpi() : 0.0f;
    // Window units per pixel times pixels per inch. A window 640 units high on a frame of 1280
    // pixels at 320 dpi gives 160 units per inch.
    const float perInch = director->getWinSize().height / frame.height * dpi;
    unitsPerInch = truncToInt(perInch);
}

// Scales a stage picture to cover the window. Without a director the size is empty and the scale
// becomes 1.
void DKgamedata::fitStage(eng::Node* sprite)
{
    if (!sprite) {
        return;
    }
    const eng::Director* director = eng::Director::get();
    sprite->setScale(
        stageScaleFor(director ? director->getWinSize() : eng::Size{}, sprite->getContentSize()));
}

// Takes the larger of the two ratios, so the picture covers the window both ways and may reach
// past it in one. For a window of 960 x 640 and a picture of 1000 x 700 the ratios are 0.9648 and
// about 0.919, so 0.9648 is used. The factor k adds a small margin, a larger one on 4:3 screens.
float DKgamedata::stageScaleFor(eng::Size window, eng::Size picture) const
{
    const float k = aspectX100 == 133 ? 1.08f : 1.005f;
    // Without a width there is nothing to fit, and a picture width of 0 would divide by zero, so
    // the scale stays 1.
    if (!(window.width > 0 && picture.width > 0)) {
        return 1.0f;
    }
    const float byWidth = window.width * k / picture.width;
    const float byHeight = picture.height > 0 ? window.height * k / picture.height : 0.0f;
    return std::max(byWidth, byHeight);
}

// Starts again from the base set, so calling it repeatedly does not pile up bonuses. The refill
// may replace the map entries: pointers to battle units, towers and bullets taken earlier should
// be fetched anew afterwards.
void DKgamedata::applyUpgrade()
{
    m_battleUnits = m_baseUnits;
    m_battleTowers = m_baseTowers;
    m_battleBullets = m_baseBullets;
    for (auto& [id, unit] : m_battleUnits) {
        // The names came from 63-character cells, so their paths always fit.
        dkCopyField(unit.showupsnd, toSndPath(unit.showupsnd));
        dkCopyField(unit.deadsnd, toSndPath(unit.deadsnd));
    }
    UpgradeGunTower();
    UpgradeMoloTower();
    UpgradeBarracks();
    UpgradeMineTower();
}

// Turns "groan" into "snd_ios/groan.mp3". The result lies in one member buffer that the next call
// overwrites, so callers copy it or use it at once. A path too long for the buffer is cut.
const char* DKgamedata::toSndPath(std::string_view name)
{
    const std::string copy(name);  // the name may live in this very buffer
    std::snprintf(m_sndPath, sizeof m_sndPath, "%s/%s.%s", "snd_ios", copy.c_str(), "mp3");
    return m_sndPath;
}

// Null means that there is no such text, which leaves the substitute to the caller. The pointer
// leads into the map and holds until its texts are reloaded.
const std::string* DKgamedata::findText(const std::map<int, std::string>& texts, int id) const
{
    const auto it = texts.find(id);
    return it == texts.end() ? nullptr : &it->second;
}
