/*
 * Pins down how a text table becomes cells and how those cells are read back. A table goes through
 * two passes: one parser splits the text into lines and maps the header names to positions, then a
 * second splits a single line at tabs and is read with those positions. The remaining tests cover
 * lists and pairs inside a cell, description and UI text loaders, and reading from disk. Where a
 * test counts message boxes, the headless app is built before the parser runs, because problems in
 * the data are reported there.
 */
#include "game/data/DKstrParser.h"

#include <climits>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "game/data/dkDataFiles.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/headless_app.h"

namespace {

// The result of parse is dropped here, so a failed parse shows up only as a mismatch in the
// returned list.
std::vector<std::string> cells(std::string_view text, char separator, bool skipEmpty)
{
    DKstrParser parser;
    parser.parse(text, separator, skipEmpty);
    return parser.getItems();
}

}  // namespace

TEST(DKstrParser, SplitsPiecesAsTheTableFormatSays)
{
    struct Case {
        const char* text;
        bool skipEmpty;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a\nb\n", true, {"a", "b"}},                  // final separator: no extra piece
        {"a\nb", true, {"a", "b"}},                    // last line kept whole
        {"a\r\nb\r\n", true, {"a", "b"}},              // CR before LF is stripped
        {"a\n\n#note\n\tx\nb", true, {"a", "b"}},      // blank and comment lines dropped
        {"a\n\n#note\nb", false, {"a", "", "", "b"}},  // ...or kept as empty lines
        {"\n\nz", false, {"", "", "z"}},
        {"x\r\r\ny", true, {"x\r", "y"}},  // only one line end is cut
    };
    // In the fourth row the line starting with a tab goes the same way as the # line, so a table
    // row whose first cell is empty vanishes whole.
    for (const Case& c : cases) {
        EXPECT_EQ(cells(c.text, '\n', c.skipEmpty), c.expected) << c.text;
    }
}

TEST(DKstrParser, EmptyTextFailsAndKeepsTheCells)
{
    DKstrParser parser;
    ASSERT_TRUE(parser.parse("a\tb", '\t', true));
    EXPECT_FALSE(parser.parse("", '\t', true));
    // The length of 4 is given because a view built from the bare literal would end at the leading
    // NUL. The parser still treats the text as empty, although abc follows.
    EXPECT_FALSE(parser.parse(std::string_view("\0abc", 4), '\t', true));
    EXPECT_EQ(parser.getItems(), (std::vector<std::string>{"a", "b"}));
}

TEST(DKstrParser, EmptyCellShiftsLaterValuesLeft)
{
    DKstrParser table;
    table.parse("id\thp\tspd\n7\t\t30\n", '\n', true);
    table.make_tsv_idx();
    DKstrParser row;
    // getStrAt gives null for an index past the end, and a string_view must not be built from
    // null, so the row has to exist.
    row.parse(table.getStrAt(1), '\t', true);
    // Skipping empty cells turns 7, blank, 30 into just 7 and 30. Column hp is position 1 and so
    // reads 30, while spd at position 2 is past the end and gets the default.
    EXPECT_EQ(row.getIntAt(table.idx("hp"), -1), 30);
    EXPECT_EQ(row.getIntAt(table.idx("spd"), -1), -1);
}

TEST(DKstrParser, RepeatedColumnMapsToItsLastPosition)
{
    test::HeadlessApp app;
    DKstrParser table;
    table.parse("id\trange\tname\trange\n", '\n', true);
    table.make_tsv_idx();
    EXPECT_EQ(table.idx("range"), 3);
    EXPECT_EQ(table.idx("name"), 2);
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

TEST(DKstrParser, MissingColumnIsReportedAndReadsColumnZero)
{
    test::HeadlessApp app;
    DKstrParser table;
    table.parse("id\thp\n", '\n', true);
    table.make_tsv_idx();
    // Zero is also the position of the real column id, so the return value alone cannot show that
    // the name was unknown; only the message does.
    EXPECT_EQ(table.idx("missing"), 0);
    EXPECT_EQ(app.messageBoxLines(),
              (std::vector<std::string>{"ERROR: DKstrParser::Idx - indexNotFound ID:missing"}));
}

TEST(DKstrParser, TypedGettersReadCellsOrFallBack)
{
    DKstrParser row;
    // Nine cells, 0 to 8, so index 9 below is the first one past the end.
    row.parse("42\t-7x\t  +3\tabc\t2.5\t99999999999\t-99999999999\t1e300\tnan", '\t', true);
    EXPECT_EQ(row.getIntAt(0, 0), 42);
    EXPECT_EQ(row.getIntAt(1, 0), -7);
    EXPECT_EQ(row.getIntAt(2, 0), 3);
    // The default stands in for a missing cell, not for an unreadable one: abc exists, so the
    // result is 0 and not 5.
    EXPECT_EQ(row.getIntAt(3, 5), 0);
    EXPECT_EQ(row.getIntAt(4, 0), 2);
    EXPECT_EQ(row.getIntAt(5, 0), INT_MAX);  // saturated instead of undefined
    EXPECT_EQ(row.getIntAt(6, 0), INT_MIN);
    EXPECT_EQ(row.getIntAt(9, 11), 11);
    EXPECT_EQ(row.getIntAt(-1, 12), 12);
    EXPECT_FLOAT_EQ(row.getFloatAt(4, 0), 2.5f);
    EXPECT_FLOAT_EQ(row.getFloatAt(7, 0), FLT_MAX);
    EXPECT_FLOAT_EQ(row.getFloatAt(8, 1), 0.0f);
    EXPECT_FLOAT_EQ(row.getFloatAt(9, 1.5f), 1.5f);
    EXPECT_EQ(row.getStrAt(9), nullptr);
    EXPECT_STREQ(row.getStrAt(3), "abc");
}

TEST(DKstrParser, IntArraysSkipEmptyPiecesAndReportOverflow)
{
    test::HeadlessApp app;
    DKstrParser row;
    row.parse("3,5,7,\t1,2,3,4,5\t,,9", '\t', true);
    // The old 99 shows that a successful read replaces the contents instead of adding to them.
    std::vector<int> values{99};
    EXPECT_TRUE(row.getIntArrayAt(0, values));
    EXPECT_EQ(values, (std::vector<int>{3, 5, 7}));
    EXPECT_TRUE(row.getIntArrayAt(2, values));
    EXPECT_EQ(values, (std::vector<int>{9}));
    // There is no cell 3, so the call fails before touching the vector, which still holds the 9 of
    // the previous read.
    EXPECT_FALSE(row.getIntArrayAt(3, values));
    EXPECT_EQ(values, (std::vector<int>{9}));

    int out[3] = {0, 0, 0};
    // Five values meet three slots: the first three are stored and the call still returns true.
    // The two left over, 4 and 5, account for the two messages expected below.
    EXPECT_TRUE(row.getIntArrayAt(1, out, 3));
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(
        app.messageBoxLines(),
        (std::vector<std::string>(2, "ERROR: DKstrParser:getIntArrayAt - Small destArray Size")));
}

TEST(DKstrParser, IntMapsStopAtAPieceThatIsNoPair)
{
    test::HeadlessApp app;
    DKstrParser row;
    row.parse("101:2,102:1,\t1:2,3\t5:6:7", '\t', true);
    std::map<int, int> map;
    EXPECT_TRUE(row.getIntIntMapAt(0, map));
    EXPECT_EQ(map, (std::map<int, int>{{101, 2}, {102, 1}}));
    // The piece 3 has no second number, so reading ends there with 1:2 already stored. A false
    // result can thus leave a partly filled map, though the pairs of the previous call are gone.
    EXPECT_FALSE(row.getIntIntMapAt(1, map));
    EXPECT_EQ(map, (std::map<int, int>{{1, 2}}));
    EXPECT_FALSE(row.getIntIntMapAt(2, map));
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(app.messageBoxCount(), 2u);
    EXPECT_EQ(app.platform().getMessageBoxes()[0].text,
              "DKstrParser:getIntIntMapAt - first,second NOT found");
    map = {{1, 1}};
    // Unlike a malformed cell, a missing one leaves the map as it was.
    EXPECT_FALSE(row.getIntIntMapAt(7, map));
    EXPECT_EQ(map, (std::map<int, int>{{1, 1}}));
}

TEST(DKstrParser, StaticHelpers)
{
    std::vector<std::string> out{"keep"};
    // Pieces are added behind what the vector already holds, so a caller reusing one has to clear
    // it first.
    DKstrParser::splitString(",,a,,b,", ',', out);
    EXPECT_EQ(out, (std::vector<std::string>{"keep", "a", "b"}));
    // Only a character that is no digit makes the check fail. Empty text therefore passes, and a
    // negative number does not.
    EXPECT_TRUE(DKstrParser::isINT(""));
    EXPECT_TRUE(DKstrParser::isINT("0123"));
    EXPECT_FALSE(DKstrParser::isINT("-1"));
    EXPECT_FALSE(DKstrParser::isINT("1.0"));
}

TEST(DKstrParser, DescriptionBlocksStartWithAStarId)
{
    test::HeadlessApp app;
    DKstrParser parser;
    std::map<int, std::string> descs{{7, "kept"}};
    // The first line is skipped silently, while stray is reported because no star line has come
    // yet. Lines of a block are joined without a final line feed. Id 7 is already in the map, so
    // its old text stays and the new one is reported. Block 9 has no star line after it and is
    // stored when the text ends.
    parser.loadDescText("title\nstray\n*5\nline one\nline two\n*7\nagain\n*9\nlast", "desc_x",
                        descs);
    EXPECT_EQ(descs,
              (std::map<int, std::string>{{5, "line one\nline two"}, {7, "kept"}, {9, "last"}}));
    EXPECT_EQ(
        app.messageBoxLines(),
        (std::vector<std::string>{"ERROR: DKgamedata::UnitDesc Load - Idstr Token Not Started",
                                  "ERROR: DKstrParser::loadDescFile - SAME def ID:7 file-desc_x"}));
}

// The closing entry (the id current after the last row, 0 when none came)
// is there for a file without rows, a missing one and an empty one as well.
TEST(DKstrParser, EveryDescriptionFileGetsItsClosingEntry)
{
    test::HeadlessApp app;
    DKstrParser parser;
    for (const char* text : {"title\n", ""}) {
        SCOPED_TRACE(text);
        std::map<int, std::string> descs;
        parser.loadDescText(text, "desc_x", descs);
        EXPECT_EQ(descs, (std::map<int, std::string>{{0, ""}}));
    }
    std::map<int, std::string> descs;
    parser.loadDescFile("dat/desc_missing_en.zip", descs);
    // A missing file yields the same single entry and no message, so callers cannot detect a
    // failed load by testing for an empty map.
    EXPECT_EQ(descs, (std::map<int, std::string>{{0, ""}}));
    EXPECT_TRUE(app.platform().getMessageBoxes().empty());
}

TEST(DKstrParser, UiTextsTurnBarsIntoLineFeeds)
{
    test::HeadlessApp app;
    DKstrParser parser;
    std::map<std::string, std::string> ui;
    // This row is 305 characters long and is refused. Its message quotes only the first 64: the
    // five of the key and tab, then 59 of the x.
    const std::string longRow = "long\t" + std::string(300, 'x');
    parser.loadUiText(
        "title\nHERO\tHeld|ro\nAre you|sure?\tReally|?\nHERO\tother\nEmpty\t\nnotab\n" + longRow +
            "\n",
        "desc_ui_kr.zip", ui);
    // Bars are replaced in keys as well as in texts, so a lookup must use the line feed form. The
    // first HERO wins over the second. Empty is stored despite being reported as invalid, whereas
    // notab is only reported.
    EXPECT_EQ(ui, (std::map<std::string, std::string>{
                      {"HERO", "Held\nro"}, {"Are you\nsure?", "Really\n?"}, {"Empty", ""}}));
    EXPECT_EQ(app.messageBoxLines(),
              (std::vector<std::string>{
                  "ERROR: DKstrParser::loadUiTextFile - SAME def ID:HERO file-desc_ui_kr.zip",
                  "ERROR: DKstrParser::loadUiTextFile - Invalid Str:Empty file-desc_ui_kr.zip",
                  "ERROR: DKstrParser::loadUiTextFile - Invalid Str:notab file-desc_ui_kr.zip",
                  "ERROR: DKstrParser::loadUiTextFile - Invalid Str:long\t" + std::string(59, 'x') +
                      " file-desc_ui_kr.zip"}));
}

TEST(DKstrParser, ReadsPlainFilesWholeAndArchivesByBaseName)
{
    test::DataAssets assets;
    // The assets come first because the app takes their root folder; files added afterwards are
    // still found.
    test::HeadlessApp app({1280, 720}, assets.root());
    assets.addFile("dat/plain.txt", "id\thp\n1\t100");  // no final line feed
    assets.addTable("unit", "id\thp\r\n5\t70\r\n");
    assets.addFile("dat/empty.txt", "");

    DKstrParser parser;
    ASSERT_TRUE(parser.parseFromFile("dat/plain.txt", '\n', true));
    EXPECT_EQ(parser.getItems(), (std::vector<std::string>{"id\thp", "1\t100"}));
    // Five characters, a line feed and five more make 11, so the size counts the separator but no
    // terminator.
    EXPECT_EQ(parser.getDataSize(), 11);

    ASSERT_TRUE(parser.parseFromFile(dkDatPath("unit.zip"), '\n', true));
    EXPECT_EQ(parser.getItems(), (std::vector<std::string>{"id\thp", "5\t70"}));

    EXPECT_FALSE(parser.parseFromFile("dat/missing.txt", '\n', true));
    EXPECT_FALSE(parser.parseFromFile("dat/empty.txt", '\n', true));
    assets.addFile("dat/broken.zip", "not an archive");
    EXPECT_FALSE(parser.parseFromFile("dat/broken.zip", '\n', true));
    // Missing, empty and broken files are signalled by the return value alone, so the caller must
    // check it.
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

TEST(DKstrParser, PathHelpers)
{
    std::string entry = "untouched";
    EXPECT_TRUE(dkZipEntryName("dat/unit.zip", ".txt", entry));
    EXPECT_EQ(entry, "unit.txt");
    // Only the last dot of the file name is cut; dots in folder names do not count.
    EXPECT_TRUE(dkZipEntryName("a.b/dat/x.y.zip", ".txt", entry));
    EXPECT_EQ(entry, "x.y.txt");
    entry = "untouched";
    // The path needs a slash and a dot after it. These three lack the slash, the dot, or have the
    // dot only in the folder, and each leaves the output string alone.
    EXPECT_FALSE(dkZipEntryName("unit.zip", ".txt", entry));
    EXPECT_FALSE(dkZipEntryName("dat/unit", ".txt", entry));
    EXPECT_FALSE(dkZipEntryName("dat.v/unit", ".txt", entry));
    EXPECT_EQ(entry, "untouched");
    EXPECT_EQ(getLocalTextFile("desc_ui", 8), "desc_ui_kr.zip");
    EXPECT_EQ(getLocalTextFile("desc_ui", 0), "desc_ui_en.zip");
    // Numbers 0 and 2 share one name, so the number cannot be worked out from the file name.
    EXPECT_EQ(getLocalTextFile("desc_ui", 2), "desc_ui_en.zip");
    EXPECT_EQ(dkDatPath("unit.zip"), "dat/unit.zip");
}
