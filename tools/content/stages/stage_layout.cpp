/*
 * Works out a campaign stage's geometry by arithmetic on its map id, stage index and area style,
 * with no random source, so equal input gives equal output. makeStageLayout looks up the stage and
 * hands it to a builder that lays the roads, picks mount points beside them and puts props on
 * ground still free. Each step reads what earlier ones stored in the shared layout, so their order
 * is fixed. Routes and links name nodes by tag, and findNode turns a tag into a position.
 */
#include "tools/content/stages/stage_layout.h"

#include <algorithm>
#include <cmath>

#include "tools/content/stages/campaign.h"

namespace content {

namespace {

constexpr float kW = static_cast<float>(kStageWidth);
constexpr float kH = static_cast<float>(kStageHeight);
constexpr float kNodeSpacing = 105;  // keeps routes at 8-16 nodes
constexpr float kMountOffset = 75;  // mount point beside its road node
// Less than kMountOffset, so a point beside a straight road passes while one that a bend or a
// second road comes close to is dropped.
constexpr float kMountRoadClearance = 55;
constexpr float kMountSpacing = 100;
constexpr float kEdgeMargin = 60;
constexpr float kCampBeyondRoad = 80;

float dist(MapPoint a, MapPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Projects p onto the line through a and b and clamps to the segment, so a point past an end is
// measured to that end. If a equals b, t stays 0, which avoids dividing by zero.
float distToSegment(MapPoint p, MapPoint a, MapPoint b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return dist(p, {a.x + t * dx, a.y + t * dy});
}

// Per-area road character: how far the roads swing and whether they turn at
// right angles like city blocks.
struct AreaStyle {
    float swing;
    bool blocks;
    const char* props[3];  // decoration pictures in stg/
};

AreaStyle styleOf(int area)
{
    switch (area) {
    case 1: return {90, false, {"deco_cart.png", "deco_car.png", "deco_crate.png"}};
    case 2: return {120, true, {"deco_hydrant.png", "deco_car.png", "deco_bin.png"}};
    case 3: return {140, false, {"deco_grave.png", "deco_tree.png", "deco_cross.png"}};
    case 4: return {170, false, {"deco_balloon.png", "deco_tent.png", "deco_booth.png"}};
    default: return {110, false, {"deco_ambulance.png", "deco_bed.png", "deco_sign.png"}};
    }
}

int routeCountOf(const CampaignStage& stage)
{
    if (stage.index <= 3) {
        return 1;
    }
    if (stage.opensRoute || stage.mapId == 24 || stage.mapId == 53 || stage.mapId == 55) {
        return 3;
    }
    return 2;
}

// Turns control points into road nodes at most kNodeSpacing apart, keeping
// every control point (the corners) as a node.
std::vector<MapPoint> sampleRoad(const std::vector<MapPoint>& controls)
{
    std::vector<MapPoint> points{controls.front()};
    for (std::size_t i = 1; i < controls.size(); ++i) {
        const MapPoint a = controls[i - 1];
        const MapPoint b = controls[i];
        const float length = dist(a, b);
        if (length < 1) {
            continue;
        }
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kNodeSpacing)));
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            points.push_back({std::round(a.x + t * (b.x - a.x)), std::round(a.y + t * (b.y - a.y))});
        }
    }
    return points;
}

// Right-angle corners between consecutive control points, for city streets.
std::vector<MapPoint> squareCorners(const std::vector<MapPoint>& controls)
{
    std::vector<MapPoint> out{controls.front()};
    for (std::size_t i = 1; i < controls.size(); ++i) {
        out.push_back({controls[i].x, controls[i - 1].y});
        out.push_back(controls[i]);
    }
    return out;
}

class LayoutBuilder {
public:
    explicit LayoutBuilder(const CampaignStage& stage) : m_stage(stage), m_style(styleOf(stage.mapId / 10))
    {
        m_layout.mapId = stage.mapId;
        m_layout.area = stage.mapId / 10;
        m_mirror = stage.mapId % 2 == 0;  // alternate the camp's side
    }

    // Mirroring comes last, so the steps before it work in one orientation, with the camp on the
    // right. The steps append to m_layout, so a builder serves for one call.
    StageLayout build()
    {
        buildRoads();
        placeMounts();
        placeDecorations();
        if (m_mirror) {
            mirror();
        }
        return m_layout;
    }

private:
    MapPoint canon(float x, float y) const { return {std::round(x), std::round(y)}; }

    void buildRoads()
    {
        // The last digit of the map id sets the heights: for 24 the camp is at 1002 * 0.65,
        // rounded to 651, and the merge point at 501 - 60 = 441.
        const int location = m_stage.mapId % 10;
        const float campY = kH * (0.35f + 0.075f * static_cast<float>(location));
        const MapPoint merge = canon(kW * 0.6f, kH * 0.5f + (location % 2 ? 60.0f : -60.0f));
        const MapPoint roadEnd = canon(kW - 240, campY);
        m_layout.camp = canon(roadEnd.x + kCampBeyondRoad, roadEnd.y);

        // The trunk runs from the merge point to the camp; tag 1 is the merge.
        std::vector<MapPoint> trunkControls = {merge, canon(kW * 0.72f, campY), roadEnd};
        if (m_style.blocks) {
            trunkControls = squareCorners(trunkControls);
        }
        const std::vector<MapPoint> trunk = sampleRoad(trunkControls);
        std::vector<int> trunkTags;
        for (std::size_t i = 0; i < trunk.size(); ++i) {
            // Trunk tags count up from 1 and branch tags from 101, 201 and 301, so the ranges stay
            // apart and a tag names one node.
            trunkTags.push_back(static_cast<int>(i) + 1);
            addNode(trunkTags.back(), trunk[i]);
        }
        link(trunkTags);

        const int routes = routeCountOf(m_stage);
        // Routes 0 and 1 meet the trunk at the merge point; route 2, a side
        // street from the top edge, joins it at its corner, so it is short.
        const MapPoint corner = trunkControls[m_style.blocks ? 2 : 1];
        std::size_t cornerIndex = 0;
        for (std::size_t i = 0; i < trunk.size(); ++i) {
            if (dist(trunk[i], corner) < dist(trunk[cornerIndex], corner)) {
                cornerIndex = i;
            }
        }
        for (int r = 0; r < routes; ++r) {
            const std::size_t join = r == 2 ? cornerIndex : 0;
            const std::vector<MapPoint> branch = sampleRoad(branchControls(r, routes, trunk[join]));
            std::vector<int> tags;
            // The branch's last sample is the joining trunk node itself.
            for (std::size_t i = 0; i + 1 < branch.size(); ++i) {
                tags.push_back(100 * (r + 1) + static_cast<int>(i) + 1);
                addNode(tags.back(), branch[i]);
            }
            link(tags);
            const int joinTag = trunkTags[join];
            // The last route is the one that opens later. Its final step to the trunk is left out
            // of the links and recorded as an opening, yet the route itself still runs through it.
            const bool blocked = m_stage.opensRoute && r == routes - 1;
            if (blocked) {
                const MapPoint a = m_layout.findNode(tags.back())->pos;
                const MapPoint b = trunk[join];
                m_layout.openings.push_back(
                    {r, tags.back(), joinTag, canon((a.x + b.x) / 2, (a.y + b.y) / 2)});
            } else {
                link({tags.back(), joinTag});
            }
            // Completes the route with the trunk from the joining node on: routes 0 and 1 get all
            // of it, route 2 only the part from the corner.
            tags.insert(tags.end(), trunkTags.begin() + static_cast<std::ptrdiff_t>(join),
                        trunkTags.end());
            m_layout.routes.push_back(tags);
        }
    }

    // Route 0 enters low on the far edge and route 1 high, each first swinging
    // away from the other so they never cross; route 2 comes down from the top.
    std::vector<MapPoint> branchControls(int route, int routes, MapPoint join) const
    {
        MapPoint start;
        if (route == 2) {
            start = canon(kW * 0.82f, kH - 40);
        } else if (routes == 1) {
            start = canon(40, kH * 0.5f - 40);
        } else {
            start = canon(40, route == 0 ? kH * 0.22f : kH * 0.8f);
        }
        const float away = route == 0 ? -1.0f : 1.0f;
        std::vector<MapPoint> controls{start};
        const int bends = route == 2 ? 2 : 3;
        for (int k = 1; k <= bends; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(bends + 1);
            float x = start.x + t * (join.x - start.x);
            float y = start.y + t * (join.y - start.y);
            // Away on the odd bends, back by half as much on the even ones.
            const float swing = m_style.swing * (k % 2 ? away : -0.5f * away);
            // Route 2 runs down the picture, so it swings sideways at half strength: a style swing
            // of 120 shifts its bends by +60 and -30. Route 0 would shift by -120, +60 and -120 in
            // y.
            if (route == 2) {
                x += 0.5f * swing;
            } else {
                y += swing;
            }
            x = std::clamp(x, kEdgeMargin + 40, kW - kEdgeMargin - 40);
            y = std::clamp(y, kEdgeMargin + 40, kH - kEdgeMargin - 40);
            controls.push_back(canon(x, y));
        }
        // buildRoads relies on the join being last: it drops that sample and links to the trunk's
        // own node.
        controls.push_back(join);
        return m_style.blocks ? squareCorners(controls) : controls;
    }

    void addNode(int tag, MapPoint pos) { m_layout.nodes.push_back({tag, pos}); }

    // Storing both directions lets linkCount find a node's number of neighbours from the links
    // that leave it. A chain of one tag adds nothing.
    void link(const std::vector<int>& chain)
    {
        for (std::size_t i = 1; i < chain.size(); ++i) {
            m_layout.links.emplace_back(chain[i - 1], chain[i]);
            m_layout.links.emplace_back(chain[i], chain[i - 1]);
        }
    }

    // Measures against routes rather than links, so a passage that is still closed counts as road.
    // The findNode results are used without a null test, so every tag in a route needs its node.
    float roadClearance(MapPoint p) const
    {
        float best = 1e9f;
        for (const auto& route : m_layout.routes) {
            for (std::size_t i = 1; i < route.size(); ++i) {
                best = std::min(best, distToSegment(p, m_layout.findNode(route[i - 1])->pos,
                                                    m_layout.findNode(route[i])->pos));
            }
        }
        return best;
    }

    bool insidePicture(MapPoint p, float margin) const
    {
        return p.x >= margin && p.x <= kW - margin && p.y >= margin && p.y <= kH - margin;
    }

    int linkCount(int tag) const
    {
        return static_cast<int>(std::count_if(m_layout.links.begin(), m_layout.links.end(),
                                              [tag](const auto& l) { return l.first == tag; }));
    }

    // The game skips end points (and their neighbours) for rally points, so a
    // mount point must lie nearest to an interior road node.
    bool nearestNodeIsInterior(MapPoint p) const
    {
        const PathNode* nearest = nullptr;
        for (const PathNode& node : m_layout.nodes) {
            if (!nearest || dist(p, node.pos) < dist(p, nearest->pos)) {
                nearest = &node;
            }
        }
        // A branch end that waits for an opening has one link here, so it and its neighbour are
        // refused like the road's ends.
        if (!nearest || linkCount(nearest->tag) < 2) {
            return false;
        }
        for (const auto& [from, to] : m_layout.links) {
            if (from == nearest->tag && linkCount(to) < 2) {
                return false;
            }
        }
        return true;
    }

    void placeMounts()
    {
        // Candidates on both sides of every road node away from the route's
        // ends; then the one farthest from everything already placed, so the
        // towers spread along the whole road.
        std::vector<std::pair<int, MapPoint>> candidates;  // (node tag, point)
        for (const std::vector<int>& route : m_layout.routes) {
            for (std::size_t i = 1; i + 1 < route.size(); ++i) {
                // In a route of 14 nodes, i = 1 gives 0.07 and is skipped, while i = 2 gives 0.14
                // and stays.
                const float along = static_cast<float>(i) / static_cast<float>(route.size());
                if (along < 0.12f || along > 0.92f) {
                    continue;
                }
                const MapPoint prev = m_layout.findNode(route[i - 1])->pos;
                const MapPoint next = m_layout.findNode(route[i + 1])->pos;
                const MapPoint at = m_layout.findNode(route[i])->pos;
                const float len = std::max(1.0f, dist(prev, next));
                // The direction from prev to next, turned by a quarter: for a road running right
                // it is (0, 1), so the candidates lie 75 above and 75 below the node. The floor of
                // 1 on len prevents a division by zero.
                const MapPoint normal = {-(next.y - prev.y) / len, (next.x - prev.x) / len};
                for (const float s : {1.0f, -1.0f}) {
                    const MapPoint p = canon(at.x + s * kMountOffset * normal.x,
                                             at.y + s * kMountOffset * normal.y);
                    if (insidePicture(p, kEdgeMargin) && roadClearance(p) >= kMountRoadClearance &&
                        dist(p, m_layout.camp) >= 120 && nearestNodeIsInterior(p)) {
                        candidates.emplace_back(route[i], p);
                    }
                }
            }
        }
        // Gives 6 for stage indexes 1 to 5, 7 from index 6, and the cap of 10 from index 21.
        const std::size_t wanted =
            static_cast<std::size_t>(std::min(10, 6 + (m_stage.index - 1) / 5));
        // A score is the distance to the nearest mount or the camp, and the highest wins. Starting
        // at 100 with a strict comparison keeps mounts more than 100 apart. A chosen point scores
        // 0 afterwards, so neither it nor its copies from routes sharing the trunk can win again.
        // If nothing passes, the loop ends with fewer mounts than wanted.
        while (m_layout.mounts.size() < wanted) {
            const std::pair<int, MapPoint>* best = nullptr;
            float bestScore = kMountSpacing;
            for (const auto& candidate : candidates) {
                float score = dist(candidate.second, m_layout.camp);
                for (const MapPoint m : m_layout.mounts) {
                    score = std::min(score, dist(candidate.second, m));
                }
                // The first tower place goes beside the camp's approach.
                if (m_layout.mounts.empty()) {
                    score = 1000 - score;
                }
                if (score > bestScore) {
                    bestScore = score;
                    best = &candidate;
                }
            }
            if (!best) {
                break;
            }
            m_layout.mounts.push_back(best->second);
        }
    }

    // Props on free ground, scanned over a coarse grid in a fixed order.
    void placeDecorations()
    {
        std::vector<MapPoint> taken = m_layout.mounts;
        taken.push_back(m_layout.camp);
        const int wanted = 5;
        int placed = 0;
        for (int step = 0; step < 200 && placed < wanted; ++step) {
            // A fixed stride through the 11 x 8 grid visits the cells in a
            // scattered but repeatable order.
            const int cell = (step * 37 + m_stage.mapId * 11) % 88;
            const MapPoint p = canon(80 + static_cast<float>(cell % 11) * 118,
                                     80 + static_cast<float>(cell / 11) * 120);
            const bool free =
                insidePicture(p, 70) && roadClearance(p) >= 90 &&
                std::none_of(taken.begin(), taken.end(), [p](MapPoint t) { return dist(p, t) < 140; });
            if (!free) {
                continue;
            }
            taken.push_back(p);
            if (placed == 0 && m_stage.index >= 6) {
                m_layout.obstacles.push_back(p);  // a prop that walkers step around
            }
            const char* picture = m_style.props[placed % 3];
            const bool tall = placed % 3 != 2;  // tall props sort among the units
            // From the centre to the lower-left corner; 30 is half the width of 60 that mirror()
            // assumes. A tall prop at y 440 has its corner at 420 and gets z -421, where the extra
            // -1 keeps z negative even at height 0.
            const MapPoint corner = canon(p.x - 30, p.y - 20);
            m_layout.decorations.push_back(
                {-1, picture, corner, tall ? -static_cast<int>(corner.y) - 1 : 1});
            ++placed;
        }
        for (const RouteOpening& opening : m_layout.openings) {
            m_layout.decorations.push_back(
                {1, "deco_breach.png", canon(opening.blast.x - 40, opening.blast.y - 30), 2});
        }
    }

    // Only x changes. Routes and links hold tags, so they follow the moved nodes, and the z values
    // taken from y stay valid.
    void mirror()
    {
        auto flip = [](MapPoint& p) { p.x = kW - p.x; };
        for (PathNode& node : m_layout.nodes) {
            flip(node.pos);
        }
        for (MapPoint& p : m_layout.mounts) {
            flip(p);
        }
        flip(m_layout.camp);
        for (MapPoint& p : m_layout.obstacles) {
            flip(p);
        }
        for (RouteOpening& opening : m_layout.openings) {
            flip(opening.blast);
        }
        for (Decoration& deco : m_layout.decorations) {
            deco.pos.x = kW - deco.pos.x - 60;  // keep the picture's extent in place
        }
    }

    const CampaignStage& m_stage;
    AreaStyle m_style;
    StageLayout m_layout;
    bool m_mirror = false;
};

}  // namespace

// A linear search that returns null for an unknown tag. The pointer goes into nodes and is no
// longer valid once that vector grows.
const PathNode* StageLayout::findNode(int tag) const
{
    for (const PathNode& node : nodes) {
        if (node.tag == tag) {
            return &node;
        }
    }
    return nullptr;
}

// Sums the straight legs between nodes. at() throws std::out_of_range for a route that does not
// exist, negative numbers included, since the cast makes them huge.
float StageLayout::routeLength(int route) const
{
    float length = 0;
    const std::vector<int>& tags = routes.at(static_cast<std::size_t>(route));
    for (std::size_t i = 1; i < tags.size(); ++i) {
        length += dist(findNode(tags[i - 1])->pos, findNode(tags[i])->pos);
    }
    return length;
}

// An id that is not a campaign stage gives a default layout with mapId 0 and empty lists.
StageLayout makeStageLayout(int mapId)
{
    const CampaignStage* stage = findCampaignStage(mapId);
    if (!stage) {
        return {};
    }
    return LayoutBuilder(*stage).build();
}

}  // namespace content
