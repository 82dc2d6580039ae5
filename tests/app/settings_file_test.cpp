/*
 * Checks the settings file from its text form up to its life on disk. Formatting and parsing must
 * be exact opposites, and parsing refuses a damaged text whole and gives a one-line reason.
 * Loading never fails: a missing or damaged file yields the default settings, and the next save
 * puts a good file in its place. Files are written only below the writable folder of the headless
 * application.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/headless_app.h"

namespace {

// Reads in binary mode, so the comparison with the formatted text is byte for byte.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(SettingsFile, PathFollowsXdgThenHome)
{
    EXPECT_EQ(rotwatch::defaultSettingsPath("/x", "/h"), "/x/rotwatch/settings.ini");
    EXPECT_EQ(rotwatch::defaultSettingsPath("", "/h"), "/h/.config/rotwatch/settings.ini");
    EXPECT_EQ(rotwatch::defaultSettingsPath(nullptr, nullptr), std::nullopt);
}

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame)
{
    rotwatch::Settings settings;
    settings.width = 1920;
    settings.height = 1080;
    // A negative position is valid and has to survive the round trip.
    settings.x = -40;
    settings.y = 25;
    settings.fullscreen = true;
    settings.gameSpeed = 2;
    settings.language = eng::Language::Korean;
    std::string error;
    EXPECT_EQ(rotwatch::parseSettings(rotwatch::formatSettings(settings), error), settings);
    EXPECT_EQ(rotwatch::parseSettings(rotwatch::formatSettings({}), error), rotwatch::Settings{});
    // Comments, blank lines, spaces and keys of a later version are fine.
    EXPECT_TRUE(rotwatch::parseSettings("# mine\n\n[rotwatch]\r\n width = 800 \nvolume=3\n", error));
}

// Another program's file, a broken line or a value out of range is refused
// whole, with a one-line reason naming the line.
TEST(SettingsFile, DamagedOrForeignTextIsRefusedWithOneLine)
{
    // The cases are an empty text, a foreign section, a key before any section, a key without a
    // value, and then values that are too small, malformed, too long for an integer or not in the
    // accepted set. The speed 3 is refused although 2 is accepted above.
    const char* cases[] = {
        "",
        "[other]\nwidth=800\n",
        "width=800\n",
        "[rotwatch]\nwidth\n",
        "[rotwatch]\nwidth=63\n",
        "[rotwatch]\nwidth=800x\n",
        "[rotwatch]\nheight=99999999999\n",
        "[rotwatch]\nspeed=3\n",
        "[rotwatch]\nfullscreen=yes\n",
        "[rotwatch]\nlanguage=fr\n",
        "[rotwatch]\nx=\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(rotwatch::parseSettings(text, error), std::nullopt);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    std::string error;
    // The explicit length of 12 keeps the zero byte: ten characters of header, the newline and the
    // NUL. Built from the pointer alone, the string would end before it.
    EXPECT_EQ(rotwatch::parseSettings(std::string("[rotwatch]\n\0", 12), error), std::nullopt);
    EXPECT_EQ(rotwatch::parseSettings(std::string(70 * 1024, '#'), error), std::nullopt);
}

// A damaged file gives the defaults with one stderr line, and the next save
// replaces it; the save makes the folder it needs.
TEST(SettingsFile, ADamagedFileIsIgnoredThenReplaced)
{
    test::HeadlessApp app;
    const std::string path = app.writableDir() + "config/rotwatch/settings.ini";
    EXPECT_EQ(rotwatch::loadSettings(path), rotwatch::Settings{}) << "no file yet";
    rotwatch::Settings settings;
    settings.width = 1024;
    settings.height = 768;
    ASSERT_TRUE(rotwatch::saveSettings(path, settings));
    EXPECT_EQ(rotwatch::loadSettings(path), settings);
    // A finished save leaves no temporary file beside the settings.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // The temporary stream closes here, so the damaged bytes are on disk before the load below.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "\x89PNG\r\n\x1a\n garbage";
    // Capturing has to start before the load, or its message would go to the real stderr and be
    // missed.
    testing::internal::CaptureStderr();
    EXPECT_EQ(rotwatch::loadSettings(path), rotwatch::Settings{});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(path), std::string::npos) << said;
    // The first newline must also be the last character, which means exactly one line. For an
    // empty text both sides would be npos and agree; the check for the path above rules that out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";

    ASSERT_TRUE(rotwatch::saveSettings(path, settings));
    EXPECT_EQ(readFile(path), rotwatch::formatSettings(settings));
}
