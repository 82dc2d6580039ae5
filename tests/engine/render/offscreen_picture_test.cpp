/*
 * Checks that one offscreen picture, reused for a run of draw lists, shows the same pixels as a
 * new picture given just the current list. A table of shots drives the main loop: a shot may first
 * change the shared clear colour, scene size or textures, then builds its list, which is drawn on
 * the kept picture and again on a new one. Such changes stay in force for the shots after them, so
 * the order of the table matters. A last step draws without clearing and compares with a second
 * picture taken through the same two lists.
 */
#include "engine/render/offscreen_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/draw_list.h"
#include "engine/textures/texture.h"
#include "tests/support/picture.h"

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;

// The corners run from the minimum corner to the right, up in y, and back to the left. Texture v
// is 1 along the minimum y edge and 0 along the maximum, so the v = 0 edge of the texture lies at
// the rectangle's highest y.
void addRect(eng::DrawList& list, const eng::Texture* texture, const eng::Rect& r,
             eng::Color4B color, eng::BlendFunc blend = eng::BlendFunc::AlphaNonPremultiplied)
{
    const eng::DrawVertex corners[4] = {
        {{r.getMinX(), r.getMinY()}, {0, 1}, color},
        {{r.getMaxX(), r.getMinY()}, {1, 1}, color},
        {{r.getMaxX(), r.getMaxY()}, {1, 0}, color},
        {{r.getMinX(), r.getMaxY()}, {0, 0}, color},
    };
    list.addQuad(texture, blend, corners);
}

// Every channel but alpha and green depends on the seed, and colour changes along both axes, so a
// wrong texture or a small shift shows in the pixels. With seed 2, the pixel x = 3, y = 5 is red
// 50, green 80, blue 80, alpha 127. The seeds used here go up to 4, which keeps red at 244 or
// less, so no cast wraps.
eng::Texture* gradient(int seed)
{
    const auto pixels = test::makePixels(16, 16, [seed](int x, int y) {
        return eng::Color4B{static_cast<std::uint8_t>(x * 16 + seed), static_cast<std::uint8_t>(y * 16),
                            static_cast<std::uint8_t>(seed * 40), static_cast<std::uint8_t>(100 + x * 9)};
    });
    return eng::Texture::createFromPixels(16, 16, pixels);
}

// Pixels come out row by row, so entry i of a mismatch lies at x = i % 48, y = i / 48: entry 100
// is x = 4, y = 2.
std::vector<std::uint32_t> pixelsOf(eng::OffscreenPicture& picture)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            out.push_back(picture.getPixel(x, y));
        }
    }
    return out;
}

/// The same list on a picture of its own: what the kept picture must show.
std::vector<std::uint32_t> fresh(const eng::DrawList& list, eng::Color4B clear, eng::Size scene)
{
    eng::OffscreenPicture picture(kWidth, kHeight);
    picture.setSceneSize(scene);
    picture.clear(clear);
    picture.draw(list);
    return pixelsOf(picture);
}

// One picture draws list after list; each time it must show what a new
// picture shows, whether or not its first command could be taken from the
// pixels kept from the time before.
TEST(OffscreenPicture, AKeptFirstCommandGivesTheSamePixelsAsDrawingIt)
{
    eng::RefPtr<eng::Texture> map(gradient(1));
    eng::RefPtr<eng::Texture> sprite(gradient(2));
    eng::OffscreenPicture picture(kWidth, kHeight);
    eng::Color4B clear{0, 0, 0, 255};
    eng::Size scene{kWidth, kHeight};
    // Captures by reference, so each call puts in the textures held at that moment, not those held
    // when the lambda was made.
    const auto withMap = [&](eng::Rect mapRect, eng::Rect spriteRect) {
        eng::DrawList list;
        addRect(list, map.get(), mapRect, {255, 255, 255, 255});
        addRect(list, sprite.get(), spriteRect, {255, 200, 100, 180});
        return list;
    };
    struct Shot {
        const char* what;
        std::function<eng::DrawList()> list;
        std::function<void()> before = [] {};
    };
    // Null until the shot that replaces the map fills it, so layered() has to be called after that
    // shot.
    eng::RefPtr<eng::Texture> other;
    eng::RefPtr<eng::Texture> second(gradient(4));
    // The map, a second picture over it, and a sprite on top.
    const auto layered = [&](eng::Rect secondRect, eng::Rect spriteRect) {
        eng::DrawList list;
        addRect(list, other.get(), {-3, 1, 48, 32}, {255, 255, 255, 255});
        addRect(list, second.get(), secondRect, {255, 255, 255, 200});
        addRect(list, sprite.get(), spriteRect, {200, 255, 255, 255});
        return list;
    };
    // Neighbouring shots share or change the leading commands on purpose. The last one returns to
    // a list shown two shots earlier, with a different second command drawn in between, so pixels
    // left from the shot just before would be wrong for it.
    const std::vector<Shot> shots = {
        {"first", [&] { return withMap({0, 0, 48, 32}, {5, 5, 10, 10}); }},
        {"same map, the sprite moved", [&] { return withMap({0, 0, 48, 32}, {20, 8, 10, 12}); }},
        {"the map moved", [&] { return withMap({-3, 1, 48, 32}, {20, 8, 10, 12}); }},
        {"another clear colour", [&] { return withMap({-3, 1, 48, 32}, {2, 2, 4, 4}); },
         [&] { clear = {40, 80, 120, 255}; }},
        {"another scene size", [&] { return withMap({-3, 1, 48, 32}, {2, 2, 4, 4}); },
         [&] { scene = {96, 64}; }},
        {"the map's texture replaced",
         [&] {
             eng::DrawList list;
             addRect(list, other.get(), {-3, 1, 48, 32}, {255, 255, 255, 255});
             return list;
         },
         [&] {
             // Giving up the reference and draining the pool comes before the new texture is made,
             // so the new one may land at the old address. A pointer comparison alone could then
             // take it for the old map.
             map = nullptr;
             eng::AutoreleasePool::drain();
             other = gradient(3);
         }},
        {"the same again",
         [&] {
             eng::DrawList list;
             addRect(list, other.get(), {-3, 1, 48, 32}, {255, 255, 255, 255});
             addRect(list, nullptr, {0, 0, 5, 5}, {0, 255, 0, 255});
             return list;
         }},
        {"another blend",
         [&] {
             eng::DrawList list;
             addRect(list, other.get(), {-3, 1, 48, 32}, {255, 255, 255, 255}, eng::BlendFunc::Additive);
             return list;
         }},
        {"three commands", [&] { return layered({4, 4, 20, 10}, {30, 2, 8, 8}); }},
        {"two kept, the third moved", [&] { return layered({4, 4, 20, 10}, {31, 12, 8, 8}); }},
        {"two kept, the third moved again", [&] { return layered({4, 4, 20, 10}, {2, 20, 9, 9}); }},
        {"the second moved", [&] { return layered({16, 10, 20, 10}, {2, 20, 9, 9}); }},
        {"the second back", [&] { return layered({4, 4, 20, 10}, {2, 20, 9, 9}); }},
    };
    for (const Shot& shot : shots) {
        // Must run before the list is built and the picture cleared, since it may replace a
        // texture, the clear colour or the scene size that those steps read.
        shot.before();
        picture.setSceneSize(scene);
        const eng::DrawList list = shot.list();
        picture.clear(clear);
        picture.draw(list);
        EXPECT_EQ(pixelsOf(picture), fresh(list, clear, scene)) << shot.what;
    }
    // Drawn over what is there (no clear between), nothing is taken from before.
    const eng::DrawList over = withMap({0, 0, 10, 10}, {1, 1, 2, 2});
    picture.draw(over);
    eng::OffscreenPicture twice(kWidth, kHeight);
    twice.setSceneSize(scene);
    twice.clear(clear);
    // Takes the second picture through the last shot again, with the clear colour and scene size
    // still in force, so both pictures hold the same pixels before the extra list goes on top.
    twice.draw(shots.back().list());
    twice.draw(over);
    EXPECT_EQ(pixelsOf(picture), pixelsOf(twice));
    eng::AutoreleasePool::drain();
}

}  // namespace
