/*
 * Checks how an armature's bones get their display nodes from a figure's description. A skin whose
 * picture is in the sprite frame cache becomes a sprite, and one without a picture stays a plain
 * node of the described size. The fixture puts one picture into the cache and then registers the
 * figure; the tests create armatures by name and look at what their bones show.
 */
#include "engine/armature/skin.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/armature/bone.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_json.h"
#include "engine/render/graphics_services.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/support/headless_app.h"

namespace {

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Four bytes for each of the 16 x 8 pixels: 512 in all.
        const std::vector<std::uint8_t> pixels(16 * 8 * 4, 255);
        eng::Texture* texture = eng::Texture::createFromPixels(16, 8, pixels);
        ASSERT_NE(texture, nullptr);
        graphics.getSpriteFrameCache().addSpriteFrame(eng::SpriteFrame::createWithTexture(texture),
                                                      "figure_body.png");
        ASSERT_TRUE(test::registerFigure(cache));
    }

    test::HeadlessApp app;
    eng::GraphicsServices graphics;
    eng::ArmatureDataCache cache;
};

TEST_F(SkinTest, CachedFramesBecomeSpritesAndMissingOnesKeepTheDescribedSize)
{
    eng::RefPtr<eng::Armature> figure = eng::Armature::create("figure");
    auto* body = dynamic_cast<eng::Sprite*>(figure->getBone("root")->getDisplayNode());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getContentSize(), (eng::Size{16, 8}));
    EXPECT_EQ(body->getAnchorPoint(), (eng::Vec2{0.5f, 0}));

    eng::Node* hand = figure->getBone("hand")->getDisplayNode();
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(hand), nullptr);
    EXPECT_EQ(hand->getContentSize(), (eng::Size{4, 4}));

    // The body's picture sets the bounds: 16 wide, 8 high on the origin.
    const eng::Rect box = figure->getBoundingBox();
    // The anchor at half of the 16 width puts the left edge at -8. The top is the hand's: 22 plus
    // half its height of 4 is 24, well above the body's 8.
    EXPECT_NEAR(box.getMinX(), -8, 1e-4);
    EXPECT_NEAR(box.getMaxY(), 24, 1e-4);  // the hand at (10, 22) reaches higher
}

TEST_F(SkinTest, KeysSetTheBlendFunctionOfSpriteDisplays)
{
    eng::ArmatureDescription d = test::figureDescription();
    eng::ArmatureKeyFrame k = test::key(0);
    k.blend = eng::BlendFunc::AlphaPremultiplied;
    d.movements[0].timelines[0].keys[0] = k;
    // The armature is created below as "bright", the path without its folder and extension.
    ASSERT_TRUE(cache.addArmatureFromMemory("units/bright.ExportJson", eng::writeArmatureJson(d)));
    eng::RefPtr<eng::Armature> figure = eng::Armature::create("bright");
    // The blend sits in a movement's key, so a movement has to be started. No frame is stepped
    // before the check: the first key must take effect within play itself.
    figure->getAnimation()->play("walk");
    auto* body = dynamic_cast<eng::Sprite*>(figure->getBone("root")->getDisplayNode());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getBlendFunc(), eng::BlendFunc::AlphaPremultiplied);
}

}  // namespace
