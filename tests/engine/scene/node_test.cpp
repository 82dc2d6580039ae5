/*
 * Covers the scene tree: child and drawing order, cached transforms, enter and exit calls,
 * lifetimes and coordinate conversion. The tests build small trees, often under the running scene
 * of a headless app, and compare what the nodes report with hand-worked or independently computed
 * results. Lifetime tests use a node that writes its events to a log owned by the test, and drain
 * the autorelease pool so that only the references under test keep nodes alive. The log has to
 * outlive the nodes that write to it.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"

namespace {

// Logs enter after the base call and exit before it. As the base call is what passes the event to
// the children, a child's enter line precedes its parent's, while its exit line follows.
class Recorder : public eng::Node {
public:
    static Recorder* create(std::vector<std::string>* log, std::string name)
    {
        auto* node = eng::createAutoreleased(new Recorder, [](Recorder& n) { return n.init(); });
        node->m_log = log;
        node->setName(name);
        return node;
    }
    void onEnter() override
    {
        eng::Node::onEnter();
        m_log->push_back("enter " + getName());
    }
    void onExit() override
    {
        m_log->push_back("exit " + getName());
        eng::Node::onExit();
    }
    ~Recorder() override
    {
        // The log is attached only after creation, so a node destroyed before that point has
        // nothing to write to.
        if (m_log) {
            m_log->push_back("gone " + getName());
        }
    }

private:
    std::vector<std::string>* m_log = nullptr;
};

TEST(Node, QueriesSeeInsertionOrderWhileDrawingSortsByZThenArrival)
{
    test::HeadlessApp app;
    auto* parent = eng::Node::create();
    auto* a = eng::Node::create();
    auto* b = eng::Node::create();
    auto* c = eng::Node::create();
    // Arguments are child, z and tag. a and b share a tag to show which one a lookup finds; a and
    // c share a z to show that the earlier arrival draws first.
    parent->addChild(a, 5, 50000);
    parent->addChild(b, -3, 50000);
    parent->addChild(c, 5, 7);
    EXPECT_EQ(parent->getChildByTag(50000), a);  // first in list order, not in z order
    EXPECT_EQ(parent->getChildren(), (std::vector<eng::Node*>{a, b, c}));
    EXPECT_EQ(parent->getChildrenInDrawOrder(), (std::vector<eng::Node*>{b, a, c}));
    parent->reorderChild(a, 5);  // renews arrival: a now draws after c
    EXPECT_EQ(parent->getChildrenInDrawOrder(), (std::vector<eng::Node*>{b, c, a}));
    EXPECT_EQ(parent->getChildren(), (std::vector<eng::Node*>{a, b, c}));
}

// The drawing order is kept sorted as children change; after any mix of
// additions, removals and reorders (same z included) it must be what a fresh
// sort by (z, arrival) gives.
TEST(Node, DrawOrderStaysSortedThroughAddsRemovesAndReorders)
{
    test::HeadlessApp app;
    eng::RefPtr<eng::Node> parent(eng::Node::create());
    std::vector<eng::RefPtr<eng::Node>> spare;
    for (int i = 0; i < 40; ++i) {
        spare.emplace_back(eng::Node::create());
    }
    // A fixed seed gives the same run each time, so a failing round number can be reproduced.
    // Adding or dropping a random() call changes everything after it.
    std::mt19937 random(7);
    for (int round = 0; round < 600; ++round) {
        const auto& node = spare[random() % spare.size()];
        const int z = static_cast<int>(random() % 7) - 3;
        // Nodes are picked whether or not they are children at the time, so the calls also meet
        // repeated adds and removals of absent nodes. Half of the picks reorder, and about half of
        // those keep the node's own z, where only the arrival changes.
        switch (random() % 4) {
            case 0: parent->addChild(node.get(), z); break;
            case 1: parent->removeChild(node.get()); break;
            default: parent->reorderChild(node.get(), random() % 2 ? z : node->getLocalZOrder());
        }
        // Looking only every third round lets several changes gather between two reads of the
        // order.
        if (round % 3 == 0) {
            std::vector<eng::Node*> expected = parent->getChildren();
            // std::sort is not stable, so the expected order is definite only because z and
            // arrival together tell any two children apart.
            std::sort(expected.begin(), expected.end(), [](eng::Node* l, eng::Node* r) {
                return l->getLocalZOrder() != r->getLocalZOrder()
                           ? l->getLocalZOrder() < r->getLocalZOrder()
                           : l->getOrderOfArrival() < r->getOrderOfArrival();
            });
            ASSERT_EQ(parent->getChildrenInDrawOrder(), expected) << "round " << round;
        }
    }
}

// The node-to-parent transform is cached: every placement setter must renew it.
TEST(Node, EveryPlacementSetterRenewsTheCachedTransform)
{
    test::HeadlessApp app;
    eng::RefPtr<eng::Node> node(eng::Node::create());
    node->setContentSize({10, 20});
    // The setters run in turn on one node and their effects add up, so the order matters. Ignoring
    // the anchor, for instance, moves the node only because the anchor and the content size were
    // set before: half of 30 by 40 is an offset of 15, 20.
    const auto changes = std::vector<std::function<void(eng::Node&)>>{
        [](eng::Node& n) { n.setPosition(3, 4); },
        [](eng::Node& n) { n.setAnchorPoint({0.5f, 0.5f}); },
        [](eng::Node& n) { n.setContentSize({30, 40}); },
        [](eng::Node& n) { n.setIgnoreAnchorPointForPosition(true); },
        [](eng::Node& n) { n.setIgnoreAnchorPointForPosition(false); },
        [](eng::Node& n) { n.setScale(2); },
        [](eng::Node& n) { n.setScale(2, 3); },
        [](eng::Node& n) { n.setScaleX(0.5f); },
        [](eng::Node& n) { n.setScaleY(4); },
        [](eng::Node& n) { n.setRotation(30); },
        [](eng::Node& n) { n.setSkewX(10); },
        [](eng::Node& n) { n.setSkewY(-10); },
        [](eng::Node& n) { n.setPlacement({7, 8}, 45, 1.5f, 0.5f); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Reading the matrix first fills the cache. Without this read, a setter that failed to
        // renew it could go unnoticed.
        const eng::AffineTransform before = node->getNodeToParentTransform();
        changes[i](*node);
        EXPECT_NE(node->getNodeToParentTransform(), before) << "setter " << i;
        // A fresh node placed the same way computes the same matrix.
        eng::RefPtr<eng::Node> fresh(eng::Node::create());
        fresh->setContentSize(node->getContentSize());
        fresh->setAnchorPoint(node->getAnchorPoint());
        fresh->setIgnoreAnchorPointForPosition(node->isIgnoreAnchorPointForPosition());
        fresh->setPosition(node->getPosition());
        fresh->setScale(node->getScaleX(), node->getScaleY());
        fresh->setRotation(node->getRotation());
        fresh->setSkewX(node->getSkewX());
        fresh->setSkewY(node->getSkewY());
        EXPECT_EQ(node->getNodeToParentTransform(), fresh->getNodeToParentTransform()) << i;
    }
}

// Drawing must not change child lists; a node that does it anyway ends its
// parent's walk for the frame instead of reading a changed list.
TEST(Node, ChildrenChangedWhileDrawingWaitForTheNextFrame)
{
    class Remover : public eng::Node {
    public:
        eng::Node* victim = nullptr;
        int draws = 0;

    protected:
        void draw(eng::DrawList&, const eng::AffineTransform&) override
        {
            ++draws;
            // The parent check limits the removal to the first visit; on the second the victim has
            // no parent, so the remover just counts and the walk goes on to the end.
            if (victim && victim->getParent()) {
                victim->removeFromParent();
            }
        }
    };
    class Counter : public eng::Node {
    public:
        int draws = 0;

    protected:
        void draw(eng::DrawList&, const eng::AffineTransform&) override { ++draws; }
    };
    test::HeadlessApp app;
    eng::RefPtr<eng::Node> parent(eng::Node::create());
    auto* remover = new Remover;
    remover->autorelease();
    auto* later = new Counter;
    later->autorelease();
    // Held by the test itself, so its counter can still be read after the remover has taken it out
    // of the parent.
    eng::RefPtr<Counter> victim(new Counter);
    victim->release();  // the RefPtr holds the only reference
    parent->addChild(remover, 0);
    parent->addChild(victim.get(), 1);
    parent->addChild(later, 2);
    remover->victim = victim.get();

    eng::DrawList list;
    // The remover draws first, at z 0, and takes out the node at z 1. The walk ends there, so the
    // node at z 2 is not drawn either, though it is still a child.
    parent->visit(list, eng::AffineTransform::identity());
    EXPECT_EQ(remover->draws, 1);
    EXPECT_EQ(victim->draws, 0);
    EXPECT_EQ(later->draws, 0);
    parent->visit(list, eng::AffineTransform::identity());
    EXPECT_EQ(remover->draws, 2);
    EXPECT_EQ(later->draws, 1);
}

TEST(Node, EnterAndExitFollowTheRunningScene)
{
    std::vector<std::string> log;  // outlives the app, whose teardown frees the recorders
    test::HeadlessApp app;
    eng::RefPtr<Recorder> parent(Recorder::create(&log, "p"));
    parent->addChild(Recorder::create(&log, "c"));
    // Adding a child to a parent outside the running scene sends no enter call; both calls come
    // when the parent joins the scene.
    EXPECT_TRUE(log.empty());
    app.scene().addChild(parent.get());
    EXPECT_EQ(log, (std::vector<std::string>{"enter c", "enter p"}));
    EXPECT_TRUE(parent->isRunning());
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST(Node, ChildrenLiveAsLongAsTheirParentHoldsThem)
{
    test::HeadlessApp app;
    // Declared after the app and so destroyed before it, which means the recorders have to be gone
    // by the end of the test. The removal below sees to that.
    std::vector<std::string> log;
    auto* parent = Recorder::create(&log, "p");
    parent->addChild(Recorder::create(&log, "c"));
    app.scene().addChild(parent);
    // Drops the pool's references, so from here the scene alone holds p and p alone holds c.
    eng::AutoreleasePool::drain();
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    log.clear();
    app.scene().removeAllChildren();
    // Both exits come before anything is freed. p logs its end in its own destructor body, which
    // runs before the base node is torn down and lets go of c.
    EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c", "gone p", "gone c"}));
}

TEST(Node, UserObjectIsRetainedAndUserDataIsNot)
{
    test::HeadlessApp app;
    std::vector<std::string> log;
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    node->setUserObject(Recorder::create(&log, "u"));
    int value = 3;
    node->setUserData(&value);
    eng::AutoreleasePool::drain();
    // The empty log shows two things: the object outlived the drain, and it got no enter call
    // although its node is running, since a user object is not a child.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getUserData(), &value);
    node->setUserObject(nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"gone u"});
}

TEST(Node, ConversionsRoundTripThroughScaleRotationAndAnchor)
{
    test::HeadlessApp app;
    auto* outer = eng::Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto* inner = eng::Node::create();
    inner->setContentSize({40, 20});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 10);
    inner->setRotation(90);  // clockwise
    outer->addChild(inner);
    app.scene().addChild(outer);

    // The anchor of inner sits at 10, 10 in outer, so in the world it is 100 + 2 * 10 = 120 and 50
    // + 2 * 10 = 70.
    const eng::Vec2 world = inner->convertToWorldSpaceAR({0, 0});
    EXPECT_NEAR(world.x, 120, 1e-4);
    EXPECT_NEAR(world.y, 70, 1e-4);
    // A clockwise quarter turn takes 10, 0 to 0, -10. Added to the position this is 10, 0 in
    // outer, and so 120, 50 in the world.
    const eng::Vec2 right = inner->convertToWorldSpaceAR({10, 0});  // turns downwards
    EXPECT_NEAR(right.x, 120, 1e-4);
    EXPECT_NEAR(right.y, 50, 1e-4);
    const eng::Vec2 back = inner->convertToNodeSpaceAR(right);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);

    // The box is in the parent's space, so outer's scale of 2 does not enter into it.
    const eng::Rect box = inner->getBoundingBox();  // rotated: 20 wide, 40 high
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);
}

TEST(Node, IgnoringTheAnchorPlacesTheBottomLeftCorner)
{
    test::HeadlessApp app;
    auto* node = eng::Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 100);
    // The anchor lies at half the size, 50, 25, so the corner is at 200 - 50 = 150 and 100 - 25 =
    // 75. With the anchor ignored the corner is the position itself, while the anchor in points
    // stays the same.
    EXPECT_EQ(node->getBoundingBox(), (eng::Rect{150, 75, 100, 50}));
    node->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(node->getBoundingBox(), (eng::Rect{200, 100, 100, 50}));
    EXPECT_EQ(node->getAnchorPointInPoints(), (eng::Vec2{50, 25}));
}

TEST(Node, SceneSizeIsTheFrameSize)
{
    test::HeadlessApp app({1920, 1080});
    EXPECT_EQ(app.director().getVisibleSize(), (eng::Size{1920, 1080}));
    EXPECT_EQ(app.scene().getContentSize(), (eng::Size{1920, 1080}));
    // Flips y against the frame height, 1080 - 30 = 1050, and leaves x alone.
    EXPECT_EQ(app.director().convertToGL({10, 30}), (eng::Vec2{10, 1050}));
}

TEST(Node, AddingTwiceOrToItselfIsIgnored)
{
    test::HeadlessApp app;
    auto* a = eng::Node::create();
    auto* b = eng::Node::create();
    a->addChild(b);
    a->addChild(b);
    a->addChild(a);
    b->addChild(nullptr);
    // A count of 1 rules out both the repeated add and a as its own child.
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getParent(), a);
}

}  // namespace
