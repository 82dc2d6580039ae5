/*
 * Checks that the generator gives the same pack twice, that stale files are cleared only from a
 * pack folder, and that the table writer refuses text the game could not read back. The pack tests
 * work in temporary folders that remove themselves, while the table tests stay in memory.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/content/content_modules.h"
#include "tools/content/pack_writer.h"
#include "tools/content/table_text.h"

namespace content {

namespace {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The default-constructed iterator marks the end of the stream. A file that cannot be opened
    // gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file's bytes, archives included: the generator fixes the encryption
// headers, so a pack is the same on every run.
std::map<std::string, std::vector<std::uint8_t>> packContent(const std::filesystem::path& root)
{
    std::map<std::string, std::vector<std::uint8_t>> content;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // Keys are relative to the root, so packs written to two different folders can compare
            // equal.
            content[std::filesystem::relative(entry.path(), root).string()] = readBytes(entry.path());
        }
    }
    return content;
}

class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the X characters in place, so the pattern itself becomes the folder's
        // path; on failure the path stays empty.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rotwatch-content-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir()
    {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

TEST(GeneratePack, TwoRunsWriteTheSameContent)
{
    TempDir first;
    TempDir second;
    PackWriter a(first.path());
    PackWriter b(second.path());
    ASSERT_TRUE(generatePack(a));
    ASSERT_TRUE(generatePack(b));
    const auto contentA = packContent(first.path());
    // Two empty packs would also compare equal, so the first must hold something.
    EXPECT_FALSE(contentA.empty());
    EXPECT_EQ(contentA, packContent(second.path()));
}

// A rerun drops what an older generator wrote, but never touches a folder
// that did not hold a pack.
TEST(PackWriter, RemovesStaleFilesOnlyFromAPackFolder)
{
    TempDir pack;
    {
        // The inner scope ends the first writer before a second one opens the same folder, as two
        // separate runs would.
        PackWriter older(pack.path());
        older.writeText("dat/old.txt", "old\n");
    }
    PackWriter writer(pack.path());
    writer.writeText("dat/new.txt", "new\n");
    EXPECT_EQ(writer.removeStaleFiles(), 1);
    EXPECT_FALSE(std::filesystem::exists(pack.path() + "/dat/old.txt"));
    EXPECT_TRUE(std::filesystem::exists(pack.path() + "/dat/new.txt"));

    TempDir other;
    // The temporary stream closes at the end of this statement, so the note is on disk before the
    // writer sees the folder.
    std::ofstream(other.path() + "/notes.txt") << "mine\n";
    PackWriter intoOther(other.path());
    intoOther.writeText("dat/new.txt", "new\n");
    EXPECT_EQ(intoOther.removeStaleFiles(), 0);
    EXPECT_TRUE(std::filesystem::exists(other.path() + "/notes.txt"));
}

// The game's reader drops empty cells and cells starting with '#', shifting
// the rest of the row; the table writer must refuse them instead.
TEST(TableText, RefusesCellsTheReaderWouldDropOrSplit)
{
    const std::vector<std::vector<std::string>> badRows = {
        {"1", "", "3"}, {"1", "#2", "3"}, {"1", "a\tb"}, {"\t1", "2"}};
    for (const auto& row : badRows) {
        TableText table("t", '\t');
        table.addRow(row);
        // The message reads two cells, so a bad row needs at least two.
        EXPECT_FALSE(table.getErrors().empty()) << row[0] << "|" << row[1];
    }
    TableText good("t", '\t');
    good.addRow({"id", "name"});
    good.addRow({"1", "Walker"});
    EXPECT_TRUE(good.getErrors().empty());
    EXPECT_EQ(good.getText(), "id\tname\n1\tWalker\n");
}

TEST(TableText, RefusesLinesPastTheLimit)
{
    TableText table("map", '\n');
    table.setMaxLineLength(254);
    // The limit is inclusive: 254 characters pass and 255 add the single error.
    table.addLine(std::string(254, 'a'));
    EXPECT_TRUE(table.getErrors().empty());
    table.addLine(std::string(255, 'a'));
    EXPECT_EQ(table.getErrors().size(), 1u);
}

TEST(TableText, WritesFloatsThatReadBackExactly)
{
    EXPECT_EQ(cellFloat(0.8f), "0.8");
    EXPECT_EQ(cellFloat(22.0f), "22");
    EXPECT_EQ(cellFloat(-15.0f), "-15");
    // The list form puts a comma after the last number too.
    EXPECT_EQ(cellInts({4, 150}), "4,150,");
}

}  // namespace

}  // namespace content
