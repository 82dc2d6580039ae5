/*
 * Compares the rectangles that image views and loading bars really draw with the ones expected,
 * besides checking their sizes. Each test caches one small picture, builds a widget from it and,
 * where drawing matters, adds the widget to the scene and collects its quads through drawnQuads.
 * Those widgets are anchored at their bottom-left corner, so their local coordinates equal scene
 * coordinates.
 */
#include "engine/ui/image_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "engine/ui/loading_bar.h"
#include "tests/support/headless_app.h"

namespace {

/// A 30 × 30 picture cached under "ui/frame.png".
void addFramePicture()
{
    // Four bytes per pixel, all 255, which gives 3600 bytes.
    const std::vector<std::uint8_t> pixels(30 * 30 * 4, 255);
    eng::TextureCache::get()->addTexture("ui/frame.png",
                                         eng::Texture::createFromPixels(30, 30, pixels));
}

/// The scene-space rectangles of every quad drawn, in order.
std::vector<eng::Rect> drawnQuads(test::HeadlessApp& app)
{
    // A new list for each call, so a test can change a widget and draw again without seeing the
    // earlier quads.
    eng::DrawList list;
    app.director().drawScene(list);
    std::vector<eng::Rect> quads;
    for (const eng::DrawCommand& command : list.getCommands()) {
        // Six vertices, two triangles, make one quad. The test on i + 5 keeps the inner loop
        // within the vertices and skips an incomplete group at the end.
        for (std::size_t i = 0; i + 5 < command.vertices.size(); i += 6) {
            // Starts as a rectangle without area at the first vertex and grows to the bounding box
            // of all six, so the order of the vertices does not matter.
            eng::Rect r{command.vertices[i].position, eng::Size{}};
            for (std::size_t k = i; k < i + 6; ++k) {
                r = r.unionWithRect(eng::Rect{command.vertices[k].position, eng::Size{}});
            }
            quads.push_back(r);
        }
    }
    return quads;
}

TEST(ImageView, LoadingAPictureMakesItsSizeTheContentSize)
{
    test::HeadlessApp app;
    addFramePicture();
    eng::ImageView* view = eng::ImageView::create("ui/frame.png");
    EXPECT_EQ(view->getContentSize(), (eng::Size{30, 30}));
    EXPECT_EQ(view->getTexturePath(), "ui/frame.png");

    eng::ImageView* missing = eng::ImageView::create("ui/absent.png");
    // A picture that cannot be loaded still gives a usable view, only with an empty size.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), (eng::Size{}));
}

TEST(ImageView, NineSliceKeepsTheCornersAndStretchesTheMiddle)
{
    test::HeadlessApp app;
    addFramePicture();
    eng::ImageView* view = eng::ImageView::create();
    view->setScale9Enabled(true);
    // The size is set before the picture is loaded, to show that loading does not replace it while
    // nine-slicing is on.
    view->setContentSize(eng::Size{100, 60});
    view->loadTexture("ui/frame.png");
    EXPECT_EQ(view->getContentSize(), (eng::Size{100, 60})) << "a set size survives the picture";
    view->setAnchorPoint(eng::Vec2{});
    app.scene().addChild(view);

    const std::vector<eng::Rect> quads = drawnQuads(app);
    // The borders are 10 wide here, so the centre is 100 - 20 = 80 by 60 - 20 = 40. The y axis
    // points up, which puts the top row at 60 - 10 = 50.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0], (eng::Rect{0, 50, 10, 10})) << "top-left corner";
    EXPECT_EQ(quads[4], (eng::Rect{10, 10, 80, 40})) << "stretched centre";
    EXPECT_EQ(quads[8], (eng::Rect{90, 0, 10, 10})) << "bottom-right corner";
}

TEST(ImageView, StretchedPictureFillsTheContentSize)
{
    test::HeadlessApp app;
    addFramePicture();
    eng::ImageView* view = eng::ImageView::create("ui/frame.png");
    view->setAnchorPoint(eng::Vec2{});
    view->setContentSize(eng::Size{90, 45});
    app.scene().addChild(view);
    // Without nine-slicing the picture is a single quad scaled to the whole content size.
    EXPECT_EQ(drawnQuads(app), (std::vector<eng::Rect>{{0, 0, 90, 45}}));
}

TEST(LoadingBar, DrawsTheLeadingPercentOfItsPicture)
{
    test::HeadlessApp app;
    addFramePicture();
    eng::LoadingBar* bar = eng::LoadingBar::create("ui/frame.png", 50);
    bar->setAnchorPoint(eng::Vec2{});
    app.scene().addChild(bar);
    // 50 percent of the 30 wide picture is 15, at full height. By default the left part is kept;
    // with Direction::Right the visible part starts at 30 - 15 = 15 instead.
    EXPECT_EQ(drawnQuads(app), (std::vector<eng::Rect>{{0, 0, 15, 30}}));
    bar->setDirection(eng::LoadingBar::Direction::Right);
    EXPECT_EQ(drawnQuads(app), (std::vector<eng::Rect>{{15, 0, 15, 30}}));
    bar->setPercent(0);
    // At zero the bar draws no quad at all, rather than one without width.
    EXPECT_TRUE(drawnQuads(app).empty());
}

}  // namespace
