/*
 * Drives the camera layer with simulated fingers and direct calls, and checks where it ends up and
 * at what scale. One finger drags the layer, while two zoom about their midpoint and pan with it.
 * Scale limits and pan bounds then correct the result whether it came from setScale() or
 * setPosition(). Several tests rebuild the picture's edges from the layer's position, using the
 * offset and size behind kStageBounds, to show that the window stays covered. The last ones cover
 * holding and leaving the scene, where touches must be ignored or forgotten.
 */
#include "game/battle/map/PanZoomLayer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/touch/touch_dispatcher.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

// A 1000 x 500 window and a stage picture drawn 1080 x 600, centred at
// (-40, -50), give the bounds the stage loader sets.
const eng::Rect kStageBounds{-1040, -550, 1080, 600};

// The scene owns the camera, so the raw pointer is good only while the layer stays in it or a test
// retains it.
struct CameraFixture {
    explicit CameraFixture(eng::Size window = {1000, 500}) : app(window)
    {
        camera = PanZoomLayer::create();
        app.scene().addChild(camera);
    }

    /// Several fingers moving in one report, as a real pinch arrives.
    void moveTogether(std::vector<eng::TouchPoint> scenePoints)
    {
        // The list is taken by value, so the scene points can be overwritten with UI points
        // without changing the caller's data.
        for (eng::TouchPoint& p : scenePoints) {
            p.viewLocation = app.director().convertToUI(p.viewLocation);
        }
        app.director().getTouchDispatcher().handleTouchesMoved(scenePoints);
    }

    test::HeadlessApp app;
    PanZoomLayer* camera = nullptr;
};

// The small tolerance allows for rounding in the conversions between scene and UI points.
void expectAt(const PanZoomLayer& camera, eng::Vec2 expected)
{
    EXPECT_NEAR(camera.getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(camera.getPositionY(), expected.y, 1e-3);
}

TEST(PanZoomLayer, StartsWithTheDefaultLimits)
{
    CameraFixture f;
    EXPECT_EQ(f.camera->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(f.camera->GetMaxScale(), 2.5f);
    EXPECT_EQ(f.camera->GetMinScale(), 1.0f);
    EXPECT_FALSE(f.camera->isHolding());
    EXPECT_EQ(f.camera->getContentSize(), eng::Size(1000, 500));
}

TEST(PanZoomLayer, WithoutBoundsADragIsUnlimited)
{
    CameraFixture f;
    test::touchDown(1, {100, 100});
    test::touchMove(1, {600, 120});
    expectAt(*f.camera, {500, 20});
    test::touchMove(1, {-4000, -900});
    // The offset is counted from where the finger went down: -4000 - 100 = -4100 and -900 - 100 =
    // -1000.
    expectAt(*f.camera, {-4100, -1000});
    test::touchUp(1, {-4000, -900});
    EXPECT_EQ(f.camera->getTouchCount(), 0u);
}

TEST(PanZoomLayer, BoundsKeepThePictureOverTheWindow)
{
    CameraFixture f;
    f.camera->SetPanBoundsRect(kStageBounds);
    struct Case {
        float scale;
        eng::Vec2 asked, expected;
    };
    // At scale 2 the left edge is x - 80 and must not pass 0, so x is at most 80. The right edge,
    // x - 80 + 2160, must reach 1000, so x is at least -1080.
    const Case cases[] = {
        {1, {100, 0}, {40, 0}},      {1, {-100, 0}, {-40, 0}},  {1, {0, 100}, {0, 50}},
        {1, {0, -200}, {0, -50}},    {1, {10, -20}, {10, -20}}, {2, {200, 0}, {80, 0}},
        {2, {-2000, 0}, {-1080, 0}}, {2, {0, 300}, {0, 100}},   {2, {0, -900}, {0, -600}},
    };
    for (const Case& c : cases) {
        // The scale is set first because the limits on the position grow with it.
        f.camera->setScale(c.scale);
        f.camera->setPosition(c.asked);
        expectAt(*f.camera, c.expected);
        // The picture (offset (-40, -50), 1080 x 600 at scale 1) covers the window.
        const float left = f.camera->getPositionX() - 40 * c.scale;
        const float bottom = f.camera->getPositionY() - 50 * c.scale;
        EXPECT_LE(left, 0.001f);
        EXPECT_GE(left + 1080 * c.scale, 999.999f);
        EXPECT_LE(bottom, 0.001f);
        EXPECT_GE(bottom + 600 * c.scale, 499.999f);
    }
}

TEST(PanZoomLayer, AlongAnAxisWhereTheWindowSeesAllOfThePictureItIsCentred)
{
    CameraFixture f;
    f.camera->SetPanBoundsRect(kStageBounds);
    // The default lower limit is 1.0, so without this the scales of 0.9 and 0.5 below would be
    // raised to it.
    f.camera->SetMinScale(0.5f);
    // At 0.9 the picture (1080 x 600) is 972 wide in the 1000 x 500 window:
    // centred across, still panned and clamped up and down.
    f.camera->setScale(0.9f);
    // Asking for far left and far right must give the same place across: 28 spare units, 14 on
    // each side.
    for (const eng::Vec2 asked : {eng::Vec2{-500, -900}, eng::Vec2{500, 900}}) {
        f.camera->setPosition(asked);
        const float left = f.camera->getPositionX() - 40 * 0.9f;
        const float bottom = f.camera->getPositionY() - 50 * 0.9f;
        EXPECT_NEAR(left, (1000 - 972) * 0.5f, 0.01f);
        EXPECT_LE(bottom, 0.001f);
        EXPECT_GE(bottom + 600 * 0.9f, 499.999f);
    }
    // At 0.5 it is smaller both ways: in the middle of the window.
    f.camera->setScale(0.5f);
    f.camera->setPosition({-300, 300});
    // At half scale the picture starts 20 left of the layer and its middle is 270 further on, so
    // the layer has to sit at x = 250 to put that middle at 500.
    EXPECT_NEAR(f.camera->getPositionX() - 20 + 270, 500, 0.01f);
    EXPECT_NEAR(f.camera->getPositionY() - 25 + 150, 250, 0.01f);
}

TEST(PanZoomLayer, SettingTheScaleClampsItAndReappliesTheBounds)
{
    CameraFixture f;
    f.camera->SetPanBoundsRect(kStageBounds);
    f.camera->SetMaxScale(1.6f);
    f.camera->setScale(5);
    EXPECT_FLOAT_EQ(f.camera->getScale(), 1.6f);
    // At scale 1.6 x may go from -664 to 64 and y from -380 to 80, so this position is accepted
    // unchanged.
    f.camera->setPosition({-600, -300});
    expectAt(*f.camera, {-600, -300});
    f.camera->setScale(0.2f);  // as a stage restart sets 1.0
    EXPECT_FLOAT_EQ(f.camera->getScale(), 1.0f);
    // The position was not set again; lowering the scale tightened the limits and pulled the layer
    // in from (-600, -300).
    expectAt(*f.camera, {-40, -50});
    f.camera->SetMinScale(0.5f);
    EXPECT_FLOAT_EQ(f.camera->getScale(), 1.0f) << "limits alone do not rescale";
}

TEST(PanZoomLayer, APinchZoomsAboutTheFingersAndPansWithTheirMidpoint)
{
    CameraFixture f;
    test::touchDown(1, {400, 300});
    test::touchDown(2, {600, 300});
    test::touchMove(2,
                    {800, 300});  // finger 1 has not moved: its previous point is its current one
    // The fingers were 200 apart and are now 400 apart, so the scale doubles.
    EXPECT_FLOAT_EQ(f.camera->getScale(), 2.0f);
    // Midpoint (600, 300) is (300, 150) in the layer at scale 2, so the layer
    // moves by -(300, 150), then by the midpoint's own move of (100, 0).
    expectAt(*f.camera, {-200, -150});
}

TEST(PanZoomLayer, APinchBeyondTheLimitStopsThereAndThenOnlyPans)
{
    CameraFixture f;
    test::touchDown(1, {400, 300});
    test::touchDown(2, {600, 300});
    f.moveTogether({{1, {300, 300}}, {2, {1300, 300}}});
    // The fingers go from 200 to 1000 apart, which asks for a scale of 5 and is cut to the default
    // upper limit.
    EXPECT_FLOAT_EQ(f.camera->getScale(), 2.5f);
    const eng::Vec2 before = f.camera->getPosition();
    f.moveTogether({{1, {300, 300}}, {2, {1500, 300}}});
    EXPECT_FLOAT_EQ(f.camera->getScale(), 2.5f);
    // The midpoint moves from x = 800 to x = 900, and that pan still counts although the zoom has
    // stopped.
    expectAt(*f.camera, before + eng::Vec2{100, 0});
}

TEST(PanZoomLayer, OnlyTheFirstTwoFingersSteerAPinch)
{
    CameraFixture f;
    test::touchDown(1, {400, 300});
    test::touchDown(2, {600, 300});
    test::touchDown(3, {500, 100});
    test::touchMove(3, {900, 50});
    EXPECT_FLOAT_EQ(f.camera->getScale(), 1.0f);
    expectAt(*f.camera, {0, 0});

    // Once finger 1 is lifted, fingers 2 and 3 become the first two. Their distance grows from
    // about 391 to about 472, so the scale rises.
    test::touchUp(1, {400, 300});
    test::touchMove(3, {1000, 50});  // now fingers 2 and 3 count
    EXPECT_GT(f.camera->getScale(), 1.0f);
}

TEST(PanZoomLayer, FingersOnOneSpotDoNotBreakTheScale)
{
    CameraFixture f;
    test::touchDown(1, {500, 300});
    test::touchDown(2, {500, 300});
    test::touchMove(2, {600, 300});
    EXPECT_TRUE(std::isfinite(f.camera->getScale()));
    // The distance before the move was 0, so no ratio can be formed and the scale stays as it is;
    // the midpoint still moves by 50.
    EXPECT_FLOAT_EQ(f.camera->getScale(), 1.0f);
    expectAt(*f.camera, {50, 0});
}

TEST(PanZoomLayer, TouchesThatBeginWhileHeldAreNeverTracked)
{
    CameraFixture f;
    f.camera->Holding();
    test::touchDown(1, {100, 100});
    f.camera->UnHolding();
    test::touchMove(1, {300, 100});
    // The touch began during the hold, so its later move has no effect even though the hold has
    // ended.
    expectAt(*f.camera, {0, 0});
    EXPECT_EQ(f.camera->getTouchCount(), 0u);

    test::touchDown(2, {100, 100});
    f.camera->Holding();
    test::touchMove(2, {300, 100});
    test::touchUp(2, {300, 100});
    f.camera->UnHolding();
    expectAt(*f.camera, {0, 0});
    EXPECT_EQ(f.camera->getTouchCount(), 1u) << "the release was ignored too";
}

TEST(PanZoomLayer, LeavingTheSceneForgetsTheTouchesAndReenteringWorks)
{
    CameraFixture f;
    // Removal gives up the scene's reference, so the test keeps its own until the layer has been
    // added again.
    f.camera->retain();
    test::touchDown(1, {100, 100});
    f.camera->removeFromParent();
    EXPECT_EQ(f.camera->getTouchCount(), 0u);
    f.app.scene().addChild(f.camera);
    f.camera->release();
    // This finger went down before the layer left, so its release must not disturb the new touch
    // that follows.
    test::touchUp(1, {100, 100});
    test::touchDown(2, {100, 100});
    test::touchMove(2, {150, 100});
    // Had finger 1 still been counted, finger 2 would have made a pinch; a plain pan of 50 shows
    // that it was forgotten.
    expectAt(*f.camera, {50, 0});
}

}  // namespace
