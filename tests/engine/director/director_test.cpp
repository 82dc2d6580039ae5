#include "engine/director/director.h"

#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"

namespace {

struct ScaleCase {
    eng::Size frame;
    eng::Size visible;
    float scale;
};

// A node that counts what it hears of resizes.
class ResizeProbe : public eng::Node {
public:
    static ResizeProbe* create()
    {
        return eng::createAutoreleased(new ResizeProbe, [](ResizeProbe& p) { return p.init(); });
    }
    void onViewResized(const eng::Size& oldSize, const eng::Size& newSize) override
    {
        ++calls;
        from = oldSize;
        to = newSize;
        eng::Node::onViewResized(oldSize, newSize);
    }
    int calls = 0;
    eng::Size from;
    eng::Size to;
};

}  // namespace

// The whole design area fits every window; the spare room of the other axis
// widens the scene, and window pixels map to scene units by one factor.
TEST(Director, DesignSizeFitsWholeAndWidensTheSpareAxis)
{
    const ScaleCase cases[] = {
        {{1366, 768}, {1366, 768}, 1.0f},      {{2732, 1536}, {1366, 768}, 2.0f},
        {{1024, 768}, {1366, 1024.5f}, 1024.0f / 1366.0f}, {{2560, 1080}, {1820.44f, 768}, 1.40625f},
        {{1080, 1920}, {1366, 2428.44f}, 1080.0f / 1366.0f},
    };
    test::HeadlessApp app({1366, 768});
    app.director().setDesignSize({1366, 768});
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        app.director().setFrameSize(c.frame);
        EXPECT_NEAR(app.director().getVisibleSize().width, c.visible.width, 0.01f);
        EXPECT_NEAR(app.director().getVisibleSize().height, c.visible.height, 0.01f);
        EXPECT_FLOAT_EQ(app.director().getContentScale(), c.scale);
        // The window's corners are the scene's corners.
        const eng::Vec2 topRight = app.director().convertToGL({c.frame.width, 0});
        EXPECT_NEAR(topRight.x, app.director().getVisibleSize().width, 0.01f);
        EXPECT_NEAR(topRight.y, app.director().getVisibleSize().height, 0.01f);
        const eng::Vec2 back = app.director().convertToUI(app.director().convertToGL({10, 20}));
        EXPECT_NEAR(back.x, 10, 0.01f);
        EXPECT_NEAR(back.y, 20, 0.01f);
    }
    // No design size: the scene is the window, as before.
    app.director().setDesignSize({});
    EXPECT_EQ(app.director().getVisibleSize(), (eng::Size{1080, 1920}));
}

// A resize reaches every node of the running scene at once; full-window
// layers take the new size and keep what they centred in the centre, and a
// layer that is not full-window keeps its size and its children in place.
TEST(Director, ResizeReLaysOutTheRunningScene)
{
    test::HeadlessApp app({1000, 800});
    ResizeProbe* probe = ResizeProbe::create();
    app.scene().addChild(probe);
    eng::LayerColor* shield = eng::LayerColor::create(eng::Color4B{0, 0, 0, 128});
    eng::Node* centred = eng::Node::create();
    centred->setPosition(500, 400);
    shield->addChild(centred);
    eng::Layer* inner = eng::Layer::create();  // full-window itself: stays at the origin
    shield->addChild(inner);
    eng::Layer* small = eng::Layer::create();
    small->setContentSize({100, 100});
    eng::Node* fixed = eng::Node::create();
    fixed->setPosition(20, 30);
    small->addChild(fixed);
    probe->addChild(shield);
    probe->addChild(small);

    app.director().setFrameSize({1400, 600});
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->from, (eng::Size{1000, 800}));
    EXPECT_EQ(probe->to, (eng::Size{1400, 600}));
    EXPECT_EQ(app.scene().getContentSize(), (eng::Size{1400, 600}));
    EXPECT_EQ(shield->getContentSize(), (eng::Size{1400, 600}));
    EXPECT_EQ(centred->getPosition(), (eng::Vec2{700, 300}));
    EXPECT_EQ(inner->getPosition(), (eng::Vec2{0, 0}));
    EXPECT_EQ(inner->getContentSize(), (eng::Size{1400, 600}));
    EXPECT_EQ(small->getContentSize(), (eng::Size{100, 100}));
    EXPECT_EQ(fixed->getPosition(), (eng::Vec2{20, 30}));

    // The same size again is no resize.
    app.director().setFrameSize({1400, 600});
    EXPECT_EQ(probe->calls, 1);
}
