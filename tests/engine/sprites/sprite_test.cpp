/*
 * Creates sprites from textures and sprite frames and checks their geometry, texture coordinates,
 * tint and drawn result. Some tests read the sprite's quad directly; others draw the scene, either
 * into a DrawList to look at vertices and blending or into an offscreen picture to look at pixels.
 * A sprite has to be added to the scene before either kind of drawing can show it. Sprite
 * positions have y going up, while picture pixels and texture coordinates count down from the top.
 */
#include "engine/sprites/sprite.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/render/offscreen_picture.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

const eng::Color4B kRed{255, 0, 0, 255};
const eng::Color4B kBlue{0, 0, 255, 255};

// Grows a zero-size rect at the first vertex until it covers the rest. The command must have at
// least one vertex, and unionWithRect must count a zero-size rect as a point.
eng::Rect drawnBounds(const eng::DrawCommand& command)
{
    eng::Rect r{command.vertices[0].position, {}};
    for (const eng::DrawVertex& v : command.vertices) {
        r = r.unionWithRect(eng::Rect{v.position, {}});
    }
    return r;
}

eng::Color4B pixel(eng::OffscreenPicture& picture, int x, int y)
{
    return test::unpack(picture.getPixel(x, y));
}

}  // namespace

TEST(Sprite, RotatedSheetFrameIsTurnedBackWhenDrawn)
{
    // The picture is 20 wide and 30 high with a red 10 × 10 top-left corner.
    // Stored turned clockwise it covers 30 × 20 texels, the red block at the
    // region's top-right.
    test::HeadlessApp app({20, 30});
    // A picture pixel (x, y), counted from the top left, is stored at (29 - y, x). So (4, 4) comes
    // from (25, 4), inside the red block, while (15, 4) comes from (25, 15), below it.
    eng::Texture* page = eng::Texture::createFromPixels(
        30, 20, test::makePixels(30, 20, [](int x, int y) {
            return x >= 20 && y < 10 ? kRed : kBlue;
        }));
    // The rect is given in the shown size, 20 × 30, although the stored region is 30 × 20.
    auto* frame = eng::SpriteFrame::create(page, {0, 0, 20, 30}, true, {0, 0}, {20, 30});
    auto* sprite = eng::Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{20, 30}));
    // With the bottom-left corner on the scene's origin the picture fills the view exactly, so
    // view pixels equal picture pixels.
    sprite->setAnchorPoint({0, 0});
    app.scene().addChild(sprite);

    auto picture = test::renderScene(app.director(), eng::Color4B::Black);
    EXPECT_EQ(pixel(*picture, 4, 4), kRed);
    EXPECT_EQ(pixel(*picture, 15, 4), kBlue);
    EXPECT_EQ(pixel(*picture, 4, 25), kBlue);
    EXPECT_EQ(pixel(*picture, 15, 25), kBlue);
}

TEST(Sprite, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedSize)
{
    test::HeadlessApp app({64, 64});
    auto* frame = eng::SpriteFrame::create(test::makeSolidTexture(32, 16, kRed), {20, 0, 6, 10},
                                           false, {1, -1}, {12, 14});
    auto* sprite = eng::Sprite::createWithSpriteFrame(frame);
    const eng::Sprite::Quad& quad = sprite->getQuad();
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{12, 14}));
    // The trimmed part is centred in the untrimmed size and then moved by the offset: x is (12 -
    // 6) / 2 + 1 = 4 and y is (14 - 10) / 2 - 1 = 1. Adding 6 × 10 gives the opposite corner, (10,
    // 11).
    EXPECT_EQ(quad.position[0], (eng::Vec2{4, 1}));
    EXPECT_EQ(quad.position[2], (eng::Vec2{10, 11}));
    // Corner 0 is bottom left and corner 2 top right. The vertical coordinate grows downwards, so
    // the bottom corner has the larger value, 10/16, and the top one 0.
    EXPECT_FLOAT_EQ(quad.uv[0].x, 20.0f / 32);
    EXPECT_FLOAT_EQ(quad.uv[0].y, 10.0f / 16);
    EXPECT_FLOAT_EQ(quad.uv[2].x, 26.0f / 32);
    EXPECT_FLOAT_EQ(quad.uv[2].y, 0);
}

TEST(Sprite, NegativeScaleMirrorsThePicture)
{
    test::HeadlessApp app({2, 1});
    eng::Texture* texture = eng::Texture::createFromPixels(
        2, 1, test::makePixels(2, 1, [](int x, int) { return x == 0 ? kRed : kBlue; }));
    auto* sprite = eng::Sprite::createWithTexture(texture);
    // The middle of the 2 × 1 view. Mirroring happens about the anchor, so the flipped sprite
    // still covers the same two pixels.
    sprite->setPosition(1, 0.5f);
    app.scene().addChild(sprite);

    auto plain = test::renderScene(app.director(), eng::Color4B::Black);
    EXPECT_EQ(pixel(*plain, 0, 0), kRed);
    sprite->setScaleX(-1);
    auto mirrored = test::renderScene(app.director(), eng::Color4B::Black);
    EXPECT_EQ(pixel(*mirrored, 0, 0), kBlue);
    EXPECT_EQ(pixel(*mirrored, 1, 0), kRed);
}

TEST(Sprite, NarrowerTextureRectKeepsTheLeftEdgeAndShowsTheLeftPart)
{
    test::HeadlessApp app({200, 100});
    auto* sprite = eng::Sprite::createWithTexture(test::makeSolidTexture(40, 10, kRed));
    // The left edge stays put because the anchor is on it. With a centred anchor, halving the
    // width from 40 to 20 would move that edge from 30 to 40.
    sprite->setAnchorPoint({0, 0.5f});
    sprite->setPosition(50, 50);
    app.scene().addChild(sprite);
    const float left = sprite->getBoundingBox().getMinX();

    sprite->setTextureRect({0, 0, 20, 10});
    EXPECT_EQ(sprite->getBoundingBox().getMinX(), left);
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{20, 10}));
    eng::DrawList list;
    app.director().drawScene(list);
    ASSERT_EQ(list.getCommands().size(), 1u);
    EXPECT_EQ(drawnBounds(list.getCommands()[0]), (eng::Rect{50, 45, 20, 10}));
    // Corner 1 is on the right: 20 of the texture's 40 texels.
    EXPECT_FLOAT_EQ(sprite->getQuad().uv[1].x, 0.5f);
}

TEST(Sprite, ColourAndOpacityTintTheVerticesAndPremultipliedBlendScalesTheTint)
{
    test::HeadlessApp app({64, 64});
    auto* sprite = eng::Sprite::createWithTexture(test::makeSolidTexture(4, 4, kRed));
    app.scene().addChild(sprite);
    sprite->setColor({100, 200, 50});
    sprite->setOpacity(128);

    eng::DrawList list;
    app.director().drawScene(list);
    ASSERT_EQ(list.getCommands().size(), 1u);
    EXPECT_EQ(list.getCommands()[0].vertices[0].color, (eng::Color4B{100, 200, 50, 128}));

    sprite->setBlendFunc(eng::BlendFunc::AlphaPremultiplied);
    // Without this, command 0 would still be the one from the first drawing.
    list.clear();
    app.director().drawScene(list);
    EXPECT_EQ(list.getCommands()[0].blend, eng::BlendFunc::AlphaPremultiplied);
    // Each colour channel is scaled by 128/255 and alpha is left alone: 100 becomes 50, 200
    // becomes 100 and 50 becomes 25.
    EXPECT_EQ(list.getCommands()[0].vertices[0].color, (eng::Color4B{50, 100, 25, 128}));
}

TEST(Sprite, MissingPicturesGiveNullAndAnEmptySpriteDrawsNothing)
{
    test::HeadlessApp app({64, 64});
    EXPECT_EQ(eng::Sprite::create("no/such.png"), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("no_such.png"), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(eng::Sprite::createWithTexture(nullptr), nullptr);

    auto* empty = eng::Sprite::create();
    ASSERT_NE(empty, nullptr);
    // The sprite has no picture to fall back on when the name is unknown, and drawing it must
    // still work.
    empty->setSpriteFrameByName("not_cached.png");
    app.scene().addChild(empty);
    eng::DrawList list;
    app.director().drawScene(list);
    EXPECT_EQ(list.getTriangleCount(), 0u);
}
