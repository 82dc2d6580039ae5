#include "engine/render/draw_list_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/draw_list.h"
#include "engine/render/offscreen_picture.h"
#include "engine/textures/texture.h"
#include "tests/support/picture.h"

namespace {

const eng::Color4B kGrey{128, 128, 128, 255};

// A quad over scene rectangle r (y up), all corners one colour.
void addRect(eng::DrawList& list, const eng::Texture* texture, eng::BlendFunc blend,
             const eng::Rect& r, eng::Color4B color)
{
    const eng::DrawVertex corners[4] = {
        {{r.getMinX(), r.getMinY()}, {0, 1}, color},
        {{r.getMaxX(), r.getMinY()}, {1, 1}, color},
        {{r.getMaxX(), r.getMaxY()}, {1, 0}, color},
        {{r.getMinX(), r.getMaxY()}, {0, 0}, color},
    };
    list.addQuad(texture, blend, corners);
}

void expectNear(eng::Color4B actual, eng::Color4B expected, const char* what)
{
    EXPECT_LE(std::abs(actual.r - expected.r), 3) << what;
    EXPECT_LE(std::abs(actual.g - expected.g), 3) << what;
    EXPECT_LE(std::abs(actual.b - expected.b), 3) << what;
}

}  // namespace

TEST(DrawListRenderer, BlendFunctionsCombineWithWhatIsAlreadyThere)
{
    eng::OffscreenPicture picture(40, 10);
    ASSERT_TRUE(picture.isValid());
    eng::RefPtr<eng::Texture> straight = test::makeSolidTexture(4, 4, {100, 50, 0, 128});
    eng::AutoreleasePool::drain();
    eng::DrawList list;
    addRect(list, nullptr, eng::BlendFunc::AlphaNonPremultiplied, {0, 0, 10, 10},
            {255, 0, 0, 128});
    addRect(list, nullptr, eng::BlendFunc::AlphaPremultiplied, {10, 0, 10, 10}, {128, 0, 0, 128});
    addRect(list, nullptr, eng::BlendFunc::Additive, {20, 0, 10, 10}, {255, 0, 0, 128});
    addRect(list, straight.get(), eng::BlendFunc::AlphaPremultiplied, {30, 0, 10, 10},
            eng::Color4B::White);
    picture.clear(kGrey);
    picture.draw(list);

    expectNear(test::unpack(picture.getPixel(5, 5)), {191, 64, 64, 255}, "normal");
    expectNear(test::unpack(picture.getPixel(15, 5)), {192, 64, 64, 255}, "premultiplied");
    expectNear(test::unpack(picture.getPixel(25, 5)), {255, 128, 128, 255}, "additive");
    // One-minus-source-alpha over a source taken as it is: 100 + 128 × (1 − 128/255).
    expectNear(test::unpack(picture.getPixel(35, 5)), {164, 114, 64, 255},
               "textured premultiplied");
}

TEST(DrawListRenderer, SceneYUpLandsUpsideDownInTheOutputAndClipsCut)
{
    eng::OffscreenPicture picture(20, 20);
    eng::DrawList list;
    addRect(list, nullptr, eng::BlendFunc::AlphaNonPremultiplied, {0, 0, 20, 5},
            {255, 0, 0, 255});
    list.pushClip({0, 0, 10, 20});
    addRect(list, nullptr, eng::BlendFunc::AlphaNonPremultiplied, {0, 10, 20, 10},
            {0, 0, 255, 255});
    list.pushClip({15, 0, 5, 20});  // nothing of it lies inside the outer clip
    addRect(list, nullptr, eng::BlendFunc::AlphaNonPremultiplied, {0, 0, 20, 20},
            {0, 255, 0, 255});
    list.popClip();
    list.popClip();
    picture.clear(eng::Color4B::Black);
    picture.draw(list);

    EXPECT_EQ(picture.getPixel(5, 17), 0xFF0000FFu);  // scene bottom = output bottom rows
    EXPECT_EQ(picture.getPixel(5, 2), 0x0000FFFFu);   // top half, inside the clip
    EXPECT_EQ(picture.getPixel(15, 2), 0x000000FFu);  // top half, clipped away
    EXPECT_EQ(picture.getPixel(17, 10), 0x000000FFu);
    EXPECT_EQ(picture.getPixel(40, 40), 0u);
}

TEST(DrawListRenderer, SceneSizeScalesOntoTheOutput)
{
    eng::OffscreenPicture picture(10, 10);
    picture.setSceneSize({20, 20});
    eng::DrawList list;
    addRect(list, nullptr, eng::BlendFunc::AlphaNonPremultiplied, {0, 0, 10, 10},
            eng::Color4B::White);
    picture.clear(eng::Color4B::Black);
    picture.draw(list);
    EXPECT_EQ(picture.getPixel(2, 7), 0xFFFFFFFFu);
    EXPECT_EQ(picture.getPixel(7, 2), 0x000000FFu);
}

TEST(DrawListRenderer, TextureCopiesGoWithWhicheverDiesFirst)
{
    eng::RefPtr<eng::Texture> outlives = test::makeSolidTexture(2, 2, eng::Color4B::White);
    eng::AutoreleasePool::drain();
    const void* gone = nullptr;
    {
        eng::OffscreenPicture picture(4, 4);
        eng::RefPtr<eng::Texture> dies = test::makeSolidTexture(2, 2, eng::Color4B::White);
        eng::AutoreleasePool::drain();
        eng::DrawList list;
        addRect(list, outlives.get(), eng::BlendFunc::AlphaNonPremultiplied, {0, 0, 2, 2},
                eng::Color4B::White);
        addRect(list, dies.get(), eng::BlendFunc::AlphaPremultiplied, {2, 2, 2, 2},
                eng::Color4B::White);
        picture.draw(list);
        EXPECT_EQ(picture.getRenderer().getTextureCopyCount(), 2u);
        dies = nullptr;
        EXPECT_EQ(picture.getRenderer().getTextureCopyCount(), 1u);
        gone = &picture.getRenderer();
        EXPECT_NE(outlives->getRendererData(gone), nullptr);
    }
    // The renderer took its copy back when it went, so the texture's own
    // release later touches nothing that is gone.
    EXPECT_EQ(outlives->getRendererData(gone), nullptr);
    outlives = nullptr;
}
