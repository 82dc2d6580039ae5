/*
 * Drives a button with simulated touches and checks three things after each step: the state codes
 * its owner's recorder collected, the tint of its picture and its scale. A press reports 0, and
 * the release reports 2 for a click or 3 when the finger ended too far away. The scale jumps to
 * 1.2 on a press and falls back with time, so tests that depend on scale or distance first advance
 * the app's clock.
 */
#include "game/battle/ui/DKbtn.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "tests/game/battle/ui/touchTestKit.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

using touchtest::Recorder;

struct BtnFixture {
    BtnFixture()
    {
        touchtest::addPicture("ui/menu_build_btn_1.png", 100, 100);
        btn = DKbtn::create("ui/menu_build_btn_1.png", 301, {500, 300}, owner.report(), true, 0);
        app.scene().addChild(btn);
    }

    test::HeadlessApp app;
    Recorder owner;
    // Borrowed: the scene graph holds the button once the constructor has added it.
    DKbtn* btn = nullptr;
};

TEST(DKbtn, PressAndReleaseNearbyIsAClick)
{
    BtnFixture f;
    ASSERT_NE(f.btn, nullptr);
    EXPECT_EQ(f.btn->getTag(), 301);
    EXPECT_TRUE(f.btn->isReportTouchDown());

    test::touchDown(1, {500, 300});
    EXPECT_EQ(f.owner.states, std::vector<int>{0});
    EXPECT_EQ(f.btn->getSprite()->getColor(), eng::Color3B(111, 111, 111));
    EXPECT_FLOAT_EQ(f.btn->getScale(), 1.2f);
    test::touchMove(1, {510, 305});
    EXPECT_EQ(f.owner.states, std::vector<int>{0}) << "moves are silent";
    // A tenth of a second is enough for the bump from 1.2 back to 1.0 to finish.
    f.app.advance(0.1f);
    EXPECT_FLOAT_EQ(f.btn->getScale(), 1.0f);
    test::touchUp(1, {510, 305});
    EXPECT_EQ(f.owner.states, (std::vector<int>{0, 2}));
    EXPECT_EQ(f.owner.tags, (std::vector<int>{301, 301}));
    EXPECT_EQ(f.btn->getSprite()->getColor(), eng::Color3B::White);
}

TEST(DKbtn, ReleaseFurtherThanTwentyUnitsReportsACancelledPress)
{
    struct Case {
        eng::Vec2 up;
        int reported;
    };
    // Held as long as it likes (a button does not time its clicks), and long
    // enough for the press bump to end: distances are in the button's own units.
    for (const Case c : {Case{{520, 280}, 2}, Case{{521, 300}, 3}, Case{{500, 321}, 3}}) {
        BtnFixture f;
        test::touchDown(1, {500, 300});
        // At scale 1.2 a slide of 21 scene units would be only 17.5 of the button's own and would
        // pass as a click.
        f.app.advance(2.0f);
        test::touchMove(1, c.up);
        test::touchUp(1, c.up);
        ASSERT_EQ(f.owner.states.size(), 2u);
        EXPECT_EQ(f.owner.states[1], c.reported) << c.up.x << "," << c.up.y;
        EXPECT_EQ(f.btn->getTouchState(), DKnodeTouch::kTouchIdle);
    }
}

TEST(DKbtn, AnEngineCancelIsSilentAndLeavesTheTintDark)
{
    BtnFixture f;
    test::touchDown(1, {500, 300});
    test::touchCancel(1, {500, 300});
    EXPECT_EQ(f.owner.states, std::vector<int>{0});
    EXPECT_EQ(f.btn->getSprite()->getColor(), eng::Color3B(111, 111, 111));
}

TEST(DKbtn, ADisabledButtonIsGreyAndIgnoresTouches)
{
    BtnFixture f;
    f.btn->enableTouch(false);
    EXPECT_EQ(f.btn->getSprite()->getColor(), eng::Color3B(88, 88, 88));
    test::tap(1, {500, 300});
    EXPECT_TRUE(f.owner.states.empty());
    f.btn->enableTouch(true);
    EXPECT_EQ(f.btn->getSprite()->getColor(), eng::Color3B::White);
    test::tap(2, {500, 300});
    EXPECT_EQ(f.owner.states, (std::vector<int>{0, 2}));
}

TEST(DKbtn, BoingSettlesBackAtFullSize)
{
    BtnFixture f;
    f.btn->boingAnim();
    EXPECT_FLOAT_EQ(f.btn->getScale(), 1.2f);
    f.app.advance(0.25f);
    // Halfway through, the scale may be above or below full size; only the end value is fixed.
    EXPECT_NE(f.btn->getScale(), 1.0f);
    f.app.advance(0.3f);
    EXPECT_FLOAT_EQ(f.btn->getScale(), 1.0f);
}

TEST(DKbtn, AButtonThatDoesNotSwallowLetsTheTouchReachTheMapBelow)
{
    test::HeadlessApp app;
    touchtest::addPicture("ui/new_zombie.png", 50, 50);
    Recorder owner;
    Recorder below;
    DKnodeTouch* map = DKnodeTouch::create(eng::Size{1000, 1000}, below.report(), 0);
    map->setPosition(500, 500);
    app.scene().addChild(map);
    DKbtn* btn = DKbtn::create("ui/new_zombie.png", 7, {100, 100}, owner.report(), false, 0);
    app.scene().addChild(btn);
    test::tap(1, {100, 100});
    EXPECT_EQ(owner.states, (std::vector<int>{0, 2}));
    // The map is in its default click-only mode, so one tap gives it one report, where the button
    // reports both press and release.
    EXPECT_EQ(below.states.size(), 1u);
}

}  // namespace
