/*
 * Checks how the game data reads its tab-separated tables, derives fields from them, applies
 * upgrades and composes the texts shown to the player. A test writes its tables first and then
 * calls start(), which brings up a headless app and a fresh singleton that loads them. Later
 * changes to the files count only after another reset. Bad data is reported through message boxes
 * while loading goes on, so many tests compare both the values that were kept and the exact boxes
 * that were raised.
 */
#include "game/data/DKgamedata.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/node.h"
#include "game/data/dkTableWriter.h"
#include "game/data/sUpgradedef.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"

namespace {

// Tables are written first; start() then brings up the app and a fresh singleton.
class GameDataTest : public ::testing::Test {
protected:
    // The language is set and the old singleton dropped before ref(), because the tables are
    // loaded there. A test may call this again: the assets stay, while the app and its recorded
    // boxes are replaced.
    void start(eng::Size frame = {1280, 720}, eng::Language language = eng::Language::English)
    {
        m_app = std::make_unique<test::HeadlessApp>(frame, assets.root());
        m_app->platform().setEchoMessageBoxes(false);
        m_app->platform().setLanguage(language);
        test::resetGameSingletons();
        data = &DKgamedata::ref();
    }
    // The member m_app still exists at this point, so the singletons are reset while their app is
    // running.
    void TearDown() override { test::resetGameSingletons(); }

    // Filters by the box's text only, not its title, and returns both joined as "title: text" in
    // the order they were raised. The empty default matches every box.
    std::vector<std::string> boxes(std::string_view containing = {}) const
    {
        std::vector<std::string> out;
        for (const auto& box : m_app->platform().getMessageBoxes()) {
            if (box.text.find(containing) != std::string::npos) {
                out.push_back(box.title + ": " + box.text);
            }
        }
        return out;
    }
    test::HeadlessApp& app() { return *m_app; }

    test::DataAssets assets;
    DKgamedata* data = nullptr;

private:
    std::unique_ptr<test::HeadlessApp> m_app;
};

// Copies the C strings so that comparisons look at the characters and not at the pointers.
std::vector<std::string> strings(const std::vector<const char*>& list)
{
    return {list.begin(), list.end()};
}

std::vector<int> ids(const std::vector<sItemdef*>& items)
{
    std::vector<int> out;
    for (const sItemdef* item : items) {
        out.push_back(item->id);
    }
    return out;
}

}  // namespace

TEST_F(GameDataTest, UnitRowsNeedMoreThanFiveCellsAndTheFirstOfAnIdStays)
{
    // The row "five" has exactly five cells and is dropped, while "six" has six and stays. The
    // header has no atk column on purpose.
    assets.addTable("unit",
                    "name\tid\thp\tspd\tfilename\tspawner\n"
                    "five\t1001\t5\t6\tzomA\n"
                    "six\t1002\t5\t6\tzomB\t2,4041,0,4042\n"
                    "again\t1002\t99\t6\tzomC\t0\n");
    start();
    EXPECT_EQ(data->getUnitDef(1001), nullptr);
    const sUnitdef* six = data->getUnitDef(1002);
    ASSERT_NE(six, nullptr);
    EXPECT_STREQ(six->name, "six");
    EXPECT_FLOAT_EQ(six->stat.hp, 5.0f);
    // Column 0 holds the name here, and "six" read as a number gives 0.
    EXPECT_FLOAT_EQ(six->stat.atk, 0.0f);  // a column the header lacks reads column 0
    EXPECT_FALSE(boxes("indexNotFound ID:atk").empty());
    // Of the values after the leading 2, only 4041 and 4042 count; the 0 between them does not.
    EXPECT_EQ(six->spawnCount, 2);
    EXPECT_EQ(boxes("SAME"),
              (std::vector<std::string>{"ERROR: DKgamedata::init - SAME zUnitdef ID:1002"}));
}

TEST_F(GameDataTest, UnitListsAndTexts)
{
    // The rows are out of id order on purpose: the lists below come back sorted by id, with 9001
    // last.
    test::unitTable()
        .add({{"id", "9001"}, {"filename", "hero"}, {"bulletId", "7"}, {"Immune", "13"}})
        .add({{"id", "1001"}, {"filename", "zomB"}, {"Immune", "4"}, {"spawner", "1,1002"}})
        .add({{"id", "1002"}, {"filename", "zomB"}, {"showupsnd", "zdead"}, {"spawner", "-3"}})
        .add({{"id", "2001"}, {"filename", "zomC"}, {"Immune", "-3"}, {"spawner", "5"}})
        .writeTo(assets, "unit");
    test::bulletTable().add({{"id", "7"}, {"atkType", "11"}}).writeTo(assets, "bullets");
    start();

    std::vector<const char*> names;
    data->getChrAnimstr(1, names);
    // The argument picks the thousands of the id, so 1 means 1001 and 1002, and -1 means all
    // units. A name used by two units is listed twice.
    EXPECT_EQ(strings(names), (std::vector<std::string>{"zomB", "zomB"}));
    names.clear();
    data->getChrAnimstr(-1, names);
    EXPECT_EQ(strings(names), (std::vector<std::string>{"zomB", "zomB", "zomC", "hero"}));
    names.clear();
    data->getZombieshowupSndstr(names);
    // Unlike the animation names, each sound is listed once, although several units share the
    // default zshow.
    EXPECT_EQ(strings(names), (std::vector<std::string>{"zshow", "zdead"}));

    // The text joins up to three parts: the attack, a trait from Immune, and one from spawner.
    // Immune 4 gives Burrower, and the spawner "1,1002" gives Spawn on Death.
    EXPECT_EQ(data->getUnitAbilityInfo(data->getUnitDef(1001)),
              "Melee Attack : Burrower : Spawn on Death");
    // Negative numbers have meanings of their own: spawner -3 is Teleportation here, and Immune -3
    // is Runner in the next check.
    EXPECT_EQ(data->getUnitAbilityInfo(data->getUnitDef(1002)), "Melee Attack : Teleportation");
    EXPECT_EQ(data->getUnitAbilityInfo(data->getUnitDef(2001)),
              "Melee Attack : Runner : Spawn on Time");
    // The attack word comes from the unit's bullet: bullet 7 has atkType 11, which reads as a
    // stun.
    EXPECT_EQ(data->getUnitAbilityInfo(data->getUnitDef(9001)), "Stun Attack : Bird");
    EXPECT_EQ(data->getUnitAbilityInfo(nullptr), "");

    struct Grade {
        float x;
        const char* def;
        const char* speed;
    };
    // One number is fed to both scales, and neighbouring rows sit on either side of a limit, such
    // as 0.49 and 0.5 for defence or 15.9 and 16 for speed. A value equal to a limit belongs to
    // the higher step.
    const Grade grades[] = {
        {0.49f, "Very Strong", "Very Slow"}, {0.5f, "Strong", "Very Slow"},
        {0.99f, "Normal", "Very Slow"},      {1.01f, "Little Weak", "Very Slow"},
        {1.5f, "Very Weak", "Very Slow"},    {15.9f, "Very Weak", "Very Slow"},
        {16.0f, "Very Weak", "Slow"},        {59.9f, "Very Weak", "Very Fast"},
        {60.0f, "Very Weak", "Super Fast"}};
    for (const Grade& g : grades) {
        EXPECT_STREQ(data->getGradeStrDef(g.x), g.def) << g.x;
        EXPECT_STREQ(data->getGradeStrSpeed(g.x), g.speed) << g.x;
    }
}

TEST_F(GameDataTest, OverrideFileReplacesTheUnitTable)
{
    test::unitTable().add({{"id", "1001"}}).add({{"id", "1002"}}).writeTo(assets, "unit");
    start();  // only to learn the writable directory of this run
    // The row mixes good and bad values: a filename that climbs out of the folder, a bullet that
    // does not exist, and two spawn ids of which only 1003, the row itself, is known.
    const std::string overrideFile =
        dkMakeTableText({"name", "id", "filename", "deadani", "hp", "bulletId", "spawner"},
                        {{"edit", "1003", "../../etc/x", "boom", "3", "77", "1,1004,1003"}});
    test::writeFileOrFail(app().writableDir() + "unitdef_1.txt", overrideFile);
    // The app stays and only the singletons start anew, so the new instance finds the file in the
    // same writable directory.
    test::resetGameSingletons();
    data = &DKgamedata::ref();

    EXPECT_EQ(data->getUnitDef(1001), nullptr);
    EXPECT_NE(data->getUnitDef_editor(1003), nullptr);
    // The packed table is still loaded and can be read separately, although its units no longer
    // answer to getUnitDef.
    EXPECT_EQ(data->getTableUnits().size(), 2u);
    const sUnitdef* edited = data->getUnitDef(1003);
    ASSERT_NE(edited, nullptr);
    // Names from the writable directory become asset paths: no way out of the folder.
    EXPECT_STREQ(edited->filename, "zom1");
    EXPECT_STREQ(edited->deadani, "boom");
    EXPECT_EQ(edited->bulletId, 0);
    // The unknown 1004 becomes 0 in its place, so 1003 keeps its position and spawnCount falls to
    // 1.
    EXPECT_EQ(edited->spawner[1], 0);
    EXPECT_EQ(edited->spawner[2], 1003);
    EXPECT_EQ(edited->spawnCount, 1);
    // One box for each rejected value: the filename, bullet 77 and spawn id 1004.
    EXPECT_EQ(boxes("loadUnitDefEditor").size(), 3u);
}

// A burster's death bullet (spawner element 2) and a mine layer's mine
// (element 3) must exist too: without it the behaviour is off.
TEST_F(GameDataTest, OverrideSpawnerBulletsMustExist)
{
    test::bulletTable().add({{"id", "8"}}).writeTo(assets, "bullets");
    start();
    // Only bullet 8 exists. Each behaviour appears twice, once with that bullet and once with an
    // id that is not in the table.
    const std::string overrideFile = dkMakeTableText(
        {"name", "id", "filename", "deadani", "hp", "spawner"},
        {{"burst", "1001", "zom1", "boom", "3", "-1,3,8,200"},
         {"dud", "1002", "zom1", "boom", "3", "-1,3,99,200"},
         {"layer", "9001", "zom1", "boom", "3", "-4,5,2,8"},
         {"lame", "9002", "zom1", "boom", "3", "-4,5,2,98"}});
    test::writeFileOrFail(app().writableDir() + "unitdef_1.txt", overrideFile);
    DKgamedata::resetForTests();
    data = &DKgamedata::ref();
    struct Case {
        int id;
        std::vector<int> spawner;
    };
    // A missing bullet clears its own element and the leading code, and leaves the rest:
    // -1,3,99,200 becomes 0,3,0,200. The fifth element was not given and stays 0.
    for (const Case& c : {Case{1001, {-1, 3, 8, 200, 0}}, Case{1002, {0, 3, 0, 200, 0}},
                          Case{9001, {-4, 5, 2, 8, 0}}, Case{9002, {0, 5, 2, 0, 0}}}) {
        SCOPED_TRACE(c.id);
        const sUnitdef* def = data->getUnitDef(c.id);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(std::vector<int>(def->spawner, def->spawner + 5), c.spawner);
    }
    EXPECT_EQ(boxes("loadUnitDefEditor"),
              (std::vector<std::string>{
                  "ERROR: DKgamedata::loadUnitDefEditor - Invalid spawner bullet ID:1002",
                  "ERROR: DKgamedata::loadUnitDefEditor - Invalid spawner bullet ID:9002"}));
}

TEST_F(GameDataTest, LongTableTextsAreCutAndReported)
{
    // Every text is longer than its field: names keep 127 characters, while the filename, sound
    // and icon texts keep 63.
    const std::string longName(200, 'n');
    test::unitTable()
        .add({{"id", "1001"},
              {"name", longName},
              {"filename", std::string(70, 'f')},
              {"showupsnd", std::string(70, 's')}})
        .writeTo(assets, "unit");
    test::itemTable()
        .add({{"id", "2011"}, {"btn_icon", std::string(70, 'i')}})
        .writeTo(assets, "item");
    start();
    const sUnitdef* unit = data->getUnitDef(1001);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(std::string(unit->name), longName.substr(0, 127));
    EXPECT_EQ(std::string(unit->filename), std::string(63, 'f'));
    data->applyUpgrade();
    // The folder and extension are added after the cut, so the finished path has 8 + 63 + 4 = 75
    // characters and nothing of the extension is lost.
    EXPECT_EQ(std::string(data->getUnitDef(1001)->showupsnd),
              "snd_ios/" + std::string(63, 's') + ".mp3");
    EXPECT_EQ(std::string(data->getItemDef(2011)->btn_icon), std::string(63, 'i') + ".png");
    // Four texts are cut but only two boxes mention it, so the number of boxes is not the number
    // of cuts.
    EXPECT_EQ(boxes("Too long").size(), 2u);
}

TEST_F(GameDataTest, BulletsAndTowersLoadWithTheirDerivedFields)
{
    test::bulletTable()
        .add({{"id", "1"},
              {"atkTypeEx", "215"},
              {"addDmg_type", "2,30"},
              {"FireSnd", "gun"},
              {"filename", "bull1"},
              {"boomAni", "boomer"}})
        .add({{"id", "2"}, {"projType", "101"}, {"atkTypeEx", "215"}})
        .add({{"id", "3"}, {"atkType", "101"}, {"atkTypeEx", "37"}, {"projType", "0"}})
        .add({{"id", "4"}, {"atkType", "101"}, {"atkTypeEx", "32"}, {"projType", "0"}})
        .add({{"id", "5"}, {"atkType", "101"}, {"atkTypeEx", "14"}, {"projType", "0"}})
        .add({{"id", "1"}, {"damage", "99"}})
        .writeTo(assets, "bullets");
    test::towerTable()
        .add({{"id", "101"}})
        .add({{"id", "50"}})
        .add({{"id", "101"}})
        .writeTo(assets, "tower");
    // Stands for the explosion sound of bullet 1, whose boomAni is "boomer"; the path is made from
    // the animation's name.
    assets.addFile("snd_ios/boomer.mp3", "x");
    start();

    const sBulletdef* b1 = data->getBulletDef(1);
    ASSERT_NE(b1, nullptr);
    // atkTypeEx 215 splits into a critical chance of 2 and a multiplier of 15 / 10 = 1.5.
    EXPECT_EQ(b1->critChance, 2);
    EXPECT_FLOAT_EQ(b1->critMul, 1.5f);
    // The value is the table helper's default, which shows that the later row with id 1 and damage
    // 99 was refused.
    EXPECT_FLOAT_EQ(b1->damage, 10.0f);
    EXPECT_EQ(b1->addDmgType, 2);
    // The second number of "2,30" is a percentage, stored as the fraction 0.3.
    EXPECT_FLOAT_EQ(b1->addDmgRate, 0.3f);
    EXPECT_STREQ(b1->fireSnd, "snd_ios/gun.mp3");
    EXPECT_STREQ(b1->image, "bull1.png");
    EXPECT_STREQ(b1->boomSnd, "snd_ios/boomer.mp3");
    EXPECT_STREQ(data->getBulletDef(2)->boomSnd, "");
    // Bullet 2 has the same 215 as bullet 1, but with projType 101 it is not read as a critical
    // hit, so chance 0 and multiplier 1 remain.
    EXPECT_EQ(data->getBulletDef(2)->critChance, 0);
    EXPECT_FLOAT_EQ(data->getBulletDef(2)->critMul, 1.0f);
    // For these speed buffs the tens digit is the parameter and the last digit selects the
    // multiplier: 37 gives 3 with a multiplier of 3.0, and 32 gives 0.5.
    EXPECT_FLOAT_EQ(data->getBulletDef(3)->buffParam, 3.0f);
    EXPECT_FLOAT_EQ(data->getBulletDef(3)->buffMul, 3.0f);
    EXPECT_FLOAT_EQ(data->getBulletDef(4)->buffMul, 0.5f);
    EXPECT_FLOAT_EQ(data->getBulletDef(5)->buffMul, 1.0f);  // digit 4 has no multiplier

    ASSERT_NE(data->getTowerDef(50), nullptr);
    // The type is the id divided by 100. 50 gives 0, which is reported, yet the tower stays in the
    // table; 101 gives 1.
    EXPECT_EQ(data->getTowerDef(50)->type, 0);
    EXPECT_EQ(data->getTowerDef(101)->type, 1);
    // Passing false makes the lookup silent: the list below has a single box for 999, from the
    // call that follows.
    EXPECT_EQ(data->getTowerDef(999, false), nullptr);
    EXPECT_EQ(data->getTowerDef(999), nullptr);
    EXPECT_EQ(data->getBulletDef(404), nullptr);
    // The exact order counts: bullets are loaded before towers, each table is checked row by row,
    // and the failed lookups come last.
    EXPECT_EQ(boxes("DKgamedata"),
              (std::vector<std::string>{"ERROR: DKgamedata::init - Invalid speed buff ID:5",
                                        "ERROR: DKgamedata::init - SAME Bulletdef ID:1",
                                        "ERROR: DKgamedata::init - Invalid tower type == 0",
                                        "ERROR: DKgamedata::init - SAME Towerdef ID:101",
                                        "ERROR: DKgamedata::getTowerDef - not found ID:999",
                                        "ERROR: DKgamedata:getBulletDef - not found ID:404"}));
}

TEST_F(GameDataTest, TowerFiguresAndDescriptions)
{
    test::bulletTable()
        .add({{"id", "1"}, {"damage", "10"}, {"atkTypeEx", "15"}})  // gun, critMul 1.5
        .add({{"id", "2"},
              {"damage", "4"},
              {"atkTypeEx", "510"},
              {"projType", "101"},
              {"splash_rad", "30"}})  // molotov
        .add({{"id", "3"}, {"damage", "3"}, {"armor_damage", "0.5"}, {"projType", "101"}})  // mine
        .add({{"id", "4"},
              {"damage", "2"},
              {"atkTypeEx", "10"},
              {"projType", "101"}})                              // bad molotov
        .add({{"id", "5"}, {"damage", "6"}, {"projType", "0"}})  // soldier's weapon
        .writeTo(assets, "bullets");
    // Tower 102 has an atk_rate of 0, and the bullet of tower 202 has atkTypeEx 10 where the good
    // molotov has 510. The bulletID of tower 301 names a unit, not a bullet.
    test::towerTable()
        .add({{"id", "101"}, {"bulletID", "1"}, {"burst", "2"}, {"atk_rate", "0.5"}})
        .add({{"id", "102"}, {"bulletID", "1"}, {"atk_rate", "0"}})
        .add({{"id", "201"}, {"bulletID", "2"}, {"range", "120"}})
        .add({{"id", "202"}, {"bulletID", "4"}})
        .add({{"id", "301"}, {"bulletID", "9101"}})
        .add({{"id", "401"}, {"bulletID", "3"}, {"burst", "2"}, {"range", "90"}})
        .writeTo(assets, "tower");
    test::unitTable()
        .add({{"id", "9101"}, {"hp", "30"}, {"bulletId", "5"}, {"filename", "soldier"}})
        .writeTo(assets, "unit");
    assets.addTable("desc_item_en",
                    "title\n*101\nGun.\n*201\nMolotov.\n*301\nBarracks.\n*401\nMine.\n");
    start();

    const auto dps = data->getTowerDps(data->getTowerDef(101));
    // Two shots of 10 every 0.5 seconds make 10 * 2 / 0.5 = 40. The second figure assumes critical
    // hits: 40 * 1.5 = 60.
    EXPECT_FLOAT_EQ(dps.first, 40.0f);
    EXPECT_FLOAT_EQ(dps.second, 60.0f);
    EXPECT_FLOAT_EQ(data->getTowerDps(data->getTowerDef(201)).first, 8.0f);
    EXPECT_FLOAT_EQ(data->getTowerDps(data->getTowerDef(401)).first, 12.0f);
    // A tower that sends out soldiers has no bullet of its own, so its figure is 0, and this
    // raises no box.
    EXPECT_FLOAT_EQ(data->getTowerDps(data->getTowerDef(301)).first, 0.0f);
    // Values that would divide by zero give 0 and are reported once each.
    EXPECT_FLOAT_EQ(data->getTowerDps(data->getTowerDef(102)).first, 0.0f);
    EXPECT_FLOAT_EQ(data->getTowerDps(data->getTowerDef(202)).first, 0.0f);
    // Asks a second time to show that the same tower is not reported again: two boxes remain, one
    // for 102 and one for 202.
    EXPECT_FLOAT_EQ(data->getTowerDps(data->getTowerDef(202)).first, 0.0f);
    EXPECT_EQ(boxes("getTowerDps").size(), 2u);

    EXPECT_EQ(data->getTowerSellPrice(101), 36);
    EXPECT_EQ(data->getTowerSellPrice(999), 0);

    // The text comes from the description table and the figures are added at run time. Two damage
    // values joined by "~" appear only when critical hits make them differ. Range 148 is the
    // default of the table helper.
    EXPECT_STREQ(data->getTowerDesc(101),
                 "Gun.\n  \nBallistic damage \nDamge per second 40.0~60.0  Range 148");
    EXPECT_STREQ(
        data->getTowerDesc(201),
        "Molotov.\n  \nFire damage (Splash range 30) \nDamge per second 8.0  Range 120");
    EXPECT_STREQ(data->getTowerDesc(401),
                 "Mine.\n  \nBallistic damage \nDamage 12.0  Armor damage 20.0  Range 90");
    EXPECT_STREQ(data->getTowerDesc(301), "Barracks.\n  \nUnit HP 30  Damage 0.0");
    EXPECT_STREQ(data->getTowerDesc(99), "String not Found");
    // Tower 102 exists but has no text, and it gets the same answer as the unknown 99.
    EXPECT_STREQ(data->getTowerDesc(102), "String not Found");
}

TEST_F(GameDataTest, UpgradesApplyToFreshBattleCopies)
{
    test::bulletTable()
        .add({{"id", "1"}, {"damage", "10"}, {"atkTypeEx", "215"}})
        .add({{"id", "2"}, {"damage", "4"}, {"atkTypeEx", "510"}})
        .add({{"id", "3"}, {"damage", "3"}})
        .writeTo(assets, "bullets");
    test::towerTable()
        .add({{"id", "101"}, {"bulletID", "1"}})
        .add({{"id", "102"}, {"bulletID", "1"}, {"range", "160"}})
        .add({{"id", "201"}, {"bulletID", "2"}, {"price", "120"}})
        .add({{"id", "301"}, {"bulletID", "9101"}, {"atk_rate", "5"}})
        .add({{"id", "401"}, {"bulletID", "3"}, {"price", "200"}})
        .writeTo(assets, "tower");
    test::unitTable()
        .add({{"id", "9101"}, {"hp", "30"}, {"p_def", "1"}, {"deadsnd", "die"}})
        .writeTo(assets, "unit");
    start();

    int stars = 0;
    sUpgradedef upgrades;
    // The star count is handed over as a pointer, so the variable is declared first and lives as
    // long as the upgrades.
    upgrades.init(&stars);
    for (const int id : {101, 102, 105, 203, 204, 301, 302, 303, 304, 305, 403, 405}) {
        upgrades.states[id] = 1;
    }
    data->setUpgradeSource(&upgrades);
    // Two rounds show that each battle starts from the base tables. If the upgrades were applied
    // to the last result, atkTypeEx would grow from 515 to 815 in the second round.
    for (int battle = 0; battle < 2; ++battle) {
        data->applyUpgrade();
        EXPECT_EQ(data->getTowerSellPrice(101), 108);
        EXPECT_FLOAT_EQ(data->getTowerDef(102)->range, 170.0f);
        EXPECT_EQ(data->getBulletDef(1)->atkTypeEx, 515);  // once per battle, not once more
        EXPECT_EQ(data->getBulletDef(1)->critChance, 5);
        // Ten percent off: 120 becomes 108, and 200 becomes 180 for tower 401 below.
        EXPECT_EQ(data->getTowerDef(201)->price, 108);
        EXPECT_EQ(data->getBulletDef(2)->atkTypeEx, 511);
        const sUnitdef* soldier = data->getUnitDef(9101);
        EXPECT_FLOAT_EQ(soldier->stat.hp, 32.0f);
        // A lower p_def is an improvement, since the value grades from strong to weak as it rises.
        EXPECT_FLOAT_EQ(soldier->stat.p_def, 0.95f);
        EXPECT_EQ(soldier->stat.n_zom_hold, 3);
        // Full sound paths are made only in the battle copy; the base row checked after the loop
        // still says "die".
        EXPECT_STREQ(soldier->deadsnd, "snd_ios/die.mp3");
        EXPECT_FLOAT_EQ(data->getTowerDef(301)->atk_rate, 4.0f);
        EXPECT_EQ(data->getTowerDef(401)->price, 180);
        EXPECT_FLOAT_EQ(data->getBulletDef(3)->splash_rad, 5.0f);
        EXPECT_FLOAT_EQ(data->getBulletDef(3)->damage, 3.0f);
    }
    EXPECT_EQ(data->getBaseBullets().at(1).atkTypeEx, 215);
    EXPECT_STREQ(data->getUnitDef_editor(9101)->deadsnd, "die");

    // Without a source the next call returns to the plain values, so the sell price falls from 108
    // back to 36.
    data->setUpgradeSource(nullptr);
    data->applyUpgrade();
    EXPECT_EQ(data->getTowerSellPrice(101), 36);
}

TEST_F(GameDataTest, HeroBuffs)
{
    // Two ways of writing a buff are mixed here: row 5011 holds multipliers, where 1 changes
    // nothing, while the 401x rows hold added fractions, where 0 changes nothing.
    test::heroBuffTable()
        .add({{"id", "5011"}, {"firerate_ex", "1.2"}, {"power_ex", "1"}, {"range_ex", "15"}})
        .add({{"id", "4012"}, {"firerate_ex", "0"}, {"power_ex", "0.1"}, {"range_ex", "0"}})
        .add({{"id", "4013"}, {"firerate_ex", "0"}, {"power_ex", "0"}, {"range_ex", "0"}})
        .add({{"id", "5011"}})
        .writeTo(assets, "unit_pc_ex");
    test::itemTable().add({{"id", "5001"}, {"spawnId", "5011"}}).writeTo(assets, "item");
    test::unitTable().add({{"id", "9001"}, {"filename", "unit_hero1"}}).writeTo(assets, "unit");
    start();

    std::string lines;
    // Item 5001 leads through its spawnId to row 5011. There 1.2 reads as + 20%, the power of 1
    // gives no line, and the range is added as it stands.
    data->getHeroStatInfo(data->getHeroTowerdef(5001), lines, false);
    EXPECT_EQ(lines, "Mounted tower fire rate + 20%\nMounted tower range + 15\n");
    lines.clear();
    // Costumes are looked up by their own id, and the last argument selects fractions: 0.1 becomes
    // + 10%.
    data->getHeroStatInfo(data->getHeroCostumedef(4012), lines, true);
    EXPECT_EQ(lines, "Mounted tower damage + 10%\n");
    EXPECT_TRUE(data->getHeroCostumedef(4013)->isNoBuff());
    EXPECT_EQ(data->getHeroTowerdef(4999), nullptr);
    // The unit's filename with "_t" added; an unknown unit gives an empty string, not null.
    EXPECT_STREQ(data->getHeroTowerMountCcsName(9001), "unit_hero1_t");
    EXPECT_STREQ(data->getHeroTowerMountCcsName(9999), "");
    EXPECT_EQ(boxes("SAME"),
              (std::vector<std::string>{"ERROR: DKgamedata::init - SAME PCTowerdef ID:5011"}));
}

TEST_F(GameDataTest, ItemGroups)
{
    test::itemTable()
        .add({{"id", "1001"}, {"price", "5"}})
        .add({{"id", "1101"}, {"price", "5"}})
        .add({{"id", "2011"}, {"price", "50"}, {"stackable", "3"}})
        .add({{"id", "2021"}, {"price", "50"}, {"stackable", "0"}})
        .add({{"id", "2031"}, {"price", "0"}, {"stackable", "3"}})
        .add({{"id", "2061"}, {"price", "50"}, {"upgrade_from", "1"}})
        .add({{"id", "2062"}, {"price", "0"}, {"upgrade_from", "2061"}, {"stackable", "3"}})
        .add({{"id", "3031"}, {"price", "-1"}})
        .add({{"id", "4011"}, {"price", "0"}})
        .add({{"id", "4021"}, {"price", "9"}})
        .add({{"id", "6001"}, {"price", "9"}})
        .add({{"id", "7001"}, {"price", "9"}})
        .add({{"id", "1001"}, {"price", "99"}})
        .writeTo(assets, "item");
    start();
    const auto group = [&](int g) {
        std::vector<sItemdef*> out;
        data->getItemDefGrp(g, out);
        return ids(out);
    };
    // Groups 24 and 2 divide the 2xxx items by whether they stack. Both leave out a price of 0, so
    // 2031 and 2062 are in neither.
    EXPECT_EQ(group(24), (std::vector<int>{2011}));
    EXPECT_EQ(group(2), (std::vector<int>{2021, 2061}));
    // Group 22 holds the items with an upgrade_from value, and here a price of 0 does not matter.
    EXPECT_EQ(group(22), (std::vector<int>{2061, 2062}));
    EXPECT_EQ(group(10), (std::vector<int>{1001}));
    EXPECT_EQ(group(11), (std::vector<int>{1101}));
    EXPECT_EQ(group(20), (std::vector<int>{1001, 1101, 6001}));
    EXPECT_EQ(group(21), (std::vector<int>{4021, 7001}));
    // A negative price is not the same as 0: item 3031 with -1 is still listed.
    EXPECT_EQ(group(3), (std::vector<int>{3031}));
    // Twelve different ids were loaded. Group 0 leaves out the three priced at 0 (2031, 2062 and
    // 4011), which makes nine, while -1 returns all.
    EXPECT_EQ(group(0).size(), 9u);
    EXPECT_EQ(group(-1).size(), 12u);
    EXPECT_EQ(data->getItemDef(1001)->price, 5);
    EXPECT_STREQ(data->getItemDef(1001)->btn_icon, "icon.png");
    EXPECT_STREQ(data->getItemDef(1001)->sound, "snd_ios/use.mp3");
    EXPECT_EQ(boxes("SAME"),
              (std::vector<std::string>{"ERROR: DKgamedata::init - SAME SpWepdef ID:1001"}));

    // These are keys for the interface texts, and they come back unchanged because no such table
    // was written.
    EXPECT_STREQ(data->getItemCatStr(5), "INVENTORY");
    EXPECT_STREQ(data->getItemCatStr(30), "INVENTORY");
    EXPECT_STREQ(data->getItemCatStr(21), "HERO");
    EXPECT_STREQ(data->getItemCatStr(10), "MERCENARY");
    // The picture's number follows the last digit of the id, and only items in an upgrade chain
    // have one.
    EXPECT_EQ(data->getUpgradeLevelSpriteName(data->getItemDef(2062)), "btn1_lv2.png");
    EXPECT_EQ(data->getUpgradeLevelSpriteName(data->getItemDef(2011)), "");
}

TEST_F(GameDataTest, ItemDescriptionsCarryTheirFigures)
{
    test::itemTable()
        .add({{"id", "3051"}, {"upgrade_from", "1"}, {"spawnId", "1"}})
        .add({{"id", "3052"},
              {"upgrade_from", "3051"},
              {"spawnId", "1"},
              {"exType", "103"},
              {"cooltime", "5"}})
        .add({{"id", "2071"},
              {"upgrade_from", "1"},
              {"spawnId", "2"},
              {"exType", "1"},
              {"cooltime", "30"}})
        .add({{"id", "2072"}, {"upgrade_from", "2071"}, {"spawnId", "1"}, {"exType", "4"}})
        .add({{"id", "3061"}, {"upgrade_from", "1"}, {"spawnId", "404"}})
        .add({{"id", "1001"}, {"spawnId", "1001"}, {"cooltime", "20"}})
        .add({{"id", "1002"}, {"spawnId", "4444"}})
        .add({{"id", "4011"}})
        .add({{"id", "4012"}})
        .add({{"id", "5001"}, {"upgrade_from", "1"}, {"spawnId", "5001"}})
        .add({{"id", "8001"}, {"upgrade_from", "1"}})
        .add({{"id", "8002"}, {"upgrade_from", "8001"}})
        .add({{"id", "6001"}})
        .writeTo(assets, "item");
    test::bulletTable()
        .add({{"id", "1"}, {"damage", "12"}, {"atkTypeEx", "15"}})
        .add({{"id", "2"}, {"damage", "2.5"}, {"projType", "204"}})
        .writeTo(assets, "bullets");
    test::unitTable().add({{"id", "1001"}, {"hp", "45"}}).writeTo(assets, "unit");
    test::heroBuffTable()
        .add({{"id", "4011"}, {"firerate_ex", "0"}, {"power_ex", "0"}})
        .add({{"id", "4012"}, {"firerate_ex", "0.15"}, {"power_ex", "0"}})
        .add({{"id", "5001"}, {"firerate_ex", "1.5"}, {"power_ex", "1"}})
        .writeTo(assets, "unit_pc_ex");
    assets.addTable(
        "desc_item_en",
        "title\n*3051\nSniper.\n*2071\nFire.\n*3061\nBroken.\n*1001\nMerc.\n*1002\nLost.\n"
        "*4011\nHero.\n*4012\nCostume.\n*5001\nLevel.\n*8001\nCamp one.\n*8002\nCamp two.\n"
        "*6001\nPotion.\n");
    start();

    // Item 3052 has no text of its own and borrows that of 3051, the start of its chain, with its
    // own figures: 12 * 1.5 = 18 for a critical hit, and x 3 from exType 103.
    EXPECT_STREQ(data->getItemDesc(3052), "Sniper.\nDamage 12.0~18.0 x 3\nReload time 5sec");
    // Bullet 2 has projType 204, so its damage is given per tick. Item 2072 shares this text but
    // shows rounds instead, with the helper's default cooldown of 5.
    EXPECT_STREQ(data->getItemDesc(2071), "Fire.\nDamage per tick 2.5\nCooldown 30sec");
    EXPECT_STREQ(data->getItemDesc(2072), "Fire.\nRound of fire 4round\nCooldown 5sec");
    // The spawnId points to no bullet. The text is kept and a note takes the place of the figures;
    // item 1002 does the same for a missing unit.
    EXPECT_STREQ(data->getItemDesc(3061), "Broken.\nDEF NOT FOUND");
    EXPECT_STREQ(data->getItemDesc(1001), "Merc.\nHP 45 Cooldown 20sec");
    EXPECT_STREQ(data->getItemDesc(1002), "Lost.\nDEF NOT FOUND");
    // A hero without a buff row effect gets no bonus heading, only the line break after the text.
    EXPECT_STREQ(data->getItemDesc(4011), "Hero.\n");
    EXPECT_STREQ(data->getItemDesc(4012),
                 "Costume.\n\nCostume bonus stat\nMounted tower fire rate + 15%\n");
    EXPECT_STREQ(data->getItemDesc(5001), "Level.\nMounted tower fire rate + 50%\n");
    // Unlike 3052, this item keeps its own text although it is an upgrade of 8001.
    EXPECT_STREQ(data->getItemDesc(8002), "Camp two.");
    EXPECT_STREQ(data->getItemDesc(6001), "Potion.");
    EXPECT_STREQ(data->getItemDesc(7777), "String not Found");
    EXPECT_STREQ(data->getDesc(6001), "Potion.");
    EXPECT_STREQ(data->getDesc(6002), "String not Found");
}

TEST_F(GameDataTest, LongDescriptionsAreCutToThePathBuffer)
{
    test::itemTable().add({{"id", "1001"}, {"spawnId", "1001"}}).writeTo(assets, "item");
    test::unitTable().add({{"id", "1001"}}).writeTo(assets, "unit");
    assets.addTable("desc_item_en", "title\n*1001\n" + std::string(3000, 'd') + "\n");
    start();
    const std::string text = data->getItemDesc(1001);
    // The buffer holds 1024 bytes including the final zero. The text fills all of it, so the line
    // with the unit's hit points is cut off too.
    EXPECT_EQ(text, std::string(1023, 'd'));
}

TEST_F(GameDataTest, StageRewards)
{
    std::string table = "mapId\trewards\n";
    for (int map = 11; map <= 36; ++map) {
        // Four numbers per row, one more than the reward array takes. The first equals the map id,
        // so each row can be recognised.
        table += std::to_string(map) + "\t" + std::to_string(map) + ",20,30,40\n";
    }
    table += "11\t1,1,1\n";
    table += "lonely\n";
    assets.addTable("reward_dat", table);
    start();
    const DKgamedata::sStgReward* reward = data->getStgReward(11);
    ASSERT_NE(reward, nullptr);
    // The later row for map 11 starts with 1, so reading 11 shows that the first row was kept.
    EXPECT_EQ(reward->rewards[0], 11);
    EXPECT_EQ(reward->rewards[2], 30);
    EXPECT_EQ(data->getStgReward(99), nullptr);
    EXPECT_EQ(boxes("SAME"),
              (std::vector<std::string>{"ERROR: DKgamedata::init - SAME sStgReward ID:11"}));
    // One box for each of the 26 rows from 11 to 36. The repeated row has only three numbers and
    // adds none.
    EXPECT_EQ(boxes("Small destArray").size(), 26u);
    EXPECT_EQ(boxes("Invaid"),
              (std::vector<std::string>{"Error: Invaid data size reward_dat.txt"}));
}

TEST_F(GameDataTest, ShortRewardTableIsReported)
{
    assets.addTable("reward_dat", "mapId\trewards\n11\t100,200,300\n");
    start();
    // The size box is only a report: the row that was read can still be used.
    EXPECT_EQ(data->getStgReward(11)->rewards[1], 200);
    EXPECT_EQ(boxes("Invaid"),
              (std::vector<std::string>{"Error: Invaid data size reward_dat.txt"}));
}

TEST_F(GameDataTest, TextsFollowTheDeviceLanguage)
{
    assets.addTable("desc_ui_en", "title\nHERO\tHero\n");
    assets.addTable("desc_ui_kr", "title\nHERO\tyeongung\n");
    assets.addTable("desc_upgrade_kr", "title\n*101\nSharper.\n");
    assets.addTable("desc_tip_kr", "title\n*1000\nTip.\n");
    assets.addTable("desc_map_kr", "title\n*11\nStreet.\n");
    assets.addTable("desc_unit_kr", "title\n*1001\nWalker.\n");
    assets.addTable("desc_unit_en", "title\n*1001\nEnglish walker.\n");
    {
        start({1280, 720}, eng::Language::English);
        // English reads its own file when the pack has one.
        EXPECT_STREQ(data->getUIText("HERO"), "Hero");
        EXPECT_STREQ(data->getUIText("missing"), "missing");
        EXPECT_STREQ(data->getUnitDesc(1001), "English walker.");
        // The upgrade and tip texts exist only in Korean here, and English does not fall back to
        // them. A missing upgrade gives null, a missing tip a fixed text.
        EXPECT_EQ(data->getUpgradeDef(101), nullptr);
        EXPECT_STREQ(data->getTipDesc(1000), "String not Found");
    }
    // The same files are loaded again under another language, so the differences below come from
    // the language alone.
    start({1280, 720}, eng::Language::Korean);
    EXPECT_EQ(data->language, 8);
    EXPECT_EQ(data->deviceLanguage, 8);
    EXPECT_STREQ(data->getUIText("HERO"), "yeongung");
    // An interface key without a text is returned itself, in either language.
    EXPECT_STREQ(data->getUIText("missing"), "missing");
    EXPECT_STREQ(data->getUpgradeDef(101), "Sharper.");
    EXPECT_STREQ(data->getTipDesc(1000), "Tip.");
    EXPECT_STREQ(data->getstageDesc(11), "Street.");
    EXPECT_STREQ(data->getstageDesc(12), "String not Found");
    EXPECT_STREQ(data->getUnitDesc(1001), "Walker.");
    // Category 4 is looked up through the key HERO, so it follows the language as well.
    EXPECT_STREQ(data->getItemCatStr(4), "yeongung");
}

TEST_F(GameDataTest, DeviceShapeAndStageFit)
{
    struct Case {
        eng::Size frame;
        int aspect;
        float factor;
    };
    // The aspect is the longer side over the shorter times 100, cut to a whole number: 1024 / 768
    // gives 133 and 1920 / 1080 gives 177. The upright 768 x 1024 also gives 133.
    const Case cases[] = {
        {{1024, 768}, 133, 1.08f}, {{1920, 1080}, 177, 1.005f}, {{768, 1024}, 133, 1.08f}};
    for (const Case& c : cases) {
        start(c.frame);
        EXPECT_EQ(data->aspectX100, c.aspect);
        EXPECT_EQ(data->unitsPerInch, 160);
        eng::Node* picture = eng::Node::create();
        picture->setContentSize({2000, 4000});
        data->fitStage(picture);
        // For 1024 x 768 this is 1024 * 1.08 / 2000 = 0.553, at which the picture is about 2212
        // high and covers the window.
        EXPECT_FLOAT_EQ(picture->getScale(), c.frame.width * c.factor / 2000.0f);
        // A picture too short for the window at that scale takes its height
        // instead, so it still covers the whole window.
        picture->setContentSize({2000, 200});
        data->fitStage(picture);
        EXPECT_FLOAT_EQ(picture->getScale(), c.frame.height * c.factor / 200.0f);
        // A size of 0 must not end in a division, so the scale becomes 1. The null picture after
        // it only has to be accepted.
        picture->setContentSize({0, 0});
        data->fitStage(picture);
        EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
        data->fitStage(nullptr);
    }
}

TEST_F(GameDataTest, MissingTablesLeaveEverythingEmpty)
{
    start();
    EXPECT_EQ(data->getUnitDef(1), nullptr);
    EXPECT_EQ(data->getItemDef(2011), nullptr);
    EXPECT_EQ(data->getStgReward(11), nullptr);
    EXPECT_STREQ(data->getItemDesc(2011), "String not Found");
    data->applyUpgrade();
    // Every box is compared here, so the lookups of unknown units, items and rewards above are
    // shown to be silent, unlike those of towers and bullets. applyUpgrade() has to cope with
    // empty tables.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Error: Invaid data size reward_dat.txt"}));
}

TEST_F(GameDataTest, ResourceListsForTheLoaders)
{
    test::bulletTable()
        .add({{"id", "1"}, {"FireSnd", "gun"}, {"deadAni", "hit1"}})
        .add({{"id", "2"}, {"FireSnd", "gun"}, {"deadAni", "boom6"}})
        .add({{"id", "3"}, {"FireSnd", "molo"}, {"deadAni", "hit1"}})
        .writeTo(assets, "bullets");
    test::towerTable()
        .add({{"id", "101"}, {"bulletID", "1"}, {"filename", "gun1"}})
        .add({{"id", "102"}, {"bulletID", "2"}, {"filename", "gun1"}})
        .add({{"id", "103"}, {"bulletID", "404"}, {"filename", "gun2"}})
        .add({{"id", "301"}, {"bulletID", "9101"}, {"filename", "bar1"}})
        .add({{"id", "302"}, {"bulletID", "9999"}})
        .writeTo(assets, "tower");
    test::unitTable().add({{"id", "9101"}, {"deadani", "zboom1"}}).writeTo(assets, "unit");
    start();

    std::vector<const char*> names;
    data->getTowerAnimstr(names);
    // Towers 301 and 302 are left out because they send units. Tower 103 is listed although its
    // bullet is missing, and shared names are repeated.
    EXPECT_EQ(strings(names), (std::vector<std::string>{"gun1", "gun1", "gun2"}));
    names.clear();
    data->getInGameSndstr(names);
    // Here repeats are removed: bullets 1 and 2 share one sound.
    EXPECT_EQ(strings(names), (std::vector<std::string>{"snd_ios/gun.mp3", "snd_ios/molo.mp3"}));
    names.clear();
    data->getunitBoomAnimstr(0, names);
    // Units come first, then the bullets in id order, with repeats kept.
    EXPECT_EQ(strings(names), (std::vector<std::string>{"zboom1", "hit1", "boom6", "hit1"}));

    std::map<int, sBulletdef*> bullets;
    data->getTowerBulletWith(1, bullets);
    // Group 1 covers towers 101 to 103. Bullets 1 and 2 are found, and the missing 404 is reported
    // without ending the search.
    EXPECT_EQ(bullets.size(), 2u);
    std::map<int, sUnitdef*> soldiers;
    data->getTowerUnitWith(3, soldiers);
    EXPECT_EQ(soldiers.size(), 1u);
    // The number in these boxes is the tower group that was asked for, not the id that was
    // missing.
    EXPECT_EQ(boxes("grp"),
              (std::vector<std::string>{
                  "ERROR: DKgamedata::getTowerBulletWith - No BulletDef Found- grp: ID:1",
                  "ERROR: DKgamedata::getTowerUnitWith - No UnitDef Found- grp: ID:3"}));
}
