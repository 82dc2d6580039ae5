/*
 * Breaks the saving of a profile at each of its steps and checks that whatever was stored before
 * is still there. A save writes a .tmp file next to the profile and then puts it in the profile's
 * place, and the hook given to setSaveFaultsForTests is asked at each step whether to fail.
 * newRun() then starts afresh, so the following load shows what really reached the disk. The later
 * tests cover real file system failures, and what the player is told about them.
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

// These stand in the order in which a save runs them, and ASuccessfulSaveRunsEveryStepInOrder
// compares against this array. A step that is added or moved has to be changed here too, or the
// loops below would not cover it.
constexpr dkSaveStep kSteps[] = {dkSaveStep::CreateTemp, dkSaveStep::WriteTemp,
                                 dkSaveStep::SyncTemp,   dkSaveStep::CloseTemp,
                                 dkSaveStep::VerifyTemp, dkSaveStep::ReplaceFile};

dkSaveFaultHook faultAt(dkSaveStep broken, dkSaveFault fault)
{
    // The arguments are captured by value because the hook is called long after this function has
    // returned.
    return [=](dkSaveStep step) { return step == broken ? fault : dkSaveFault::None; };
}

}  // namespace

TEST_F(DKplayerdataSaveFaults, ASaveBrokenAtAnyStepLeavesTheOldProfile)
{
    for (const dkSaveFault fault : {dkSaveFault::Fail, dkSaveFault::Crash}) {
        for (const dkSaveStep step : kSteps) {
            const std::string at = "step " + std::to_string(static_cast<int>(step)) +
                                   (fault == dkSaveFault::Crash ? " crash" : " fail");
            newRun();
            ASSERT_TRUE(profile().load(0));
            profile().zcoin = 100;
            ASSERT_TRUE(profile().save()) << at;

            profile().zcoin = 200;
            DKplayerdata::setSaveFaultsForTests(faultAt(step, fault));
            EXPECT_FALSE(profile().save()) << at;
            // A failed step is one the save can still clean up after, so the temporary file must
            // be gone. A crash stands for the program ending at that point, so a leftover file is
            // allowed and not checked.
            if (fault == dkSaveFault::Fail) {
                EXPECT_FALSE(std::filesystem::exists(profilePath(0) + ".tmp")) << at;
            }

            // The fault has to end with the old run as well, because the save further down is
            // expected to succeed without the hook being cleared.
            newRun();
            ASSERT_TRUE(profile().load(0)) << at;
            // Both checks are needed: the slot must still count as used, and it must hold the 100
            // of the good save and not the 200 of the broken one.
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
            // A simulated crash in the round before may have left its temporary file, and each
            // round is meant to start from an untouched slot.
            std::filesystem::remove(profilePath(2) + ".tmp");
            newRun();
            ASSERT_TRUE(profile().load(2));
            profile().zcoin = 50;
            DKplayerdata::setSaveFaultsForTests(faultAt(step, fault));
            EXPECT_FALSE(profile().save());
            newRun();
            // A slot without a file loads successfully as a new profile, so a leftover temporary
            // file must not be taken for the profile itself.
            EXPECT_TRUE(profile().load(2));
            EXPECT_TRUE(profile().newProfile);
            EXPECT_EQ(profile().zcoin, 0);
        }
    }
}

TEST_F(DKplayerdataSaveFaults, ASuccessfulSaveRunsEveryStepInOrder)
{
    std::vector<dkSaveStep> seen;
    // Answering None lets the save go on undisturbed while the hook notes each step it is asked
    // about.
    DKplayerdata::setSaveFaultsForTests([&](dkSaveStep step) {
        seen.push_back(step);
        return dkSaveFault::None;
    });
    ASSERT_TRUE(profile().save());
    EXPECT_EQ(seen, std::vector<dkSaveStep>(std::begin(kSteps), std::end(kSteps)));
    // The hook refers to the local list above, so it has to be removed before the test ends.
    DKplayerdata::setSaveFaultsForTests(nullptr);
}

TEST_F(DKplayerdataSaveFaults, ARealFailureToCreateTheTempFileKeepsTheOldOne)
{
    profile().zcoin = 10;
    ASSERT_TRUE(profile().save());
    // A file cannot be opened for writing where a directory has its name, so this save fails in
    // the file system itself, without the hook.
    std::filesystem::create_directory(profilePath(0) + ".tmp");  // blocks the temp file
    profile().zcoin = 20;
    EXPECT_FALSE(profile().save());
    std::filesystem::remove(profilePath(0) + ".tmp");
    newRun();
    ASSERT_TRUE(profile().load(0));
    EXPECT_EQ(profile().zcoin, 10);
}

TEST_F(DKplayerdataSaveFaults, AFailedSaveTellsThePlayerOnceWhatAndWhereThenTriesAgain)
{
    // A directory where the profile should be: the rename over it fails for
    // every user, root included, and leaves the directory as it was.
    std::filesystem::create_directory(profilePath(0));
    profile().zcoin = 10;
    EXPECT_FALSE(profile().saveOrWarn());
    ASSERT_EQ(boxes().size(), 1u);
    const std::string box = boxes()[0];
    // rfind with position 0 can match only at the very start, so this tests that the message
    // begins with the whole text.
    EXPECT_EQ(box.rfind("ERROR: Your progress could not be saved (cannot replace " +
                            profilePath(0) + ": Is a directory).",
                        0),
              0u)
        << box;
    EXPECT_NE(box.find("tries again at the next save"), std::string::npos) << box;
    EXPECT_FALSE(std::filesystem::exists(profilePath(0) + ".tmp"));

    // Play goes on: the next saves try again, and say nothing more while they fail.
    profile().zcoin = 20;
    EXPECT_FALSE(profile().saveOrWarn());
    EXPECT_EQ(boxes().size(), 1u);

    // remove() takes a directory only if it is empty, so this also shows that the failed saves put
    // nothing inside it.
    std::filesystem::remove(profilePath(0));
    EXPECT_TRUE(profile().saveOrWarn());
    EXPECT_EQ(profile().getLastSaveError(), "");
    newRun();
    ASSERT_TRUE(profile().load(0));
    EXPECT_EQ(profile().zcoin, 20);

    // After a success a new failure is news again.
    DKplayerdata::setSaveFaultsForTests(faultAt(dkSaveStep::WriteTemp, dkSaveFault::Fail));
    EXPECT_FALSE(profile().saveOrWarn());
    ASSERT_EQ(boxes().size(), 2u);
    // The reason names the temporary file here, since that is what was being written; the failed
    // replacement above named the profile.
    EXPECT_NE(boxes()[1].find("cannot write " + profilePath(0) + ".tmp"), std::string::npos)
        << boxes()[1];
    DKplayerdata::setSaveFaultsForTests(nullptr);
}

TEST_F(DKplayerdataSaveFaults, EachFailedStepIsNamedInTheReason)
{
    const struct {
        dkSaveStep step;
        const char* reason;
    } cases[] = {
        {dkSaveStep::CreateTemp, "cannot create "},
        {dkSaveStep::WriteTemp, "cannot write "},
        {dkSaveStep::SyncTemp, "cannot write to the disk "},
        {dkSaveStep::CloseTemp, "cannot finish writing "},
        {dkSaveStep::VerifyTemp, "the written file did not read back: "},
        {dkSaveStep::ReplaceFile, "cannot replace "},
    };
    for (const auto& c : cases) {
        // Setting a hook replaces the one before, so each round breaks just its own step.
        DKplayerdata::setSaveFaultsForTests(faultAt(c.step, dkSaveFault::Fail));
        EXPECT_FALSE(profile().save());
        EXPECT_EQ(profile().getLastSaveError().rfind(c.reason, 0), 0u)
            << profile().getLastSaveError();
        // The path is searched for anywhere in the reason, which fits steps that name the profile
        // and steps that name its .tmp file, as the second contains the first.
        EXPECT_NE(profile().getLastSaveError().find(profilePath(0)), std::string::npos);
    }
    DKplayerdata::setSaveFaultsForTests(nullptr);
    EXPECT_TRUE(boxes().empty());  // save() itself never speaks to the player
}

TEST(dkWriteUserFile, RefusesAnEmptyTextOrPath)
{
    const auto key = rotwatch::settings::kUserFileKey;
    EXPECT_FALSE(dkWriteUserFile("", "playerdata\n", key));
    EXPECT_FALSE(dkWriteUserFile(testing::TempDir() + "rw_empty.txt", "", key));
    // A refused write must not leave a file at the target path.
    EXPECT_FALSE(std::filesystem::exists(testing::TempDir() + "rw_empty.txt"));
}
