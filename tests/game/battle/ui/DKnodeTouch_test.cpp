/*
 * Checks the touch node on which buttons and build spots rest: which touches it takes, what it
 * reports and when it lets go. In its default mode it reports once, for a short, still press; in
 * report-all mode it sends 0 for a press, 1 for a move, 2 for a release, 3 for an engine cancel
 * and 4 for a cancel by code. Listening is tied to being in the scene, so nodes are added before
 * they are touched. The later tests cover pictures, owners that drop the node during a report, and
 * the glow under a resting mouse.
 */
#include "game/battle/ui/DKnodeTouch.h"

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/scene.h"
#include "engine/director/director.h"
#include "engine/sprites/sprite.h"
#include "engine/touch/touch_dispatcher.h"
#include "tests/game/battle/ui/touchTestKit.h"
#include "tests/support/headless_app.h"
#include "tests/support/report_recorder.h"
#include "tests/support/touch_input.h"

namespace {

using touchtest::Recorder;

// The resting state, which is also what a click-only report carries, because the node is back at
// rest by the time it reports.
constexpr int kIdle = DKnodeTouch::kTouchIdle;

/// A 100 x 60 touch area centred on (200, 200) in the running scene.
struct TouchFixture {
    TouchFixture()
    {
        // Centred on its position, the area spans x 150 to 250 and y 170 to 230 in the scene.
        node = DKnodeTouch::create(eng::Size{100, 60}, owner.report(), 0);
        node->setPosition(200, 200);
        app.scene().addChild(node);
    }

    test::HeadlessApp app;
    Recorder owner;
    DKnodeTouch* node = nullptr;
};

TEST(DKnodeTouch, StartsIdleClickOnlySwallowingAndTouchable)
{
    TouchFixture f;
    EXPECT_EQ(f.node->getTouchState(), kIdle);
    EXPECT_FALSE(f.node->isReportTouchDown());
    EXPECT_FALSE(f.node->isDragEnabled());
    EXPECT_TRUE(f.node->isTouchEnabled());
    EXPECT_TRUE(f.node->isSwallow());
    // In the node's own space, with the origin in the middle of the area.
    EXPECT_EQ(f.node->rect(), eng::Rect(-50, -30, 100, 60));
}

TEST(DKnodeTouch, ReportsAClickOnlyForAShortStillPressInsideTheArea)
{
    struct Case {
        const char* what;
        eng::Vec2 down, up;
        std::uint64_t heldMs;
        bool reported;
    };
    // Edges belong to the area, so (250, 230) hits and 251 misses. Time and slide follow the click
    // limits: 300 ms and 12 units pass, 301 and 13 do not.
    const Case cases[] = {
        {"tap", {200, 200}, {200, 200}, 0, true},
        {"tap on the edge", {250, 230}, {250, 230}, 0, true},
        {"outside", {251, 200}, {251, 200}, 0, false},
        {"held 300 ms", {200, 200}, {200, 200}, 300, true},
        {"held 301 ms", {200, 200}, {200, 200}, 301, false},
        {"slid 12", {200, 200}, {212, 200}, 0, true},
        {"slid 13", {200, 200}, {213, 200}, 0, false},
    };
    for (const Case& c : cases) {
        TouchFixture f;
        test::touchDown(1, c.down);
        // The clock has to move between press and release, since the node measures the time held.
        touchtest::advanceClockMs(f.app, c.heldMs);
        test::touchMove(1, c.up);
        test::touchUp(1, c.up);
        EXPECT_EQ(f.owner.states.size(), c.reported ? 1u : 0u) << c.what;
        if (c.reported) {
            EXPECT_EQ(f.owner.states[0], kIdle) << c.what;
        }
        EXPECT_EQ(f.node->getTouchState(), kIdle) << c.what;
    }
}

TEST(DKnodeTouch, InReportAllModeEveryPhaseIsReported)
{
    TouchFixture f;
    // This mode drops the click test: a release 200 units away still reports as a release.
    f.node->reportTouchDown(true);
    test::touchDown(1, {200, 200});
    test::touchMove(1, {400, 400});  // far outside, still the node's touch
    test::touchUp(1, {400, 400});
    EXPECT_EQ(f.owner.states, (std::vector<int>{0, 1, 2}));

    f.owner.states.clear();
    test::touchDown(2, {200, 200});
    test::touchCancel(2, {200, 200});
    EXPECT_EQ(f.owner.states, (std::vector<int>{0, 3}));
    EXPECT_EQ(f.node->getTouchState(), kIdle);
}

TEST(DKnodeTouch, ASecondFingerIsRefusedWhileTheFirstIsDown)
{
    TouchFixture f;
    f.node->reportTouchDown(true);
    test::touchDown(1, {200, 200});
    // Well inside the area, so it is refused only because the first finger holds the node.
    test::touchDown(2, {210, 200});
    EXPECT_EQ(f.owner.states, std::vector<int>{0});
    test::touchUp(2, {210, 200});
    EXPECT_EQ(f.owner.states, std::vector<int>{0}) << "the refused finger's release is not ours";
    test::touchUp(1, {200, 200});
    // The release of the first finger frees the node, and a new finger is taken again.
    test::tap(3, {200, 200});
    EXPECT_EQ(f.owner.states, (std::vector<int>{0, 2, 0, 2}));
}

TEST(DKnodeTouch, HidingANodeMidTouchDropsTheClick)
{
    TouchFixture f;
    test::touchDown(1, {200, 200});
    // Hiding switches touch off and forgets the press, so the release that follows finds nothing
    // to complete.
    f.node->setVisible(false);
    EXPECT_FALSE(f.node->isTouchEnabled());
    test::touchUp(1, {200, 200});
    EXPECT_TRUE(f.owner.states.empty());
    EXPECT_EQ(f.node->getTouchState(), kIdle);

    test::tap(2, {200, 200});
    EXPECT_TRUE(f.owner.states.empty());
    // Showing the node again also switches its touch back on, without a call to enableTouch.
    f.node->setVisible(true);
    test::tap(3, {200, 200});
    EXPECT_EQ(f.owner.states.size(), 1u);
}

TEST(DKnodeTouch, ToggleAndEnableSwitchTouch)
{
    TouchFixture f;
    f.node->toggleTouch();
    test::tap(1, {200, 200});
    EXPECT_TRUE(f.owner.states.empty());
    // Sets the state outright, where toggleTouch flips it.
    f.node->enableTouch(true);
    test::tap(2, {200, 200});
    EXPECT_EQ(f.owner.states.size(), 1u);
}

TEST(DKnodeTouch, ADraggableNodeFollowsTheFingerInItsParentsSpace)
{
    test::HeadlessApp app;
    Recorder owner;
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 0);
    app.scene().addChild(parent);
    DKnodeTouch* node = DKnodeTouch::create(eng::Size{40, 40}, owner.report(), 0);
    node->setPosition(200, 200);
    node->enableDrag(true);
    parent->addChild(node);

    // The parent stands at x = 100, so the node at 200 inside it lies under the finger at 300.
    test::touchDown(1, {300, 200});
    test::touchMove(1, {350, 260});
    // Scene point (350, 260) less the parent's (100, 0).
    EXPECT_EQ(node->getPosition(), eng::Vec2(250, 260));
    EXPECT_TRUE(owner.states.empty()) << "click mode does not report moves";
}

TEST(DKnodeTouch, CancellingByCodeReportsAndDropsTheTouch)
{
    TouchFixture f;
    f.node->reportTouchDown(true);
    test::touchDown(1, {200, 200});
    // Reports 4 at once and gives the finger up; its later move and release must add nothing.
    f.node->cancelThisTouch();
    EXPECT_EQ(f.node->getTouchState(), kIdle);
    test::touchMove(1, {210, 200});
    test::touchUp(1, {210, 200});
    EXPECT_EQ(f.owner.states, (std::vector<int>{0, 4}));
    test::tap(2, {200, 200});
    EXPECT_EQ(f.owner.states, (std::vector<int>{0, 4, 0, 2}));
}

TEST(DKnodeTouch, ANonSwallowingNodeLetsTheTouchGoOn)
{
    TouchFixture f;
    Recorder below;
    // Priority 0 means scene-graph order, which is asked before positive priorities such as 5,
    // although both nodes cover the same place.
    DKnodeTouch* tower = DKnodeTouch::create(eng::Size{100, 60}, below.report(), 5);
    tower->setPosition(200, 200);
    f.app.scene().addChild(tower);
    test::tap(1, {200, 200});
    EXPECT_EQ(f.owner.states.size(), 1u);
    EXPECT_TRUE(below.states.empty()) << "the scene-graph node comes first and swallows";

    // The flag alone does not change a listener already registered, so the node has to leave the
    // scene and come back for it to count.
    f.node->setSwallow(false);
    f.node->removeFromParentAndCleanup(false);  // listeners pick the flag up on entering
    f.app.scene().addChild(f.node);
    test::tap(2, {200, 200});
    EXPECT_EQ(f.owner.states.size(), 2u);
    // Still one in all: the first tap was swallowed above, the second came through.
    EXPECT_EQ(below.states.size(), 1u);
}

TEST(DKnodeTouch, APictureGivesTheTouchAreaAndLeavesWithTheScene)
{
    test::HeadlessApp app;
    touchtest::addPicture("ui/waypoint2.png", 80, 40);
    Recorder owner;
    DKnodeTouch* node = DKnodeTouch::create("ui/waypoint2.png", {300, 300}, owner.report(), 2);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getSprite(), nullptr);
    EXPECT_EQ(node->getTouchSize(), eng::Size(80, 40));
    EXPECT_EQ(node->getPosition(), eng::Vec2(300, 300));
    EXPECT_EQ(node->getSprite()->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    node->setColor({1, 2, 3});
    EXPECT_EQ(node->getSprite()->getColor(), eng::Color3B(1, 2, 3));
    app.scene().addChild(node);
    // The picture spans x 260 to 340 and y 280 to 320, so the first tap is just inside the corner
    // and the second one unit past the right edge.
    test::tap(1, {339, 319});
    test::tap(2, {341, 300});
    EXPECT_EQ(owner.states.size(), 1u);

    // Keeps the node alive after it leaves the scene, so it can be examined; the release at the
    // end balances this.
    node->retain();
    node->removeFromParent();
    // Leaving the scene takes the picture off the node, so code holding on to a removed node must
    // expect a null sprite.
    EXPECT_EQ(node->getSprite(), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    node->setColor({9, 9, 9});  // no picture left to tint
    test::tap(3, {300, 300});
    EXPECT_EQ(owner.states.size(), 1u) << "no listener outside the scene";
    node->release();
}

TEST(DKnodeTouch, AMissingPictureIsReportedAndLeavesAnUntouchableNode)
{
    test::HeadlessApp app;
    app.platform().setEchoMessageBoxes(false);
    Recorder owner;
    DKnodeTouch* node = DKnodeTouch::create("ui/nothing.png", {300, 300}, owner.report(), 0);
    // Unlike the gauge, a node whose picture is missing is still created, so callers cannot tell
    // from a null result.
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(app.platform().getMessageBoxes().size(), 1u);
    EXPECT_EQ(app.platform().getMessageBoxes()[0].text, "ui/nothing.png");
    EXPECT_EQ(app.platform().getMessageBoxes()[0].title, "createSprite Faild");
    EXPECT_EQ(node->getSprite(), nullptr);
    app.scene().addChild(node);
    // One unit off the node's position, because edges count as inside and a tap exactly on it
    // could hit even an empty area.
    test::tap(1, {301, 301});
    EXPECT_TRUE(owner.states.empty());
}

TEST(DKnodeTouch, AnOwnerMayDropTheNodeFromItsReport)
{
    test::HeadlessApp app;
    // Not part of the scene here, so the test must hold the reference itself.
    eng::RefPtr<test::ReportRecorder> owner(test::ReportRecorder::create());
    owner->onHeard = [](eng::Ref* sender) { static_cast<eng::Node*>(sender)->removeFromParent(); };
    DKnodeTouch* node = DKnodeTouch::create(eng::Size{40, 40}, owner->report(), 3);
    node->setPosition(100, 100);
    // Makes the press itself report, so the node is removed while still handling its touch, and
    // the release finds no one: one report in all.
    node->reportTouchDown(true);
    app.scene().addChild(node);
    test::touchDown(1, {100, 100});
    test::touchUp(1, {100, 100});
    EXPECT_EQ(owner->count(), 1);
    // Runs a frame after the removal, so any late use of the dropped node would show here.
    app.step(0);
}

}  // namespace

namespace {

// A resting mouse lights the picture of the node a press there would reach,
// and nothing once it moves off, a press starts or touch is off.
TEST(DKnodeTouch, ARestingMouseLightsThePictureAPressWouldReach)
{
    test::HeadlessApp app;
    touchtest::addPicture("ui/waypoint2.png", 80, 40);
    Recorder owner;
    DKnodeTouch* node = DKnodeTouch::create("ui/waypoint2.png", {300, 300}, owner.report(), 0);
    ASSERT_NE(node, nullptr);
    app.scene().addChild(node);
    eng::TouchDispatcher& hover = app.director().getTouchDispatcher();
    // The dispatcher takes screen coordinates, while the tests think in scene points.
    auto restAt = [&](eng::Vec2 scenePoint) {
        hover.setHoverLocation(app.director().convertToUI(scenePoint));
    };
    // The glow may not exist until the first hover, so it is checked for null before its
    // visibility.
    auto lit = [&] { return node->getHoverGlow() && node->getHoverGlow()->isVisible(); };

    restAt({310, 305});
    EXPECT_EQ(hover.getHoveredNode(), node);
    ASSERT_TRUE(lit());
    EXPECT_EQ(node->getHoverGlow()->getBlendFunc(), eng::BlendFunc::Additive);
    restAt({400, 400});
    EXPECT_FALSE(lit()) << "moved off";
    restAt({300, 300});
    EXPECT_TRUE(lit());
    test::touchDown(1, {300, 300});
    EXPECT_FALSE(lit()) << "a press ends the hover";
    test::touchUp(1, {300, 300});
    node->enableTouch(false);
    // The mouse has not moved, so the dispatcher is asked to look again at what lies beneath it.
    hover.refreshHover();
    EXPECT_FALSE(lit()) << "a node that takes no touch does not light up";
    EXPECT_EQ(hover.getHoveredNode(), nullptr);
    // Touch goes back on first, so that the dark picture is now due to hiding alone.
    node->enableTouch(true);
    node->setVisible(false);
    hover.refreshHover();
    EXPECT_FALSE(lit());

    // A node of fixed priority (a build spot) is asked at its place too, and
    // forgotten with its listener when it leaves the scene.
    DKnodeTouch* spot = DKnodeTouch::create("ui/waypoint2.png", {600, 300}, owner.report(), 5);
    ASSERT_NE(spot, nullptr);
    app.scene().addChild(spot);
    restAt({600, 300});
    EXPECT_EQ(hover.getHoveredNode(), spot);
    ASSERT_NE(spot->getHoverGlow(), nullptr);
    EXPECT_TRUE(spot->getHoverGlow()->isVisible());
    spot->removeFromParent();
    // The dispatcher must not keep pointing at the removed spot, which may already be freed.
    hover.refreshHover();
    EXPECT_EQ(hover.getHoveredNode(), nullptr);
}

}  // namespace
