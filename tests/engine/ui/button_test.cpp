/*
 * Checks how a button sizes, places, scales and colours its title. The title is a label that the
 * button holds outside its list of children, so the tests reach it through getTitleRenderer() and
 * watch it while they change the button. Textures are made from plain pixels and put in the cache
 * under the name that Button::create() then looks up, so no picture file is needed. Cloned buttons
 * are checked for the settings they must carry over.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/labels/label.h"
#include "engine/scene/scene.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

TEST(Button, TakesItsPicturesSizeIsTouchableAndCarriesATitle)
{
    test::HeadlessApp app;
    // Four bytes for each of the 64 x 32 pixels; the button then takes its size from this picture.
    const std::vector<std::uint8_t> pixels(64 * 32 * 4, 255);
    eng::TextureCache::get()->addTexture("ui/btn.png",
                                         eng::Texture::createFromPixels(64, 32, pixels));
    eng::Button* button = eng::Button::create("ui/btn.png");
    EXPECT_EQ(button->getContentSize(), (eng::Size{64, 32}));
    EXPECT_TRUE(button->isTouchEnabled());
    // No title label exists until the title is first set up, so callers must expect null here.
    EXPECT_EQ(button->getTitleRenderer(), nullptr);

    button->setTitleFontSize(20);
    button->setTitleText("START");
    eng::Label* title = button->getTitleRenderer();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "START");
    EXPECT_GT(title->getContentSize().width, 0);
    // The middle of the 64 x 32 button is (32, 16).
    EXPECT_EQ(title->getPosition(), (eng::Vec2{32, 16})) << "centred";
    EXPECT_TRUE(button->getChildren().empty()) << "the title is not a child";
}

// A title wider than its button is drawn smaller so it stays inside; a
// title area centres and fits it in a band of the button instead.
TEST(Button, ATitleIsFittedToItsButtonOrToItsArea)
{
    test::HeadlessApp app;
    const std::vector<std::uint8_t> pixels(80 * 80 * 4, 255);
    eng::TextureCache::get()->addTexture("ui/slot.png",
                                         eng::Texture::createFromPixels(80, 80, pixels));
    eng::Button* button = eng::Button::create("ui/slot.png");
    button->setTitleFontSize(24);
    button->setTitleText("OK");
    eng::Label* title = button->getTitleRenderer();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getDrawnFontSize(), 24) << "a short title keeps its size";

    button->setTitleText("Unit slot 300 Z");
    EXPECT_LT(title->getDrawnFontSize(), 24);
    // The same label is reused when the text changes, so the pointer taken earlier stays good for
    // these checks.
    EXPECT_LE(title->getTextSize().width, 80);

    button->setTitleArea({0, 4, 80, 30});
    // The middle of the area: 0 + 80 / 2 = 40 across and 4 + 30 / 2 = 19 up.
    EXPECT_EQ(title->getPosition(), (eng::Vec2{40, 19}));
    EXPECT_LE(title->getTextSize().height, 30);
    EXPECT_EQ(button->getTitleArea(), (eng::Rect{0, 4, 80, 30}));

    // Sized to its title, the button holds the title at its full size.
    button->setTitleArea({});
    button->setTitleText("LINK DEVICES");
    // Confirms that the title really is shrunk first, as otherwise the return to size 24 below
    // would prove nothing.
    ASSERT_LT(title->getDrawnFontSize(), 24);
    button->sizeToTitle({38, 20});
    EXPECT_EQ(title->getDrawnFontSize(), 24);
    // The 38 is the total added to the width, not an amount for each side.
    EXPECT_EQ(button->getContentSize().width, title->getContentSize().width + 38);
    button->setTitleArea({0, 4, 80, 30});

    // A clone keeps the area.
    auto* copy = dynamic_cast<eng::Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTitleArea(), button->getTitleArea());
    // The button is no longer 80 wide after sizeToTitle(), so this position can only come from the
    // area and not from the button's own middle.
    EXPECT_EQ(copy->getTitleRenderer()->getPosition(), (eng::Vec2{40, 19}));
}

TEST(Button, PressZoomGrowsThePicturesOnlyWhilePressed)
{
    test::HeadlessApp app;
    eng::Button* button = eng::Button::create();
    button->setContentSize(eng::Size{100, 40});
    button->setPosition(eng::Vec2{200, 200});
    button->setZoomScale(0.05f);
    button->setTitleText("GO");
    app.scene().addChild(button);

    test::touchDown(1, {200, 200});
    EXPECT_TRUE(button->isHighlighted());
    // The zoom is added to the normal scale: 1 + 0.05 = 1.05.
    EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 1.05f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "the node's own scale is left to actions";
    test::touchUp(1, {200, 200});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 1.0f);
}

TEST(Button, AnUntintedTitleKeepsItsColourOnADarkenedButton)
{
    test::HeadlessApp app;
    eng::Button* button = eng::Button::create();
    button->setTitleText("TIPS");
    button->setColor(eng::Color3B{88, 88, 88});
    // By default the button's colour is passed on to its title.
    EXPECT_EQ(button->getTitleRenderer()->getColor(), (eng::Color3B{88, 88, 88}));
    button->setTitleTinted(false);
    button->setTitleColor(eng::Color3B{255, 168, 0});
    // Without tinting, the label's node colour goes back to white and the chosen colour is kept as
    // the text colour, so the dark button no longer affects it.
    EXPECT_EQ(button->getTitleRenderer()->getColor(), eng::Color3B::White);
    EXPECT_EQ(button->getTitleRenderer()->getTextColor(), (eng::Color4B{255, 168, 0, 255}));
    eng::Button* copy = static_cast<eng::Button*>(button->clone());
    EXPECT_FALSE(copy->isTitleTinted());
}

}  // namespace
