/*
 * Checks when a layer receives touches, in what order it is served beside its children and the
 * listeners behind it, and what swallowing and the two touch modes change. The recording layer,
 * the button and the listener below all append to one shared log, so a single list of strings
 * proves the order across receivers. Touches enter through the tap and touch helpers or straight
 * through the dispatcher, and the touch ids in the log tell which finger each entry belongs to.
 */
#include "engine/scene/layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/touch/touch.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/touch/touch_event.h"
#include "engine/touch/touch_one_by_one_listener.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Logs each call-back; claims one-by-one touches while `claims` is set, and
// can close itself on release as a modal window does.
class RecordingLayer : public eng::Layer {
public:
    // The log is borrowed, not owned: the caller keeps it alive for as long as touches can reach
    // the layer.
    static RecordingLayer* create(std::vector<std::string>* log)
    {
        return eng::createAutoreleased(new RecordingLayer, [log](RecordingLayer& l) {
            l.m_log = log;
            return l.init();
        });
    }

    // eng::Layer
    bool onTouchBegan(eng::Touch& t, const eng::TouchEvent&) override
    {
        note("began", t);
        // The answer decides whether this touch stays with the layer; when it is false, no ended
        // entry follows.
        return claims;
    }
    void onTouchMoved(eng::Touch& t, const eng::TouchEvent&) override { note("moved", t); }
    void onTouchEnded(eng::Touch& t, const eng::TouchEvent&) override
    {
        note("ended", t);
        if (closesOnEnded) {
            // The layer goes on using its own members after the removal, so it must survive this
            // call even when the scene held the last reference. The log entry then shows that it
            // has already left the running scene.
            removeFromParent();
            m_log->push_back(isRunning() ? "still running" : "closed");
        }
    }
    void onTouchCancelled(eng::Touch& t, const eng::TouchEvent&) override { note("cancelled", t); }
    void onTouchesBegan(std::span<eng::Touch* const> t, const eng::TouchEvent&) override
    {
        note("touchesBegan", t);
    }
    void onTouchesMoved(std::span<eng::Touch* const> t, const eng::TouchEvent&) override
    {
        note("touchesMoved", t);
    }
    void onTouchesEnded(std::span<eng::Touch* const> t, const eng::TouchEvent&) override
    {
        note("touchesEnded", t);
    }
    void onTouchesCancelled(std::span<eng::Touch* const> t, const eng::TouchEvent&) override
    {
        note("touchesCancelled", t);
    }

    // Read at the start of each touch, so a test can change it between two taps.
    bool claims = true;
    bool closesOnEnded = false;

private:
    void note(const char* what, const eng::Touch& t)
    {
        m_log->push_back(std::string(what) + " " + std::to_string(t.getId()));
    }
    // Puts all ids of one call on one line, so fingers 2 and 3 starting together give
    // "touchesBegan 2 3" and not two entries.
    void note(const char* what, std::span<eng::Touch* const> touches)
    {
        std::string line = what;
        for (const eng::Touch* t : touches) {
            line += " " + std::to_string(t->getId());
        }
        m_log->push_back(line);
    }

    std::vector<std::string>* m_log = nullptr;
};

// A child that claims and swallows touches left of x = 50, like a button on a modal window.
eng::Node* addButton(eng::Node& parent, std::vector<std::string>& log)
{
    eng::Node* button = eng::Node::create();
    parent.addChild(button);
    auto* listener = eng::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->setOnTouchBegan([&log](eng::Touch& t, const eng::TouchEvent&) {
        // Only x counts, so a touch at any height left of 50 is a hit.
        const bool hit = t.getLocation().x < 50;
        if (hit) {
            log.push_back("button began " + std::to_string(t.getId()));
        }
        // A miss is not claimed, and so it travels on to the layer behind the button.
        return hit;
    });
    listener->setOnTouchEnded([&log](eng::Touch& t, const eng::TouchEvent&) {
        log.push_back("button ended " + std::to_string(t.getId()));
    });
    // Tying the listener to the button node makes its place follow the scene graph, which puts the
    // child ahead of its parent layer.
    eng::Director::get()->getTouchDispatcher().addListenerWithSceneGraphPriority(listener, button);
    return button;
}

// Claims without swallowing everything that reaches it, behind every scene-graph listener.
void addListenerBelow(std::vector<std::string>& log)
{
    // No ended handler is set, so this listener adds nothing but "below began" entries to the log.
    auto* listener = eng::TouchOneByOneListener::create();
    listener->setOnTouchBegan([&log](eng::Touch& t, const eng::TouchEvent&) {
        log.push_back("below began " + std::to_string(t.getId()));
        return true;
    });
    eng::Director::get()->getTouchDispatcher().addListenerWithFixedPriority(listener, 5);
}

TEST(Layer, CoversTheWindowAndTakesNoTouchesUntilEnabled)
{
    test::HeadlessApp app({960, 640});
    std::vector<std::string> log;
    auto* layer = RecordingLayer::create(&log);
    app.scene().addChild(layer);
    EXPECT_EQ(layer->getContentSize(), (eng::Size{960, 640}));
    EXPECT_EQ(layer->getBoundingBox(), (eng::Rect{0, 0, 960, 640}));
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getTouchMode(), eng::Layer::TouchMode::OneByOne);
    EXPECT_TRUE(layer->isSwallowsTouches());

    test::tap(1, {100, 100});
    // Tap 1 arrives while touches are off and leaves no trace; only tap 2, after enabling, is
    // logged.
    EXPECT_THAT(log, IsEmpty());
    layer->setTouchEnabled(true);
    test::tap(2, {100, 100});
    EXPECT_THAT(log, ElementsAre("began 2", "ended 2"));
}

TEST(Layer, ModalLayerServesItsChildrenFirstAndSwallowsTheRest)
{
    test::HeadlessApp app;
    std::vector<std::string> log;
    // Registered before the layer and the button, so being served last comes from its priority and
    // not from the order of arrival.
    addListenerBelow(log);
    auto* layer = RecordingLayer::create(&log);
    app.scene().addChild(layer);
    layer->setTouchEnabled(true);
    addButton(*layer, log);

    test::tap(1, {20, 100});   // on the button
    test::tap(2, {300, 100});  // beside it: the layer catches it
    // There is no "below began" entry: the button swallowed touch 1 and the layer touch 2.
    EXPECT_THAT(log, ElementsAre("button began 1", "button ended 1", "began 2", "ended 2"));

    log.clear();
    // The setting is changed while the layer is already listening and must take effect for the
    // next touch.
    layer->setSwallowsTouches(false);
    test::tap(3, {300, 100});
    EXPECT_THAT(log, ElementsAre("began 3", "below began 3", "ended 3"));

    log.clear();
    // Swallowing applies to claimed touches only. The layer sees touch 4 but refuses it, so the
    // listener below still gets it and no "ended 4" follows.
    layer->claims = false;
    layer->setSwallowsTouches(true);
    test::tap(4, {300, 100});
    EXPECT_THAT(log, ElementsAre("began 4", "below began 4"));
}

TEST(Layer, AllAtOnceModeGetsTheTouchesNobodySwallowed)
{
    test::HeadlessApp app;
    std::vector<std::string> log;
    auto* layer = RecordingLayer::create(&log);
    app.scene().addChild(layer);
    layer->setTouchMode(eng::Layer::TouchMode::AllAtOnce);
    layer->setTouchEnabled(true);
    // The button listens one by one and swallows, so it takes its touch out before the layer is
    // handed the rest as a group.
    addButton(*layer, log);
    auto& dispatcher = app.director().getTouchDispatcher();

    // Finger 1 at x = 20 hits the button; fingers 2 and 3 lie beyond 50 and are left for the
    // layer.
    const eng::TouchPoint down[] = {{1, {20, 600}}, {2, {300, 600}}, {3, {400, 600}}};
    dispatcher.handleTouchesBegan(down);
    const eng::TouchPoint moved[] = {{1, {25, 600}}, {2, {310, 600}}, {3, {410, 600}}};
    dispatcher.handleTouchesMoved(moved);
    // The button has no moved or cancelled handler, so finger 1 adds no further entry; the layer
    // hears of fingers 2 and 3 alone throughout.
    dispatcher.cancelAllTouches();
    EXPECT_THAT(log, ElementsAre("button began 1", "touchesBegan 2 3", "touchesMoved 2 3",
                                 "touchesCancelled 2 3"));
}

TEST(Layer, LeavingTheSceneOrSwitchingTouchOffDropsTheTouchInProgress)
{
    test::HeadlessApp app;
    std::vector<std::string> log;
    auto& dispatcher = app.director().getTouchDispatcher();
    // The reference keeps the layer alive while it is out of the scene between removal and the
    // next addChild.
    eng::RefPtr<RecordingLayer> layer(RecordingLayer::create(&log));
    layer->setTouchEnabled(true);  // before entering: it waits for the scene
    EXPECT_EQ(dispatcher.getListenerCount(), 0u);

    app.scene().addChild(layer.get());
    EXPECT_EQ(dispatcher.getListenerCount(), 1u);
    test::touchDown(1, {100, 100});
    layer->removeFromParent();
    EXPECT_EQ(dispatcher.getListenerCount(), 0u);
    // Leaving the scene dropped touch 1, so its release is logged neither as ended nor as
    // cancelled.
    test::touchUp(1, {100, 100});

    // The enabled setting survives the removal: entering again is enough for the layer to receive
    // touch 2.
    app.scene().addChild(layer.get());
    test::touchDown(2, {100, 100});
    layer->setTouchEnabled(false);
    test::touchUp(2, {100, 100});

    layer->setTouchEnabled(true);
    test::touchDown(3, {100, 100});
    // Changing the mode while finger 3 is down drops that touch. Its release reaches neither the
    // old handler nor the new one, and touch 4 is the first to arrive as a group.
    layer->setTouchMode(eng::Layer::TouchMode::AllAtOnce);
    test::touchUp(3, {100, 100});
    test::tap(4, {100, 100});
    EXPECT_THAT(log, ElementsAre("began 1", "began 2", "began 3", "touchesBegan 4",
                                 "touchesEnded 4"));
    // The mode change replaced the listener; a leftover one would make the count 2.
    EXPECT_EQ(dispatcher.getListenerCount(), 1u);
}

TEST(Layer, WindowThatClosesItselfOnReleaseIsSafe)
{
    test::HeadlessApp app;
    std::vector<std::string> log;
    auto* layer = RecordingLayer::create(&log);
    layer->closesOnEnded = true;
    app.scene().addChild(layer);
    layer->setTouchEnabled(true);
    app.step(0);  // the scene now holds the only reference

    test::tap(1, {100, 100});
    // Nobody is left to hear the second tap, so the log ends with "closed".
    test::tap(2, {100, 100});
    EXPECT_THAT(log, ElementsAre("began 1", "ended 1", "closed"));
    EXPECT_EQ(app.director().getTouchDispatcher().getListenerCount(), 0u);
}

}  // namespace
