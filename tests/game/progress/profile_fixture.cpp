/*
 * Writes the small data tables the profile tests run on and sets up the fixture around them. The
 * constructor writes the tables, starts the headless app on their directory and then resets the
 * game singletons, so that nothing from an earlier test remains. A later newRun() drops the state
 * in memory only, which lets a test save, restart and load.
 */
#include "tests/game/progress/profile_fixture.h"

#include "engine/backends/headless/headless_platform.h"
#include "game/progress/DKplayerdata.h"
#include "tests/support/game_singletons.h"

namespace test {

void writeProfileTables(const DataAssets& assets)
{
    // upgrade_from names the row one level below; the first level of a chain has 1, which is no
    // item's id. A hero's exType names the first row of a level chain: 4011 leads to 5011, whose
    // spawnId 9501 is a row of unit_pc_ex.
    itemTable()
        .add({{"id", "1010"}, {"spawnType", "20000"}, {"spawnId", "9010"}})
        .add({{"id", "1101"}, {"spawnType", "20000"}, {"spawnId", "9110"}, {"stackable", "1"}})
        .add({{"id", "2011"}})
        .add({{"id", "2021"}, {"stackable", "3"}, {"price", "2"}})
        .add({{"id", "3031"}, {"upgrade_from", "1"}, {"price", "0"}})
        .add({{"id", "3032"}, {"upgrade_from", "3031"}, {"price", "4"}})
        .add({{"id", "3033"}, {"upgrade_from", "3032"}, {"price", "6"}})
        .add({{"id", "3041"}, {"price", "5"}})
        .add({{"id", "4011"}, {"spawnId", "9101"}, {"exType", "5011"}, {"price", "0"}})
        .add({{"id", "4021"}, {"spawnId", "9102"}, {"exType", "5021"}, {"price", "0"}})
        .add({{"id", "4022"}, {"spawnId", "9102"}, {"price", "3"}})
        .add({{"id", "4031"}, {"spawnId", "9103"}, {"exType", "5031"}, {"price", "500"}})
        .add({{"id", "5011"}, {"spawnId", "9501"}, {"upgrade_from", "1"}, {"price", "0"}})
        .add({{"id", "5012"}, {"spawnId", "9502"}, {"upgrade_from", "5011"}, {"price", "3"}})
        .add({{"id", "5021"}, {"spawnId", "9511"}, {"upgrade_from", "1"}, {"price", "0"}})
        .add({{"id", "5031"}, {"spawnId", "9511"}, {"upgrade_from", "1"}, {"price", "0"}})
        .add({{"id", "6011"}, {"stackable", "3"}, {"price", "2"}})
        .add({{"id", "6021"}, {"stackable", "1"}, {"price", "-1"}, {"priceZ", "50"}})
        .add({{"id", "7001"}, {"price", "0"}})
        .add({{"id", "7002"}, {"price", "3"}})
        .add({{"id", "8001"}, {"upgrade_from", "1"}, {"price", "0"}})
        .add({{"id", "8002"}, {"upgrade_from", "8001"}, {"price", "5"}})
        .writeTo(assets, "item");
    // 5021 and 5031 share row 9511. The rows 4011 and 4022 carry item ids instead of spawn ids.
    heroBuffTable()
        .add({{"id", "9501"}, {"firerate_ex", "1.2"}, {"range_ex", "10"}, {"power_ex", "1.1"}})
        .add({{"id", "9502"}, {"firerate_ex", "1.4"}, {"range_ex", "20"}, {"power_ex", "1.3"}})
        .add({{"id", "9511"}, {"firerate_ex", "1.5"}, {"range_ex", "5"}, {"power_ex", "1"}})
        .add({{"id", "4011"}, {"firerate_ex", "0"}, {"range_ex", "0"}, {"power_ex", "0"}})
        .add({{"id", "4022"}, {"firerate_ex", "0.1"}, {"range_ex", "5"}, {"power_ex", "0.2"}})
        .writeTo(assets, "unit_pc_ex");
    unitTable()
        .add({{"id", "1001"}})
        .add({{"id", "1002"}})
        .add({{"id", "9101"}})
        .writeTo(assets, "unit");
    std::string rewards = "mapId\trewards\n";
    for (const int area : {1, 2, 3, 4, 5}) {
        for (int location = 1; location <= 5; ++location) {
            // Area 3, location 4 gives map 34; the ids run from 11 to 55. Map 12 pays other
            // amounts, so reading the wrong row shows.
            const int mapId = area * 10 + location;
            // Easy, Normal, Hard.
            rewards += std::to_string(mapId) + (mapId == 12 ? "\t50,100,100\n" : "\t10,20,30\n");
        }
    }
    // An id that no area and location produce.
    rewards += "99\t1,1,1\n";
    assets.addTable("reward_dat", rewards);
}

ProfileTest::ProfileTest()
{
    // Must come before the app and the singletons, which work from these files.
    writeProfileTables(assets);
    app = std::make_unique<HeadlessApp>(eng::Size{1280, 720}, assets.root());
    app->platform().setEchoMessageBoxes(false);
    newRun();
}

// The body runs before the members are destroyed, so the singletons go while the app and the audio
// engine are still there.
ProfileTest::~ProfileTest() { newRun(); }

void ProfileTest::newRun() { test::resetGameSingletons(); }

DKplayerdata& ProfileTest::profile() { return DKplayerdata::ref(); }

std::vector<std::string> ProfileTest::boxes() const { return app->messageBoxLines(); }

std::string ProfileTest::profilePath(int slot) const
{
    // writableDir() has to end in a separator, as none is added here.
    return app->writableDir() + "playerdat" + std::to_string(slot) + ".txt";
}

}  // namespace test
