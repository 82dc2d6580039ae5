/*
 * Tests the property list that maps frame names to rectangles in a texture, through
 * writeSheetPlist and parseSheetPlist. The round trip uses the writer's own key names, while the
 * hand-written texts also use a second set of names for the same values. Frames keep the order of
 * the file, so the tests address them by index. A single bad frame is enough to make the whole
 * sheet come back empty.
 */
#include "engine/formats/sheet_plist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps the frame entries in the outer dictionaries and adds no metadata, so sheets built with it
// have no texture name or size.
std::string framesDict(const std::string& body)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + body +
           "</dict></dict></plist>";
}

}  // namespace

TEST(SheetPlist, WrittenSheetReadsBackFrameForFrame)
{
    eng::SheetPlist sheet;
    sheet.textureFileName = "boom_sheet.png";
    sheet.textureSize = {256, 128};
    sheet.frames.push_back({"boom1_0001.png", {0, 0, 32, 40}, false, {0, 0}, {32, 40}});
    // A trimmed and rotated frame: 20x30 is kept of a 24x36 source, and the offset has a fraction
    // and a negative part, so neither may be lost in the text.
    sheet.frames.push_back({"boom1_0002.png", {32, 0, 20, 30}, true, {1.5f, -2}, {24, 36}});
    // Frame names are written as XML keys, so this one comes back intact only if its markup
    // characters are escaped.
    sheet.frames.push_back({"a&b<c>.png", {100, 64, 8, 8}, false, {0, 0}, {8, 8}});

    const auto read = eng::parseSheetPlist(eng::writeSheetPlist(sheet));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->textureFileName, "boom_sheet.png");
    EXPECT_EQ(read->textureSize, (eng::Size{256, 128}));
    // Must stop the test on a mismatch, because the loop below indexes three frames without
    // checking.
    ASSERT_EQ(read->frames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read->frames[i].name, sheet.frames[i].name);
        EXPECT_EQ(read->frames[i].rect, sheet.frames[i].rect);
        EXPECT_EQ(read->frames[i].rotated, sheet.frames[i].rotated);
        EXPECT_EQ(read->frames[i].offset, sheet.frames[i].offset);
        EXPECT_EQ(read->frames[i].sourceSize, sheet.frames[i].sourceSize);
    }
}

TEST(SheetPlist, ReadsTheNewerKeyNamesAndDefaultsOffsetAndSourceSize)
{
    // The first frame spells its values with textureRect, spriteOffset, spriteSourceSize and
    // textureRotated. The second has only the older frame key, which shows that everything but the
    // rectangle is optional and that both styles may share a file.
    const auto read = eng::parseSheetPlist(framesDict(
        "<key>hit1_0001.png</key><dict>"
        "<key>textureRect</key><string>{{4,6},{10,12}}</string>"
        "<key>spriteOffset</key><string>{1,2}</string>"
        "<key>spriteSourceSize</key><string>{14,16}</string>"
        "<key>textureRotated</key><true/></dict>"
        "<key>bare.png</key><dict><key>frame</key><string>{{0,0},{5,6}}</string></dict>"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->frames.size(), 2u);
    EXPECT_EQ(read->frames[0].rect, (eng::Rect{4, 6, 10, 12}));
    EXPECT_TRUE(read->frames[0].rotated);
    EXPECT_EQ(read->frames[0].offset, (eng::Vec2{1, 2}));
    EXPECT_EQ(read->frames[0].sourceSize, (eng::Size{14, 16}));
    EXPECT_FALSE(read->frames[1].rotated);
    EXPECT_EQ(read->frames[1].offset, (eng::Vec2{}));
    // Without a source size the frame counts as untrimmed and takes the size of its rectangle,
    // {{0,0},{5,6}} giving 5x6.
    EXPECT_EQ(read->frames[1].sourceSize, (eng::Size{5, 6}));
    // A missing metadata dictionary is accepted and leaves the texture name empty, so callers have
    // to cope with that.
    EXPECT_TRUE(read->textureFileName.empty());
}

TEST(SheetPlist, MalformedSheetsAreRejected)
{
    // A valid frame value, so that in the empty name case the name is the only defect.
    const std::string frame = "<dict><key>frame</key><string>{{0,0},{5,6}}</string></dict>";
    // Most rectangle cases alter one part of {{0,0},{5,6}}. 1e30 would fit in a float, so its
    // refusal comes from a range limit and not from overflow. The trailing x shows that the whole
    // string must be used up, and the last case that an optional offset must still be well formed
    // when present.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "<plist><dict><key>frames"},
        {"empty", ""},
        {"no frames dictionary", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames is not a dictionary", "<plist><dict><key>frames</key><array/></dict></plist>"},
        {"frame value is not a dictionary", framesDict("<key>a.png</key><string>x</string>")},
        {"empty frame name", framesDict("<key></key>" + frame)},
        {"missing rectangle", framesDict("<key>a.png</key><dict/>")},
        {"too few numbers", framesDict("<key>a.png</key><dict><key>frame</key>"
                                       "<string>{{0,0},{5}}</string></dict>")},
        {"too many numbers", framesDict("<key>a.png</key><dict><key>frame</key>"
                                        "<string>{{0,0},{5,6,7}}</string></dict>")},
        {"negative origin", framesDict("<key>a.png</key><dict><key>frame</key>"
                                       "<string>{{-1,0},{5,6}}</string></dict>")},
        {"zero width", framesDict("<key>a.png</key><dict><key>frame</key>"
                                  "<string>{{0,0},{0,6}}</string></dict>")},
        {"huge value", framesDict("<key>a.png</key><dict><key>frame</key>"
                                  "<string>{{0,0},{1e30,6}}</string></dict>")},
        {"not a number", framesDict("<key>a.png</key><dict><key>frame</key>"
                                    "<string>{{0,0},{nan,6}}</string></dict>")},
        {"letters", framesDict("<key>a.png</key><dict><key>frame</key>"
                               "<string>{{0,0},{5,6}}x</string></dict>")},
        {"bad offset", framesDict("<key>a.png</key><dict><key>frame</key>"
                                  "<string>{{0,0},{5,6}}</string><key>offset</key>"
                                  "<string>{1}</string></dict>")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(eng::parseSheetPlist(c.text)) << c.what;
    }
}
