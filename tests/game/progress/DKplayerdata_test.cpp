/*
 * Follows a player's profile from its defaults through saving, loading, damage and restoring, and
 * checks the rules its setters keep. The usual path is to change fields, save, call newRun() and
 * load, so that the values compared come from the disk and not from memory. Profile files are
 * encrypted, so where a test needs to plant or read their text it goes through dkWriteUserFile and
 * DKstrWriter::loadEncripted directly. The volume setters and load() also reach the audio engine,
 * which is why its volumes are checked along with the fields.
 */
#include "game/progress/DKplayerdata.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/files/file_utils.h"
#include "game/data/DKstrWriter.h"
#include "game/progress/dkProfileFile.h"
#include "game/data/dkUserFile.h"
#include "rotwatch_settings.h"
#include "tests/game/progress/profile_fixture.h"
#include "tests/support/report_recorder.h"

namespace {

using DKplayerdataTest = test::ProfileTest;

// Every saved field away from its default, the reserved ones included.
void fillEveryField(DKplayerdata& p)
{
    std::snprintf(p.name, sizeof p.name, "%s", "Zed");
    // The volumes go through their setters so that the audio engine is given them too.
    p.setVolEff(0.123f);
    p.setVolBgm(0.5f);
    p.reserved4 = 44;
    p.reserved5 = -5;
    p.reserved12 = 1212;
    p.reserved13 = 13.0f;
    // 3041 and 6011 also go into the slots below, so they are entered as owned here.
    p.items[3041] = 1;
    p.items[6011] = 3;
    p.medals = {3, 1};
    p.zstarFree = 9;
    p.upgrades.states[101] = 1;
    p.upgrades.states[102] = 1;
    p.slots = {8001, 4011, 3041, 2011, 1101, 6011};
    p.zcoin = 777;
    p.equipExtra = 7001;
    p.zstar = 12;
    p.usedTowers = {3, 2, 1, 1};
    p.cartoons = {1, 2};
    p.clearData = {{11, 3}, {12, 231}};
    p.metZombies = {1002, 1001};
    p.tipIndex = 7;
}

}  // namespace

TEST_F(DKplayerdataTest, ANewSlotIsADefaultProfile)
{
    // A slot without a file is no error: load returns true, fills in the defaults and sets
    // newProfile.
    ASSERT_TRUE(profile().load(3));
    EXPECT_TRUE(profile().newProfile);
    EXPECT_STREQ(profile().name, "Player3");
    EXPECT_EQ(profile().items, (std::map<int, int>{{1010, 1}, {1101, 1}, {2011, 1}, {3031, 1},
                                                   {4011, 1}, {5011, 1}, {7001, 1}, {8001, 1}}));
    // Only five of the eight starting items take a slot; 7001 is worn through equipExtra instead.
    EXPECT_EQ(profile().slots, (std::vector<int>{8001, 4011, 3031, 2011, 1101}));
    EXPECT_EQ(profile().usedTowers, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(profile().equipExtra, 7001);
    // The hero of slot 1 gives its first level's buff.
    EXPECT_FLOAT_EQ(profile().heroBuff.firerate_ex, 1.2f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.99f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.659f);
    // Loading a new slot writes nothing; its file first appears when the profile is saved.
    EXPECT_FALSE(std::filesystem::exists(profilePath(3)));
}

TEST_F(DKplayerdataTest, AProfileSavedByOneRunIsReadByTheNext)
{
    ASSERT_TRUE(profile().load(1));
    fillEveryField(profile());
    // The full text is kept from before the save, so comparing it after the load covers every
    // field that is written, including those not checked one by one below.
    const std::string written = dkProfileText(profile());
    ASSERT_TRUE(profile().save());

    newRun();
    ASSERT_TRUE(profile().load(1));
    EXPECT_FALSE(profile().newProfile);
    EXPECT_EQ(dkProfileText(profile()), written);
    EXPECT_EQ(profile().slot, 1);
    EXPECT_STREQ(profile().name, "Zed");
    EXPECT_FLOAT_EQ(profile().volEff, 0.123f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.123f);
    EXPECT_EQ(profile().reserved5, -5);
    EXPECT_EQ(profile().reserved12, 1212);
    EXPECT_FLOAT_EQ(profile().reserved13, 13.0f);
    EXPECT_EQ(profile().upgrades.getUpgradeState(102), 1);
    // The upgrades reach the free stars through a pointer, which has to lead to the profile of
    // this run and not to the one it replaced.
    EXPECT_EQ(profile().upgrades.points, &profile().zstarFree);
    EXPECT_EQ(profile().slots.size(), 6u);

    // The file holds the documented lines, the float carried as an integer.
    const auto plain = DKstrWriter::loadEncripted("playerdat1.txt", false, 0, nullptr);
    ASSERT_TRUE(plain);
    // The 26 characters are "playerdata" and "Zed" with their line breaks (11 + 4), "0.123" with
    // its own (6) and "0.500" (5).
    EXPECT_EQ(plain->substr(0, 26), "playerdata\nZed\n0.123\n0.500");
    EXPECT_NE(plain->find("\n1212\n13\n7001\n12\n3,2,1,1,\n"), std::string::npos);
    // Each entry ends in a comma, the last one included, and the met zombies keep the order in
    // which they were stored.
    EXPECT_NE(plain->find("\n11:3,12:231,\n1002,1001,\n7\n"), std::string::npos);
}

TEST_F(DKplayerdataTest, AWritableFolderGivenRelativeKeepsItsProfiles)
{
    // The profile of an earlier run, in a folder named relative to where the
    // game is started.
    const std::string folder = app->writableDir() + "w/rel/";
    std::filesystem::create_directories(folder);
    sProfileRecord earlier;
    earlier.init(1);
    earlier.zcoin = 111;
    earlier.clearData[11] = 3;
    // Writes the file without using the profile, as if an earlier run had left it, but with the
    // game's own key so that it can be loaded.
    ASSERT_TRUE(dkWriteUserFile(folder + "playerdat1.txt", dkProfileText(earlier),
                                rotwatch::settings::kUserFileKey));
    // The working directory belongs to the whole process, so it is remembered here and put back
    // after the block for the tests that follow.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(app->writableDir());
    {
        // This object is not used by name again: creating it is what leads the profile's calls to
        // the relative folder. The block ends it before the working directory changes back, as
        // "w/rel" would then mean another place.
        const eng::FileUtils relative(app->files().getAssetRoot(), "w/rel");
        sPlayerInfo info;
        EXPECT_TRUE(DKplayerdata::isPlayerDataExist(1, info));
        ASSERT_TRUE(profile().load(1));
        EXPECT_FALSE(profile().newProfile);
        EXPECT_EQ(profile().zcoin, 111);
        profile().zcoin += 5;
        EXPECT_TRUE(profile().save());
    }
    std::filesystem::current_path(before);
    sProfileRecord after;
    after.init(1);
    // Reading through the full path shows that the save went to the same file: 111 plus 5 gives
    // 116, and the cleared stage that nobody touched is still there.
    const auto text = DKstrWriter::loadEncripted(folder + "playerdat1.txt", true, 0, nullptr);
    ASSERT_TRUE(text);
    ASSERT_TRUE(dkReadProfileText(*text, after));
    EXPECT_EQ(after.zcoin, 116);
    EXPECT_EQ(after.clearData[11], 3);
}

TEST_F(DKplayerdataTest, ADamagedFileLoadsAsDefaultsAndTheNextSaveReplacesIt)
{
    ASSERT_TRUE(profile().load(0));
    profile().zcoin = 55;
    ASSERT_TRUE(profile().save());
    // Each damaged version is made from these valid bytes, so it differs from a good file in one
    // respect only.
    const std::string good = test::readFileBytes(profilePath(0));

    const struct {
        const char* what;
        std::string bytes;
    } damages[] = {
        {"empty", ""},
        {"header only", good.substr(0, 28)},
        {"cut short", good.substr(0, good.size() - 16)},
        {"checksum changed", [&] {
             std::string b = good;
             b[24] = static_cast<char>(b[24] ^ 1);
             return b;
         }()},
        {"ciphertext changed", [&] {
             std::string b = good;
             b[40] = static_cast<char>(b[40] ^ 0x80);
             return b;
         }()},
        {"negative length", [&] {
             std::string b = good;
             b[19] = static_cast<char>(0x80);
             return b;
         }()},
        {"plain text", "playerdata\nPlayer0\n"},
    };
    for (const auto& damage : damages) {
        test::writeFileOrFail(profilePath(0), damage.bytes);
        newRun();
        // A damaged file is told apart from a missing one: load returns false and newProfile stays
        // false, whereas a missing file gives true for both. The profile is filled with defaults
        // either way, so the game can go on.
        EXPECT_FALSE(profile().load(0)) << damage.what;
        EXPECT_FALSE(profile().newProfile) << damage.what;
        EXPECT_EQ(profile().zcoin, 0) << damage.what;
        EXPECT_EQ(profile().slots.size(), 5u) << damage.what;
        EXPECT_STREQ(profile().name, "Player0") << damage.what;
    }
    // The profile now holds the defaults from the last failed load, and saving it overwrites the
    // damaged file with a valid one.
    ASSERT_TRUE(profile().save());
    newRun();
    EXPECT_TRUE(profile().load(0));
}

TEST_F(DKplayerdataTest, SlotsOutsideZeroToThreeAreRefused)
{
    // Set to something other than the default of 0, so a refused load that still reset the profile
    // would be noticed.
    profile().zcoin = 5;
    for (const int slot : {-1, 4, 1000}) {
        EXPECT_FALSE(profile().load(slot)) << slot;
        sPlayerInfo info;
        EXPECT_FALSE(DKplayerdata::isPlayerDataExist(slot, info));
        // A slot number out of range gives the same state of -1 as a slot that has no file.
        EXPECT_EQ(info.state, -1);
    }
    EXPECT_EQ(profile().zcoin, 5);
    EXPECT_EQ(profile().slot, 0);
}

TEST_F(DKplayerdataTest, TheSlotQueryNamesTheSlotNotTheStoredName)
{
    ASSERT_TRUE(profile().load(0));
    std::snprintf(profile().name, sizeof profile().name, "%s", "Zed");
    profile().zstar = 7;
    profile().setStageClearData(11, 3);
    profile().setStageClearData(12, 21);
    // An entry of 0 does not count as cleared, so these three stages give a count of 2 below.
    profile().setStageClearData(13, 0);
    ASSERT_TRUE(profile().save());

    sPlayerInfo info;
    EXPECT_TRUE(DKplayerdata::isPlayerDataExist(0, info));
    // The name is built from the slot number, although the file holds "Zed".
    EXPECT_STREQ(info.name, "Player0");
    EXPECT_EQ(info.state, 0);
    // The slot shows what its file holds: stars and stages cleared.
    EXPECT_EQ(info.stars, 7);
    EXPECT_EQ(info.clearedStages, 2);
    // The same info object still holds the values of slot 0, so the query has to reset it for an
    // unused slot and not just return false.
    EXPECT_FALSE(DKplayerdata::isPlayerDataExist(2, info));
    EXPECT_STREQ(info.name, "");
    EXPECT_EQ(info.state, -1);
    EXPECT_EQ(info.stars, 0);
}

TEST_F(DKplayerdataTest, VolumesAreLimitedAndReachTheAudioEngineAtOnce)
{
    // Both values lie outside the range from 0 to 1 and are brought to its nearer end, in the
    // field and in the audio engine alike.
    profile().setVolEff(1.5f);
    profile().setVolBgm(-0.5f);
    EXPECT_EQ(profile().volEff, 1.0f);
    EXPECT_EQ(profile().volBgm, 0.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio.getMusicVolume(), 0.0f);
}

TEST_F(DKplayerdataTest, BaseHitPointsDropToZeroAtATenthAndStopAtTheMaximum)
{
    DKplayerdata& p = profile();
    p.baseHpMax = 20.0f;
    // With true the value is set, with false it is added. A result of 0.1 or less becomes 0, so a
    // base cannot stand on an invisible remainder. From 18, adding 5 gives 23 and stops at the
    // maximum of 20; taking 19.95 from that leaves 0.05, which drops to 0.
    EXPECT_EQ(p.setBaseHp(0.05f, true), 0.0f);
    EXPECT_EQ(p.setBaseHp(0.1f, true), 0.0f);
    EXPECT_EQ(p.setBaseHp(18.0f, true), 18.0f);
    EXPECT_EQ(p.setBaseHp(5.0f, false), 20.0f);
    EXPECT_EQ(p.setBaseHp(-19.95f, false), 0.0f);
    EXPECT_EQ(p.baseHp, 0.0f);
}

TEST_F(DKplayerdataTest, GoldChangesReachBothReportsWithoutASender)
{
    eng::RefPtr<test::ReportRecorder> hud(test::ReportRecorder::create());
    eng::RefPtr<test::ReportRecorder> menu(test::ReportRecorder::create());
    profile().goldReport[0] = hud->report();
    profile().goldReport[1] = menu->report();
    // True sets the gold to 100 and false adds -30, which leaves 70. Each call notifies both
    // recorders once, hence two null senders in each list.
    profile().setGold(100, true);
    profile().setGold(-30, false);
    EXPECT_EQ(profile().gold, 70);
    EXPECT_EQ(hud->senders, (std::vector<eng::Ref*>{nullptr, nullptr}));
    EXPECT_EQ(menu->senders, (std::vector<eng::Ref*>{nullptr, nullptr}));
    // The reports point at recorders that are released when this test ends, so they are cleared
    // first.
    profile().goldReport[0].clear();
    profile().goldReport[1].clear();
}

TEST_F(DKplayerdataTest, UsedTowersKeepTheHighestLevelAndReportOnlyNewOnes)
{
    // The array is both input and output. Against the stored 1, 1, 1, 0, only the first and last
    // levels are higher; they stay in the array and are stored, while the other two are set to 0.
    int levels[4] = {2, 1, 1, 1};
    EXPECT_TRUE(profile().updateUsedTower(levels));
    EXPECT_EQ(std::vector<int>(levels, levels + 4), (std::vector<int>{2, 0, 0, 1}));
    EXPECT_EQ(profile().usedTowers, (std::vector<int>{2, 1, 1, 1}));
    // The same levels are now no higher than the stored ones, so the whole array becomes 0 and the
    // result is false.
    int again[4] = {2, 1, 1, 1};
    EXPECT_FALSE(profile().updateUsedTower(again));
    EXPECT_EQ(std::vector<int>(again, again + 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(DKplayerdataTest, MetZombiesLoseTheirRepeatsWhenNextAskedFor)
{
    profile().addEncounteredZombie(1001);
    profile().addEncounteredZombie(1002);
    profile().addEncounteredZombie(1001);
    // Adding only appends, so the repeat is still in the list here. Asking for the list removes it
    // and clears metDirty.
    EXPECT_EQ(profile().metZombies.size(), 3u);
    EXPECT_EQ(profile().getEncounteredZombies(), (std::vector<int>{1001, 1002}));
    EXPECT_FALSE(profile().metDirty);
}

TEST_F(DKplayerdataTest, TextsAndSmallLists)
{
    DKplayerdata& p = profile();
    p.zcoin = 12;
    p.zstar = 7;
    p.zstarFree = 3;
    std::string text;
    p.logPlayerZStat(text);
    EXPECT_EQ(text, "zcoin:12 zstar:7/3");
    text = "x";
    // The text is appended to what the string already holds, while the two name functions further
    // down replace it.
    DKplayerdata::getArrayInfo({4, -1}, text);
    EXPECT_EQ(text, "x4,-1,");
    p.stageId = 23;
    p.getStageImageName(text);
    EXPECT_EQ(text, "map23.png");
    p.getCurrentFilename(text);
    EXPECT_EQ(text, "playerdat0.txt");

    // Marking the same cartoon twice must store it only once, or the saved list would grow with
    // each viewing.
    p.setCartoonViewed(3);
    p.setCartoonViewed(3);
    EXPECT_TRUE(p.isCartoonViewed(3));
    EXPECT_EQ(p.cartoons.size(), 1u);
}

TEST_F(DKplayerdataTest, DefendTimeCountsFromTheStageStart)
{
    profile().initStageStatistic();
    // The test moves the platform's clock by hand, so no real time passes; 2.5 seconds come back
    // as 2500 milliseconds.
    app->platform().advanceWallClock(2.5);
    EXPECT_EQ(profile().updateDefendTime(), 2500);
}

TEST_F(DKplayerdataTest, ARestoredFileReplacesTheProfileButKeepsTheSlot)
{
    ASSERT_TRUE(profile().load(0));
    profile().zcoin = 4321;
    profile().slots = {8001, 3031, 3031, 2011, 1101};  // a hero slot holding a sniper
    ASSERT_TRUE(profile().save());
    const std::string staging = app->writableDir() + "staging.bin";
    std::filesystem::copy_file(profilePath(0), staging);

    // Moving to another slot first makes the difference visible: the restored file was written for
    // slot 0, yet the profile must go on as slot 2.
    ASSERT_TRUE(profile().load(2));
    ASSERT_TRUE(profile().loadFromFile(staging));
    EXPECT_EQ(profile().slot, 2);
    EXPECT_EQ(profile().zcoin, 4321);
    // The second place held 3031, which does not belong there, and gets 4011 back; the other four
    // places are kept as stored.
    EXPECT_EQ(profile().slots, (std::vector<int>{8001, 4011, 3031, 2011, 1101}));

    test::writeFileOrFail(staging, "not a profile");
    profile().zcoin = 9;
    // A restore that fails, on bad content or a missing file, leaves the current profile alone.
    // This differs from load(), which falls back to defaults when the slot's file is damaged.
    EXPECT_FALSE(profile().loadFromFile(staging));
    EXPECT_FALSE(profile().loadFromFile(app->writableDir() + "missing.bin"));
    EXPECT_EQ(profile().zcoin, 9);
    EXPECT_EQ(profile().slot, 2);
}

TEST_F(DKplayerdataTest, AReadableButForgedFileIsNormalisedOnLoad)
{
    // The text is well formed but its values are out of bounds: a volume of 9, -5 free stars, more
    // coins than an int can hold, a single tower level, 9 for stage 11 and a tip index of 40.
    const std::string forged =
        "playerdata\nPlayer1\n9\n0.5\n0\n0\n1010:1,2011:1,3031:1,4011:1,5011:1,7001:1,8001:1,\n\n"
        "101:1,\n8001\n-5\n99999999999\n0\n0\n7001\n0\n1,\n\n11:9,\n\n40\n";
    // Encrypted with the game's own key, the file passes as intact, so load() succeeds and only
    // its own checks on the values can correct them.
    ASSERT_TRUE(dkWriteUserFile(profilePath(1), forged, rotwatch::settings::kUserFileKey));
    ASSERT_TRUE(profile().load(1));
    // 1101 is not owned, but a used-up supply keeps its unit slot.
    EXPECT_EQ(profile().slots, (std::vector<int>{8001, 4011, 3031, 2011, 1101}));
    EXPECT_EQ(profile().zstarFree, 0);
    // 99999999999 does not fit in an int and has to stop at the largest one; wrapping round would
    // give an unrelated amount.
    EXPECT_EQ(profile().zcoin, INT_MAX);
    // The file lists one tower only; the missing levels are filled from the defaults, so there are
    // four again.
    EXPECT_EQ(profile().usedTowers, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(profile().getStageClearDat(11), 3);
    EXPECT_EQ(profile().tipIndex, 0);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_EQ(profile().upgrades.getUpgradeState(101), 1);
}
