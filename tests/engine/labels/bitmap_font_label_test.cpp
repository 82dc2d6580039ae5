/*
 * Lays out and draws labels from bitmap fonts that the tests write into a temporary asset
 * directory. Every glyph has the same known size there, so positions can be worked out by hand.
 * The fonts are written before the app and the labels are created, and the directory is declared
 * first so that it outlives the app reading from it.
 */
#include "engine/labels/bitmap_font_label.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/director.h"
#include "engine/labels/font_cache.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

TEST(BitmapFontLabel, LineBreaksStackLinesAndEachLineIsAligned)
{
    test::TempAssetDir assets;
    test::writeBlockFont(assets, "ui/rwfont_58", 10, 20);
    test::HeadlessApp app({200, 200}, assets.path());

    auto* label = eng::BitmapFontLabel::create("ui/rwfont_58.fnt", "OPEN\nROUTE");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLineCount(), 2u);
    // Glyphs are 10 wide and 20 high, so the longer line, ROUTE, gives 5 * 10 = 50 and two lines
    // give 40. The line break makes no glyph, leaving 4 + 5 = 9.
    EXPECT_EQ(label->getContentSize(), (eng::Size{50, 40}));
    ASSERT_EQ(label->getGlyphs().size(), 9u);
    // "O" of OPEN on the top line, "R" of ROUTE below it, both at the left.
    EXPECT_EQ(label->getGlyphs()[0].rect, (eng::Rect{0, 20, 10, 20}));
    EXPECT_EQ(label->getGlyphs()[4].rect, (eng::Rect{0, 0, 10, 20}));

    label->setAlignment(eng::TextHAlignment::Center);
    // OPEN is 40 wide in a box of 50, so 10 are spare: centring shifts it by 5 and right alignment
    // by all 10. ROUTE fills the width and stays at 0.
    EXPECT_EQ(label->getGlyphs()[0].rect.origin.x, 5);
    label->setAlignment(eng::TextHAlignment::Right);
    EXPECT_EQ(label->getGlyphs()[0].rect.origin.x, 10);
    EXPECT_EQ(label->getGlyphs()[4].rect.origin.x, 0);

    // Spaces advance without drawing; unknown code points are skipped.
    label->setString("A B\xE2\x98\x83");
    EXPECT_EQ(label->getGlyphs().size(), 2u);
    // Three advances of 10, for A, the space and B. The unknown character adds no width.
    EXPECT_EQ(label->getContentSize(), (eng::Size{30, 20}));
}

TEST(BitmapFontLabel, DrawsOneQuadPerGlyphTintedByTheNode)
{
    test::TempAssetDir assets;
    test::writeBlockFont(assets, "ui/score", 8, 16);
    test::HeadlessApp app({200, 200}, assets.path());
    auto* label = eng::BitmapFontLabel::create("ui/score.fnt", "+25");
    label->setColor({255, 128, 0});
    label->setOpacity(200);
    app.scene().addChild(label);

    eng::DrawList list;
    app.director().drawScene(list);
    ASSERT_EQ(list.getCommands().size(), 1u);
    // Three glyphs at two triangles each, in a single command because they share one page texture.
    EXPECT_EQ(list.getTriangleCount(), 6u);
    // The node colour tints the glyphs and the node opacity ends up as the vertex alpha.
    EXPECT_EQ(list.getCommands()[0].vertices[0].color, (eng::Color4B{255, 128, 0, 200}));
    // The same font is read once.
    EXPECT_EQ(eng::FontCache::get()->getBitmapFont("ui/score.fnt"), label->getFont());
}

TEST(BitmapFontLabel, MissingOrBrokenFontsGiveNull)
{
    test::TempAssetDir assets;
    test::writeBlockFont(assets, "ui/no_page", 8, 16);
    std::filesystem::remove(assets.file("ui/no_page.png"));
    // This file has neither a common line nor a page, so it fails in parsing rather than in
    // loading a texture.
    assets.writeText("ui/broken.fnt", "info face=\"x\"\nchars count=0\n");
    // A glyph that reaches past its page.
    test::writeBlockFont(assets, "ui/small", 8, 16);
    // Overwrites the page made by writeBlockFont, so it must come after it. The glyphs are 16 high
    // but the page is now only 8.
    ASSERT_TRUE(test::writeSolidPng(assets, "ui/small.png", 8, 8, eng::Color4B::White));
    test::HeadlessApp app({200, 200}, assets.path());

    for (const char* font : {"ui/missing.fnt", "ui/no_page.fnt", "ui/broken.fnt", "ui/small.fnt"}) {
        EXPECT_EQ(eng::BitmapFontLabel::create(font, "12"), nullptr) << font;
    }
}
