#include "engine/labels/label.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/labels/font_cache.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/textures/texture.h"
#include "tests/support/headless_app.h"

namespace {

constexpr const char* kFont = "NanumGothicExtraBold.ttf";

}  // namespace

TEST(Label, AFontThatIsNoAssetFallsBackToTheBundledGameFont)
{
    test::HeadlessApp app;
    const eng::FontCache& fonts = *eng::FontCache::get();
    const std::string game = fonts.resolveTtfPath(kFont);
    ASSERT_FALSE(game.empty());
    EXPECT_NE(game.find("NanumGothicExtraBold.ttf"), std::string::npos);
    // A system font name and a missing file path must both resolve to the very path found for the
    // game font, so text still shows when a font is absent.
    EXPECT_EQ(fonts.resolveTtfPath("Arial"), game);
    EXPECT_EQ(fonts.resolveTtfPath("fonts/missing.ttf"), game);

    auto* label = eng::Label::createWithSystemFont("Supporters", "Arial", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 0);
}

TEST(Label, TextSizesTheContentAndMoreTextGrowsIt)
{
    test::HeadlessApp app;
    auto* label = eng::Label::createWithTTF("ROT", kFont, 24);
    ASSERT_NE(label, nullptr);
    // Kept as a copy, because the label's own size changes with the calls below.
    const eng::Size small = label->getContentSize();
    EXPECT_GT(small.width, 0);
    EXPECT_GT(small.height, 0);

    label->setString("ROTWATCH");
    EXPECT_GT(label->getContentSize().width, small.width);
    label->setFontSize(48);
    // Doubling the font size should roughly double the height; the factor 1.5 leaves room for
    // rounding in the font's metrics.
    EXPECT_GT(label->getContentSize().height, small.height * 1.5f);

    // Korean text needs the font's Hangul glyphs, and a line break adds a line.
    label->setFontSize(24);
    label->setString("좀비 타워");
    const eng::Size korean = label->getContentSize();
    EXPECT_GT(korean.width, 0);
    label->setString("좀비\n타워");
    EXPECT_GT(label->getContentSize().height, korean.height * 1.5f);

    label->setString("");
    // Empty text has no pixels, so the label holds no texture at all, and code that uses
    // getTexture must expect null.
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), (eng::Size{}));
}

TEST(Label, WrapWidthBreaksLinesAndDimensionsPlaceTheText)
{
    test::HeadlessApp app;
    const std::string text = "Zombies walk the road towards the base camp";
    auto* label = eng::Label::createWithTTF(text, kFont, 20);
    const eng::Size oneLine = label->getContentSize();

    // A height of 0 leaves the height open: the text wraps at 150 and the label grows downwards as
    // needed. The content width is then exactly 150, while getTextSize reports the real extent of
    // the text, which may be narrower.
    label->setDimensions(150, 0);
    EXPECT_EQ(label->getContentSize().width, 150);
    EXPECT_GT(label->getContentSize().height, oneLine.height * 2);
    EXPECT_LE(label->getTextSize().width, 150);

    // A fixed box: right and bottom alignment put the text in that corner.
    label->setString("OK");
    label->setDimensions(200, 100);
    label->setAlignment(eng::TextHAlignment::Right, eng::TextVAlignment::Bottom);
    EXPECT_EQ(label->getContentSize(), (eng::Size{200, 100}));
    // Anchoring at the lower left puts the box's corner on the scene origin, so the vertices can
    // be compared with box coordinates directly. The text's bottom-right corner should then lie
    // near (200, 0).
    label->setAnchorPoint({0, 0});
    app.scene().addChild(label);
    eng::DrawList list;
    app.director().drawScene(list);
    ASSERT_EQ(list.getCommands().size(), 1u);
    const auto& v = list.getCommands()[0].vertices;
    EXPECT_NEAR(v[1].position.x, 200, 1);  // bottom-right corner
    EXPECT_NEAR(v[1].position.y, 0, 1);
}

TEST(Label, ShadowIsDrawnFirstAtItsOffsetAndColoursFollowTheNode)
{
    test::HeadlessApp app;
    auto* label = eng::Label::createWithTTF("Map 11", kFont, 24);
    label->setAnchorPoint({0, 0});
    label->enableShadow(eng::Color4B{0, 0, 0, 255}, {2, -2});
    label->setTextColor(eng::Color4B{255, 255, 0, 255});
    label->setColor({128, 255, 255});
    label->setOpacity(128);
    app.scene().addChild(label);

    eng::DrawList list;
    app.director().drawScene(list);
    ASSERT_EQ(list.getCommands().size(), 1u);  // one texture, one run
    const auto& v = list.getCommands()[0].vertices;
    // Two quads of six vertices each: 0 to 5 are the shadow and 6 to 11 the text. The shadow must
    // come first so that the text covers it.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, (eng::Color4B{0, 0, 0, 128}));
    // Text and node colours are multiplied per channel: 255 * 128 / 255 = 128 for red, 255 for
    // green, and 0 * 255 / 255 = 0 for blue. The opacity of 128 scales alpha for the text and the
    // shadow alike.
    EXPECT_EQ(v[6].color, (eng::Color4B{128, 255, 0, 128}));
    // Subtracting matching corners of the two quads cancels the label's position and leaves just
    // the shadow offset.
    EXPECT_FLOAT_EQ(v[0].position.x - v[6].position.x, 2);
    EXPECT_FLOAT_EQ(v[0].position.y - v[6].position.y, -2);
}

// A fit box shrinks a text that is too wide or too tall for it, a point at a
// time and never below half its size; a text that fits, or a label without a
// box, keeps the font size.
TEST(Label, AFitBoxShrinksOnlyTheTextThatDoesNotFit)
{
    test::HeadlessApp app;
    auto* label = eng::Label::createWithTTF("HERO/MAIN WEAPONS", kFont, 30);
    ASSERT_NE(label, nullptr);
    const float natural = label->getTextSize().width;

    label->setFitBox({natural + 10, 0});
    EXPECT_EQ(label->getDrawnFontSize(), 30);
    label->setFitBox({natural * 0.7f, 0});
    EXPECT_LT(label->getDrawnFontSize(), 30);
    EXPECT_LE(label->getTextSize().width, natural * 0.7f);

    // Height counts too: two lines in a one-line box.
    label->setString("웨이브\n시작");
    label->setFitBox({0, 40});
    EXPECT_LE(label->getTextSize().height, 40);

    // Never below half the font size, even when it still does not fit.
    label->setString("Zombies walk the road towards the base camp");
    label->setFitBox({20, 0});
    EXPECT_EQ(label->getDrawnFontSize(), 15);

    label->setFitBox({});
    EXPECT_EQ(label->getDrawnFontSize(), 30);
    EXPECT_GT(label->getTextSize().width, natural);
}
