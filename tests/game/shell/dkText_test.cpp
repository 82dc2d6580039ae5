/*
 * Builds both kinds of text through the shell's helpers, a bitmap font label and a text widget,
 * and reads back what the helpers passed on to the engine. The label case writes its own small
 * font into a temporary folder, while the widget case runs on the default fixture folder.
 */
#include "game/shell/dkText.h"

#include <gtest/gtest.h>

#include "engine/labels/bitmap_font_label.h"
#include "engine/labels/label.h"
#include "engine/ui/text.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

TEST(dkCreateBMLabel, BuildsALeftAlignedLabelWithPositionAnchorColourAndScale)
{
    test::TempAssetDir assets;
    // The base name has no extension: the call writes both the .fnt file and its .png page, with
    // cells of 10 x 20.
    test::writeBlockFont(assets, "ui/rwfont_58", 10, 20);
    test::HeadlessApp app({640, 360}, assets.path());

    eng::BitmapFontLabel* label =
        dkCreateBMLabel("ui/rwfont_58.fnt", "OPEN\nROUTE", {30, 40}, {0.5f, 0.5f}, 0.3f,
                        {255, 255, 255});
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAlignment(), eng::TextHAlignment::Left);
    EXPECT_EQ(label->getLineCount(), 2u);
    EXPECT_EQ(label->getPosition(), (eng::Vec2{30, 40}));
    EXPECT_EQ(label->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(label->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.3f);
    EXPECT_FLOAT_EQ(label->getScaleY(), 0.3f);

    // A missing font file gives null and not an empty label, so callers have to check the result.
    EXPECT_EQ(dkCreateBMLabel("ui/missing.fnt", "1", {0, 0}, {0, 0}, 1, {0, 0, 0}), nullptr);
}

TEST(dkCreateText, MakesATextWidgetInTheGameFont)
{
    test::HeadlessApp app({640, 360});
    eng::Text* fixed = dkCreateText("확인", {100, 50}, eng::TextHAlignment::Center,
                                    eng::TextVAlignment::Center, 30, false, {300, 80});
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->getString(), "확인");
    EXPECT_EQ(fixed->getFontName(), "NanumGothicExtraBold.ttf");
    EXPECT_FLOAT_EQ(fixed->getFontSize(), 30);
    EXPECT_EQ(fixed->getPosition(), (eng::Vec2{100, 50}));
    // With adapting off, the given 300 x 80 box is kept as the content size.
    EXPECT_EQ(fixed->getContentSize(), (eng::Size{300, 80}));
    EXPECT_EQ(fixed->getTextHorizontalAlignment(), eng::TextHAlignment::Center);
    EXPECT_EQ(fixed->getTextVerticalAlignment(), eng::TextVAlignment::Center);

    // Adapting to its content, the widget takes the rendered text's size.
    eng::Text* adapting = dkCreateText("TAP TO START", {0, 0}, eng::TextHAlignment::Left,
                                       eng::TextVAlignment::Top, 20, true, {300, 80});
    ASSERT_NE(adapting, nullptr);
    EXPECT_EQ(adapting->getContentSize(), adapting->getRendererSize());
    // Without this, the comparison above would also pass if both sizes were zero because nothing
    // had been rendered.
    EXPECT_GT(adapting->getContentSize().width, 0);
}
