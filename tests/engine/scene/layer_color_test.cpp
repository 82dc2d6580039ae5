/*
 * Follows a flat colour layer from its factories to the draw list and on to touch input. Each test
 * runs a headless app: one reads the properties the factories set, one examines the vertices that
 * drawScene captures, and one shows that zero opacity stops drawing but not touches. Layers must
 * be in the app's scene before they can be drawn or touched.
 */
#include "engine/scene/layer_color.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

// Each call fills a new list, so the result holds one frame and nothing from an earlier draw.
eng::DrawList drawScene(test::HeadlessApp& app)
{
    eng::DrawList list;
    app.director().drawScene(list);
    return list;
}

TEST(LayerColor, FactoriesSetColourOpacityAndSize)
{
    test::HeadlessApp app({800, 600});
    struct Case {
        eng::LayerColor* layer;
        eng::Color3B color;
        std::uint8_t opacity;
        eng::Size size;
    };
    // The alpha of the given colour is expected as the node's opacity, so {1, 1, 1, 100} reads
    // back as colour {1, 1, 1} and opacity 100. Without a size, the layer takes the 800 by 600
    // window.
    const Case cases[] = {
        {eng::LayerColor::create(), {0, 0, 0}, 0, {800, 600}},
        {eng::LayerColor::create({1, 1, 1, 100}), {1, 1, 1}, 100, {800, 600}},
        {eng::LayerColor::create({0, 0, 0, 140}, 300, 200), {0, 0, 0}, 140, {300, 200}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.layer, nullptr);
        EXPECT_EQ(c.layer->getColor(), c.color);
        EXPECT_EQ(c.layer->getOpacity(), c.opacity);
        EXPECT_EQ(c.layer->getContentSize(), c.size);
        EXPECT_TRUE(c.layer->isIgnoreAnchorPointForPosition());
    }
}

TEST(LayerColor, DrawsOneFlatQuadOfItsColourAndOpacityOverItsContent)
{
    test::HeadlessApp app({800, 600});
    auto* parent = eng::Node::create();
    parent->setPosition(100, 50);
    app.scene().addChild(parent);
    auto* layer = eng::LayerColor::create({10, 20, 30, 140}, 200, 100);
    // With the parent at (100, 50), the 200 by 100 content becomes the rectangle 100, 50, 400,
    // 200. Scaling about the centre would start it at (0, 0) instead.
    layer->setScale(2);
    parent->addChild(layer, -1);

    eng::DrawList list = drawScene(app);
    // The scene and the plain parent node add no commands of their own, so the layer's is the only
    // one.
    ASSERT_EQ(list.getCommands().size(), 1u);
    const eng::DrawCommand& command = list.getCommands()[0];
    EXPECT_EQ(command.texture, nullptr);
    EXPECT_EQ(command.blend, eng::BlendFunc::AlphaNonPremultiplied);
    // Two triangles of three vertices each make the quad.
    ASSERT_EQ(command.vertices.size(), 6u);
    // The start values lie outside the scene on the wrong side, so the first vertex replaces all
    // four.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const eng::DrawVertex& v : command.vertices) {
        EXPECT_EQ(v.color, (eng::Color4B{10, 20, 30, 140}));
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // Ignoring its anchor, the layer scales about its bottom-left corner.
    EXPECT_EQ((eng::Rect{minX, minY, maxX - minX, maxY - minY}), (eng::Rect{100, 50, 400, 200}));

    // Tint and fade work through the node's colour and opacity.
    layer->setColor({255, 0, 0});
    // The new opacity replaces the earlier 140 and is not multiplied with it: the vertices must
    // show 60.
    layer->setOpacity(60);
    list = drawScene(app);
    ASSERT_EQ(list.getCommands().size(), 1u);
    EXPECT_EQ(list.getCommands()[0].vertices[0].color, (eng::Color4B{255, 0, 0, 60}));
}

TEST(LayerColor, FullyTransparentLayerDrawsNothingButStillTakesTouches)
{
    test::HeadlessApp app;
    // A transparent modal box: invisible, yet it swallows every touch.
    class Blocker : public eng::LayerColor {
    public:
        static Blocker* create()
        {
            // The inherited create functions return a plain LayerColor, so the subclass needs its
            // own to get its touch override.
            return eng::createAutoreleased(new Blocker, [](Blocker& b) {
                return b.initWithColor({0, 0, 0, 0});
            });
        }
        bool onTouchBegan(eng::Touch&, const eng::TouchEvent&) override
        {
            ++taps;
            return true;
        }
        int taps = 0;
    };
    auto* blocker = Blocker::create();
    app.scene().addChild(blocker);
    blocker->setTouchEnabled(true);

    // Counting triangles, not commands, lets the check pass even if an empty command is recorded.
    EXPECT_EQ(drawScene(app).getTriangleCount(), 0u);
    test::tap(1, {10, 10});
    // Only the start of a touch is counted, so one tap, down and up, gives 1.
    EXPECT_EQ(blocker->taps, 1);
}

}  // namespace
