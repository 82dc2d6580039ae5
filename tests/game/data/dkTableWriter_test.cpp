#include "game/data/dkTableWriter.h"

#include <gtest/gtest.h>

#include "rotwatch_settings.h"

#include "game/data/DKstrParser.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/headless_app.h"

TEST(dkTableWriter, TablesReadBackThroughTheGameReader)
{
    test::DataAssets assets;
    test::HeadlessApp app({1280, 720}, assets.root());
    const std::string text = dkMakeTableText({"id", "name"}, {{"1", "a"}, {"2", "b"}});
    EXPECT_EQ(text, "id\tname\n1\ta\n2\tb\n");
    ASSERT_TRUE(dkWriteTableArchive(assets.root() + "dat/unit.zip", text));
    DKstrParser parser;
    ASSERT_TRUE(parser.parseFromFile("dat/unit.zip", '\n', true));
    EXPECT_EQ(parser.getItems(), (std::vector<std::string>{"id\tname", "1\ta", "2\tb"}));
}

TEST(dkTableWriter, UnchangedArchivesKeepTheirBytes)
{
    test::DataAssets assets;
    const std::string path = assets.root() + "dat/item.zip";
    const std::vector<eng::ZipEntryData> entries = {{"item.txt", {'i', 'd', '\n'}}};
    ASSERT_TRUE(dkWriteArchiveIfChanged(path, entries));
    const std::string first = test::readFileBytes(path);
    ASSERT_TRUE(dkWriteArchiveIfChanged(path, entries));
    EXPECT_EQ(test::readFileBytes(path), first);

    const std::vector<eng::ZipEntryData> changed = {{"item.txt", {'i', 'd', '2', '\n'}}};
    ASSERT_TRUE(dkWriteArchiveIfChanged(path, changed));
    const std::string second = test::readFileBytes(path);
    EXPECT_NE(second, first);
    EXPECT_EQ(eng::readZipEntry(std::vector<std::uint8_t>(second.begin(), second.end()), "item.txt",
                                rotwatch::settings::kArchivePassword),
              changed[0].data);
}
