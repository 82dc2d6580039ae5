/*
 * Checks the battle map: how children are registered by tag, how path nodes are linked, how grid
 * cells and active units are tracked, what the nearest-node and detour queries return, and what is
 * let go at the end. Most tests start from a fresh MapFixture, add tagged nodes through its add(),
 * and compare the answers with coordinates small enough to work out by hand. Two tests use
 * RWmapNode::ref() and clearRef() directly, because they are about the lifetime of the shared map
 * itself. Lifetimes are measured by the live count of CountedNode, after app.step(0) has emptied
 * the autorelease pool.
 */
#include "game/battle/map/RWmapNode.h"

#include <gtest/gtest.h>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/scene.h"
#include "tests/game/battle/map/mapTestKit.h"

namespace {

using maptest::CountedNode;
using maptest::MapFixture;

// The tolerance covers float rounding in projected points; an output that must stay untouched is
// compared exactly instead.
void expectNear(eng::Vec2 actual, eng::Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST(RWmapNode, RefIsOneMapPerBattleAndForgetsAMapThatDied)
{
    test::HeadlessApp app;
    // The map is shared by the whole process, so one left by an earlier test has to go first or
    // ref() would return it.
    RWmapNode::clearRef();
    RWmapNode* first = RWmapNode::ref();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RWmapNode::ref(), first);
    // The scene keeps the first map alive past clearRef(), so the second cannot land at the same
    // address and spoil the comparison below.
    app.scene().addChild(first);
    RWmapNode::clearRef();
    RWmapNode* second = RWmapNode::ref();
    EXPECT_NE(second, first);
    EXPECT_EQ(RWmapNode::current(), second);
    app.step(0);  // the unheld second map dies with the pool
    // Unlike ref(), current() makes no new map, so it can show that the pointer to the dead one
    // was dropped.
    EXPECT_EQ(RWmapNode::current(), nullptr);
}

TEST(RWmapNode, OnlyTheAddWithZOrderAndTagRegistersAChild)
{
    MapFixture f;
    eng::Node* plain = eng::Node::create();
    eng::Node* withZ = eng::Node::create();
    f.map->addChild(plain);
    f.map->addChild(withZ, 4);
    EXPECT_EQ(DKNode::of(plain), nullptr);
    EXPECT_EQ(DKNode::of(withZ), nullptr);

    eng::Node* mount = f.add(TAG_MOUNT, 10, 10);
    eng::Node* obstacle = f.add(TAG_OBSTACLE, 20, 20);
    eng::Node* camp = f.add(TAG_BASECAMP, 30, 30);
    eng::Node* path = f.add(7, 40, 40);
    for (eng::Node* n : {mount, obstacle, camp, path}) {
        EXPECT_NE(DKNode::of(n), nullptr);
    }
    EXPECT_EQ(f.map->getMountNodes(), std::vector<eng::Node*>{mount});
    // A mount also blocks the way, so it stands in both lists, in the order of adding.
    EXPECT_EQ(f.map->getObstacleNodes(), (std::vector<eng::Node*>{mount, obstacle}));
    EXPECT_EQ(f.map->getBaseCamp(), camp);
    // The fixture passes the truncated -y as z order, and the map leaves it as given.
    EXPECT_EQ(path->getLocalZOrder(), -40);
}

TEST(RWmapNode, LinkNodeLinksPathNodesBothWaysOnly)
{
    MapFixture f;
    eng::Node* a = f.add(1, 0, 0);
    eng::Node* b = f.add(2, 3, 4);
    f.add(TAG_MOUNT, 9, 9);
    // A mount cannot be linked and tag 77 belongs to no child. Both calls must fail without
    // leaving half a link on node 1, which the check of a's empty list covers.
    EXPECT_FALSE(f.map->link_Node(1, TAG_MOUNT));
    EXPECT_FALSE(f.map->link_Node(1, 77));
    EXPECT_TRUE(DKNode::of(a)->getLinks().empty());
    EXPECT_TRUE(f.map->link_Node(1, 2));
    EXPECT_EQ(DKNode::of(a)->getLinks().at(0), b);
    EXPECT_EQ(DKNode::of(b)->getLinks().at(0), a);
    // The offset (3, 4) gives a length of sqrt(9 + 16) = 5.
    EXPECT_FLOAT_EQ(DKNode::of(b)->getMaxLinkLength(), 5);
}

TEST(RWmapNode, UnlinkLeavesOneWayLinksIntoTheNode)
{
    MapFixture f;
    eng::Node* a = f.add(1, 0, 0);
    eng::Node* b = f.add(2, 10, 0);
    eng::Node* x = f.add(3, 0, 10);
    f.map->link_Node(1, 2);
    // Linking through x's own record makes only x list a; link_Node would have written both sides.
    DKNode::of(x)->link(a, x);
    EXPECT_TRUE(f.map->unlink_Node(a));
    EXPECT_TRUE(DKNode::of(a)->getLinks().empty());
    // The far side of the mutual link goes too, while the link from x, which a does not list,
    // stays.
    EXPECT_TRUE(DKNode::of(b)->getLinks().empty());
    EXPECT_TRUE(DKNode::of(x)->getLinks().contains(a));

    DKNode::of(b)->link(b, b);  // a node linked to itself unlinks cleanly too
    DKNode::of(b)->link(x, b);
    // At this point b lists itself and x, but x does not list b back, so the removal has to cope
    // with a self link and a one-sided link at once.
    f.map->removeChild(b);
    EXPECT_EQ(f.map->getChildByTag(2), nullptr);
}

TEST(RWmapNode, RemovingAMountTakesItOffTheLists)
{
    MapFixture f;
    eng::Node* mount = f.add(TAG_MOUNT, 10, 10);
    eng::Node* camp = f.add(TAG_BASECAMP, 30, 30);
    f.map->removeChild(mount);
    f.map->removeChild(camp);
    EXPECT_TRUE(f.map->getMountNodes().empty());
    EXPECT_TRUE(f.map->getObstacleNodes().empty());
    EXPECT_EQ(f.map->getBaseCamp(), nullptr);
    std::vector<eng::Vec2> detours;
    // This walk runs straight through (10, 10), where the mount stood, far enough from the start
    // to count. An entry left on the obstacle list would therefore yield a detour.
    f.map->getPathFindList({0, 10}, {100, 10}, &detours);
    EXPECT_TRUE(detours.empty());
}

TEST(RWmapNode, GridRegistrationTruncatesTowardZeroAndIgnoresCellsOffTheGrid)
{
    MapFixture f;  // cells 100 x 100
    eng::Node* unit = eng::Node::create();
    struct Case {
        float x, y;
        int col, row;
        bool registered;
    };
    // The grid has columns 0 to 8 and rows 0 to 4. With cells of 100, -5 / 100 truncates to 0 and
    // counts as inside, while -150 / 100 truncates to -1. The huge y must come out as 5, one past
    // the last row, because converting such a float straight to int is undefined.
    const Case cases[] = {
        {-5, 50, 0, 0, true},      // less than a cell left of the picture: column 0
        {-150, 50, -1, 0, false},  // further out: nowhere
        {850, 499, 8, 4, true},   {900, 50, 9, 0, false},  // beyond column 8
        {50, 1e30f, 0, 5, false},
    };
    for (const Case& c : cases) {
        const sGPoint gp = f.map->gridPosOf({c.x, c.y});
        EXPECT_EQ(gp, sGPoint(c.col, c.row)) << c.x << "," << c.y;
        f.map->enterGrid(unit, gp);
        // getGrid() clamps, so for column -1 this looks into cell (0, 0) and proves that enterGrid
        // did not store the unit in the edge cell.
        const bool inCell = f.map->getGrid(gp).contains(unit);
        EXPECT_EQ(inCell, c.registered) << c.x << "," << c.y;
        // The same unit serves each case, so it has to leave the cell before the next one starts.
        f.map->exitGrid(unit, gp);
        EXPECT_FALSE(f.map->getGrid(gp).contains(unit));
    }
    // An exit from a cell off the grid does not touch the clamped edge cell.
    f.map->enterGrid(unit, {0, 0});
    f.map->exitGrid(unit, {-1, 0});
    EXPECT_TRUE(f.map->getGrid({0, 0}).contains(unit));
}

TEST(RWmapNode, AGridCellMayHoldAnObjectTwiceAndLosesOneCopyPerExit)
{
    MapFixture f;
    eng::Node* unit = eng::Node::create();
    f.map->enterGrid(unit, {2, 3});
    f.map->enterGrid(unit, {2, 3});
    // A cell keeps duplicates, unlike a path node, where entering twice counts once. Enter and
    // exit calls must therefore be paired.
    EXPECT_EQ(f.map->getGrid({2, 3}).size(), 2u);
    f.map->exitGrid(unit, {2, 3});
    EXPECT_EQ(f.map->getGrid({2, 3}).size(), 1u);
    // Comparing addresses shows that the lookup returns the stored cell itself, not a copy, and
    // that (-3, 99) is pulled to column 0 and row 4.
    EXPECT_EQ(&f.map->getGrid({-3, 99}), &f.map->getGrid({0, 4})) << "lookups clamp";
}

TEST(RWmapNode, RangeBlockClampsToTheGrid)
{
    MapFixture f;
    f.map->setCellSize(40, 25);
    sGPoint out[2];
    // out[0] receives the low corner and out[1] the high one. Here the low corner is (-40, -40),
    // which clamps to cell (0, 0).
    f.map->getGridwithPosRange({10, 10}, 50, out);
    EXPECT_EQ(out[0], sGPoint(0, 0));
    EXPECT_EQ(out[1], sGPoint(1, 2));  // trunc(60 / 40), trunc(60 / 25)
    // Even the low corner is past the grid: 850 / 40 gives column 21 and 150 / 25 gives row 6.
    // Both corners therefore end on the last cell.
    f.map->getGridwithPosRange({1000, 300}, 150, out);
    EXPECT_EQ(out[0], sGPoint(8, 4));
    EXPECT_EQ(out[1], sGPoint(8, 4));
}

TEST(RWmapNode, GridQueriesStaySafeBeforeTheCellSizeIsKnown)
{
    MapFixture f;
    f.map->setCellSize(0, 0);
    sGPoint out[2];
    // Dividing by a cell size of 0 gives plus or minus infinity for these corners, and both must
    // still end inside the grid.
    f.map->getGridwithPosRange({10, -10}, 50, out);
    for (const sGPoint& gp : out) {
        // A position that validateGridPos leaves unchanged is one that already lies on the grid.
        EXPECT_EQ(gp, RWmapNode::validateGridPos(gp));
    }
    const sGPoint gp = f.map->gridPosOf({0, 0});  // 0 / 0
    // NaN has no right column, so the test asks only for a bounded one; -1 and MAP_COLS are the
    // two values just off the grid.
    EXPECT_GE(gp.col, -1);
    EXPECT_LE(gp.col, MAP_COLS);
}

TEST(RWmapNode, ActiveUnitsAreCountedAtNodesAndInTheRefuge)
{
    MapFixture f;
    f.add(1, 0, 0);
    f.add(2, 10, 0);
    eng::Node* u1 = eng::Node::create();
    eng::Node* u2 = eng::Node::create();
    eng::Node* teleporting = eng::Node::create();
    f.map->enterNode(u1, 1);
    f.map->enterNode(u1, 1);  // no duplicates at a node
    f.map->enterNode(u2, 2);
    f.map->enterNode(u2, 12345);  // unknown tag: ignored
    f.map->enterRefugeNode(teleporting);
    f.map->enterGrid(u1, {0, 0});  // the grid does not count
    // One for u1 at node 1, one for u2 at node 2 and one in the refuge.
    EXPECT_EQ(f.map->getNumOfActiveUnit(), 3);
    f.map->exitNode(u1, 1);
    f.map->exitRefugeNode(teleporting);
    EXPECT_EQ(f.map->getNumOfActiveUnit(), 1);

    sWayPoint wp;
    wp.nodeTag = 1;
    // A way point with nothing but a node tag is enough: enterPos and exitPos reach the same
    // register as enterNode and exitNode.
    wp.enterPos(u1);
    EXPECT_TRUE(DKNode::of(f.map->getChildByTag(1))->getDNodes().contains(u1));
    wp.exitPos(u1);
    EXPECT_EQ(f.map->getNumOfActiveUnit(), 1);
}

TEST(RWmapNode, NearTowersAreStrictlyInsideTheRangeInAddingOrder)
{
    MapFixture f;
    eng::Node* m1 = f.add(TAG_MOUNT, 100, 0);
    f.add(TAG_MOUNT, 0, 101);
    eng::Node* m3 = f.add(TAG_MOUNT, -50, 0);
    f.add(TAG_OBSTACLE, 1, 1);
    std::vector<eng::Node*> out{nullptr};
    f.map->getNearTowers({0, 0}, out, 100.001f);
    // m1 at distance 100 comes before m3 at 50, so the order is that of adding, not of nearness.
    // The mount at 101 is out of range, and the marker at (1, 1) is no mount.
    EXPECT_EQ(out, (std::vector<eng::Node*>{nullptr, m1, m3})) << "appends, keeps what was there";
    out.clear();
    f.map->getNearTowers({0, 0}, out, 100);
    // A mount exactly at the range no longer counts, so m1 drops out.
    EXPECT_EQ(out, std::vector<eng::Node*>{m3});
}

TEST(RWmapNode, NearestWayNodeSkipsFixedObjectsAndPrefersTheEarlierChildOnTies)
{
    MapFixture f;
    f.add(TAG_MOUNT, 0, 0);
    f.add(TAG_BASECAMP, 1, 0);
    f.add(TAG_OBSTACLE, 0, 1);
    EXPECT_EQ(f.map->getNearWayNodeIndex({0, 0}, false), -1);
    EXPECT_EQ(f.map->getNearWayNode({0, 0}, false), nullptr);
    std::vector<eng::Node*> out{nullptr};
    EXPECT_FALSE(f.map->getNodesInRange({0, 0}, 100, &out));
    // The list is emptied even when the call fails, unlike getNearTowers, which appends.
    EXPECT_TRUE(out.empty());

    f.add(5, 10, 0);
    eng::Node* left = f.add(6, -10, 0);
    // The index counts all children of the map, so the three fixed objects take 0 to 2. Both path
    // nodes are 10 away and the earlier one wins.
    EXPECT_EQ(f.map->getNearWayNodeIndex({0, 0}, false), 3);
    // From (-1, 0) the distances are 11 and 9, so the tie is gone and the later child wins.
    EXPECT_EQ(f.map->getNearWayNodeIndex({-1, 0}, false), 4);
    EXPECT_EQ(f.map->getNearWayNode({-1, 0}, false), left);
}

TEST(RWmapNode, NearestWayNodeCanSkipEndPoints)
{
    MapFixture f;
    // In the chain 1 - 2 - 3 - 4 every node is an end point or next to one;
    // closing the ring makes them all inner points.
    f.add(1, 0, 0);
    f.add(2, 100, 0);
    f.add(3, 200, 0);
    f.add(4, 300, 0);
    f.map->link_Node(1, 2);
    f.map->link_Node(2, 3);
    f.map->link_Node(3, 4);
    // Nodes 1 and 4 have a single link each, and 2 and 3 lie next to them, so all four are
    // skipped.
    EXPECT_EQ(f.map->getNearWayNodeIndex({0, 0}, true), -1);
    f.map->link_Node(4, 1);
    EXPECT_EQ(f.map->getNearWayNodeIndex({0, 0}, true), 0);
    eng::Node* plain = eng::Node::create();
    plain->setPosition(1, 0);
    f.map->addChild(plain);  // no record, so no links: an end point
    // The plain node lies exactly on the query point but is skipped as an end point, which leaves
    // node 1 at distance 1.
    EXPECT_EQ(f.map->getNearWayNodeIndex({1, 0}, true), 0);
    // With end points allowed, a child without a record competes too and wins at distance 0.
    EXPECT_EQ(f.map->getNearWayNodeIndex({1, 0}, false), 4);
}

TEST(RWmapNode, NodesInRangeStartWithTheNearestNodeAndFollowLinks)
{
    MapFixture f;
    eng::Node* a = f.add(1, 0, 0);
    eng::Node* b = f.add(2, 50, 0);
    f.add(3, 1000, 0);
    f.map->link_Node(1, 2);
    f.map->link_Node(2, 3);  // b's long link reaches back far
    EXPECT_FALSE(f.map->getNodesInRange({0, 0}, 100, nullptr));
    std::vector<eng::Node*> out{nullptr, nullptr};
    // The range is given squared here, unlike in getNearTowers. From (10, 0), a is 10 and b is 40
    // away.
    ASSERT_TRUE(f.map->getNodesInRange({10, 0}, 100 * 100, &out));
    // The two placeholders were replaced, not added to. Node 3 is linked to b but stays out at a
    // distance of 990.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(out[1], b);
}

TEST(RWmapNode, NearPathPrefersTheLowerRouteAndKeepsTheIndexWhenNothingFits)
{
    MapFixture f;
    f.add(1, 0, 0);
    f.add(2, 100, 0);
    f.add(3, 200, 0);
    f.add(4, 0, 500);
    f.map->getRoute(2)->nodeTags = {1, 2, 3};
    f.map->getRoute(5)->nodeTags = {3, 2};
    for (int r = 0; r < MAX_ROUTES; ++r) {
        f.map->getRoute(r)->UpdateRoute();
    }
    int index = -7;
    // Node 2 is nearest and sits at index 1 on both routes, so only the address of the way points
    // tells that route 2 was chosen over route 5.
    EXPECT_EQ(f.map->getNearPathFromPos({110, 5}, index, false), &f.map->getRoute(2)->wayPoints);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(f.map->getNearPathFromPos({180, 5}, index, false), &f.map->getRoute(2)->wayPoints);
    // Node 3 is the last point of route 2 but the first of route 5, so here the index confirms the
    // choice as well.
    EXPECT_EQ(index, 2);

    index = -7;
    EXPECT_EQ(f.map->getNearPathFromPos({0, 480}, index, false), nullptr)
        << "node 4 is on no route";
    // A caller's index survives a failed search, so the null result has to be checked before the
    // index is used.
    EXPECT_EQ(index, -7);
    f.map->reset();
    EXPECT_EQ(f.map->getNearPathFromPos({0, 480}, index, false), nullptr);
    EXPECT_EQ(f.map->getRoute(MAX_ROUTES), nullptr);
    EXPECT_EQ(f.map->getRoute(-1), nullptr);
}

TEST(RWmapNode, NearPosOnPathProjectsOntoTheNearestNodesSegments)
{
    MapFixture f;
    f.add(1, 0, 0);
    f.add(2, 400, 0);
    f.add(3, 0, -300);
    f.map->link_Node(1, 2);
    f.map->link_Node(1, 3);
    eng::Vec2 out{-1, -1};
    ASSERT_TRUE(f.map->getNearPosFromPath({120, 50}, out, false, 160));
    // Node 1 is nearest at 130. On its segment to node 2 the point projects to (120, 0), 50 away,
    // which beats the clamped projection on the segment to node 3.
    expectNear(out, {120, 0});
    // Exactly maxDist away still counts.
    ASSERT_TRUE(f.map->getNearPosFromPath({100, 160}, out, false, 160));
    expectNear(out, {100, 0});
    out = {-1, -1};
    EXPECT_FALSE(f.map->getNearPosFromPath({100, 160.5f}, out, false, 160));
    EXPECT_EQ(out, eng::Vec2(-1, -1)) << "untouched on failure";
    // Behind node 1 the projection clamps to the node itself.
    ASSERT_TRUE(f.map->getNearPosFromPath({-30, 40}, out, false, 160));
    expectNear(out, {0, 0});
}

TEST(RWmapNode, FreeWalkStepsAroundObstaclesInWalkingOrder)
{
    MapFixture f;
    f.add(TAG_MOUNT, 300, 10);
    f.add(TAG_MOUNT, 100, -10);
    f.add(TAG_MOUNT, 200, 200);  // far from the line
    std::vector<eng::Vec2> list{{-1, -1}};
    f.map->getPathFindList({0, 0}, {400, 0}, &list);
    // A detour point lies 60 from the mount's centre, across the line: -10 + 60 = 50 and 10 - 60 =
    // -50. The mount at x 100 was added second but is passed first.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], eng::Vec2(-1, -1)) << "appends";
    EXPECT_EQ(list[1], eng::Vec2(100, 50)) << "walker's side of the mount below the line";
    EXPECT_EQ(list[2], eng::Vec2(300, -50));
}

TEST(RWmapNode, FreeWalkEdgeCases)
{
    struct Case {
        const char* what;
        int tag;
        eng::Vec2 obstacle;
        float scale;
        eng::Vec2 start, end;
        std::vector<eng::Vec2> expected;
    };
    // At scale 2 a marker 20 off the line moves the path to 20 - 21 = -1, while one 22 off is
    // ignored. A mount on the line has no nearer side, so its own position is returned. An
    // obstacle 4 from the start is ignored, but at 4.01 it counts and gives 4.01 - 60 = -55.99.
    const Case cases[] = {
        {"start and end closer than 2", TAG_MOUNT, {0, 0}, 1, {0, 0}, {1, 1}, {}},
        {"mount exactly on the line", TAG_MOUNT, {200, 0}, 1, {0, 0}, {400, 0}, {{200, 0}}},
        {"marker of scale 2, 20 from the line",
         TAG_OBSTACLE,
         {200, 20},
         2,
         {0, 0},
         {400, 0},
         {{200, -1}}},
        {"marker of scale 2, 22 from the line", TAG_OBSTACLE, {200, 22}, 2, {0, 0}, {400, 0}, {}},
        {"obstacle at the destination", TAG_MOUNT, {398, 0}, 1, {0, 0}, {400, 0}, {}},
        {"obstacle at the start", TAG_MOUNT, {0, 4}, 1, {0, 0}, {400, 0}, {}},
        {"just beyond the start", TAG_MOUNT, {0, 4.01f}, 1, {0, 0}, {400, 0}, {{0, -55.99f}}},
    };
    for (const Case& c : cases) {
        // A new map for each case keeps the obstacles of earlier cases out of the result.
        MapFixture f;
        f.add(c.tag, c.obstacle.x, c.obstacle.y, c.scale);
        std::vector<eng::Vec2> list;
        f.map->getPathFindList(c.start, c.end, &list);
        ASSERT_EQ(list.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_NEAR(list[i].x, c.expected[i].x, 1e-3) << c.what;
            EXPECT_NEAR(list[i].y, c.expected[i].y, 1e-3) << c.what;
        }
    }
    MapFixture empty;
    std::vector<eng::Vec2> list;
    empty.map->getPathFindList({0, 0}, {400, 0}, &list);
    // A null list is accepted and simply receives nothing.
    empty.map->getPathFindList({0, 0}, {400, 0}, nullptr);
    EXPECT_TRUE(list.empty());
}

TEST(RWmapNode, ResetEmptiesEverythingAndFreesThePathNodes)
{
    MapFixture f;
    f.add(1, 0, 0);
    f.add(2, 10, 0);
    f.add(TAG_MOUNT, 0, 50);
    f.add(TAG_BASECAMP, 0, 90);
    f.map->link_Node(1, 2);
    f.map->getRoute(0)->nodeTags = {1, 2};
    f.map->getRoute(0)->UpdateRoute();
    f.map->getRoute(0)->nextLane = 3;
    f.map->enterNode(CountedNode::create(), 1);
    f.map->enterRefugeNode(CountedNode::create());
    f.map->enterGrid(CountedNode::create(), {1, 1});
    // Emptying the pool leaves the three units held only by the node, refuge and grid
    // registrations. With the four children that makes seven.
    f.app.step(0);
    ASSERT_EQ(CountedNode::alive(), 7);

    f.map->reset();
    // No step comes between reset() and this count, so the map must have released the last
    // references itself.
    EXPECT_EQ(CountedNode::alive(), 0) << "links and registrations no longer keep anything alive";
    EXPECT_EQ(f.map->getChildrenCount(), 0u);
    EXPECT_EQ(f.map->getBaseCamp(), nullptr);
    EXPECT_TRUE(f.map->getMountNodes().empty());
    EXPECT_TRUE(f.map->getObstacleNodes().empty());
    EXPECT_EQ(f.map->getNumOfActiveUnit(), 0);
    EXPECT_TRUE(f.map->getGrid({1, 1}).empty());
    for (int r = 0; r < MAX_ROUTES; ++r) {
        const sRouteEdit& route = *f.map->getRoute(r);
        // A route slot keeps its own number through a reset; the rest of it goes back to empty or
        // zero.
        EXPECT_EQ(route.routeNo, r);
        EXPECT_TRUE(route.nodeTags.empty());
        EXPECT_TRUE(route.wayPoints.empty());
        EXPECT_EQ(route.totalLength, 0);
        EXPECT_EQ(route.nextLane, 0);
    }
}

TEST(RWmapNode, ABattlesMapIsFreedWithEverythingItHeldWhenTheBattleEnds)
{
    test::HeadlessApp app;
    RWmapNode::clearRef();
    {
        eng::Node* stagePicture = eng::Node::create();
        app.scene().addChild(stagePicture);
        RWmapNode* map = RWmapNode::ref();
        stagePicture->addChild(map, 3);
        map->setCellSize(100, 100);
        // A small ring of path nodes, linked both ways, with a route over it.
        for (int tag = 1; tag <= 4; ++tag) {
            eng::Node* node = CountedNode::create();
            node->setPosition(static_cast<float>(tag * 100), 50);
            map->addChild(node, -50, tag);
        }
        eng::Node* mount = CountedNode::create();
        mount->setPosition(250, 120);
        map->addChild(mount, -120, TAG_MOUNT);
        for (int tag = 1; tag <= 4; ++tag) {
            // The expression tag % 4 + 1 maps 4 back to 1 and closes the ring. Nodes that hold
            // each other this way would outlive the map if their links were not cut when it goes.
            map->link_Node(tag, tag % 4 + 1);
        }
        map->getRoute(0)->nodeTags = {1, 2, 3, 4};
        map->getRoute(0)->UpdateRoute();
        // Units registered everywhere a battle registers them.
        for (int i = 0; i < 6; ++i) {
            eng::Node* unit = CountedNode::create();
            // Six units over four way points put two units each on the first two. Each unit is
            // also entered in a grid cell, so it is held from two places.
            map->getRoute(0)->wayPoints[static_cast<std::size_t>(i % 4)].enterPos(unit);
            map->enterGrid(unit, map->gridPosOf({static_cast<float>(i * 90), 50}));
        }
        map->enterRefugeNode(CountedNode::create());
        std::vector<eng::Vec2> walk;
        map->getPathFindList({0, 120}, {500, 120}, &walk);
        std::vector<eng::Node*> near;
        map->getNodesInRange({150, 50}, 200 * 200, &near);
        app.step(0);
        // Four path nodes, one mount, six units and the one in the refuge.
        ASSERT_EQ(CountedNode::alive(), 12);

        // No reset() is called before this, so letting the map go has to release all that it
        // holds.
        stagePicture->removeFromParent();  // the battle node goes, and the picture with it
    }
    app.step(0);
    EXPECT_EQ(CountedNode::alive(), 0);
    EXPECT_EQ(RWmapNode::current(), nullptr);
    EXPECT_EQ(eng::AutoreleasePool::pendingCount(), 0u);
}

}  // namespace
