#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "engine/files/zip_archive.h"
#include "game/data/dkDataFiles.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

std::vector<std::string> packArchives()
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(packRoot())) {
        if (entry.is_regular_file() && entry.path().extension() == ".zip") {
            paths.push_back(std::filesystem::relative(entry.path(), packRoot()).string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

using ContentPackArchives = PackTest;

// Every data archive opens with the build's password and holds the one entry
// the game derives from its path; its text ends with the line feed that the
// reader overwrites.
TEST_F(ContentPackArchives, DataArchivesOpenWithTheBuildPasswordAndEndWithALineFeed)
{
    int dataArchives = 0;
    for (const std::string& path : packArchives()) {
        if (path.rfind("dat/", 0) != 0) {
            continue;
        }
        ++dataArchives;
        const auto text = readPackText(path);
        ASSERT_TRUE(text) << path;
        ASSERT_FALSE(text->empty()) << path;
        EXPECT_EQ(text->back(), '\n') << path;
        EXPECT_NE(text->substr(0, text->size() - 1).back(), '\n') << path << " ends with an empty line";
    }
    // 6 tables, 12 text archives, 25 maps and 25 decoration files, 75 wave files.
    EXPECT_EQ(dataArchives, 6 + 12 + 50 + 75);
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

TEST_F(ContentPackArchives, AnotherPasswordIsRefused)
{
    const auto archive = app.files().getFileData("dat/unit.zip");
    ASSERT_TRUE(archive);
    EXPECT_FALSE(eng::readZipEntry(*archive, "unit.txt", "not-the-archive-password-0000000"));
}

TEST_F(ContentPackArchives, PackStaysUnderSixtyMegabytes)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(packRoot())) {
        if (entry.is_regular_file()) {
            bytes += entry.file_size();
        }
    }
    EXPECT_LT(bytes, 60u * 1024u * 1024u);
}

}  // namespace

}  // namespace content::check
