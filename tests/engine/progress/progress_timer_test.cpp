/*
 * Checks how much of a sprite a progress timer shows, both as a bar and as a radial sweep. The bar
 * is measured by the bounds of the vertices it puts in the draw list, the sweep by reading single
 * pixels of a rendered picture. One test lets an action drive the percentage over time.
 */
#include "engine/progress/progress_timer.h"

#include <gtest/gtest.h>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/progress_to.h"
#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/render/offscreen_picture.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

eng::ProgressTimer* addBar(test::HeadlessApp& app)
{
    auto* bar = eng::ProgressTimer::create(
        eng::Sprite::createWithTexture(test::makeSolidTexture(100, 20, eng::Color4B::White)));
    bar->setType(eng::ProgressTimer::Type::Bar);
    // Midpoint and change rate together make the bar grow from its left edge in width only. With
    // the anchor at its lower left corner, scene coordinates equal distances within the bar.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    app.scene().addChild(bar);
    return bar;
}

eng::Rect drawnBounds(test::HeadlessApp& app)
{
    eng::DrawList list;
    app.director().drawScene(list);
    if (list.getCommands().empty()) {
        return {};
    }
    const auto& v = list.getCommands()[0].vertices;
    // Starting from the first vertex rather than an empty rectangle keeps the scene origin from
    // being counted when nothing is drawn there.
    eng::Rect r{v[0].position, {}};
    for (const eng::DrawVertex& p : v) {
        r = r.unionWithRect(eng::Rect{p.position, {}});
    }
    return r;
}

}  // namespace

TEST(ProgressTimer, BarFromTheLeftShowsThePercentageOfItsWidth)
{
    test::HeadlessApp app({200, 100});
    eng::ProgressTimer* bar = addBar(app);
    EXPECT_EQ(bar->getContentSize(), (eng::Size{100, 20}));

    // The width is 100, so each percentage is also the expected width in units. Values beyond
    // either end draw like the end itself, and at zero or below nothing is drawn at all.
    const struct {
        float percentage;
        eng::Rect shown;
    } cases[] = {
        {50, {0, 0, 50, 20}},  {100, {0, 0, 100, 20}}, {150, {0, 0, 100, 20}},
        {0, {}},               {-5, {}},               {12.5f, {0, 0, 12.5f, 20}},
    };
    for (const auto& c : cases) {
        bar->setPercentage(c.percentage);
        EXPECT_EQ(drawnBounds(app), c.shown) << c.percentage;
    }
    bar->setPercentage(150);
    EXPECT_EQ(bar->getPercentage(), 150);  // kept as set, drawn full
}

TEST(ProgressTimer, ProgressToReachesItsTargetExactlyAndTheSequenceGoesOn)
{
    test::HeadlessApp app({200, 100});
    eng::ProgressTimer* bar = addBar(app);
    bool done = false;
    bar->runAction(eng::Sequence::create(
        {eng::ProgressTo::create(1.2f, 100), eng::CallFunc::create([&] { done = true; })}));
    app.advance(0.6f);
    // Time advances in steps that need not land exactly on the middle, hence the tolerance; the
    // end value below must be exact.
    EXPECT_NEAR(bar->getPercentage(), 50, 2);
    EXPECT_FALSE(done);
    app.advance(0.6f);
    EXPECT_EQ(bar->getPercentage(), 100);
    EXPECT_TRUE(done);
}

TEST(ProgressTimer, RadialSweepsClockwiseFromTwelveOClock)
{
    test::HeadlessApp app({100, 100});
    // No type is set, so this relies on the radial sweep being the default.
    auto* timer = eng::ProgressTimer::create(
        eng::Sprite::createWithTexture(test::makeSolidTexture(100, 100, eng::Color4B::White)));
    timer->setPosition(50, 50);
    app.scene().addChild(timer);
    const auto shownAt = [&](float percentage, int x, int y) {
        timer->setPercentage(percentage);
        auto picture = test::renderScene(app.director(), eng::Color4B::Black);
        return picture->getPixel(x, y) == 0xFFFFFFFFu;
    };
    // Window pixels from the top-left: (75, 25) is the top-right quarter.
    EXPECT_TRUE(shownAt(25, 75, 25));
    EXPECT_FALSE(shownAt(25, 75, 75));
    EXPECT_FALSE(shownAt(25, 25, 25));
    EXPECT_TRUE(shownAt(50, 75, 75));
    EXPECT_FALSE(shownAt(50, 25, 75));
    // 90 percent is 324 degrees. The lower left pixel lies at about 225 degrees and is covered,
    // while (45, 5), just left of twelve o'clock at about 354 degrees, appears only near the very
    // end.
    EXPECT_TRUE(shownAt(90, 25, 75));
    EXPECT_FALSE(shownAt(90, 45, 5));
    EXPECT_TRUE(shownAt(100, 45, 5));
    EXPECT_FALSE(shownAt(0, 75, 25));
}
