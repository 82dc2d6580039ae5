/*
 * Checks the message bubble: what a tap outside it does in each mode, how it closes by itself, and
 * how its window is sized and moved. In mode 0 a full-window catcher turns a tap into a close, in
 * mode 1 the catcher only blocks the tap, and in mode -1 there is none and the tap goes through.
 * Closing is animated, so reports are checked after advancing the app. The fixture puts a counting
 * widget beneath the bubble to see which touches get past it.
 */
#include "game/battle/ui/DKmsgPop.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"
#include "tests/support/headless_app.h"
#include "tests/support/report_recorder.h"
#include "tests/support/touch_input.h"

namespace {

using Owner = test::ReportRecorder;

struct PopFixture {
    explicit PopFixture(int mode, float autoClose = 0)
    {
        owner = Owner::create();
        app.scene().addChild(owner);
        catcher->setAnchorPoint(eng::Vec2{});
        catcher->setContentSize(eng::Size{1280, 720});
        catcher->setTouchEnabled(true);
        catcher->addTouchEventListener(
            [this](eng::Widget&, eng::Widget::TouchEventType) { ++behind; });
        app.scene().addChild(catcher, -1);
        pop = DKmsgPop::create("Not enough Zcoin", eng::Vec2{640, 360},
                               sReport(owner, &Owner::onReport), mode, eng::Color4B{0, 0, 0, 140},
                               30, autoClose, false);
        owner->addChild(pop);
        // From here a bubble that closes and removes itself is really freed, so pop may be used
        // afterwards only if it was told to stay.
        app.step(0);  // drain the pool, so only the scene graph holds the pop
    }

    test::HeadlessApp app;
    Owner* owner = nullptr;
    // Created by a member initializer, so it must stay declared after app, which brings the engine
    // up first.
    eng::Widget* catcher = eng::Widget::create();  // what lies beneath the pop
    DKmsgPop* pop = nullptr;
    int behind = 0;
};

TEST(DKmsgPop, ModesDecideWhatATapAnywhereDoes)
{
    struct Case {
        int mode;
        bool hasCatcher;
        int reports;
        bool tapReachesBeneath;
    };
    const Case cases[] = {{0, true, 1, false}, {1, true, 0, false}, {-1, false, 0, true}};
    for (const Case& c : cases) {
        PopFixture f(c.mode);
        EXPECT_EQ(f.pop->getCatcher() != nullptr, c.hasCatcher) << c.mode;
        // Lets the opening finish, so the tap meets a bubble that is ready to close.
        f.app.advance(0.2f);
        test::tap(1, {5, 700});  // far from the bubble
        f.app.advance(0.35f);
        EXPECT_EQ(f.owner->count(), c.reports) << c.mode;
        EXPECT_EQ(f.behind > 0, c.tapReachesBeneath) << c.mode;
        // A bubble that reported has also left its owner; one that did not is still its child.
        EXPECT_EQ(f.owner->getChildrenCount(), c.reports == 1 ? 0u : 1u) << c.mode;
    }
}

TEST(DKmsgPop, CatcherIsFourHundredWiderThanTheWindowAndCentred)
{
    PopFixture f(0);
    const eng::Panel* catcher = f.pop->getCatcher();
    // 1280 + 400 = 1680, placed from x = -200 to 1480, which leaves 200 over at either side; the
    // height is the window's own.
    EXPECT_EQ(catcher->getContentSize(), (eng::Size{1680, 720}));
    EXPECT_EQ(catcher->getPosition(), (eng::Vec2{-200, 0}));
    EXPECT_EQ(catcher->getBackgroundColorOpacity(), 140);
}

TEST(DKmsgPop, AutomaticCloseReportsAfterTheGivenTime)
{
    PopFixture f(0, 2.0f);
    EXPECT_EQ(f.pop->getCatcher(), nullptr) << "mode 0 with an automatic close has no catcher";
    // Just short of the two seconds; the next 0.1 s crosses them, so the opening may not delay the
    // report noticeably.
    f.app.advance(1.95f);
    EXPECT_EQ(f.owner->count(), 0);
    f.app.advance(0.1f);
    EXPECT_EQ(f.owner->count(), 1);
    EXPECT_EQ(f.owner->getChildrenCount(), 0u);
}

TEST(DKmsgPop, ClosingDuringAnAutomaticCloseReportsOnce)
{
    PopFixture f(1, 1.0f);
    // Keeps the bubble in its owner after closing, so that it can still be inspected at the end.
    f.pop->setRemoveOnClose(false);
    f.app.advance(0.5f);
    // Three closes compete: two by hand at 0.5 s and the automatic one due at 1.0 s. The long
    // advance that follows passes them all, and one report must come out.
    f.pop->closingAnim();
    f.pop->closingAnim();
    f.app.advance(2.0f);
    EXPECT_EQ(f.owner->count(), 1);
    EXPECT_EQ(f.owner->getChildrenCount(), 1u) << "kept for its owner";
    EXPECT_FLOAT_EQ(f.pop->getWindow()->getScale(), 0);
}

TEST(DKmsgPop, WindowIsTheTextPlusMarginsAndCanBeMovedIntoARectangle)
{
    PopFixture f(-1);
    const eng::Size size = f.pop->getWindowSize();
    ASSERT_GT(size.width, 60);
    const float hw = size.width * 0.5f;
    const float hh = size.height * 0.5f;
    eng::ImageView* window = f.pop->getWindow();

    window->setPosition(eng::Vec2{100, 360});  // the left half hangs out of the rectangle
    // Shifts the window just far enough: if it were 200 wide, its left edge would move from 0 to
    // 150 and its centre from 100 to 250. It already fits vertically, so y stays.
    f.pop->fixPositionInRect(eng::Rect{150, 0, 1000, 720});
    EXPECT_FLOAT_EQ(window->getPositionX() - hw, 150);
    EXPECT_FLOAT_EQ(window->getPositionY(), 360);

    // Wider and taller than the rectangle and overhanging on every side: max edges win.
    const eng::Rect small{90, 0, size.width - 20, size.height - 20};
    // The window is 20 larger than the rectangle each way, so centred it overhangs by 10 on every
    // side. Fitting it moves it 10 left and 10 down, which leaves the whole 20 over at the left
    // and bottom.
    window->setPosition(eng::Vec2{small.getMidX(), small.getMidY()});
    f.pop->fixPositionInRect(small);
    EXPECT_FLOAT_EQ(window->getPositionX() + hw, 90 + size.width - 20);
    EXPECT_FLOAT_EQ(window->getPositionY() + hh, size.height - 20);

    window->setPosition(eng::Vec2{640, 360});
    // The right edge goes to where the centre was, so the centre ends half a width left of 640.
    f.pop->alignRight();
    EXPECT_FLOAT_EQ(window->getPositionX() + hw, 640);

    eng::ImageView* icon = eng::ImageView::create();
    f.pop->addIconImage(icon);
    EXPECT_EQ(icon->getParent(), window);
    EXPECT_EQ(icon->getLocalZOrder(), 100);
    // The icon sits at the middle of the window's top edge, in the window's own space.
    EXPECT_EQ(icon->getPosition(), (eng::Vec2{hw, size.height}));
}

TEST(DKmsgPop, ATextWiderThanTheWindowWrapsToItAndIsStillDrawn)
{
    test::HeadlessApp app;  // 1280 wide
    // The run of x has no blank to break at, so wrapping has to split inside a word.
    for (const std::size_t length : {100u, 1000u}) {
        const std::string text = "Error " + std::string(length, 'x');
        DKmsgPop* pop = DKmsgPop::create(text.c_str(), eng::Vec2{640, 360}, sReport{}, 0,
                                         eng::Color4B{0, 0, 0, 0}, 40, 0, false);
        ASSERT_NE(pop, nullptr);
        // The bubble is in no scene and no frame has run, so its size must be settled by create.
        const eng::Size size = pop->getWindowSize();
        EXPECT_LE(size.width, 1280.0f) << length;
        EXPECT_GT(size.height, 150.0f) << length;  // several lines, not an empty frame
    }
    // A short text keeps its own width.
    DKmsgPop* pop = DKmsgPop::create("Not enough Zcoin", eng::Vec2{640, 360}, sReport{}, 0,
                                     eng::Color4B{0, 0, 0, 0}, 40, 0, false);
    EXPECT_LT(pop->getWindowSize().width, 600.0f);
    EXPECT_LT(pop->getWindowSize().height, 140.0f);  // one line and its padding
}

}  // namespace
