/*
 * Runs the whole application headless against a throwaway folder and judges it by its exit code
 * and the files it leaves. The fixture prepares options that succeed as they stand, and each test
 * changes just the ones it is about before calling run. Exit code 0 means success, 2 an unusable
 * pack or script, and 1 an output that could not be written. The plain tests in between cover the
 * path helpers, which need no run.
 */
#include "app/app_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "app/default_paths.h"
#include "app/screenshot.h"

namespace {

namespace fs = std::filesystem;

class AppRunnerTest : public ::testing::Test {
protected:
    AppRunnerTest()
    {
        std::string pattern = (fs::temp_directory_path() / "rotwatch-app-XXXXXX").string();
        // mkdtemp overwrites the six X in place and creates the folder, so it needs a writable
        // buffer, and each test gets a root of its own.
        m_root = mkdtemp(pattern.data());
        // The "dat" folder is what makes this a pack: a folder without it ends the run with code
        // 2.
        fs::create_directories(m_root + "/pack/dat");
        m_options.assetsDir = m_root + "/pack";
        // Left uncreated on purpose, so that a test can see the run make it.
        m_options.writableDir = m_root + "/writable";
        m_options.headless = true;
        m_options.frames = 5;
        m_options.width = 320;
        m_options.height = 240;
    }
    ~AppRunnerTest() override { fs::remove_all(m_root); }

    int run() { return rotwatch::runApp(m_options, std::chrono::steady_clock::now()); }
    std::string write(const std::string& name, const std::string& text)
    {
        const std::string path = m_root + "/" + name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    std::string m_root;
    rotwatch::AppOptions m_options;
};

}  // namespace

TEST_F(AppRunnerTest, AHeadlessRunWritesPicturesAndTheSceneAndMakesTheWritableDir)
{
    m_options.screenshotPath = m_root + "/shots/frame.png";
    m_options.screenshotEvery = 2;
    m_options.dumpScenePath = m_root + "/scene.json";
    m_options.scriptPath = write("taps.txt", "1 tap 100 100\n");
    // The run does not make the picture folder itself; without this line it would end with code 1.
    fs::create_directories(m_root + "/shots");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(fs::is_directory(m_root + "/writable"));
    // Five frames with a picture every second one give numbers 2 and 4. The plain name is then not
    // written at all.
    EXPECT_TRUE(fs::exists(m_root + "/shots/frame_000002.png"));
    EXPECT_TRUE(fs::exists(m_root + "/shots/frame_000004.png"));
    EXPECT_FALSE(fs::exists(m_root + "/shots/frame.png"));
    std::ifstream dump(m_options.dumpScenePath);
    const auto scene = nlohmann::json::parse(dump);
    EXPECT_EQ(scene["class"], "HelloWorld");
    EXPECT_FALSE(scene["children"].empty());
}

TEST_F(AppRunnerTest, AMissingPackOrABadScriptEndsWithExitCodeTwo)
{
    m_options.assetsDir = m_root + "/no-pack";
    EXPECT_EQ(run(), 2);
    fs::create_directories(m_root + "/not-a-pack");  // a folder without data tables
    m_options.assetsDir = m_root + "/not-a-pack";
    EXPECT_EQ(run(), 2);

    // Puts the good pack back, so that the script is the only fault left and code 2 can come from
    // nothing else.
    m_options.assetsDir = m_root + "/pack";
    m_options.scriptPath = write("bad.txt", "1 tap\n");
    EXPECT_EQ(run(), 2);
    m_options.scriptPath = m_root + "/missing.txt";
    EXPECT_EQ(run(), 2);
}

TEST_F(AppRunnerTest, AnOutputThatCannotBeWrittenFailsTheRun)
{
    m_options.screenshotPath = m_root + "/no-such-folder/frame.png";
    EXPECT_EQ(run(), 1);
}

TEST(DefaultPaths, WritableDirFollowsXdgThenHome)
{
    EXPECT_EQ(rotwatch::defaultWritableDir("/x/data", "/home/p"), "/x/data/rotwatch/");
    EXPECT_EQ(rotwatch::defaultWritableDir("/x/data/", "/home/p"), "/x/data/rotwatch/");
    EXPECT_EQ(rotwatch::defaultWritableDir("", "/home/p"), "/home/p/.local/share/rotwatch/");
    // A relative data folder counts as unset and falls through to the home folder. A home that is
    // not absolute, such as "~", gives no folder at all.
    EXPECT_EQ(rotwatch::defaultWritableDir("relative", "/home/p"),
              "/home/p/.local/share/rotwatch/");
    EXPECT_EQ(rotwatch::defaultWritableDir(nullptr, "/home/p/"), "/home/p/.local/share/rotwatch/");
    EXPECT_EQ(rotwatch::defaultWritableDir(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(rotwatch::defaultWritableDir("", "~"), std::nullopt);
}

TEST(DefaultPaths, FoldersAreMadeAbsoluteWhereTheyEnter)
{
    const std::string here = fs::current_path().string() + "/";
    EXPECT_EQ(rotwatch::absoluteDir("w/rel"), here + "w/rel/");
    // Dot parts and doubled slashes are folded away and one slash ends the result, so callers can
    // append a file name directly.
    EXPECT_EQ(rotwatch::absoluteDir("./w/../pack/"), here + "pack/");
    EXPECT_EQ(rotwatch::absoluteDir(""), here);
    EXPECT_EQ(rotwatch::absoluteDir("/x//y"), "/x/y/");
}

TEST_F(AppRunnerTest, RelativeFoldersMeanTheFoldersUnderTheCurrentOne)
{
    const fs::path before = fs::current_path();
    fs::current_path(m_root);
    m_options.assetsDir = "pack";
    m_options.writableDir = "w/rel";
    const int code = run();
    // The current folder belongs to the whole process, so it is restored before any check and
    // before the fixture deletes the folder it points to.
    fs::current_path(before);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::is_directory(m_root + "/w/rel"));
}

TEST(Screenshot, NumberedPathsKeepTheFolderAndEnding)
{
    EXPECT_EQ(rotwatch::numberedScreenshotPath("shots/frame.png", 120), "shots/frame_000120.png");
    EXPECT_EQ(rotwatch::numberedScreenshotPath("shot", 7), "shot_000007.png");
    // A name that is only ".png" counts as a stem without an ending, so the number follows it and
    // the default ending is added.
    EXPECT_EQ(rotwatch::numberedScreenshotPath(".png", 1), ".png_000001.png");
}
