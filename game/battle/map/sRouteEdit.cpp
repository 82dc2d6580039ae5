/*
 * Turns a route's list of node tags into way points that carry position, heading and distance to
 * the end. Changed tags have no effect on walkers until UpdateRoute runs again. Clearing keeps the
 * owner, so a reused route still looks its tags up on the same map.
 */
#include "game/battle/map/sRouteEdit.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/platform.h"
#include "engine/scene/node.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/mapGeometry.h"

void sRouteEdit::UpdateRoute()
{
    wayPoints.clear();
    if (nodeTags.empty()) {
        return;
    }
    float total = 0;
    for (int tag : nodeTags) {
        eng::Node* child = owner ? owner->getChildByTag(tag) : pRWMAP_getChildByTag(tag);
        if (!child) {
            char text[128];
            std::snprintf(text, sizeof text,
                          "sRouteEdit:UpdateRoute === Route No:%i Node tag not found:%i", routeNo,
                          tag);
            eng::showMessageBox(text, "ERROR:PATH NODE NOT VALID");
            continue;
        }
        sWayPoint wp;
        wp.nodeTag = tag;
        wp.x = child->getPositionX();
        wp.y = child->getPositionY();
        // A tag that was skipped leaves no gap: the segment is measured from the last point that
        // was found.
        if (!wayPoints.empty()) {
            const sWayPoint& prev = wayPoints.back();
            const eng::Vec2 d{wp.x - prev.x, wp.y - prev.y};
            wp.segLength = d.length();
            wp.angle = dkDirectionAngle(d.x, d.y);
            wp.dir = d.normalized();
            // A unit placed at the first point faces along the second segment.
            if (wayPoints.size() == 2) {
                wayPoints.front().angle = wp.angle;
                wayPoints.front().dir = wp.dir;
            }
        }
        wayPoints.push_back(wp);
        total += wp.segLength;
    }
    if (!wayPoints.empty()) {
        wayPoints.back().remaining = 0;
        // Runs backwards from the last point: segment lengths 0, 30, 40 give remaining 70, 40, 0.
        // The test i-- > 0 ends the unsigned index at 0 without wrapping.
        for (std::size_t i = wayPoints.size() - 1; i-- > 0;) {
            wayPoints[i].remaining = wayPoints[i + 1].remaining + wayPoints[i + 1].segLength;
        }
    }
    totalLength = total;
}

// Counts positions in nodeTags, which differ from those in wayPoints once a tag has been skipped.
int sRouteEdit::isIncludeNode(int tag) const
{
    const auto it = std::find(nodeTags.begin(), nodeTags.end(), tag);
    return it == nodeTags.end() ? -1 : static_cast<int>(it - nodeTags.begin());
}

int sRouteEdit::clampWayIndex(int step) const
{
    if (wayPoints.empty()) {
        return -1;
    }
    const int last = static_cast<int>(wayPoints.size()) - 2;
    // With four points, step 3 becomes 2, so the point ahead still exists.
    return std::max(0, std::min(last, step));
}

void sRouteEdit::clear(int number)
{
    nodeTags.clear();
    wayPoints.clear();
    routeNo = number;
    totalLength = 0;
    nextLane = 0;
}
