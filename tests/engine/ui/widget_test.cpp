/*
 * Exercises widgets in a headless app: simulated touches go in, and the events their listeners
 * hear are compared with a list. The touch tests share a fixture that puts one target inside a
 * plain parent, and each test builds its own app so that no scene or finger state carries over.
 * The other tests cover lookup in the widget tree, cloning, the description strings and the clip
 * rectangle that reaches the draw list.
 */
#include "engine/ui/widget.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

using Event = eng::Widget::TouchEventType;

/// A 100 × 100 touch-enabled widget anchored at its bottom-left at (100, 100)
/// inside a plain parent, recording what its listener hears.
struct TouchFixture {
    // Declared first, so the app exists before the widgets are created and is destroyed after the
    // other members.
    test::HeadlessApp app;
    eng::Widget* parent = eng::Widget::create();
    eng::Widget* target = eng::Widget::create();
    std::vector<Event> events;

    TouchFixture()
    {
        parent->setAnchorPoint(eng::Vec2{});
        parent->setContentSize(eng::Size{1280, 720});
        target->setAnchorPoint(eng::Vec2{});
        target->setContentSize(eng::Size{100, 100});
        target->setPosition(eng::Vec2{100, 100});
        target->setTouchEnabled(true);
        // The listener keeps a pointer to this fixture, so a fixture must not be copied or moved
        // once it is built.
        target->addTouchEventListener([this](eng::Widget&, Event type) { events.push_back(type); });
        parent->addChild(target);
        app.scene().addChild(parent);
        app.step(0);  // drain the pool, so only the scene graph holds the widgets
    }
};

// The place of the release decides between Ended and Cancelled; a move is reported as Moved
// whether the finger is inside or outside.
TEST(Widget, ReleaseInsideEndsAndReleaseOutsideCancels)
{
    TouchFixture f;
    test::touchDown(1, {150, 150});
    test::touchMove(1, {160, 150});
    test::touchUp(1, {160, 150});
    EXPECT_EQ(f.events, (std::vector<Event>{Event::Began, Event::Moved, Event::Ended}));

    f.events.clear();
    test::touchDown(2, {150, 150});
    test::touchMove(2, {400, 400});
    // The highlight goes as soon as the finger leaves, before the release.
    EXPECT_FALSE(f.target->isHighlighted());
    test::touchUp(2, {400, 400});
    EXPECT_EQ(f.events, (std::vector<Event>{Event::Began, Event::Moved, Event::Cancelled}));

    f.events.clear();
    test::touchDown(3, {150, 150});
    // A cancelled touch ends in Cancelled even though the finger is still inside.
    test::touchCancel(3, {150, 150});
    EXPECT_EQ(f.events, (std::vector<Event>{Event::Began, Event::Cancelled}));
}

// Each case changes the fixture, taps once and takes any event at all as a claim.
TEST(Widget, ClaimsOnlyWhenEveryRuleHolds)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and work only on the fixture
        // they are given.
        void (*arrange)(TouchFixture&);
        eng::Vec2 point;
        bool claims;
    };
    // The target covers 100 to 200 on both axes. Its edge belongs to it, so (100, 100) claims
    // while x 99 misses.
    const Case cases[] = {
        {"inside", [](TouchFixture&) {}, {150, 150}, true},
        {"on the edge", [](TouchFixture&) {}, {100, 100}, true},
        {"outside", [](TouchFixture&) {}, {99, 150}, false},
        {"hidden", [](TouchFixture& f) { f.target->setVisible(false); }, {150, 150}, false},
        {"hidden parent", [](TouchFixture& f) { f.parent->setVisible(false); }, {150, 150}, false},
        {"disabled", [](TouchFixture& f) { f.target->setEnabled(false); }, {150, 150}, false},
        {"touch off", [](TouchFixture& f) { f.target->setTouchEnabled(false); }, {150, 150}, false},
        {"outside a clipping parent",
         [](TouchFixture& f) {
             // The parent now ends at 120, so with clipping only the part of the target from 100
             // to 120 can be touched.
             f.parent->setContentSize(eng::Size{120, 120});
             f.parent->setClippingEnabled(true);
         },
         {150, 150},
         false},
        {"inside a clipping parent",
         [](TouchFixture& f) {
             f.parent->setContentSize(eng::Size{120, 120});
             f.parent->setClippingEnabled(true);
         },
         {110, 110},
         true},
        {"outside a non-clipping small parent",
         [](TouchFixture& f) {
             f.parent->setContentSize(eng::Size{120, 120});
         },
         {150, 150},
         true},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case, since a widget hidden or disabled by one case would spoil
        // the next.
        TouchFixture f;
        c.arrange(f);
        test::tap(1, c.point);
        EXPECT_EQ(!f.events.empty(), c.claims) << c.what;
    }
}

TEST(Widget, ClaimedTouchIsSwallowedFromWidgetsBehind)
{
    TouchFixture f;
    std::vector<Event> behind;
    eng::Widget* back = eng::Widget::create();
    back->setAnchorPoint(eng::Vec2{});
    back->setContentSize(eng::Size{1280, 720});
    back->setTouchEnabled(true);
    back->addTouchEventListener([&](eng::Widget&, Event type) { behind.push_back(type); });
    // The lower z order puts this widget behind the fixture's, although it is added later and
    // covers the whole window.
    f.app.scene().addChild(back, -1);

    test::tap(1, {150, 150});
    // One tap makes two events, Began and Ended.
    EXPECT_EQ(f.events.size(), 2u);
    EXPECT_TRUE(behind.empty());
    // This point is outside the target. The fixture's parent covers it but never had touch
    // enabled, so the tap goes through to the widget behind.
    test::tap(2, {500, 500});
    EXPECT_EQ(behind.size(), 2u);
}

TEST(Widget, ListenerMayRemoveAndFreeTheWidget)
{
    TouchFixture f;
    // This replaces the fixture's listener. If both stayed, one tap would record four events
    // instead of two.
    f.target->addTouchEventListener([&f](eng::Widget& sender, Event type) {
        f.events.push_back(type);
        if (type == Event::Ended) {
            // Only the scene graph still holds the widget, so this takes away its last owner while
            // its own touch is being handled.
            sender.removeFromParent();
        }
    });
    test::tap(1, {150, 150});
    f.app.step(0);  // drains the pool: the widget is gone
    EXPECT_EQ(f.events, (std::vector<Event>{Event::Began, Event::Ended}));
    EXPECT_EQ(f.parent->getChildrenCount(), 0u);
    // A registration left behind in the touch handling would now call into a freed widget.
    test::tap(2, {150, 150});
    EXPECT_EQ(f.events.size(), 2u);
}

TEST(Widget, FindsByNameAndTagDepthFirstFirstHit)
{
    test::HeadlessApp app;
    eng::Widget* root = eng::Widget::create();
    eng::Widget* a = eng::Widget::create();
    eng::Widget* aChild = eng::Widget::create();
    eng::Widget* b = eng::Widget::create();
    a->setName("a");
    aChild->setName("item");
    aChild->setTag(7);
    b->setName("item");
    b->setTag(7);
    // aChild and b share a name and a tag. A search level by level would meet b first; going down
    // through a before its sibling finds aChild.
    a->addChild(aChild);
    root->addChild(a);
    root->addChild(b);

    EXPECT_EQ(root->findChildByName("item"), aChild);
    EXPECT_EQ(root->findChildByTag(7), aChild);
    EXPECT_EQ(root->findChildByName("a"), a);
    EXPECT_EQ(root->findChildByName("missing"), nullptr);
    EXPECT_EQ(a->findChildByName("a"), nullptr) << "the widget itself is not searched";
}

TEST(Widget, CloneCopiesSubtreeNamesTagsAndAnchorsButNotListeners)
{
    test::HeadlessApp app;
    eng::Button* templ = eng::Button::create();
    templ->setName("Button_item");
    templ->setTag(5);
    templ->setContentSize(eng::Size{80, 40});
    // Unusual values, so that a copied field can be told from one left at its default.
    templ->setAnchorPoint(eng::Vec2{0.25f, 0.75f});
    templ->setZoomScale(0.05f);
    eng::Text* name = eng::Text::create("Zombie", "", 20);
    name->setName("Label_item_name");
    name->setTag(11);
    templ->addChild(name);
    eng::Panel* holder = eng::Panel::create();
    holder->setName("Panel_coin");
    holder->setBackgroundColor(eng::Color3B{1, 2, 3});
    // The panel hangs below the label and not the button, so finding it in the copy shows that
    // cloning goes deeper than one level.
    name->addChild(holder);
    int heard = 0;
    templ->addTouchEventListener([&](eng::Widget&, Event) { ++heard; });

    eng::Widget* copy = templ->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDescription(), "Button");
    EXPECT_EQ(copy->getName(), "Button_item");
    EXPECT_EQ(copy->getTag(), 5);
    EXPECT_EQ(copy->getAnchorPoint(), (eng::Vec2{0.25f, 0.75f}));
    EXPECT_EQ(copy->getContentSize(), (eng::Size{80, 40}));
    // The template never enabled touch itself: a button has it on from the start.
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_FLOAT_EQ(static_cast<eng::Button*>(copy)->getZoomScale(), 0.05f);

    // The cast also checks that the copy has the same type, which the name alone would not show.
    auto* copiedName = dynamic_cast<eng::Text*>(copy->findChildByName("Label_item_name"));
    ASSERT_NE(copiedName, nullptr);
    EXPECT_NE(copiedName, name);
    EXPECT_EQ(copiedName->getString(), "Zombie");
    EXPECT_EQ(copy->findChildByTag(11), copiedName);
    auto* copiedHolder = dynamic_cast<eng::Panel*>(copy->findChildByName("Panel_coin"));
    ASSERT_NE(copiedHolder, nullptr);
    EXPECT_EQ(copiedHolder->getBackgroundColor(), (eng::Color3B{1, 2, 3}));

    // With its anchor at (0.25, 0.75) the 80 × 40 copy covers x 180 to 260 and y 170 to 210. The
    // tap at (200, 200) therefore hits it, and a copied listener would be heard.
    copy->setPosition(eng::Vec2{200, 200});
    app.scene().addChild(copy);
    test::tap(1, {200, 200});
    EXPECT_EQ(heard, 0) << "listeners stay with the template";
}

TEST(Widget, KindDescriptionsKeepSubstringChecksApart)
{
    test::HeadlessApp app;
    struct Kind {
        eng::Widget* widget;
        // Null when the description must contain none of the words.
        const char* mustContain;
    };
    const Kind kinds[] = {
        {eng::Slider::create(), "Slider"},
        {eng::CheckBox::create(), "CheckBox"},
        {eng::Button::create(), "Button"},
        {eng::ScrollView::create(), "ScrollView"},
        {eng::Widget::create(), nullptr},
        {eng::Panel::create(), nullptr},
        {eng::Text::create(), nullptr},
        {eng::TextBMFont::create(), nullptr},
        {eng::ImageView::create(), nullptr},
        {eng::LoadingBar::create(), nullptr},
        {eng::EditBox::create(eng::Size{10, 10}, ""), nullptr},
    };
    // Bindings test these words in this order; the first hit decides.
    const std::string_view words[] = {"Slider", "CheckBox", "Button", "btn", "ScrollView"};
    for (const Kind& kind : kinds) {
        const std::string_view description = kind.widget->getDescription();
        // Stays empty when no word matches, which is what a null mustContain is compared with
        // below.
        std::string_view firstHit;
        for (std::string_view word : words) {
            if (description.find(word) != std::string_view::npos) {
                firstHit = word;
                break;
            }
        }
        EXPECT_EQ(firstHit,
                  kind.mustContain ? std::string_view(kind.mustContain) : std::string_view())
            << description;
    }
}

TEST(Widget, ClippingPushesTheContentRectangleIntoTheDrawList)
{
    test::HeadlessApp app;
    eng::Panel* panel = eng::Panel::create();
    panel->setContentSize(eng::Size{50, 40});
    panel->setPosition(eng::Vec2{10, 20});
    panel->setClippingEnabled(true);
    eng::Panel* child = eng::Panel::create();
    child->setContentSize(eng::Size{500, 500});
    child->setBackgroundColor(eng::Color3B{255, 0, 0});
    panel->addChild(child);
    app.scene().addChild(panel);

    eng::DrawList list;
    app.director().drawScene(list);
    // The panel has no background colour set and adds no command, so the one command is the
    // child's fill.
    ASSERT_EQ(list.getCommands().size(), 1u);
    EXPECT_TRUE(list.getCommands()[0].clipped);
    // The clip is the panel's rectangle in scene coordinates, not the child's 500 × 500.
    EXPECT_EQ(list.getCommands()[0].clip, (eng::Rect{10, 20, 50, 40}));
}

}  // namespace

namespace {

TEST(Widget, WidgetScaledToNothingClaimsNoTouch)
{
    TouchFixture f;
    // Scale 0 collapses the parent and the target onto the point (0, 0), and such a transform has
    // no inverse to map a touch back with. Even a tap on that very point must miss.
    f.parent->setScale(0);
    test::tap(1, {10, 10});
    test::tap(2, {0, 0});
    EXPECT_TRUE(f.events.empty());
}

}  // namespace
