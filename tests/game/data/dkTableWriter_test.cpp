/*
 * Builds a table text, packs it into an archive and reads it with DKstrParser, so that writer and
 * reader cannot drift apart unnoticed.
 */
#include "game/data/dkTableWriter.h"

#include <gtest/gtest.h>

#include "game/data/DKstrParser.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/headless_app.h"

TEST(dkTableWriter, TablesReadBackThroughTheGameReader)
{
    test::DataAssets assets;
    test::HeadlessApp app({1280, 720}, assets.root());
    const std::string text = dkMakeTableText({"id", "name"}, {{"1", "a"}, {"2", "b"}});
    EXPECT_EQ(text, "id\tname\n1\ta\n2\tb\n");
    // Written under the root the app was given, where the parser's relative path finds it.
    ASSERT_TRUE(dkWriteTableArchive(assets.root() + "dat/unit.zip", text));
    DKstrParser parser;
    ASSERT_TRUE(parser.parseFromFile("dat/unit.zip", '\n', true));
    EXPECT_EQ(parser.getItems(), (std::vector<std::string>{"id\tname", "1\ta", "2\tb"}));
}
