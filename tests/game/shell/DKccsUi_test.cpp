/*
 * Exercises a window built from a JSON layout inside a headless app: placement, touch dispatch,
 * slides, closing, list filling and text fitting. The fixture writes the layout to disk, hangs a
 * recording window under an owner node and drains the pool, so removing the owner from the scene
 * frees both. Touches enter through the test helpers and come out as records in the window, while
 * a close arrives as a report at the owner. Time passes by step and advance, so a check right
 * after a tap sees what happened synchronously. A window that has not been started with startAnim
 * closes without a slide, and many tests depend on that to skip stepping time.
 */
#include "game/shell/DKccsUi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/labels/label.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/shell/DKtags.h"
#include "tests/support/headless_app.h"
#include "tests/support/report_recorder.h"
#include "tests/support/touch_input.h"

namespace {

// Some entries are there for one test's sake. Button_item has no tag, so its controls are recorded
// with -1. The plain Widget btn_exit has a button-like name but no button type. The tag 65535 on
// Button_close is the value the tests compare with TAG_CLOSE.
const char* const kLayout = R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {
    "type": "Panel",
    "children": [
      {"type": "Panel", "name": "group_left", "position": [0, 700], "size": [100, 50]},
      {"type": "Panel", "name": "group_right", "position": [1024, 700], "size": [100, 50],
       "children": [{"type": "Button", "name": "Button_close", "tag": 65535, "position": [-50, 25],
                     "size": [60, 60]}]},
      {"type": "Button", "name": "Button_ok", "tag": 7, "position": [512, 100], "size": [200, 80]},
      {"type": "CheckBox", "name": "CheckBox_tips", "tag": 9, "position": [100, 100], "size": [40, 40]},
      {"type": "Slider", "name": "Slider_vol", "tag": 8, "position": [300, 300], "size": [200, 20]},
      {"type": "ScrollView", "name": "ScrollView_list", "position": [600, 200], "size": [300, 400],
       "children": [{"type": "Button", "name": "Button_item", "size": [280, 100]}]},
      {"type": "Panel", "name": "holder", "children": [{"type": "Widget", "name": "btn_exit", "size": [10, 10]}]}
    ]
  }
})";

// For a button, event 0 is the press, 2 a release on it and 3 a release elsewhere. For a slider
// the same field holds the percentage.
struct Control {
    int type;
    int event;
    int tag;
    bool operator==(const Control&) const = default;
};

/// Records every control that reaches the dispatch.
class RecordingWindow : public DKccsUi {
public:
    // The new window is held by the autorelease pool alone, so it needs a parent before the next
    // step drains the pool.
    static RecordingWindow* create(const char* file, const sReport& report)
    {
        return eng::createAutoreleased(new RecordingWindow, [&](RecordingWindow& w) {
            return w.init(file, eng::Vec2{}, report);
        });
    }

    // A null widget is recorded as -1, the same value an untagged widget gives.
    void onUiControl(int type, int event, eng::Widget* widget) override
    {
        // The base class reacts first, so the hook below runs after its handling and may tear the
        // tree down as the last thing this override does.
        DKccsUi::onUiControl(type, event, widget);
        controls.push_back(Control{type, event, widget ? widget->getTag() : -1});
        if (onControl) {
            onControl(type, event, widget);
        }
    }

    // Callback for list items. It gets no control type, so type is stored as 0, and the sender
    // must be a Node because the cast is unchecked.
    void onItem(eng::Ref* sender, int event)
    {
        items.push_back(Control{0, event, static_cast<eng::Node*>(sender)->getTag()});
    }

    std::vector<Control> controls;
    std::vector<Control> items;
    std::function<void(int, int, eng::Widget*)> onControl;
};

using Owner = test::ReportRecorder;

/// An owner whose report frees it, and the window with it.
void tearDownOnReport(Owner* owner)
{
    // The scene holds the last reference to the owner once the pool is drained, so removing it
    // here destroys the window while its report is still being delivered.
    owner->onHeard = [owner](eng::Ref*) { owner->removeFromParent(); };
}

// The app is declared first, so it is built before the nodes and outlives the two raw pointers,
// which own nothing. Both pointers dangle once a test removes the owner.
struct WindowFixture {
    explicit WindowFixture(eng::Size frame = {1024, 768}) : app(frame)
    {
        const std::string path = app.writableDir() + "window.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the window reads it.
        std::ofstream(path) << kLayout;
        owner = Owner::create();
        app.scene().addChild(owner);
        window = RecordingWindow::create(path.c_str(), owner->report());
        // As a child of the owner, the window goes when the owner goes, and the owner's child
        // count tells whether the window is still open.
        owner->addChild(window);
        app.step(0);  // drain the pool, so only the scene graph holds the window
    }

    // The search descends into nested widgets, so Button_close is found inside group_right.
    eng::Widget* widget(const char* name) const { return window->getRoot()->findChildByName(name); }
    /// The centre of a widget, in the scene.
    eng::Vec2 centreOf(const char* name) const
    {
        // The name must exist in the layout, as the result is used unchecked. The position is
        // worked out at call time, so it follows a window that is sliding.
        const eng::Widget* w = widget(name);
        const eng::Size size = w->getContentSize();
        return w->convertToWorldSpace(eng::Vec2{size.width * 0.5f, size.height * 0.5f});
    }
    void tapOn(const char* name, int id = 1) { test::tap(id, centreOf(name)); }

    test::HeadlessApp app;
    Owner* owner = nullptr;
    RecordingWindow* window = nullptr;
};

// The root is centred at half the spare width and the groups are moved in root coordinates to undo
// that shift. At 1336 the root sits at (1336 - 1024) / 2 = 156, so the left edge is at -156 and
// the right edge at 1336 - 156 = 1180.
TEST(DKccsUi, CentresTheLayoutAndSticksTheEdgeGroupsToTheWindowEdges)
{
    struct Case {
        float windowWidth;
        float rootX;
        float leftX;
        float rightX;
    };
    const Case cases[] = {{1336, 156, -156, 1180}, {1024, 0, 0, 1024}};
    for (const Case& c : cases) {
        WindowFixture f({c.windowWidth, 768});
        eng::Widget* root = f.window->getRoot();
        EXPECT_FLOAT_EQ(root->getPositionX(), c.rootX) << c.windowWidth;
        EXPECT_FLOAT_EQ(root->getPositionY(), 0) << c.windowWidth;
        EXPECT_FLOAT_EQ(f.widget("group_left")->getPositionX(), c.leftX) << c.windowWidth;
        EXPECT_FLOAT_EQ(f.widget("group_left")->getPositionY(), 700) << "y is kept";
        EXPECT_FLOAT_EQ(f.widget("group_right")->getPositionX(), c.rightX) << c.windowWidth;
        EXPECT_EQ(f.window->getOverlay()->getPosition(), root->getPosition());
        EXPECT_EQ(f.window->getLeftOffset(), (eng::Vec2{c.leftX, 0}));
        EXPECT_EQ(f.window->getRightTop(), (eng::Vec2{c.rightX, 768}));
        // Nobody has set a result yet, so this is the value a plain close reports.
        EXPECT_EQ(f.window->getResult(), TAG_CLOSE);
    }
}

TEST(DKccsUi, CentresTheLayoutVerticallyOnATallerOrShorterWindow)
{
    struct Case {
        float windowHeight;
        float rootY;
    };
    // Half the height difference: (1000 - 768) / 2 = 116, and (720 - 768) / 2 = -24, where the
    // layout overhangs the window at both ends. Seen from the root, the top edge is then at 884
    // and 744.
    for (const Case c : {Case{1000, 116}, Case{720, -24}}) {
        WindowFixture f({1024, c.windowHeight});
        const eng::Widget* root = f.window->getRoot();
        EXPECT_FLOAT_EQ(root->getPositionY(), c.rootY) << c.windowHeight;
        // The window's bottom and top edges, seen from the root.
        EXPECT_FLOAT_EQ(f.window->getLeftOffset().y, -c.rootY);
        EXPECT_FLOAT_EQ(f.window->getRightTop().y, c.windowHeight - c.rootY);
    }
}

TEST(DKccsUi, MissingLayoutStillOpensAndClosesWithOneMessage)
{
    test::HeadlessApp app({1336, 768});
    app.platform().setEchoMessageBoxes(false);
    Owner* owner = Owner::create();
    app.scene().addChild(owner);
    const std::size_t before = app.messageBoxCount();
    DKccsUi* window =
        DKccsUi::create("ui/rw_missing_1.json", eng::Vec2{}, owner->report());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(app.messageBoxCount(), before + 1);
    EXPECT_NE(app.platform().getMessageBoxes().back().text.find("ui/rw_missing_1.json"),
              std::string::npos);
    // With no layout there is no design size to centre, so the root takes the whole window and
    // stays at the origin.
    EXPECT_EQ(window->getRoot()->getContentSize(), (eng::Size{1336, 768}));
    EXPECT_EQ(window->getRoot()->getPosition(), (eng::Vec2{0, 0}));
    owner->addChild(window);
    window->startAnim();
    // Long enough for the slide-in to finish, so the close below goes through the slide-out and
    // needs time of its own before it reports.
    app.advance(0.4f);
    window->closeAnim();
    app.advance(0.3f);
    EXPECT_EQ(owner->count(), 1);
    EXPECT_EQ(owner->getChildrenCount(), 0u);
}

TEST(DKccsUi, BindsButtonsSlidersCheckBoxesAndScrollViewsByKind)
{
    WindowFixture f;
    // The return value names the kind of control, and 0 means the widget is not one the window
    // handles.
    EXPECT_EQ(f.window->chkAndFn(f.widget("Slider_vol")), UICTRL_SLIDER);
    EXPECT_EQ(f.window->chkAndFn(f.widget("CheckBox_tips")), UICTRL_CHECKBOX);
    EXPECT_EQ(f.window->chkAndFn(f.widget("Button_ok")), UICTRL_BUTTON);
    EXPECT_EQ(f.window->chkAndFn(f.widget("ScrollView_list")), UICTRL_SCROLLVIEW);
    EXPECT_EQ(f.window->chkAndFn(f.widget("group_left")), 0);
    EXPECT_EQ(f.window->chkAndFn(f.widget("btn_exit")), 0) << "the kind decides, not the name";
    EXPECT_FLOAT_EQ(static_cast<eng::Button*>(f.widget("Button_ok"))->getZoomScale(), 0.05f);
    EXPECT_FALSE(static_cast<eng::ScrollView*>(f.widget("ScrollView_list"))->isScrollBarEnabled());

    // Button_item is never handed to chkAndFn in this test, so its records show that the window
    // bound the nested buttons itself while opening.
    f.tapOn("Button_ok");
    f.tapOn("Button_item", 2);  // nested in the scroll view, bound too
    f.tapOn("CheckBox_tips", 3);
    EXPECT_FLOAT_EQ(f.widget("CheckBox_tips")->getScale(), 1.2f) << "the check box pops";
    // The slider is 200 wide, so a touch at x 150 gives 150 / 200 = 75 percent, which is the event
    // value expected below.
    test::tap(4, f.widget("Slider_vol")->convertToWorldSpace(eng::Vec2{150, 10}));
    const std::vector<Control> expected{
        {UICTRL_BUTTON, 0, 7},  {UICTRL_BUTTON, 2, 7},   {UICTRL_BUTTON, 0, -1},
        {UICTRL_BUTTON, 2, -1}, {UICTRL_CHECKBOX, 0, 9}, {UICTRL_SLIDER, 75, 8},
    };
    // Slider touches also reach the window as plain touches of an unbound widget: none.
    EXPECT_EQ(f.window->controls, expected);
}

TEST(DKccsUi, ReleasedButtonBouncesAndCancelledOneNeitherBouncesNorClosesNorClicks)
{
    WindowFixture f;
    eng::Widget* ok = f.widget("Button_ok");
    f.tapOn("Button_ok");
    // The bounce starts at full size plus the zoom scale of 0.05 and is back at 1 within 0.2
    // seconds.
    EXPECT_FLOAT_EQ(ok->getScale(), 1.05f);
    f.app.advance(0.2f);
    EXPECT_FLOAT_EQ(ok->getScale(), 1.0f);

    f.window->controls.clear();
    eng::Widget* close = f.widget("Button_close");
    test::touchDown(1, f.centreOf("Button_close"));
    // Letting go far from the button turns the release into event 3, which must not start the
    // bounce or the close.
    test::touchUp(1, {10, 10});
    EXPECT_FLOAT_EQ(close->getScale(), 1.0f);
    EXPECT_EQ(close->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(f.owner->count(), 0);
    EXPECT_EQ(f.window->controls,
              (std::vector<Control>{{UICTRL_BUTTON, 0, TAG_CLOSE}, {UICTRL_BUTTON, 3, TAG_CLOSE}}));
}

TEST(DKccsUi, CloseButtonClosesUnlessItsReportChangesTheTag)
{
    // The close-button report is sent before the window decides whether to close, so a listener
    // can veto the close by giving the button another tag. With the tag changed the owner hears
    // nothing and keeps its child; otherwise it hears one report and the window is gone.
    for (const bool retag : {true, false}) {
        WindowFixture f;
        Owner* closeButton = Owner::create();
        f.app.scene().addChild(closeButton);
        if (retag) {
            closeButton->onHeard = [](eng::Ref* sender) {
                // The number is arbitrary; what matters is that it differs from TAG_CLOSE.
                static_cast<eng::Node*>(sender)->setTag(4242);
            };
        }
        f.window->setCloseBtnReport(closeButton->report());
        f.tapOn("Button_close");
        EXPECT_EQ(closeButton->count(), 1) << retag;
        EXPECT_EQ(f.owner->count(), retag ? 0 : 1) << retag;
        EXPECT_EQ(f.owner->getChildrenCount(), retag ? 1u : 0u) << retag;
    }
    WindowFixture f;  // an empty close-button report
    f.tapOn("Button_close");
    EXPECT_EQ(f.owner->count(), 1);
    EXPECT_EQ(f.owner->lastTag(), TAG_CLOSE);
}

TEST(DKccsUi, ClosesAtOnceBeforeTheSlideInAndReportsTheResultAsItsTag)
{
    WindowFixture f;
    f.window->setResult(21031);
    // With no slide-in before it, the close is complete when the call returns: the report is out
    // and the window has left its owner, with no time stepped.
    f.window->closeAnim();
    EXPECT_EQ(f.owner->count(), 1);
    EXPECT_EQ(f.owner->lastTag(), 21031);
    EXPECT_EQ(f.owner->getChildrenCount(), 0u);
}

TEST(DKccsUi, SlidesInAndOutAndTwoTapsDuringTheSlideOutCloseOnce)
{
    WindowFixture f;
    f.window->startAnim();
    // The slide starts one window height above the resting place and has come down to the origin
    // after 0.2 seconds.
    EXPECT_EQ(f.window->getPosition(), (eng::Vec2{0, 768}));
    f.app.advance(0.2f);
    EXPECT_EQ(f.window->getPosition(), (eng::Vec2{0, 0}));
    f.app.advance(0.2f);

    f.tapOn("Button_close");
    EXPECT_TRUE(f.window->isClosing());
    f.app.advance(0.05f);
    f.tapOn("Button_close", 2);  // the window is moving up; tap where the button is now
    // This makes 0.15 seconds since the first tap, when the slide-out is still running. The next
    // 0.1 takes it to 0.25, past the end.
    f.app.advance(0.1f);
    EXPECT_EQ(f.owner->count(), 0) << "still sliding out";
    f.app.advance(0.1f);
    EXPECT_EQ(f.owner->count(), 1);
    // Extra time for a second report to turn up, in case the second tap had started another close.
    f.app.advance(1.0f);
    EXPECT_EQ(f.owner->count(), 1);
    EXPECT_EQ(f.owner->getChildrenCount(), 0u);
}

TEST(DKccsUi, PlaysTheMenuSoundOnEachSlideAndTheClickOnReleasedButtons)
{
    // Created ahead of the window so that the recorder is in place for the first slide sound.
    eng::headless::HeadlessAudio audio;
    WindowFixture f;
    f.app.platform().setEchoMessageBoxes(false);
    f.window->startAnim();
    f.app.advance(0.4f);
    f.tapOn("Button_ok");
    test::touchDown(2, f.centreOf("Button_ok"));
    test::touchUp(2, {5, 5});  // released outside: no click
    // One tap yields two sounds, the click at the release and then the slide of the closing
    // window.
    f.tapOn("Button_close", 3);
    f.app.advance(0.3f);

    std::vector<std::string> sounds;
    for (const std::string& path : audio.pathsOf(eng::headless::HeadlessAudio::Op::PlayEffect)) {
        // File names are reduced to two labels so the check does not depend on the full paths. A
        // path matching neither is kept whole and shows up in the failure text.
        sounds.push_back(path.find("menu_pop1") != std::string::npos ? "slide"
                         : path.find("click_") != std::string::npos  ? "click"
                                                                     : path);
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"slide", "click", "click", "slide"}));
}

TEST(DKccsUi, BackLayerFadesInAfterTheSlideInAndGoesAtTheCloseRequest)
{
    WindowFixture f;
    f.window->addBackLayer(160);
    eng::LayerColor* back = f.window->getBackLayer();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getParent(), f.window->getRoot());
    // A negative order draws the layer behind the root's other children, so it dims the scene and
    // not the controls.
    EXPECT_EQ(back->getLocalZOrder(), -1);
    EXPECT_EQ(back->getContentSize(), (eng::Size{1024, 768}));
    EXPECT_EQ(back->getOpacity(), 0);

    f.window->startAnim();
    // The fade is not finished at 0.3 seconds but reaches the requested opacity by 0.5.
    f.app.advance(0.3f);
    EXPECT_LT(back->getOpacity(), 160);
    f.app.advance(0.2f);
    EXPECT_EQ(back->getOpacity(), 160);

    f.window->closeAnim();
    // Checked with no time stepped, since the layer goes when the close is requested and does not
    // wait for the slide-out.
    EXPECT_EQ(f.window->getBackLayer(), nullptr);
    EXPECT_EQ(f.window->getRoot()->getChildByTag(160), nullptr);
}

TEST(DKccsUi, AlwaysSwallowMakesTheWindowModal)
{
    WindowFixture f;
    int behind = 0;
    eng::Widget* catcher = eng::Widget::create();
    catcher->setAnchorPoint(eng::Vec2{});
    catcher->setContentSize(eng::Size{1024, 768});
    catcher->setTouchEnabled(true);
    // Counts events, not taps: a tap is a press and a release, so each one that gets through adds
    // 2.
    catcher->addTouchEventListener([&](eng::Widget&, eng::Widget::TouchEventType) { ++behind; });
    // The order of -1 puts the catcher below the owner and its window, so it receives what the
    // window lets pass.
    f.app.scene().addChild(catcher, -1);

    // The point (20, 400) lies on none of the layout's controls, so nothing but the window's
    // swallowing can stop the touch.
    test::tap(1, {20, 400});
    EXPECT_EQ(behind, 2);
    f.window->setAlwaysSwallow(true);
    test::tap(2, {20, 400});
    EXPECT_EQ(behind, 2);
    f.tapOn("Button_ok", 3);
    EXPECT_EQ(f.window->controls.size(), 2u) << "the window's own widgets still come first";
    f.window->setAlwaysSwallow(false);
    test::tap(4, {20, 400});
    EXPECT_EQ(behind, 4);
}

TEST(DKccsUi, ReportThatFreesTheOwnerLeavesNothingTouchingFreedMemory)
{
    WindowFixture f;
    tearDownOnReport(f.owner);
    f.tapOn("Button_close");  // closes at once: the report frees owner, window and button
    // Drains the pool, so objects whose release was put off are really destroyed before the
    // checks.
    f.app.step(0);
    EXPECT_EQ(f.app.scene().getChildrenCount(), 0u);
    // Sends one more touch through the dispatch, where a listener left behind by the destroyed
    // window would still be called.
    test::tap(2, {512, 384});
}

// Here the window is destroyed while its own slide action is being stepped, not inside a touch as
// in the close without a slide.
TEST(DKccsUi, SlideOutWhoseReportFreesTheOwnerEndsCleanly)
{
    WindowFixture f;
    tearDownOnReport(f.owner);
    f.window->startAnim();
    f.app.advance(0.4f);
    f.tapOn("Button_close");
    f.app.advance(0.3f);  // the report comes from the slide-out's last step
    EXPECT_EQ(f.app.scene().getChildrenCount(), 0u);
}

TEST(DKccsUi, ControlThatFreesTheWindowStopsTheBounceAndTheClose)
{
    WindowFixture f;
    eng::Node* owner = f.owner;
    // The hook removes the owner inside the release event, before the touch handling gets to the
    // bounce and the close. An ordinary close would take the window away but leave the owner in
    // the scene, so a scene with no children proves the hook did it.
    f.window->onControl = [owner](int type, int event, eng::Widget*) {
        if (type == UICTRL_BUTTON && event == 2) {
            owner->removeFromParent();  // like starting a mission: the menu tree goes
        }
    };
    f.tapOn("Button_close");
    f.app.step(0);
    EXPECT_EQ(f.app.scene().getChildrenCount(), 0u);
}

TEST(DKccsUi, PopulatesScrollViewsWithTaggedClonesAndMargins)
{
    WindowFixture f;
    auto* view = static_cast<eng::ScrollView*>(f.widget("ScrollView_list"));
    // Held: filling the list removes the template, which lives inside it.
    const eng::RefPtr<eng::Widget> templ(f.widget("Button_item"));
    templ->setContentSize(eng::Size{280, 100});

    // A count of 0 still empties the list, template included, and the inner size becomes the
    // view's 300 by 400 plus 2 on both axes.
    f.window->populateScrollViewItem(view, templ.get(), 0, 1001, 4, f.window,
                                     &RecordingWindow::onItem);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(view->getInnerContainerSize(), (eng::Size{302, 402}));

    f.window->populateScrollViewItem(view, templ.get(), 5, 1001, 4, f.window,
                                     &RecordingWindow::onItem);
    // An item of 100 plus the margin of 4 makes a cell of 104.
    EXPECT_EQ(view->getInnerContainerSize(), (eng::Size{302, 564}));  // 5 × 104 + 44
    const auto& items = view->getInnerContainer()->getChildren();
    ASSERT_EQ(items.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Tags count up from the first one passed in, and positions go down from the top: half a
        // cell and half of the 44 padding put the first item at 564 - 52 - 22 = 490, and the
        // fifth, 416 lower, at 74.
        EXPECT_EQ(items[static_cast<std::size_t>(i)]->getTag(), 1001 + i);
        EXPECT_EQ(items[static_cast<std::size_t>(i)]->getPosition(),
                  (eng::Vec2{151, 564 - 52 - 22 - 104.0f * static_cast<float>(i)}));
    }
    EXPECT_EQ(view->getInnerContainerPosition().y, 400 - 564.0f) << "shows the top";

    f.window->controls.clear();
    auto* first = static_cast<eng::Widget*>(items[0]);
    test::tap(1, first->convertToWorldSpace(eng::Vec2{140, 50}));
    // The item callback gets the press and the release directly, with the clone as sender.
    EXPECT_EQ(f.window->items, (std::vector<Control>{{0, 0, 1001}, {0, 2, 1001}}));
    EXPECT_TRUE(f.window->controls.empty()) << "clones bypass the window's dispatch";
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f) << "and its bounce";

    f.window->enableItemInScrollView(view, false);
    EXPECT_FALSE(first->isTouchEnabled());
}

TEST(DKccsUi, TemplateInsideTheListItFillsIsClonedSafelyAgainAndAgain)
{
    WindowFixture f;
    auto* view = static_cast<eng::ScrollView*>(f.widget("ScrollView_list"));
    // The second round clones a clone. The copies keep the template's name, so the search finds
    // the first item of the round before, with tag 1001. Unlike the test above, no reference is
    // held here, so the filling itself must keep the template alive while it empties the list.
    for (int round = 0; round < 2; ++round) {
        // As the item windows do: the template is the list's own "Button_item".
        eng::Widget* templ = view->findChildByName("Button_item");
        ASSERT_NE(templ, nullptr);
        f.window->populateScrollViewItem(view, templ, 3, 1001, 4, f.window,
                                         &RecordingWindow::onItem);
        f.app.step(0);
        // Still 3 after the second round, as the old items are replaced and not added to.
        ASSERT_EQ(view->getInnerContainer()->getChildrenCount(), 3u);
        EXPECT_EQ(view->findChildByName("Button_item")->getTag(), 1001);
    }
}

TEST(DKccsUi, PopulatesHorizontalListsFromTheLeft)
{
    WindowFixture f;
    auto* view = static_cast<eng::ScrollView*>(f.widget("ScrollView_list"));
    // Set before filling, because the filling takes no direction argument and lays the items out
    // along the view's own.
    view->setDirection(eng::ScrollView::Direction::Horizontal);
    eng::Widget* templ = f.widget("Button_item");
    f.window->populateScrollViewItem(view, templ, 3, 7, 10, f.window, &RecordingWindow::onItem);
    // A cell is 280 + 10 = 290 wide, so the length is 3 × 290 + 44 = 914. The second item is
    // centred at 145 + 22 + 290 = 457, and at half the height of 402.
    EXPECT_EQ(view->getInnerContainerSize(), (eng::Size{3 * 290 + 44.0f, 402}));
    EXPECT_EQ(view->getInnerContainer()->getChildren()[1]->getPosition(),
              (eng::Vec2{145 + 22 + 290, 201}));
    EXPECT_EQ(view->getInnerContainerPosition().x, 0);
    const eng::Vec2 percent = f.window->getScrollPercent(view);
    EXPECT_FLOAT_EQ(percent.x, 0);
    EXPECT_FLOAT_EQ(percent.y, 0) << "an axis that cannot scroll reads 0";
}

TEST(DKccsUi, ScrollsToItemsNearTheEndsAsIfAtTheEnds)
{
    WindowFixture f;
    auto* view = static_cast<eng::ScrollView*>(f.widget("ScrollView_list"));
    view->setInnerContainerSize(eng::Size{300, 2000});
    eng::Widget* item = f.widget("Button_item");
    // The inner container's y when its top is showing: 400 - 2000 = -1600. It rises to 0 at the
    // bottom.
    const float minY = 400 - 2000;
    struct Case {
        float itemY;
        float percent;
    };
    // Items close to an end snap to 0.1 or 99 percent, while the middle one gives a true 50. The
    // container's y is then -1600 × 0.999 = -1598.4, -1600 × 0.01 = -16 and -1600 × 0.5 = -800.
    const Case cases[] = {{1900, 0.1f}, {100, 99}, {1000, 50}};
    for (const Case& c : cases) {
        item->setPositionY(c.itemY);
        f.window->scrollToItemInScrollView(view, item);
        EXPECT_NEAR(view->getInnerContainerPosition().y, minY * (1 - c.percent / 100), 0.01f)
            << c.itemY;
    }
}

TEST(DKccsUi, FitsNodesToASizeAndGuardsZeroSizes)
{
    WindowFixture f;
    struct Case {
        float width;
        float height;
        float scaleX;
        float scaleY;
    };
    // For a node of 50 by 20, -1 means follow the other axis and 0 means leave this axis alone. So
    // (100, -1) scales both by 100 / 50 = 2, (0, 40) scales y alone by 40 / 20 = 2, and (25, 60)
    // stretches each axis on its own, to 0.5 and 3.
    const Case cases[] = {
        {100, -1, 2, 2}, {0, 40, 1, 2}, {-1, 10, 0.5f, 0.5f}, {25, 60, 0.5f, 3}, {0, 0, 1, 1}};
    for (const Case& c : cases) {
        eng::Node* node = eng::Node::create();
        node->setContentSize(eng::Size{50, 20});
        f.window->DKsetScale(node, c.width, c.height);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX) << c.width << "," << c.height;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY) << c.width << "," << c.height;
    }
    // A node without a size would mean dividing by zero, so its scale stays at 1.
    eng::Node* empty = eng::Node::create();
    f.window->DKsetScale(empty, 100, 100);
    EXPECT_FLOAT_EQ(empty->getScaleX(), 1);
}

TEST(DKccsUi, LongTextGrowsTheScrollViewAndShowsItsTop)
{
    WindowFixture f;
    auto* view = static_cast<eng::ScrollView*>(f.widget("ScrollView_list"));
    eng::Text* label = DKccsUi::createLabel("", eng::Vec2{150, 390}, 24, true, eng::Size{},
                                            eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    ASSERT_NE(label, nullptr);
    // Fixes the wrap width and leaves the height to the text, which the growth below depends on.
    label->getVirtualRenderer()->setDimensions(280, 0);
    // Anchored at its top edge, so the label's y is where the text begins, 10 below the top of the
    // 400 high view.
    label->setAnchorPoint(eng::Vec2{0.5f, 1});
    view->addChild(label);

    f.window->setLabelTextinSrollviewAndMatchScoll(label, view, "short");
    // Text that fits changes neither the scroll area nor the label's place.
    EXPECT_EQ(view->getInnerContainerSize(), (eng::Size{300, 400}));
    EXPECT_FLOAT_EQ(label->getPositionY(), 390);

    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "line of the briefing\n";
    }
    f.window->setLabelTextinSrollviewAndMatchScoll(label, view, text.c_str());
    const float h = label->getRendererSize().height;
    // Makes sure the text really is too tall for the view; otherwise the checks below would
    // measure the case that fits.
    ASSERT_GT(h + 10, 400);
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getDimensions().width, 280)
        << "the wrap width is kept";
    // The area leaves 10 below the text and 1 above it. With a text height of 900, the area is 911
    // high, the label's top is at 910 and the container sits at 400 - 911 = -511, which shows the
    // first line.
    EXPECT_EQ(view->getInnerContainerSize(), (eng::Size{300, h + 11}));
    EXPECT_FLOAT_EQ(label->getPositionY(), h + 10);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 400 - (h + 11));
}

TEST(DKccsUi, HelpersBuildWidgetsInTheGameStyle)
{
    test::HeadlessApp app;
    eng::Panel* panel = DKccsUi::createPanel(eng::Color4B{10, 20, 30, 40}, eng::Size{100, 50}, true,
                                             true, eng::Vec2{5, 6});
    EXPECT_EQ(panel->getBackgroundColor(), (eng::Color3B{10, 20, 30}));
    // The fourth component of the colour ends up as a separate opacity, not in the background
    // colour.
    EXPECT_EQ(panel->getBackgroundColorOpacity(), 40);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->getPosition(), (eng::Vec2{5, 6}));

    eng::Button* button =
        DKccsUi::createUIButton("OK", eng::Vec2{50, 60}, static_cast<eng::Ref*>(nullptr), nullptr);
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    const eng::Size title = button->getTitleRenderer()->getContentSize();
    EXPECT_GT(title.width, 0);
    // The button is sized from its rendered title plus fixed padding, so it follows the text and
    // the font. The help bubble below is sized the same way with padding of its own.
    EXPECT_EQ(button->getContentSize(), (eng::Size{title.width + 38, title.height + 20}));
    EXPECT_EQ(button->getTitleColor(), (eng::Color3B{30, 30, 30}));
    EXPECT_TRUE(button->isScale9Enabled());

    eng::ImageView* bubble = DKccsUi::createHelpTxt("hint", eng::Vec2{1, 2}, 20);
    ASSERT_EQ(bubble->getChildrenCount(), 1u);
    auto* text = static_cast<eng::Text*>(bubble->getChildren()[0]);
    EXPECT_EQ(text->getLocalZOrder(), 10);
    EXPECT_EQ(bubble->getContentSize(),
              (eng::Size{text->getContentSize().width + 24, text->getContentSize().height + 16}));

    eng::Node* node = eng::Node::create();
    node->setScale(2, 3);
    DKccsUi::ActionBoingButton(node, 1.5f, 0.1f, true);
    // The factor multiplies the scale the node already has, 2 × 1.5 and 3 × 1.5, so an uneven
    // scale keeps its proportions. It applies at once, with no time stepped.
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleY(), 4.5f);
}

}  // namespace
