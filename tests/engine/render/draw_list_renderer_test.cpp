/*
 * Checks the renderer that turns a DrawList into pixels, by drawing quads into an offscreen
 * picture and reading pixels back. The small tests cover blending, the flip from scene y up to
 * output y down, nested clips, scaling and the lifetime of texture copies. The two large ones draw
 * frames cut from bigger textures and compare the pixels well inside the quad with the frame's
 * colour. Textures are held in a RefPtr before the autorelease pool is drained, so that the drain
 * does not destroy them.
 */
#include "engine/render/draw_list_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/draw_list.h"
#include "engine/render/offscreen_picture.h"
#include "engine/textures/texture.h"
#include "tests/support/picture.h"

namespace {

// A mid grey backdrop lets both darkening and brightening show.
const eng::Color4B kGrey{128, 128, 128, 255};

// A quad over scene rectangle r (y up), all corners one colour.
void addRect(eng::DrawList& list, const eng::Texture* texture, eng::BlendFunc blend,
             const eng::Rect& r, eng::Color4B color)
{
    // Corners run anticlockwise from the bottom left. The bottom ones take v = 1 because texture
    // rows count down from the top.
    const eng::DrawVertex corners[4] = {
        {{r.getMinX(), r.getMinY()}, {0, 1}, color},
        {{r.getMaxX(), r.getMinY()}, {1, 1}, color},
        {{r.getMaxX(), r.getMaxY()}, {1, 0}, color},
        {{r.getMinX(), r.getMaxY()}, {0, 0}, color},
    };
    list.addQuad(texture, blend, corners);
}

// Allows 3 steps per channel for rounding in the blend; alpha is not compared.
void expectNear(eng::Color4B actual, eng::Color4B expected, const char* what)
{
    EXPECT_LE(std::abs(actual.r - expected.r), 3) << what;
    EXPECT_LE(std::abs(actual.g - expected.g), 3) << what;
    EXPECT_LE(std::abs(actual.b - expected.b), 3) << what;
}

}  // namespace

TEST(DrawListRenderer, BlendFunctionsCombineWithWhatIsAlreadyThere)
{
    // Holds four squares of 10 × 10 side by side, one per blend case, sampled near their centres
    // at x = 5, 15, 25 and 35.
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

    // Source alpha is 128/255, about 0.5. Red becomes 255 × 0.502 + 128 × 0.498, about 192, and
    // green and blue keep 128 × 0.498, about 64. The premultiplied square below reaches the same
    // result because its red was already halved to 128.
    expectNear(test::unpack(picture.getPixel(5, 5)), {191, 64, 64, 255}, "normal");
    expectNear(test::unpack(picture.getPixel(15, 5)), {192, 64, 64, 255}, "premultiplied");
    // Additive keeps the whole backdrop: red is 128 + 128 = 256, cut to 255, while green and blue
    // gain nothing and stay at 128.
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
    // Lies inside the inner clip's own rectangle, so it would be green if a pushed clip replaced
    // the outer one instead of being cut by it.
    EXPECT_EQ(picture.getPixel(17, 10), 0x000000FFu);
    // Outside the 20 × 20 picture a read gives 0, which differs from opaque black, 0x000000FF.
    EXPECT_EQ(picture.getPixel(40, 40), 0u);
}

TEST(DrawListRenderer, SceneSizeScalesOntoTheOutput)
{
    eng::OffscreenPicture picture(10, 10);
    // 20 scene units on 10 pixels halve everything, so the 10 × 10 quad at the scene's bottom left
    // covers columns 0 to 4 and rows 5 to 9 of the output.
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
    // Keeps the renderer's address as a lookup key for after its death; the test does not read
    // through it.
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
        // Drops the test's last reference while the renderer still lives, so the renderer has to
        // give up its copy at this moment and not at the next draw.
        dies = nullptr;
        EXPECT_EQ(picture.getRenderer().getTextureCopyCount(), 1u);
        gone = &picture.getRenderer();
        EXPECT_NE(outlives->getRendererData(gone), nullptr);
    }
    // The renderer took its copy back when it went, so the texture's own
    // release later touches nothing that is gone.
    EXPECT_EQ(outlives->getRendererData(gone), nullptr);
    // The opposite order to the texture above: here the renderer has gone first and the texture
    // follows.
    outlives = nullptr;
}

namespace {

// One opaque frame on an otherwise clear texture, shown large and maybe turned.
struct LargeFrameCase {
    const char* name;
    int textureWidth;
    int textureHeight;
    eng::Rect frame;  // texels, top-left origin
    eng::Size shown;  // scene units, centred on the picture
    float degrees;    // anticlockwise
    eng::BlendFunc blend;
    // The picture size for cases that name none of their own.
    int pictureWidth = 1280;
    int pictureHeight = 720;
    eng::Vec2 offset;  // of the quad's centre from the picture's
};

}  // namespace

// The software rasteriser keeps a corner's texel coordinate times the
// triangle's area in 32 bits; past that a band of the triangle samples texels
// outside the frame. Every pixel inside the quad must still show the frame,
// along the splits that avoid it too: whole-window pictures at large sizes,
// placed off the pixel grid as a fitted or overhanging picture is.
TEST(DrawListRenderer, LargeTrianglesFarIntoTheirTextureShowOnlyTheirFrame)
{
    const eng::BlendFunc straight = eng::BlendFunc::AlphaNonPremultiplied;
    const eng::BlendFunc premultiplied = eng::BlendFunc::AlphaPremultiplied;
    const LargeFrameCase cases[] = {
        {"page scaled to the cut", 906, 460, {0, 4, 790, 450}, {1211.33f, 690}, 0, premultiplied},
        {"far down a sheet", 64, 4096, {0, 4000, 64, 64}, {600, 600}, 0, straight},
        {"turned, far down a sheet", 64, 4096, {0, 4000, 64, 64}, {500, 500}, 30, premultiplied},
        {"cartoon page fitted to 2560x1080", 960, 3896, {0, 3400, 453, 258}, {1821.6f, 1037.4f},
         0, premultiplied, 2560, 1080, {0.3f, -0.2f}},
        {"overhanging 2560x1080", 1280, 2048, {0, 1000, 1280, 540}, {2560.8f, 1081.2f}, 0,
         straight, 2560, 1080, {0.1f, 0.3f}},
        {"overhanging 3840x2160", 960, 3896, {0, 3000, 480, 270}, {3840.9f, 2161.5f}, 0,
         premultiplied, 3840, 2160, {-0.2f, 0.4f}},
        {"turned and scaled at 3840x2160", 64, 4096, {0, 4000, 64, 64}, {1500.5f, 1300.3f}, 17,
         straight, 3840, 2160, {10.4f, -7.7f}},
    };
    const eng::Color4B frameColor{200, 100, 50, 255};
    const eng::Color4B background{40, 40, 40, 255};
    constexpr float kEdge = 2;  // sampling at the border may pick either side

    for (const LargeFrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Rect frame = c.frame;
        // Opaque inside the frame and fully clear elsewhere, so with both blend functions a sample
        // that strays outside the frame lets the dark background through.
        eng::RefPtr<eng::Texture> texture = eng::Texture::createFromPixels(
            c.textureWidth, c.textureHeight,
            test::makePixels(c.textureWidth, c.textureHeight, [&](int x, int y) {
                const bool inside = x >= frame.getMinX() && x < frame.getMaxX() &&
                                    y >= frame.getMinY() && y < frame.getMaxY();
                return inside ? frameColor : eng::Color4B{0, 0, 0, 0};
            }));
        eng::AutoreleasePool::drain();
        ASSERT_NE(texture, nullptr);

        const float radians = c.degrees * 3.14159265f / 180;
        const float cosA = std::cos(radians);
        const float sinA = std::sin(radians);
        const int width = c.pictureWidth;
        const int height = c.pictureHeight;
        const eng::Vec2 centre{width / 2.0f + c.offset.x, height / 2.0f + c.offset.y};
        // Turns a point given from the quad's centre anticlockwise by the case's angle, then moves
        // it to its place in the scene.
        const auto place = [&](float x, float y) {
            return eng::Vec2{centre.x + x * cosA - y * sinA, centre.y + x * sinA + y * cosA};
        };
        const float hw = c.shown.width / 2;
        const float hh = c.shown.height / 2;
        const float u0 = frame.getMinX() / c.textureWidth;
        const float u1 = frame.getMaxX() / c.textureWidth;
        // Texel edges become fractions of the texture's size: frame rows 4000 to 4064 of 4096 give
        // v0 = 0.977 and v1 = 0.992.
        const float v0 = frame.getMinY() / c.textureHeight;
        const float v1 = frame.getMaxY() / c.textureHeight;
        const eng::DrawVertex corners[4] = {
            {place(-hw, -hh), {u0, v1}, eng::Color4B::White},
            {place(hw, -hh), {u1, v1}, eng::Color4B::White},
            {place(hw, hh), {u1, v0}, eng::Color4B::White},
            {place(-hw, hh), {u0, v0}, eng::Color4B::White},
        };
        eng::DrawList list;
        list.addQuad(texture.get(), c.blend, corners);
        eng::OffscreenPicture picture(width, height);
        ASSERT_TRUE(picture.isValid());
        picture.clear(background);
        picture.draw(list);

        int wrong = 0;
        int checked = 0;
        std::string first;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Pixel centre in the quad's own axes (scene y runs up).
                const float dx = x + 0.5f - centre.x;
                // Output rows count from the top, so the centre of row 0 lies at scene y = height
                // - 0.5.
                const float dy = height - (y + 0.5f) - centre.y;
                // Undoes the turn made by place. The absolute values then measure the distance
                // from the centre along the quad's own axes, so two comparisons cover all four
                // sides.
                const float lx = std::abs(dx * cosA + dy * sinA);
                const float ly = std::abs(-dx * sinA + dy * cosA);
                eng::Color4B expected;
                // More than kEdge inside must show the frame, more than kEdge outside must show
                // the untouched background, and the band between is skipped.
                if (lx < hw - kEdge && ly < hh - kEdge) {
                    expected = frameColor;
                } else if (lx > hw + kEdge || ly > hh + kEdge) {
                    expected = background;
                } else {
                    continue;
                }
                ++checked;
                const eng::Color4B got = test::unpack(picture.getPixel(x, y));
                if (std::abs(got.r - expected.r) > 3 || std::abs(got.g - expected.g) > 3 ||
                    std::abs(got.b - expected.b) > 3) {
                    // The old count is 0 only at the first bad pixel, so one position is kept; an
                    // expectation per pixel could report millions of failures.
                    if (wrong++ == 0) {
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
                }
            }
        }
        // Makes sure the comparison was not nearly empty: a 1280 × 720 picture needs more than
        // 460800 checked pixels.
        EXPECT_GT(checked, width * height / 2);
        EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first;
    }
}

// A quad that is no parallelogram: its halves differ in size and in their
// longest edge. Split on their own, they would cut the diagonal at different
// points and leave gaps along it; every pixel inside must show the frame.
TEST(DrawListRenderer, HalvesOfALargeSkewedQuadMeetAlongTheirDiagonal)
{
    constexpr int kWidth = 2560;
    constexpr int kHeight = 1080;
    const eng::Color4B frameColor{200, 100, 50, 255};
    const eng::Rect frame{0, 3000, 480, 270};  // texels, top-left origin
    eng::RefPtr<eng::Texture> texture =
        eng::Texture::createFromPixels(960, 3896, test::makePixels(960, 3896, [&](int x, int y) {
                                           return frame.containsPoint({float(x), float(y)})
                                                      ? frameColor
                                                      : eng::Color4B{0, 0, 0, 0};
                                       }));
    eng::AutoreleasePool::drain();
    ASSERT_NE(texture, nullptr);
    const float u0 = 0;
    const float u1 = 480.0f / 960;
    const float v0 = 3000.0f / 3896;
    const float v1 = 3270.0f / 3896;
    // Scene corners anticlockwise from the bottom left.
    const eng::Vec2 p[4] = {{10.3f, 20.6f}, {2540.2f, 300.1f}, {2500.7f, 1000.4f}, {40.9f, 1070.2f}};
    const eng::DrawVertex corners[4] = {
        {p[0], {u0, v1}, eng::Color4B::White},
        {p[1], {u1, v1}, eng::Color4B::White},
        {p[2], {u1, v0}, eng::Color4B::White},
        {p[3], {u0, v0}, eng::Color4B::White},
    };
    eng::DrawList list;
    list.addQuad(texture.get(), eng::BlendFunc::AlphaNonPremultiplied, corners);
    eng::OffscreenPicture picture(kWidth, kHeight);
    ASSERT_TRUE(picture.isValid());
    picture.clear({40, 40, 40, 255});
    picture.draw(list);

    constexpr float kEdge = 2;  // sampling at the border may pick either side
    int wrong = 0;
    int checked = 0;
    std::string first;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The pixel's centre in scene units. No scene size is set, so one unit is one pixel
            // and only y has to be flipped.
            const eng::Vec2 q{x + 0.5f, kHeight - (y + 0.5f)};
            bool inside = true;
            for (int i = 0; i < 4 && inside; ++i) {
                const eng::Vec2 a = p[i];
                const eng::Vec2 b = p[(i + 1) % 4];
                const float ex = b.x - a.x;
                const float ey = b.y - a.y;
                // The cross product of the edge and the way to q, divided by the edge's length, is
                // the signed distance from the edge, positive on its left. The corners run
                // anticlockwise and the quad is convex, so a point left of all four edges is
                // inside. For pixel (1280, 540) the bottom edge gives about 376.
                const float distance = (ex * (q.y - a.y) - ey * (q.x - a.x)) / std::hypot(ex, ey);
                inside = distance > kEdge;
            }
            // Only the inside is compared here, since a gap along the diagonal would show the
            // cleared grey of 40 there.
            if (!inside) {
                continue;
            }
            ++checked;
            const eng::Color4B got = test::unpack(picture.getPixel(x, y));
            if (std::abs(got.r - frameColor.r) > 3 || std::abs(got.g - frameColor.g) > 3 ||
                std::abs(got.b - frameColor.b) > 3) {
                if (wrong++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
    }
    // A wrong inside test that skipped nearly everything would otherwise pass; more than half of
    // the 2764800 pixels must have been compared.
    EXPECT_GT(checked, kWidth * kHeight / 2);
    EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first;
}
