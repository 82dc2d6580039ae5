/*
 * Checks a bar that shows a fraction of its picture by narrowing the texture rectangle, not by
 * scaling the node. The picture comes either from a texture of its own or from a named frame in a
 * shared sheet, as the last argument of create chooses, and it must be registered before create is
 * called.
 */
#include "game/battle/ui/DKguage.h"

#include <gtest/gtest.h>

#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture_cache.h"
#include "tests/game/battle/ui/touchTestKit.h"
#include "tests/support/headless_app.h"

namespace {

TEST(DKguage, ShrinksTowardsItsLeftEnd)
{
    test::HeadlessApp app;
    touchtest::addPicture("ui/hp_bar.png", 40, 6);
    DKguage* bar = DKguage::create("ui/hp_bar.png", {-20, 30}, false);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(bar->getPosition(), eng::Vec2(-20, 30));

    bar->setGuage(0.5f);
    EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, 20);
    // With the anchor at the lower left corner, the left edge stays at -20 while the width halves
    // from 40 to 20.
    EXPECT_FLOAT_EQ(bar->getBoundingBox().getMinX(), -20);
    EXPECT_FLOAT_EQ(bar->getBoundingBox().size.width, 20);
    EXPECT_FLOAT_EQ(bar->getTextureRect().size.height, 6);
    bar->setGuage(1.0f);
    EXPECT_FLOAT_EQ(bar->getBoundingBox().size.width, 40);
}

TEST(DKguage, ComesFromASpriteFrameWhenAsked)
{
    test::HeadlessApp app;
    touchtest::addPicture("ui/sheet.png", 64, 64);
    eng::Texture* sheet = eng::TextureCache::get()->getTextureForKey("ui/sheet.png");
    eng::SpriteFrameCache::get()->addSpriteFrame(eng::SpriteFrame::create(sheet, {8, 0, 30, 4}),
                                                 "bar.png");
    DKguage* bar = DKguage::create("bar.png", {0, 0}, true);
    ASSERT_NE(bar, nullptr);
    bar->setGuage(0.1f);
    // The crop starts from the frame's place in the sheet: x stays 8 and the width becomes 30 *
    // 0.1 = 3.
    EXPECT_FLOAT_EQ(bar->getTextureRect().origin.x, 8);
    EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, 3);
}

TEST(DKguage, AMissingPictureGivesNoGauge)
{
    test::HeadlessApp app;
    EXPECT_EQ(DKguage::create("ui/none.png", {0, 0}, false), nullptr);
    EXPECT_EQ(DKguage::create("none.png", {0, 0}, true), nullptr);
    EXPECT_EQ(DKguage::create(nullptr, {0, 0}, false), nullptr);
}

}  // namespace
