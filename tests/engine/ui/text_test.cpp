/*
 * Checks who decides a text widget's size. While the widget adapts, the rendered text decides and
 * a size set from outside is overruled; with adapting off, the set size stays and is handed to the
 * renderer as the area to wrap in.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/labels/label.h"
#include "tests/support/headless_app.h"

namespace {

TEST(Text, AdaptingToItsContentItIsAsLargeAsItsRenderer)
{
    test::HeadlessApp app;
    eng::Text* text = eng::Text::create("Zombie", "NanumGothicExtraBold.ttf", 30);
    ASSERT_NE(text->getVirtualRenderer(), nullptr);
    const eng::Size own = text->getRendererSize();
    EXPECT_GT(own.width, 0);
    EXPECT_EQ(text->getContentSize(), own);
    text->setContentSize(eng::Size{500, 500});
    EXPECT_EQ(text->getContentSize(), own) << "the renderer decides while adapting";

    text->setString("Zombie Zombie");
    EXPECT_GT(text->getContentSize().width, own.width);
}

TEST(Text, NotAdaptingTheContentSizeIsTheTextArea)
{
    test::HeadlessApp app;
    eng::Text* text = eng::Text::create("", "NanumGothicExtraBold.ttf", 30);
    // Switched off before the size is set, since an adapting widget would overrule the 300 × 120.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(eng::Size{300, 120});
    text->setTextHorizontalAlignment(eng::TextHAlignment::Center);
    text->setString("a long line that has to wrap inside the area");
    EXPECT_EQ(text->getContentSize(), (eng::Size{300, 120}));
    EXPECT_EQ(text->getVirtualRenderer()->getDimensions(), (eng::Size{300, 120}));

    // Zero area: the text keeps its own size, and the widget stays as set.
    eng::Text* free = eng::Text::create("", "NanumGothicExtraBold.ttf", 30);
    free->ignoreContentAdaptWithSize(false);
    free->setContentSize(eng::Size{});
    free->setString("Quit?");
    EXPECT_EQ(free->getContentSize(), (eng::Size{}));
    EXPECT_GT(free->getRendererSize().width, 0);
}

TEST(Text, RendererWrapWidthWithUnboundedHeightGrowsTheWidget)
{
    test::HeadlessApp app;
    eng::Text* text = eng::Text::create("", "NanumGothicExtraBold.ttf", 24);
    // A height of 0 sets no limit, so the width stays at 200 and the height follows the number of
    // lines.
    text->getVirtualRenderer()->setDimensions(200, 0);
    text->setString("many words that will certainly need more than one line at this width");
    const eng::Size size = text->getContentSize();
    EXPECT_FLOAT_EQ(size.width, 200);
    // At font size 24 the height must pass 48, which is taken as the sign that the text wrapped.
    EXPECT_GT(size.height, text->getVirtualRenderer()->getFontSize() * 2);
}

}  // namespace
