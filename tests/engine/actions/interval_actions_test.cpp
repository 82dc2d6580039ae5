/*
 * Runs scale, visibility, move, tint and ease actions on nodes in a headless app, then checks the
 * node's values after hand-chosen amounts of time. The node goes into the scene first, runAction
 * starts the action, and app.step or app.advance moves the clock. MirroredNode is the probe for
 * two of the cases: it overrides setters, so an action that wrote the node's values without going
 * through them would lose the mirrored sign or leave the call counter at zero.
 */
#include "engine/actions/interval_actions.h"

#include <gtest/gtest.h>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps a mirrored x scale behind the uniform scale setters, like an armature
// that faces left.
class MirroredNode : public eng::Node {
public:
    static MirroredNode* create()
    {
        return eng::createAutoreleased(new MirroredNode, [](MirroredNode& n) { return n.init(); });
    }
    void setScaleX(float x) override { eng::Node::setScaleX(flipped ? -x : x); }
    // The base call sets both axes, then x is written again with its sign. That second write names
    // the base setter on purpose: going through the override would flip the sign twice and undo
    // the mirroring.
    void setScale(float s) override
    {
        eng::Node::setScale(s);
        eng::Node::setScaleX(flipped ? -s : s);
    }
    using eng::Node::setScale;

    bool flipped = true;
    // Goes up on each call, even if the visibility does not change, so a hide followed by a show
    // can still be counted.
    int visibilityCalls = 0;
    void setVisible(bool v) override
    {
        ++visibilityCalls;
        eng::Node::setVisible(v);
    }
};

TEST(ScaleTo, GoesThroughTheVirtualSettersSoMirroringSurvives)
{
    test::HeadlessApp app;
    auto* node = MirroredNode::create();
    app.scene().addChild(node);
    node->setScale(2.0f);
    EXPECT_FLOAT_EQ(node->getScaleX(), -2.0f);
    node->runAction(eng::easeIn(eng::ScaleTo::create(0.2f, 1.0f), 0.5f));
    app.step(0.1f);
    EXPECT_LT(node->getScaleX(), -1.0f);  // still mirrored mid-way
    EXPECT_GT(node->getScaleY(), 1.0f);
    app.step(0.1f);
    EXPECT_FLOAT_EQ(node->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
}

TEST(ScaleTo, UpdatesTheRealScaleEveryFrame)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    node->runAction(eng::ScaleTo::create(1.0f, 0.2f));
    app.step(0.5f);
    // Half of the run from 1 to 0.2: 1 + (0.2 - 1) * 0.5 = 0.6.
    EXPECT_FLOAT_EQ(node->getScale(), 0.6f);
}

TEST(Show, HideAndShowUseTheVirtualVisibilitySetter)
{
    test::HeadlessApp app;
    auto* node = MirroredNode::create();
    app.scene().addChild(node);
    node->runAction(eng::Sequence::create({eng::Hide::create(), eng::Show::create()}));
    app.step(kFrame);
    // Both instant actions finish within a single step. The node ends as visible as it began, so
    // only the count proves that both ran.
    EXPECT_EQ(node->visibilityCalls, 2);
    EXPECT_TRUE(node->isVisible());
}

TEST(IntervalActions, ApplyTheirExactFinalValues)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    // Start from black and fully transparent, so that the tint and the fade have to change
    // something to pass.
    node->setOpacity(0);
    node->setColor({0, 0, 0});
    node->runAction(eng::Spawn::create({
        eng::JumpTo::create(0.75f, {30, -20}, 40, 1),
        eng::TintTo::create(0.12f, 255, 255, 255),
        eng::FadeTo::create(0.3f, 100),
        eng::SkewTo::create(0.12f, 8, 0),
        eng::RotateTo::create(0.2f, 270),
    }));
    // Longer than the longest action in the spawn (0.75 s), so each one has finished and must rest
    // on its target, without a rounding remainder.
    app.advance(1.0f);
    EXPECT_EQ(node->getPosition(), (eng::Vec2{30, -20}));
    EXPECT_EQ(node->getColor(), eng::Color3B::White);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_FLOAT_EQ(node->getSkewX(), 8.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 270.0f);
}

TEST(JumpTo, PeaksAtItsHeightHalfWayThroughAHop)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    // Start and target are both the origin, so y at half time is the height of the hop alone.
    node->runAction(eng::JumpTo::create(1.0f, {0, 0}, 40, 1));
    app.step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 40.0f);
}

TEST(ActionEase, EveryCurveKeepsItsEndpoints)
{
    using Curve = eng::ActionEase::Curve;
    for (Curve curve : {Curve::In, Curve::Out, Curve::InOut, Curve::ElasticIn, Curve::ElasticOut,
                        Curve::BounceIn, Curve::BounceOut, Curve::BackIn, Curve::BackOut}) {
        // An eased action lands on its target only if its curve gives exactly 1 at time 1, and
        // starts without a jump only if it gives 0 at time 0.
        EXPECT_FLOAT_EQ(eng::ActionEase::apply(curve, 0.3f, 0), 0.0f);
        EXPECT_FLOAT_EQ(eng::ActionEase::apply(curve, 0.3f, 1), 1.0f);
    }
    // In raises time to the given rate: 0.5 to the power 2 is 0.25.
    EXPECT_FLOAT_EQ(eng::ActionEase::apply(Curve::In, 2.0f, 0.5f), 0.25f);
    EXPECT_GT(eng::ActionEase::apply(Curve::BackOut, 0, 0.8f), 1.0f);  // overshoot
}

TEST(ActionEase, CloneGivesAnIndependentRun)
{
    test::HeadlessApp app;
    auto* a = eng::Node::create();
    auto* b = eng::Node::create();
    app.scene().addChild(a);
    app.scene().addChild(b);
    auto* ease = eng::easeOut(eng::MoveBy::create(0.5f, {10, 0}), 0.5f);
    a->runAction(ease);
    // Cloned after the original has started. Each node must travel its own 10 units, which would
    // fail if the two runs shared a target or elapsed time.
    b->runAction(ease->clone());
    app.advance(0.6f);
    EXPECT_FLOAT_EQ(a->getPositionX(), 10.0f);
    EXPECT_FLOAT_EQ(b->getPositionX(), 10.0f);
}

}  // namespace
