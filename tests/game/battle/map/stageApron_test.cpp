#include "game/battle/map/stageApron.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ref_ptr.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/textures/texture.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

constexpr int kApronTag = 0x5a7000;  // the first copy, left of the picture

// Reddish ground crossed by a bright yellow "road": beyond the edges it must
// not read as more of the stage, so the road is blurred away, the colour
// mostly grey and the whole darker, yet never black.
TEST(StageApron, BeyondTheEdgesTheGroundIsBlurredGreyedAndDarkNotBlack)
{
    test::HeadlessApp app{{640, 360}};
    constexpr int kW = 400;
    constexpr int kH = 200;
    std::vector<std::uint8_t> pixels(kW * kH * 4);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool road = y >= 96 && y < 104;
            std::uint8_t* p = &pixels[(y * kW + x) * 4];
            p[0] = road ? 250 : 150;
            p[1] = road ? 230 : 110;
            p[2] = road ? 40 : 100;
            p[3] = 255;
        }
    }
    eng::Texture* texture = eng::Texture::createFromPixels(kW, kH, pixels);
    ASSERT_NE(texture, nullptr);
    const eng::RefPtr<eng::Sprite> picture(
        eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::createWithTexture(texture)));
    dkAddStageApron(picture.get());
    dkShowStageApron(picture.get(), true, false);

    auto* left = dynamic_cast<eng::Sprite*>(picture->getChildByTag(kApronTag));
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->isVisible());
    // It covers the picture's own size beside it, mirrored about the shared edge.
    const eng::Rect box = left->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), -kW, 0.5f);
    EXPECT_NEAR(box.getMaxX(), 0, 0.5f);
    EXPECT_NEAR(box.size.height, kH, 0.5f);

    const eng::Texture* ground = left->getTexture();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground, texture) << "a copy of the stage as it is reads as more stage";
    int brightest = 0;
    int darkest = 255 * 3;
    int mostColour = 0;
    for (int y = 0; y < ground->getPixelsHigh(); ++y) {
        for (int x = 0; x < ground->getPixelsWide(); ++x) {
            const std::uint32_t packed = ground->getPixel(x, y);
            const eng::Color4B c = test::unpack(packed);
            const int sum = c.r + c.g + c.b;
            brightest = std::max(brightest, sum);
            darkest = std::min(darkest, sum);
            mostColour = std::max({mostColour, std::abs(c.r - c.g), std::abs(c.g - c.b),
                                   std::abs(c.r - c.b)});
        }
    }
    EXPECT_LT(brightest, (150 + 110 + 100) * 6 / 10) << "darker than the stage's ground";
    EXPECT_LT(brightest - darkest, 60) << "the road is blurred into the ground";
    EXPECT_LT(mostColour, 20) << "mostly grey";
    EXPECT_GT(darkest, 90) << "never black";
}

}  // namespace
