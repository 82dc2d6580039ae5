/*
 * Builds small maps of linked nodes and checks the links themselves, the end-point rule and the
 * walk that gathers linked nodes near a point. DKNode::of() gives the link data belonging to a map
 * node, and link() adds to that node's side only, so a two-way connection takes two calls. The
 * walk depends on the longest link length that link() records, which is why that value is tested
 * first.
 */
#include "game/battle/map/DKNode.h"

#include <gtest/gtest.h>

#include "game/battle/map/RWmapNode.h"
#include "tests/game/battle/map/mapTestKit.h"

namespace {

using maptest::MapFixture;

TEST(DKNode, LinkIsOneWayWithoutDuplicatesAndKeepsTheLongestLength)
{
    MapFixture f;
    eng::Node* a = f.add(1, 0, 0);
    eng::Node* b = f.add(2, 30, 40);
    eng::Node* c = f.add(3, 6, 8);
    DKNode* ra = DKNode::of(a);
    ASSERT_NE(ra, nullptr);
    // Before the first link the value lies below any real distance, so even a link of length 0
    // would replace it.
    EXPECT_FLOAT_EQ(ra->getMaxLinkLength(), -0.1f);

    EXPECT_TRUE(ra->link(b, a));
    EXPECT_FALSE(ra->link(b, a));
    EXPECT_FALSE(ra->link(nullptr, a));
    EXPECT_TRUE(ra->link(c, a));
    // b is 50 away (30, 40) and c only 10 (6, 8), so the shorter link added later must not lower
    // the value.
    EXPECT_FLOAT_EQ(ra->getMaxLinkLength(), 50.0f);
    ASSERT_EQ(ra->getLinks().size(), 2u);
    EXPECT_EQ(ra->getLinks().at(0), b);
    EXPECT_EQ(ra->getLinks().at(1), c);
    EXPECT_TRUE(DKNode::of(b)->getLinks().empty());
}

TEST(DKNode, EndPointsCountOnlyTheNodesOwnLinksAndThoseOfItsNeighbours)
{
    MapFixture f;
    // hub links to a, b, c; a and b link back and on to each other, c only back.
    eng::Node* hub = f.add(1, 0, 0);
    eng::Node* a = f.add(2, 10, 0);
    eng::Node* b = f.add(3, 0, 10);
    eng::Node* c = f.add(4, -10, 0);
    for (eng::Node* n : {a, b, c}) {
        DKNode::of(hub)->link(n, hub);
        DKNode::of(n)->link(hub, n);
    }
    DKNode::of(a)->link(b, a);
    DKNode::of(b)->link(a, b);

    EXPECT_TRUE(DKNode::of(c)->isEndPoint()) << "one link";
    EXPECT_TRUE(DKNode::of(hub)->isEndPoint()) << "three links, but neighbour c has one";
    // With a second link for c, no neighbour of the hub has a single link any more, so the hub
    // stops being an end point.
    DKNode::of(c)->link(a, c);
    EXPECT_FALSE(DKNode::of(hub)->isEndPoint());
    EXPECT_FALSE(DKNode::of(a)->isEndPoint());
}

TEST(DKNode, LinkedNodesInRangeAdmitANodeWhoseLongLinkPassesNearby)
{
    MapFixture f;
    // Squared range 2500; L lies 100 away. Its longest link decides:
    // 10000 < 2500 + 80^2 fails, 10000 < 2500 + 90^2 passes.
    struct Case {
        float linkLength;
        bool admitted;
    };
    for (const Case c : {Case{80, false}, Case{90, true}}) {
        // Clears the nodes of the previous round, so the same ids can be used again.
        f.map->reset();
        eng::Node* n = f.add(1, 0, 0);
        eng::Node* l = f.add(2, 100, 0);
        // Placed straight above l, so the length of the link equals c.linkLength.
        eng::Node* far = f.add(3, 100, c.linkLength);
        DKNode::of(n)->link(l, n);
        DKNode::of(l)->link(far, l);
        // The list starts with n itself, so a result of 1 means that nothing was added.
        std::vector<eng::Node*> out{n};
        EXPECT_EQ(DKNode::of(n)->getLinkedNodeInRange({0, 0}, 2500, out), c.admitted ? 2u : 1u)
            << "link length " << c.linkLength;
    }
}

TEST(DKNode, LinkedNodeWalkIsDepthFirstAndStopsAtNodesOutOfRange)
{
    MapFixture f;
    // n -> a -> a2 -> n, n -> b -> far -> x: a2 comes before b, and x (close to
    // the point, but only reachable through the far node) is never reached.
    eng::Node* n = f.add(1, 0, 0);
    eng::Node* a = f.add(2, 10, 0);
    eng::Node* a2 = f.add(3, 20, 0);
    eng::Node* b = f.add(4, 0, 10);
    // Its link to x is about 495 long, and 1000 + 245050 is still less than its squared distance
    // of 250000, so it stays out.
    eng::Node* farNode = f.add(5, 500, 0);
    eng::Node* x = f.add(6, 5, 5);
    DKNode::of(n)->link(a, n);
    DKNode::of(n)->link(b, n);
    DKNode::of(a)->link(a2, a);
    DKNode::of(a2)->link(n, a2);
    DKNode::of(b)->link(farNode, b);
    DKNode::of(farNode)->link(x, farNode);
    // n is already in the list, so the link from a2 back to n does not start the walk over.
    std::vector<eng::Node*> out{n};
    DKNode::of(n)->getLinkedNodeInRange({0, 0}, 1000, out);
    ASSERT_EQ(out.size(), 4u) << "far node rejected, so x behind it is never visited";
    EXPECT_EQ(out[1], a);
    EXPECT_EQ(out[2], a2);
    EXPECT_EQ(out[3], b);
}

}  // namespace
