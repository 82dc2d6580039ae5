/*
 * Checks how the file layer tells assets from writable files, and which instance is current when
 * two overlap. Each test gets a fresh temporary tree with an asset folder and a writable folder,
 * removed again with the fixture. The test of relative roots changes the working directory through
 * a scoped guard, because that directory belongs to the whole process.
 */
#include "engine/files/file_utils.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// Runs the test from `dir` and goes back afterwards.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& dir) : m_before(fs::current_path())
    {
        fs::current_path(dir);
    }
    ~CurrentFolder() { fs::current_path(m_before); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    // Nested guards unwind in reverse, each going back to the directory that was current when it
    // was made.
    fs::path m_before;
};

class FileUtilsTest : public ::testing::Test {
protected:
    FileUtilsTest()
    {
        std::string pattern = (fs::temp_directory_path() / "rotwatch-files-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern has to be a mutable string; the trailing
        // slash lets tests append names directly.
        root = fs::path(mkdtemp(pattern.data())).string() + "/";
        fs::create_directories(root + "pack/ui");
        fs::create_directories(root + "w/rel");
        std::ofstream(root + "pack/ui/logo.png") << "asset";
        std::ofstream(root + "w/rel/playerdat1.txt") << "profile";
    }
    ~FileUtilsTest() override { fs::remove_all(root); }

    std::string root;
};

}  // namespace

TEST_F(FileUtilsTest, RelativeRootsAreMadeAbsoluteSoTheWritableDirIsNeverTakenForAnAsset)
{
    // Both relative roots below are resolved against this directory, so it must be entered before
    // files is constructed.
    const CurrentFolder here(root);
    const eng::FileUtils files("pack", "./w/rel");
    EXPECT_EQ(files.getAssetRoot(), root + "pack/");
    EXPECT_EQ(files.getWritablePath(), root + "w/rel/");
    EXPECT_EQ(files.writablePathFor("playerdat1.txt"), root + "w/rel/playerdat1.txt");

    // The profile is found where it is, not looked for inside the pack.
    EXPECT_TRUE(files.isFileExist(files.writablePathFor("playerdat1.txt")));
    EXPECT_EQ(files.getStringFromFile(files.writablePathFor("playerdat1.txt")), "profile");
    EXPECT_FALSE(files.isFileExist("playerdat1.txt"));  // a relative name is an asset
    EXPECT_TRUE(files.isFileExist("ui/logo.png"));

    // Moving elsewhere later changes nothing.
    const CurrentFolder elsewhere(root + "pack");
    EXPECT_TRUE(files.isFileExist(files.writablePathFor("playerdat1.txt")));
    EXPECT_EQ(files.getStringFromFile("ui/logo.png"), "asset");
}

TEST_F(FileUtilsTest, ASecondInstanceIsLiveOnlyWhileItExists)
{
    const eng::FileUtils first(root + "pack", root + "w");
    {
        const eng::FileUtils second(root + "pack", root + "w/rel");
        EXPECT_EQ(eng::FileUtils::get(), &second);
    }
    EXPECT_EQ(eng::FileUtils::get(), &first);
}
