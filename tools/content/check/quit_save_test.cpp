#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/files/file_utils.h"
#include "game/progress/DKplayerdata.h"
#include "tools/content/check/game_session.h"

namespace content::check {

namespace {

using QuitSave = GameSession;

std::string slotFile(int slot)
{
    std::string name;
    DKplayerdata::getFilename(name, slot);
    return eng::FileUtils::get()->getWritablePath() + name;
}

}  // namespace

// Quitting or going to the background saves the profile in play; on the
// title menu nothing is written (the slot there may just have been deleted).
TEST_F(QuitSave, TheProfileInPlayIsSavedWhenTheAppLeaves)
{
    app->advance(0.5f);
    root->saveProfileOnLeave();
    EXPECT_FALSE(std::filesystem::exists(slotFile(1)));
    EXPECT_FALSE(std::filesystem::exists(slotFile(2)));

    reachWorldMap();  // slot 2
    std::filesystem::remove(slotFile(2));
    DKplayerdata::ref().zcoin = 4321;
    root->saveProfileOnLeave();
    ASSERT_TRUE(std::filesystem::exists(slotFile(2)));
    ASSERT_TRUE(DKplayerdata::ref().load(2));
    EXPECT_EQ(DKplayerdata::ref().zcoin, 4321);
}

}  // namespace content::check
