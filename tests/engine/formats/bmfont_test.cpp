/*
 * Exercises the text form of a BMFont through writeBMFont and parseBMFont. One test writes a font
 * built in memory and parses it back, one parses hand-written text with extras the parser has to
 * ignore, and one goes through texts it has to refuse. Parsing gives either a whole font or an
 * empty result.
 */
#include "engine/formats/bmfont.h"

#include <gtest/gtest.h>

#include <string>

TEST(BMFont, WrittenFontReadsBackAndQuotedValuesKeepTheirSpaces)
{
    eng::BMFont font;
    font.face = "Rot Watch";
    font.size = 58;
    font.lineHeight = 64;
    font.base = 50;
    font.scaleW = 512;
    font.scaleH = 256;
    // The second page name contains a space, so a parser that splits lines at spaces without
    // honouring quotes would cut it short.
    font.pages = {"rwfont_58_0.png", "rwfont 58_1.png"};
    // Values follow the order of the char line: id, x, y, width, height, xoffset, yoffset,
    // xadvance, page. The xoffset of -1 checks that offsets may be negative, unlike sizes.
    font.chars.push_back({65, 1, 2, 30, 40, -1, 5, 31, 0});
    // 0xD55C is 54620, which would turn negative in a signed 16-bit id. It also uses the second
    // page, so page numbers other than 0 are covered.
    font.chars.push_back({0xD55C, 100, 0, 50, 50, 0, 4, 52, 1});
    font.kernings.push_back({65, 86, -3});

    const auto read = eng::parseBMFont(eng::writeBMFont(font));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->face, "Rot Watch");
    EXPECT_EQ(read->size, 58);
    EXPECT_EQ(read->lineHeight, 64);
    EXPECT_EQ(read->base, 50);
    EXPECT_EQ(read->scaleW, 512);
    EXPECT_EQ(read->pages, font.pages);
    ASSERT_EQ(read->chars.size(), 2u);
    EXPECT_EQ(read->chars[0].id, 65u);
    EXPECT_EQ(read->chars[0].xoffset, -1);
    EXPECT_EQ(read->chars[0].xadvance, 31);
    EXPECT_EQ(read->chars[1].id, 0xD55Cu);
    EXPECT_EQ(read->chars[1].page, 1);
    ASSERT_EQ(read->kernings.size(), 1u);
    EXPECT_EQ(read->kernings[0].amount, -3);
}

TEST(BMFont, ToleratesWindowsLineEndsUnknownLinesAndKeys)
{
    // Each line ends in a carriage return that must not stick to the last value, be it a number or
    // the closing quote of a file name.
    const auto read = eng::parseBMFont(
        "info face=\"A\" size=12 outline=0\r\n"
        "common lineHeight=14 base=11 scaleW=64 scaleH=64 pages=1 packed=0 alphaChnl=1\r\n"
        "page id=0 file=\"a.png\"\r\n"
        "whatever x=1\r\n"
        "chars count=1\r\n"
        "char id=65 x=0 y=0 width=6 height=9 xoffset=0 yoffset=2 xadvance=7 page=0 chnl=15\r\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pages[0], "a.png");
    ASSERT_EQ(read->chars.size(), 1u);
    EXPECT_EQ(read->chars[0].height, 9);
}

TEST(BMFont, MalformedFontsAreRejected)
{
    // Building blocks for the cases, which mostly add one bad line to them. With pages=1 the only
    // valid page id is 0, so both a page line with id=1 and a glyph with page=3 are out of range.
    const std::string common = "common lineHeight=14 base=11 scaleW=64 scaleH=64 pages=1\n";
    const std::string page = "page id=0 file=\"a.png\"\n";
    // Limits worth knowing: 1114112 is 0x110000, one past the last Unicode code point 0x10FFFF,
    // and 99999999999 does not fit in 32 bits. Order counts too, since a page line ahead of the
    // common line is refused.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no common line", page},
        {"no page", common},
        {"page before common", page + common},
        {"page id out of range", common + "page id=1 file=\"a.png\"\n"},
        {"page listed twice", common + page + page},
        {"page without file", common + "page id=0\n"},
        {"unterminated quote", common + "page id=0 file=\"a.png\n"},
        {"zero pages", "common lineHeight=14 pages=0\n"},
        {"common without a page count", "common lineHeight=14\n"},
        {"too many pages", "common lineHeight=14 pages=100\n"},
        {"glyph on a missing page", common + page + "char id=65 width=1 height=1 page=3\n"},
        {"glyph without id", common + page + "char width=1 height=1\n"},
        {"negative size", common + page + "char id=65 width=-1 height=1\n"},
        {"number with letters", common + page + "char id=65 x=1a\n"},
        {"number out of range", common + page + "char id=65 x=99999999999\n"},
        {"code point beyond Unicode", common + page + "char id=1114112\n"},
        {"negative line height", "common lineHeight=-4 pages=1\n" + page},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(eng::parseBMFont(c.text)) << c.what;
    }
}
