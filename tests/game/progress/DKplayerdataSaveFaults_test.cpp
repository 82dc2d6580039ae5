/*
 * Breaks a profile save at each of its steps in turn and checks that the profile last saved in
 * full can still be loaded. A hook set on DKplayerdata is told each step and answers whether it
 * goes on, fails or breaks off like a crash. Every round then calls newRun, so the values read
 * afterwards come from the disk and not from memory. No round clears the hook itself, so the later
 * saves also rely on newRun dropping it.
 */
#include "game/data/dkSafeReplace.h"
#include "game/data/dkUserFile.h"
#include "rotwatch_settings.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "game/progress/DKplayerdata.h"
#include "tests/game/progress/profile_fixture.h"

namespace {

using DKplayerdataSaveFaults = test::ProfileTest;

// The order counts as well as the contents: the last profile test compares the steps it saw with
// this array, element by element.
constexpr dkSaveStep kSteps[] = {dkSaveStep::CreateTemp, dkSaveStep::WriteTemp,
                                 dkSaveStep::SyncTemp,   dkSaveStep::CloseTemp,
                                 dkSaveStep::VerifyTemp, dkSaveStep::ReplaceFile};

// The lambda copies both arguments because the hook is called after this function has returned.
dkSaveFaultHook faultAt(dkSaveStep broken, dkSaveFault fault)
{
    return [=](dkSaveStep step) { return step == broken ? fault : dkSaveFault::None; };
}

}  // namespace

TEST_F(DKplayerdataSaveFaults, ASaveBrokenAtAnyStepLeavesTheOldProfile)
{
    for (const dkSaveFault fault : {dkSaveFault::Fail, dkSaveFault::Crash}) {
        for (const dkSaveStep step : kSteps) {
            const std::string at = "step " + std::to_string(static_cast<int>(step)) +
                                   (fault == dkSaveFault::Crash ? " crash" : " fail");
            // From the second round on, slot 0 still holds the 300 saved by the round before; the
            // save of 100 sets the baseline again.
            newRun();
            ASSERT_TRUE(profile().load(0));
            profile().zcoin = 100;
            ASSERT_TRUE(profile().save()) << at;

            profile().zcoin = 200;
            DKplayerdata::setSaveFaultsForTests(faultAt(step, fault));
            EXPECT_FALSE(profile().save()) << at;
            // Only a step that fails must tidy up its temp file. A crash may leave it, which the
            // later save has to cope with.
            if (fault == dkSaveFault::Fail) {
                EXPECT_FALSE(std::filesystem::exists(profilePath(0) + ".tmp")) << at;
            }

            newRun();
            ASSERT_TRUE(profile().load(0)) << at;
            EXPECT_FALSE(profile().newProfile) << at;
            EXPECT_EQ(profile().zcoin, 100) << at;

            // Whatever an interrupted save left behind, the next one goes through.
            profile().zcoin = 300;
            ASSERT_TRUE(profile().save()) << at;
            EXPECT_FALSE(std::filesystem::exists(profilePath(0) + ".tmp")) << at;
            newRun();
            ASSERT_TRUE(profile().load(0)) << at;
            EXPECT_EQ(profile().zcoin, 300) << at;
        }
    }
}

TEST_F(DKplayerdataSaveFaults, ABrokenFirstSaveLeavesTheSlotNew)
{
    for (const dkSaveFault fault : {dkSaveFault::Fail, dkSaveFault::Crash}) {
        for (const dkSaveStep step : kSteps) {
            // A crash round may leave a temp file; removing it gives each round a slot with
            // nothing on disk. When there is none, remove just returns false.
            std::filesystem::remove(profilePath(2) + ".tmp");
            newRun();
            ASSERT_TRUE(profile().load(2));
            profile().zcoin = 50;
            DKplayerdata::setSaveFaultsForTests(faultAt(step, fault));
            EXPECT_FALSE(profile().save());
            newRun();
            // A slot without a file loads with true and newProfile set, so the broken save must
            // not have left anything that counts as a profile.
            EXPECT_TRUE(profile().load(2));
            EXPECT_TRUE(profile().newProfile);
            EXPECT_EQ(profile().zcoin, 0);
        }
    }
}

TEST_F(DKplayerdataSaveFaults, ASuccessfulSaveRunsEveryStepInOrder)
{
    std::vector<dkSaveStep> seen;
    DKplayerdata::setSaveFaultsForTests([&](dkSaveStep step) {
        seen.push_back(step);
        return dkSaveFault::None;
    });
    ASSERT_TRUE(profile().save());
    EXPECT_EQ(seen, std::vector<dkSaveStep>(std::begin(kSteps), std::end(kSteps)));
    // The hook refers to the local vector, so it is taken out before that vector goes out of
    // scope.
    DKplayerdata::setSaveFaultsForTests(nullptr);
}

TEST_F(DKplayerdataSaveFaults, ARealFailureToCreateTheTempFileKeepsTheOldOne)
{
    profile().zcoin = 10;
    ASSERT_TRUE(profile().save());
    // No hook is used here: a directory of the same name makes the real file creation fail.
    std::filesystem::create_directory(profilePath(0) + ".tmp");  // blocks the temp file
    profile().zcoin = 20;
    EXPECT_FALSE(profile().save());
    std::filesystem::remove(profilePath(0) + ".tmp");
    newRun();
    ASSERT_TRUE(profile().load(0));
    EXPECT_EQ(profile().zcoin, 10);
}

TEST(dkWriteUserFile, RefusesAnEmptyTextOrPath)
{
    const auto key = rotwatch::settings::kUserFileKey;
    EXPECT_FALSE(dkWriteUserFile("", "playerdata\n", key));
    EXPECT_FALSE(dkWriteUserFile(testing::TempDir() + "rw_empty.txt", "", key));
    // The refusal has to come before the file is opened, or an empty file would be left behind.
    EXPECT_FALSE(std::filesystem::exists(testing::TempDir() + "rw_empty.txt"));
}
