/*
 * Checks that the pack's tables agree with each other, so that an id written in one table leads to
 * a real row in another. The fixture reads the unit, bullet, tower, item and hero buff tables and
 * maps the ids of each to row numbers; the tests walk the rows and look their references up in
 * those maps. Which table a reference belongs to often depends on another column or on the digits
 * of the row's own id. The reward file has no such table and is split line by line in the last
 * test.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

// Rows of a table by id (the "id" column).
std::map<int, std::size_t> byId(const PackTable& table)
{
    std::map<int, std::size_t> ids;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // emplace keeps the first row of a repeated id. The repeat fails the test that is running,
        // and later lookups go on with the first row.
        EXPECT_TRUE(ids.emplace(table.number(r, "id"), r).second)
            << "id " << table.number(r, "id") << " twice";
    }
    return ids;
}

// Turns a cell such as "2,1000,0" into the numbers 2, 1000 and 0. std::stoi throws on a piece that
// does not begin with a number, which ends the test as failed.
std::vector<int> ints(const std::string& cell)
{
    std::vector<int> values;
    for (const std::string& piece : split(cell, ',')) {
        values.push_back(std::stoi(piece));
    }
    return values;
}

class ContentPackTables : public PackTest {
protected:
    PackTable units = readPackTable("dat/unit.zip");
    PackTable bullets = readPackTable("dat/bullets.zip");
    PackTable towers = readPackTable("dat/tower.zip");
    PackTable items = readPackTable("dat/item.zip");
    PackTable heroBuffs = readPackTable("dat/unit_pc_ex.zip");
    // Members are initialised in the order they are declared, so the id maps must stay below the
    // tables they are built from.
    std::map<int, std::size_t> unitIds = byId(units);
    std::map<int, std::size_t> bulletIds = byId(bullets);
    std::map<int, std::size_t> towerIds = byId(towers);
    std::map<int, std::size_t> itemIds = byId(items);
    std::map<int, std::size_t> heroBuffIds = byId(heroBuffs);
};

// Every column a loader asks for must be in the header: a missing one is
// reported on every row and reads column 0 instead.
TEST_F(ContentPackTables, HeadersHoldEveryColumnTheLoadersRead)
{
    // Keyed by the address of the fixture's tables, so nothing is copied. A column that a loader
    // starts to read should be added to its list here.
    const std::map<const PackTable*, std::vector<std::string>> wanted = {
        {&units, {"id", "filename", "aniFPS", "TypeEx", "Immune", "spd", "hp", "score",
                  "bulletId", "atkRange", "p_def", "m_def", "timeout", "n_zom_hold", "base_dmg",
                  "atk", "actionsnd", "deadsnd", "showupsnd", "deadani", "spawner"}},
        {&bullets, {"id", "damage", "projType", "Immune", "velocity", "atkType", "atkTypeEx",
                    "armor_piercing", "armor_damage", "addDmg_type", "splash_rad",
                    "splash_decay", "boomAni", "deadAni", "FireSnd", "filename", "name"}},
        {&towers, {"id", "bulletID", "range", "price", "resell_per", "atk_rate", "burst",
                   "burstrate", "filename", "flashname", "turret", "name"}},
        {&items, {"id", "spawnType", "spawnId", "cooltime", "exType", "price", "priceZ",
                  "upgrade_from", "aimpoint_ani", "stackable", "btn_icon", "sound", "name"}},
        {&heroBuffs, {"id", "exfire", "range_ex", "firerate_ex", "power_ex"}},
    };
    for (const auto& [table, columns] : wanted) {
        // Stops the test at once, since column and row checks on a table that was not read would
        // only bury the real cause.
        ASSERT_TRUE(table->read);
        for (const std::string& column : columns) {
            EXPECT_TRUE(table->columns.count(column)) << column;
        }
        for (std::size_t r = 0; r < table->rows.size(); ++r) {
            // The sizes must be equal, so a row with too many cells fails here as well as one with
            // too few.
            EXPECT_EQ(table->rows[r].size(), table->columns.size()) << "row " << r << " is short";
        }
    }
    // Column 0 is what a missing column falls back to; in the unit table that is the name.
    EXPECT_EQ(units.columns.at("name"), 0);
}

TEST_F(ContentPackTables, IdsTheGameUsesDirectlyExist)
{
    for (const int id : {1000, 9000, 4041, 4042, 4043, 1010, 1006, 1004, 1014, 2003, 3009, 3015,
                         4006, 3004}) {
        EXPECT_TRUE(unitIds.count(id)) << "unit " << id;
    }
    for (const int id : {151, 200}) {
        EXPECT_TRUE(bulletIds.count(id)) << "bullet " << id;
    }
    for (int type = 1; type <= 4; ++type) {
        for (int level = 1; level <= 5; ++level) {
            // Four types with five levels each: 101 to 105, 201 to 205 and so on up to 405.
            EXPECT_TRUE(towerIds.count(type * 100 + level)) << "tower " << type * 100 + level;
        }
    }
    for (int level = 1; level <= 5; ++level) {
        EXPECT_TRUE(towerIds.count(900 + level)) << "camp " << 900 + level;
    }
    // The price checks below look up 4021 and 4031 with at(), which throws when the id is missing.
    for (const int id : {1101, 1010, 2011, 3031, 4011, 5011, 7001, 8001, 4021, 4031}) {
        EXPECT_TRUE(itemIds.count(id)) << "item " << id;
    }
    // First-clear rewards go through the normal purchase, so they must be free.
    EXPECT_EQ(items.number(itemIds.at(4021), "price"), 0);
    EXPECT_EQ(items.number(itemIds.at(4031), "price"), 0);
}

TEST_F(ContentPackTables, UnitsNameOnlyDefinedBulletsAndUnits)
{
    for (std::size_t r = 0; r < units.rows.size(); ++r) {
        const int id = units.number(r, "id");
        const int bullet = units.number(r, "bulletId");
        // 0 stands for a unit without a bullet; any other value must be a bullet id.
        EXPECT_TRUE(bullet == 0 || bulletIds.count(bullet)) << "unit " << id;
        // The first number picks the kind of spawner and decides what the others mean: unit ids
        // for 1 and above, a bullet id in the third place for -1, and one in the fourth place for
        // -4. For other kinds no reference is checked.
        const std::vector<int> spawner = ints(units.cell(r, "spawner"));
        ASSERT_FALSE(spawner.empty());
        ASSERT_LE(spawner.size(), 5u) << "unit " << id;
        const int kind = spawner[0];
        if (kind >= 1) {
            for (std::size_t i = 1; i < spawner.size(); ++i) {
                // A 0 is an unused place. In "1,1000,0" only 1000 is looked up among the units.
                EXPECT_TRUE(spawner[i] == 0 || unitIds.count(spawner[i])) << "unit " << id;
            }
        } else if (kind == -1) {
            // at() throws if the list is too short for its kind, so a missing bullet place fails
            // the test too.
            EXPECT_TRUE(bulletIds.count(spawner.at(2))) << "unit " << id;
        } else if (kind == -4) {
            EXPECT_TRUE(bulletIds.count(spawner.at(3))) << "unit " << id;
        }
        EXPECT_NE(units.cell(r, "deadani"), "") << "unit " << id;
        EXPECT_NE(units.cell(r, "showupsnd"), "0") << "unit " << id << " needs a show-up sound";
    }
}

TEST_F(ContentPackTables, BulletsCanDoWhatTheirKindNeeds)
{
    // Collects the effect names of units and bullets together, because either table may be the one
    // that names an effect checked at the end.
    std::set<std::string> deathEffects;
    for (std::size_t r = 0; r < units.rows.size(); ++r) {
        deathEffects.insert(units.cell(r, "deadani"));
    }
    for (std::size_t r = 0; r < bullets.rows.size(); ++r) {
        const int id = bullets.number(r, "id");
        const int atkType = bullets.number(r, "atkType");
        const int atkTypeEx = bullets.number(r, "atkTypeEx");
        deathEffects.insert(bullets.cell(r, "deadAni"));
        if (atkType == 3) {
            // With 305 the part above the last two digits is 3; below 100 it would be 0.
            EXPECT_GE(atkTypeEx, 100) << "bullet " << id << ": damage over time needs seconds";
        }
        if (atkType == 101) {
            // Only the last digit counts here: 24 fails while 25 passes.
            EXPECT_NE(atkTypeEx % 10, 4) << "bullet " << id << ": speed digit 4 has no factor";
        }
        if (atkType == 10) {
            // For this attack type atkTypeEx is not a number of digits with meanings but the id of
            // a unit.
            EXPECT_TRUE(unitIds.count(atkTypeEx)) << "bullet " << id << " zombifies into nothing";
        }
        const std::string filename = bullets.cell(r, "filename");
        // The test for empty has to come first, as front() on an empty string is undefined.
        if (!filename.empty() && filename.front() == '_') {
            EXPECT_EQ(bullets.cell(r, "name"), filename) << "bullet " << id;
        }
    }
    // Cached only when some death effect names them.
    for (const char* name : {"hit1", "boom6", "boom9"}) {
        EXPECT_TRUE(deathEffects.count(name)) << name;
    }
}

TEST_F(ContentPackTables, TowersNameTheirBulletsSoldiersAndParts)
{
    for (std::size_t r = 0; r < towers.rows.size(); ++r) {
        const int id = towers.number(r, "id");
        // Tower ids are type times 100 plus level, so 305 is type 3 and 902 is type 9.
        const int type = id / 100;
        // What bulletID refers to depends on the type: a unit for type 3, two towers packed into
        // one number for type 9, a bullet for the rest.
        const int ref = towers.number(r, "bulletID");
        if (type == 3) {
            EXPECT_TRUE(unitIds.count(ref)) << "barracks " << id;
            // Soldiers in 9100-9199 walk to the rally point instead of dropping.
            EXPECT_EQ(ref / 100, 91) << "barracks " << id;
        } else if (type == 9) {
            // The number holds the gun tower's id in the thousands and the mine tower's id in the
            // last three digits: 101401 gives 101 and 401. Each count is 0 or 1, so 2 means both
            // exist.
            EXPECT_EQ(towerIds.count(ref / 1000) + towerIds.count(ref % 1000), 2u) << "camp " << id;
            EXPECT_EQ(ref / 1000 / 100, 1) << "camp " << id << ": the gun part is a gun tower";
            // Evaluated from left to right: 101401 % 1000 is 401, and 401 / 100 is 4.
            EXPECT_EQ(ref % 1000 / 100, 4) << "camp " << id << ": the mine part is a mine tower";
        } else {
            EXPECT_TRUE(bulletIds.count(ref)) << "tower " << id;
        }
    }
    const std::size_t gun = towerIds.at(101);
    EXPECT_EQ(towers.cell(gun, "filename"), "gun1") << "the fallback gun must be a real tower's";
}

TEST_F(ContentPackTables, ItemsNameWhatTheyFireOrPlace)
{
    for (std::size_t r = 0; r < items.rows.size(); ++r) {
        const int id = items.number(r, "id");
        const int spawnType = items.number(r, "spawnType");
        const int spawnId = items.number(r, "spawnId");
        // Spawn type 10000 makes spawnId a bullet, 20000 makes it a unit. The ASSERT guards the
        // at() in the splash check, which would throw on an unknown id.
        if (spawnType == 10000) {
            ASSERT_TRUE(bulletIds.count(spawnId)) << "item " << id;
            // Weapons fire at a point, so only a splash hits anything.
            EXPECT_GT(bullets.decimal(bulletIds.at(spawnId), "splash_rad"), 0.01f) << "item " << id;
        }
        if (spawnType == 20000) {
            ASSERT_TRUE(unitIds.count(spawnId)) << "item " << id;
            EXPECT_NE(spawnId / 100, 91) << "item " << id << ": 9100-9199 never start acting";
        }
        if (spawnType != 0) {
            EXPECT_NE(items.cell(r, "aimpoint_ani"), "0") << "item " << id << " needs an aim marker";
        }
        // Ids 4000 to 4999 are heroes. The item places a unit whose TypeEx must be 100, and its
        // buff row is found under the item's own id, not the unit's.
        if (id / 1000 == 4) {
            ASSERT_TRUE(unitIds.count(spawnId)) << "hero item " << id;
            EXPECT_EQ(units.number(unitIds.at(spawnId), "TypeEx"), 100) << "hero item " << id;
            EXPECT_TRUE(heroBuffIds.count(id)) << "hero item " << id << " needs a buff row";
            // Only ids ending in 1, such as 4021, must name another item in exType.
            if (id % 10 == 1) {
                EXPECT_TRUE(itemIds.count(items.number(r, "exType"))) << "hero " << id;
            }
        }
        // For ids 5000 to 5999 spawnId is neither bullet nor unit but the id of a row in the hero
        // buff table.
        if (id / 1000 == 5) {
            EXPECT_TRUE(heroBuffIds.count(spawnId)) << "hero level " << id;
        }
        const int from = items.number(r, "upgrade_from");
        // 0 and 1 are not item ids here. Anything higher must be the id just before: an item 4022
        // may only be upgraded from 4021.
        if (from > 1) {
            EXPECT_EQ(from, id - 1) << "item " << id;
            EXPECT_TRUE(itemIds.count(from)) << "item " << id;
        }
    }
    for (std::size_t r = 0; r < heroBuffs.rows.size(); ++r) {
        const int exfire = heroBuffs.number(r, "exfire");
        EXPECT_TRUE(exfire == 0 || bulletIds.count(exfire)) << "hero buff " << heroBuffs.number(r, "id");
    }
}

TEST_F(ContentPackTables, RewardTableHasAPositiveRowForEveryStage)
{
    const std::vector<std::string> lines = readPackLines("dat/reward_dat.zip");
    EXPECT_GE(lines.size(), 27u);
    std::map<int, std::vector<int>> rewards;
    // Starts at 1 because the first line is not a reward row. Each other line is a stage number, a
    // tab and a list of amounts.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = split(lines[i], '\t');
        ASSERT_EQ(cells.size(), 2u) << lines[i];
        rewards[std::stoi(cells[0])] = ints(cells[1]);
    }
    for (const int area : {1, 2, 3, 4, 5}) {
        for (int location = 1; location <= 5; ++location) {
            // Indexing a map adds an empty list for a stage that is absent, so the size check
            // reports that stage by number. It also has to precede min_element, whose result could
            // not be read for an empty list.
            const std::vector<int>& r = rewards[area * 10 + location];
            ASSERT_EQ(r.size(), 3u) << area * 10 + location;
            // If the smallest of the three amounts is above 0, all three are.
            EXPECT_GT(*std::min_element(r.begin(), r.end()), 0) << area * 10 + location;
        }
    }
}

}  // namespace

}  // namespace content::check
