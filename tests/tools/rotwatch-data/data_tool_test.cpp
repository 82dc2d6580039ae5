/*
 * Drives the data command-line tool in process, with string streams in place of the terminal, and
 * checks its exit code and both outputs. Every call goes through one helper, which also checks
 * that neither configured key appears in what was printed. The tests build their input files in a
 * temporary asset folder and follow the tool's commands: packing and listing archives, encrypting
 * and decrypting user files, and checking tables. Usage mistakes and bad data have separate exit
 * codes.
 */
#include "tools/rotwatch-data/data_tool.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "rotwatch_settings.h"

#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "tests/fixtures/data_fixtures.h"

namespace {

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// Output and error text are joined only for the key check and returned apart, because the tests
// care which stream a message went to.
ToolRun run(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = rwDataTool(args, out, err);
    const std::string all = out.str() + err.str();
    // Whatever happens, the build's secrets never reach the output.
    EXPECT_EQ(all.find(rotwatch::settings::kArchivePassword), std::string::npos);
    EXPECT_EQ(all.find(rotwatch::settings::kUserFileKey), std::string::npos);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(rwDataTool, WrongCommandsAreUsageErrors)
{
    // The first element names its type because the list's element type is deduced from it; the
    // bare braced lists after it offer none. The cases have too few arguments, too many, or an
    // unknown command.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"cat"},
                                                 {"cat", "a", "b", "c"},
                                                 {"pack", "dir"},
                                                 {"decrypt"},
                                                 {"encrypt", "x"},
                                                 {"check"},
                                                 {"frobnicate", "x"}}) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.code, kDataToolUsage);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

TEST(rwDataTool, PacksAndReadsArchives)
{
    test::DataAssets dir;
    dir.addFile("in/unit.txt", "id\thp\n1\t7\n");
    dir.addFile("in/a.txt", "first");
    const std::string archive = dir.root() + "unit.zip";

    ToolRun r = run({"pack", dir.root() + "in", archive});
    // This stops the test on failure, since the later steps read the archive made here.
    ASSERT_EQ(r.code, kDataToolOk) << r.err;
    r = run({"cat", archive});
    EXPECT_EQ(r.code, kDataToolOk);
    // The listing is in name order, although unit.txt was created first.
    EXPECT_EQ(r.out, "a.txt\nunit.txt\n");
    r = run({"cat", archive, "unit.txt"});
    EXPECT_EQ(r.code, kDataToolOk);
    EXPECT_EQ(r.out, "id\thp\n1\t7\n");

    r = run({"cat", archive, "missing.txt"});
    EXPECT_EQ(r.code, kDataToolBadData);
    // A failure is reported as exactly one line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    dir.addFile("junk.zip", "not a zip");
    // A file that is no archive, an absent archive and an absent input folder all count as bad
    // data, not as wrong usage.
    EXPECT_EQ(run({"cat", dir.root() + "junk.zip"}).code, kDataToolBadData);
    EXPECT_EQ(run({"cat", dir.root() + "absent.zip"}).code, kDataToolBadData);
    EXPECT_EQ(run({"pack", dir.root() + "absent", archive}).code, kDataToolBadData);
}

TEST(rwDataTool, EncryptsAndDecryptsUserFiles)
{
    test::DataAssets dir;
    dir.addFile("plain.txt", "playerdata\nPlayer1\n");
    const std::string userFile = dir.root() + "playerdat1.txt";
    ToolRun r = run({"encrypt", dir.root() + "plain.txt", userFile});
    ASSERT_EQ(r.code, kDataToolOk) << r.err;
    r = run({"decrypt", userFile});
    EXPECT_EQ(r.code, kDataToolOk);
    EXPECT_EQ(r.out, "playerdata\nPlayer1\n");

    std::string bytes = test::readFileBytes(userFile);
    // Flipping one bit must make the whole file be refused, with nothing of the text printed. The
    // plain text is 19 bytes, so index 30 exists only because the encrypted form is longer.
    bytes[30] ^= 1;
    test::writeFileOrFail(userFile, bytes);
    r = run({"decrypt", userFile});
    EXPECT_EQ(r.code, kDataToolBadData);
    EXPECT_TRUE(r.out.empty());

    dir.addFile("empty.txt", "");
    // An empty input is refused rather than turned into an empty user file.
    EXPECT_EQ(run({"encrypt", dir.root() + "empty.txt", userFile}).code, kDataToolBadData);
    EXPECT_EQ(run({"decrypt", dir.root() + "none.txt"}).code, kDataToolBadData);
}

TEST(rwDataTool, ChecksTablesThroughTheGameLoaders)
{
    test::DataAssets dir;
    dir.addTable("tower", test::towerTable().add({{"id", "101"}}).add({{"id", "201"}}).text());
    ToolRun r = run({"check", dir.root() + "dat/tower.zip"});
    EXPECT_EQ(r.code, kDataToolOk) << r.out << r.err;
    EXPECT_NE(r.out.find("2 entries"), std::string::npos);

    // Two rows share the id 2011. The loader's own message must come out unchanged, on the normal
    // output and not the error stream.
    dir.addTable("item", test::itemTable().add({{"id", "2011"}}).add({{"id", "2011"}}).text());
    r = run({"check", dir.root() + "dat/item.zip"});
    EXPECT_EQ(r.code, kDataToolBadData);
    EXPECT_EQ(r.out, "ERROR: DKgamedata::init - SAME SpWepdef ID:2011\n");

    // The line "stray" stands before the first "*1" marker, so it belongs to no id and the loader
    // rejects the file.
    dir.addFile("dat/desc_item_en.txt", "title\nstray\n*1\ntext\n");
    r = run({"check", dir.root() + "dat/desc_item_en.txt"});
    EXPECT_EQ(r.code, kDataToolBadData);
    EXPECT_EQ(r.out, "ERROR: DKgamedata::UnitDesc Load - Idstr Token Not Started\n");

    dir.addFile("dat/mystery.txt", "a\tb\n");
    // The first file exists, but its name matches no known table; the second was never created.
    // Both end as bad data.
    EXPECT_EQ(run({"check", dir.root() + "dat/mystery.txt"}).code, kDataToolBadData);
    EXPECT_EQ(run({"check", dir.root() + "dat/unit.zip"}).code, kDataToolBadData);
}
