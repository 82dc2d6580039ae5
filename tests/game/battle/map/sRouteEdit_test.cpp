/*
 * Checks how a route turns its node tags into way points with lengths, angles, directions and
 * remaining distances. Most tests place nodes on a MapFixture, fill nodeTags and call
 * UpdateRoute(), which looks the tags up on the map. The last two use a bare sRouteEdit, since
 * searching tags and clamping an index need no map.
 */
#include "game/battle/map/sRouteEdit.h"

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "game/battle/map/RWmapNode.h"
#include "tests/game/battle/map/mapTestKit.h"

namespace {

using maptest::MapFixture;

TEST(sRouteEdit, BuildsLengthsAnglesAndRemainingDistances)
{
    MapFixture f;
    f.add(1, 0, 0);
    f.add(2, 0, 100);
    f.add(3, 100, 100);
    sRouteEdit& route = *f.map->getRoute(0);
    route.nodeTags = {1, 2, 3};
    route.UpdateRoute();

    ASSERT_EQ(route.wayPoints.size(), 3u);
    struct Expected {
        float seg, angle, dx, dy, remaining;
    };
    // Each later point describes the leg that leads to it: up (angle 0), then right (90), 100
    // units each. The first point has no such leg and here shows the same angle and direction as
    // the third. The remaining distance falls from 200 to 0.
    const Expected expected[] = {{0, 90, 1, 0, 200}, {100, 0, 0, 1, 100}, {100, 90, 1, 0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        const sWayPoint& wp = route.wayPoints[i];
        EXPECT_EQ(wp.nodeTag, static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(wp.segLength, expected[i].seg) << i;
        EXPECT_FLOAT_EQ(wp.angle, expected[i].angle) << i;
        EXPECT_FLOAT_EQ(wp.dir.x, expected[i].dx) << i;
        EXPECT_FLOAT_EQ(wp.dir.y, expected[i].dy) << i;
        EXPECT_FLOAT_EQ(wp.remaining, expected[i].remaining) << i;
    }
    EXPECT_FLOAT_EQ(route.totalLength, 200);
}

TEST(sRouteEdit, AngleIsMeasuredClockwiseFromUp)
{
    MapFixture f;
    f.add(1, 0, 0);
    f.add(2, 0, -50);    // down
    f.add(3, -50, -50);  // left
    sRouteEdit& route = *f.map->getRoute(1);
    route.nodeTags = {1, 2, 3};
    route.UpdateRoute();
    ASSERT_EQ(route.wayPoints.size(), 3u);
    EXPECT_FLOAT_EQ(route.wayPoints[1].angle, 180);
    // Left comes out as -90, not 270, so code that compares angles has to expect negative values.
    EXPECT_FLOAT_EQ(route.wayPoints[2].angle, -90);
}

TEST(sRouteEdit, AMissingNodeIsReportedOnceAndLeftOut)
{
    MapFixture f;
    f.app.platform().setEchoMessageBoxes(false);
    f.add(1, 0, 0);
    f.add(2, 0, 100);
    sRouteEdit& route = *f.map->getRoute(3);
    route.nodeTags = {1, 99, 2};
    route.UpdateRoute();

    const auto& boxes = f.app.platform().getMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "sRouteEdit:UpdateRoute === Route No:3 Node tag not found:99");
    EXPECT_EQ(boxes[0].title, "ERROR:PATH NODE NOT VALID");
    ASSERT_EQ(route.wayPoints.size(), 2u);
    // The leg runs straight from node 1 to node 2, as if tag 99 had not been listed.
    EXPECT_FLOAT_EQ(route.wayPoints[1].segLength, 100);
    EXPECT_FLOAT_EQ(route.totalLength, 100);
}

TEST(sRouteEdit, ATwoPointRouteLeavesTheFirstPointUnturned)
{
    MapFixture f;
    f.add(1, 0, 0);
    f.add(2, 100, 0);
    sRouteEdit& route = *f.map->getRoute(0);
    route.nodeTags = {1, 2};
    route.UpdateRoute();
    ASSERT_EQ(route.wayPoints.size(), 2u);
    // With only two points the first keeps angle 0 and a zero direction, so it must not be used as
    // a heading.
    EXPECT_EQ(route.wayPoints[0].angle, 0);
    EXPECT_EQ(route.wayPoints[0].dir, eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(route.wayPoints[1].angle, 90);
    EXPECT_FLOAT_EQ(route.wayPoints[0].remaining, 100);
}

TEST(sRouteEdit, RebuildingEmptiesTheWayPointsFirst)
{
    MapFixture f;
    f.add(1, 0, 0);
    f.add(2, 100, 0);
    sRouteEdit& route = *f.map->getRoute(0);
    route.nodeTags = {1, 2};
    route.UpdateRoute();
    const std::vector<sWayPoint>* held = &route.wayPoints;
    route.UpdateRoute();
    EXPECT_EQ(&route.wayPoints, held);
    // Two points again, not four, because the old ones are cleared before the rebuild.
    EXPECT_EQ(route.wayPoints.size(), 2u);

    route.nodeTags.clear();
    route.totalLength = 7;
    route.UpdateRoute();
    EXPECT_TRUE(route.wayPoints.empty());
    EXPECT_EQ(route.totalLength, 7) << "an empty tag list changes nothing else";
}

TEST(sRouteEdit, FindsTheFirstOccurrenceOfATag)
{
    sRouteEdit route;
    route.nodeTags = {4, 7, 9, 7};
    // Tag 7 stands at 1 and 3, and the lower index is returned.
    EXPECT_EQ(route.isIncludeNode(7), 1);
    EXPECT_EQ(route.isIncludeNode(4), 0);
    EXPECT_EQ(route.isIncludeNode(5), -1);
}

TEST(sRouteEdit, LookAheadIndexStaysInsideShortRoutes)
{
    sRouteEdit route;
    EXPECT_EQ(route.clampWayIndex(3), -1) << "no way point at all";
    route.wayPoints.resize(1);
    EXPECT_EQ(route.clampWayIndex(3), 0) << "N - 2 would be -1";
    EXPECT_EQ(route.clampWayIndex(-4), 0);
    route.wayPoints.resize(5);
    EXPECT_EQ(route.clampWayIndex(2), 2);
    // With five points the upper limit is N - 2 = 3, which leaves one more point after the index.
    EXPECT_EQ(route.clampWayIndex(9), 3);
}

}  // namespace
