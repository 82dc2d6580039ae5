/*
 * Exercises a scroll view's geometry, its timed scrolling and the way it shares touches with a
 * button inside it. Most tests use one fixture whose content is 600 taller than the view, so the
 * inner container's y runs from -600 at the top to 0 at the bottom. Touches go through the scene;
 * the tests then read the container's position and the two event lists filled by the listeners.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

using Event = eng::Widget::TouchEventType;

/// A vertical 200 × 300 view at (100, 100) whose inner container is 200 × 900,
/// showing its top, with one 100 × 50 button near the top of the content.
struct ScrollFixture {
    test::HeadlessApp app;
    eng::ScrollView* view = eng::ScrollView::create();
    eng::Button* item = eng::Button::create();
    std::vector<Event> itemEvents;
    std::vector<eng::ScrollView::EventType> scrollEvents;

    ScrollFixture()
    {
        view->setContentSize(eng::Size{200, 300});
        view->setPosition(eng::Vec2{100, 100});
        view->setInnerContainerSize(eng::Size{200, 900});
        item->setContentSize(eng::Size{100, 50});
        item->setPosition(eng::Vec2{100, 850});  // centre, in the inner container
        // Both listeners capture this, so the fixture must stay where it was built; a copy would
        // still record into the original.
        item->addTouchEventListener(
            [this](eng::Widget&, Event type) { itemEvents.push_back(type); });
        view->addChild(item);
        view->addEventListener([this](eng::ScrollView&, eng::ScrollView::EventType type) {
            scrollEvents.push_back(type);
        });
        app.scene().addChild(view);
        app.step(0);  // drain the pool, so only the scene graph holds the view
    }

    /// The item's centre in the scene.
    eng::Vec2 itemPoint() const { return item->convertToWorldSpace(eng::Vec2{50, 25}); }
};

TEST(ScrollView, ChildrenGoIntoTheInnerContainerWhichStartsAtTheTop)
{
    ScrollFixture f;
    EXPECT_EQ(f.item->getParent(), f.view->getInnerContainer());
    // The view reports the children of its inner container, not the container itself.
    EXPECT_EQ(f.view->getChildrenCount(), 1u);
    // At the top, y is the view height less the content height: 300 - 900 = -600.
    EXPECT_EQ(f.view->getInnerContainerPosition(), (eng::Vec2{0, -600}));
    // View, container and item offsets add up: x = 100 + 0 + 100 and y = 100 - 600 + 850.
    EXPECT_EQ(f.itemPoint(), (eng::Vec2{200, 350}));
}

TEST(ScrollView, InnerContainerIsNeverSmallerThanTheView)
{
    ScrollFixture f;
    f.view->setInnerContainerSize(eng::Size{10, 10});
    // Each axis is raised to the view's own size. With no difference left, top and bottom are the
    // same position, 0.
    EXPECT_EQ(f.view->getInnerContainerSize(), (eng::Size{200, 300}));
    EXPECT_EQ(f.view->getInnerContainerPosition(), (eng::Vec2{0, 0}));
}

TEST(ScrollView, JumpsToEndsAndVerticalPercent)
{
    ScrollFixture f;
    f.view->jumpToBottom();
    EXPECT_FLOAT_EQ(f.view->getInnerContainerPosition().y, 0);
    f.view->jumpToTop();
    EXPECT_FLOAT_EQ(f.view->getInnerContainerPosition().y, -600);
    // Percent counts from the top: y = -600 + 600 × 50 / 100 = -300. An input of 250 is treated as
    // 100.
    f.view->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(f.view->getInnerContainerPosition().y, -300);
    f.view->jumpToPercentVertical(250);
    EXPECT_FLOAT_EQ(f.view->getInnerContainerPosition().y, 0) << "clamped to the bottom";
    f.view->setInnerContainerPosition(eng::Vec2{50, -5000});
    // The container is as wide as the view, so x has no room and returns to 0, while y stops at
    // the top position.
    EXPECT_EQ(f.view->getInnerContainerPosition(), (eng::Vec2{0, -600}));
}

TEST(ScrollView, TimedScrollWithoutAttenuationMovesAtConstantSpeed)
{
    test::HeadlessApp app;
    eng::ScrollView* view = eng::ScrollView::create();
    view->setDirection(eng::ScrollView::Direction::Horizontal);
    view->setContentSize(eng::Size{200, 100});
    view->setInnerContainerSize(eng::Size{1000, 100});
    app.scene().addChild(view);

    view->scrollToRight(1.0f, false);
    app.stepFrames(30);  // 0.5 s
    // The whole way is 1000 - 200 = 800, so half the time covers 400. The tolerance allows for
    // frame rounding.
    EXPECT_NEAR(view->getInnerContainerPosition().x, -400, 1);
    // 61 frames in all, just over the one second, so the scroll has finished and rests exactly at
    // its end.
    app.stepFrames(31);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -800);
    // An attenuated scroll does not move evenly, so only its end is checked, after 0.6 s for a 0.5
    // s scroll.
    view->scrollToLeft(0.5f, true);
    app.advance(0.6f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST(ScrollView, ContentOutsideTheViewCannotBeTouched)
{
    ScrollFixture f;
    f.view->jumpToBottom();  // the item now sits 600 above the view's top edge
    // The tap lands on the item itself, at (200, 950), but the view covers only y 100 to 400, so
    // the item must not hear it.
    test::tap(1, f.itemPoint());
    EXPECT_TRUE(f.itemEvents.empty());
    f.view->jumpToTop();
    test::tap(2, f.itemPoint());
    EXPECT_EQ(f.itemEvents, (std::vector<Event>{Event::Began, Event::Ended}));
}

TEST(ScrollView, DragStartingOnAnItemScrollsAndCancelsTheItem)
{
    ScrollFixture f;
    // Kept from before the drag: the item moves while scrolling, so asking again would add that
    // movement to the finger's offsets.
    const eng::Vec2 start = f.itemPoint();
    test::touchDown(1, start);
    test::touchMove(1, start + eng::Vec2{0, 4});  // below the threshold: still the item's
    EXPECT_FLOAT_EQ(f.view->getInnerContainerPosition().y, -600);
    test::touchMove(1, start + eng::Vec2{0, 40});
    // Once the drag takes over, the full distance from the touch's start counts, including the
    // part below the threshold: -600 + 40 = -560.
    EXPECT_FLOAT_EQ(f.view->getInnerContainerPosition().y, -560);
    test::touchMove(1, start + eng::Vec2{0, 60});
    EXPECT_FLOAT_EQ(f.view->getInnerContainerPosition().y, -540);
    test::touchUp(1, start + eng::Vec2{0, 60});

    // The single Moved comes from the 4 unit step. The longer step takes the touch from the item,
    // which hears Cancelled and nothing after it, not even the release.
    EXPECT_EQ(f.itemEvents, (std::vector<Event>{Event::Began, Event::Moved, Event::Cancelled}));
    EXPECT_FALSE(f.scrollEvents.empty());
    EXPECT_EQ(f.scrollEvents.front(), eng::ScrollView::EventType::Scrolling);
}

TEST(ScrollView, SmallWobbleOnAnItemStillClicks)
{
    ScrollFixture f;
    const eng::Vec2 start = f.itemPoint();
    test::touchDown(1, start);
    test::touchMove(1, start + eng::Vec2{3, -5});
    test::touchUp(1, start + eng::Vec2{3, -5});
    // Ended is the proof that the item kept the touch; the position alone would not show it, since
    // a downward drag at the top is clamped to -600 anyway.
    EXPECT_EQ(f.itemEvents, (std::vector<Event>{Event::Began, Event::Moved, Event::Ended}));
    EXPECT_FLOAT_EQ(f.view->getInnerContainerPosition().y, -600);
}

TEST(ScrollView, DragOnEmptySpaceScrollsAndStopsAtTheEnds)
{
    ScrollFixture f;
    // Empty content: the item covers y 325 to 375 in the scene. The finger then moves 1850, far
    // more than the 600 available and beyond the view's edge, yet the drag goes on and stops at 0.
    test::touchDown(1, {200, 150});
    test::touchMove(1, {200, 2000});
    test::touchUp(1, {200, 2000});
    EXPECT_FLOAT_EQ(f.view->getInnerContainerPosition().y, 0);
    EXPECT_EQ(f.scrollEvents.back(), eng::ScrollView::EventType::ScrollToBottom);
    EXPECT_TRUE(f.itemEvents.empty());
}

TEST(ScrollView, CloneCopiesTheInnerContent)
{
    ScrollFixture f;
    f.item->setName("Button_item");
    // The copy is attached to no scene, so no frame is stepped before the checks; draining the
    // pool could release it.
    eng::Widget* copy = f.view->clone();
    auto* view = dynamic_cast<eng::ScrollView*>(copy);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getInnerContainerSize(), (eng::Size{200, 900}));
    eng::Widget* item = view->findChildByName("Button_item");
    ASSERT_NE(item, nullptr);
    // The copied item must sit in the copy's own container, not in the original's.
    EXPECT_EQ(item->getParent(), view->getInnerContainer());
}

}  // namespace
