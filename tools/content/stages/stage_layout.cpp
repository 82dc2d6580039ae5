#include "tools/content/stages/stage_layout.h"

#include <algorithm>
#include <cmath>

#include "tools/content/stages/campaign.h"
#include "tools/content/stages/stage_shapes.h"

namespace content {

namespace {

constexpr float kW = static_cast<float>(kStageWidth);
constexpr float kH = static_cast<float>(kStageHeight);
constexpr float kNodeSpacing = 105;  // keeps routes at 8-16 nodes
constexpr float kMountOffset = 75;  // mount point beside its road node
constexpr float kMountRoadClearance = 55;
constexpr float kMountSpacing = 110;
// Mount points closer than this to another share its worth.
constexpr float kMountSpread = 240;
// A first gun tower's reach, by which a mount point's worth is judged.
constexpr float kTowerReach = 140;
// The ring menu around a mount point needs this much picture around it.
constexpr float kMountEdgeMargin = 95;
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

// Per-area props.
struct AreaStyle {
    const char* props[3];  // decoration pictures in stg/
};

AreaStyle styleOf(int area)
{
    switch (area) {
    case 1: return {{"deco_cart.png", "deco_car.png", "deco_crate.png"}};
    case 2: return {{"deco_hydrant.png", "deco_car.png", "deco_bin.png"}};
    case 3: return {{"deco_grave.png", "deco_tree.png", "deco_cross.png"}};
    case 4: return {{"deco_balloon.png", "deco_tent.png", "deco_booth.png"}};
    default: return {{"deco_ambulance.png", "deco_bed.png", "deco_sign.png"}};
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

class LayoutBuilder {
public:
    explicit LayoutBuilder(const CampaignStage& stage) : m_stage(stage), m_style(styleOf(stage.mapId / 10))
    {
        m_layout.mapId = stage.mapId;
        m_layout.area = stage.mapId / 10;
    }

    StageLayout build()
    {
        buildRoads();
        placeMounts();
        placeDecorations();
        return m_layout;
    }

private:
    MapPoint canon(float x, float y) const { return {std::round(x), std::round(y)}; }

    // The stage's road shape (stage_shapes.cpp): a trunk from the point
    // where routes 0 and 1 meet to the camp, and one branch per route from
    // its entry to the trunk node it joins.
    void buildRoads()
    {
        const RoadShape shape = roadShapeOf(m_stage.mapId);
        auto scaled = [this](ShapePoint p) { return canon(p.x * kW, p.y * kH); };
        std::vector<MapPoint> trunkControls;
        for (const ShapePoint p : shape.trunk) {
            trunkControls.push_back(scaled(p));
        }
        const std::vector<MapPoint> trunk = sampleRoad(trunkControls);
        const MapPoint roadEnd = trunk.back();
        const MapPoint before = trunk[trunk.size() - 2];
        const float last = std::max(1.0f, dist(before, roadEnd));
        m_layout.camp = canon(roadEnd.x + (roadEnd.x - before.x) / last * kCampBeyondRoad,
                              roadEnd.y + (roadEnd.y - before.y) / last * kCampBeyondRoad);
        std::vector<int> trunkTags;
        for (std::size_t i = 0; i < trunk.size(); ++i) {
            trunkTags.push_back(static_cast<int>(i) + 1);
            addNode(trunkTags.back(), trunk[i]);
        }
        link(trunkTags);

        const int routes = std::min(routeCountOf(m_stage), static_cast<int>(shape.branches.size()));
        for (int r = 0; r < routes; ++r) {
            const ShapeBranch& shapeBranch = shape.branches[static_cast<std::size_t>(r)];
            // The trunk node nearest the control point the branch joins at.
            const MapPoint joinAt = trunkControls.at(static_cast<std::size_t>(shapeBranch.joinControl));
            std::size_t join = 0;
            for (std::size_t i = 0; i < trunk.size(); ++i) {
                if (dist(trunk[i], joinAt) < dist(trunk[join], joinAt)) {
                    join = i;
                }
            }
            std::vector<MapPoint> controls;
            for (const ShapePoint p : shapeBranch.controls) {
                controls.push_back(scaled(p));
            }
            controls.push_back(trunk[join]);
            const std::vector<MapPoint> branch = sampleRoad(controls);
            std::vector<int> tags;
            // The branch's last sample is the joining trunk node itself.
            for (std::size_t i = 0; i + 1 < branch.size(); ++i) {
                tags.push_back(100 * (r + 1) + static_cast<int>(i) + 1);
                addNode(tags.back(), branch[i]);
            }
            link(tags);
            const int joinTag = trunkTags[join];
            const bool blocked = m_stage.opensRoute && r == routes - 1;
            if (blocked) {
                const MapPoint a = m_layout.findNode(tags.back())->pos;
                const MapPoint b = trunk[join];
                m_layout.openings.push_back(
                    {r, tags.back(), joinTag, canon((a.x + b.x) / 2, (a.y + b.y) / 2)});
            } else {
                link({tags.back(), joinTag});
            }
            tags.insert(tags.end(), trunkTags.begin() + static_cast<std::ptrdiff_t>(join),
                        trunkTags.end());
            m_layout.routes.push_back(tags);
        }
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

    // The battle HUD covers the picture's top-left corner (hit points, gold,
    // wave and clock) and the pause button its top-right one on a 4:3
    // screen; a mount point there could not be tapped.
    static bool underHud(MapPoint p)
    {
        return (p.x < 780 && p.y > kH - 260) || (p.x > kW - 220 && p.y > kH - 200);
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
                const float along = static_cast<float>(i) / static_cast<float>(route.size());
                if (along < 0.12f || along > 0.92f) {
                    continue;
                }
                const MapPoint prev = m_layout.findNode(route[i - 1])->pos;
                const MapPoint next = m_layout.findNode(route[i + 1])->pos;
                const MapPoint at = m_layout.findNode(route[i])->pos;
                const float len = std::max(1.0f, dist(prev, next));
                const MapPoint normal = {-(next.y - prev.y) / len, (next.x - prev.x) / len};
                for (const float s : {1.0f, -1.0f}) {
                    const MapPoint p = canon(at.x + s * kMountOffset * normal.x,
                                             at.y + s * kMountOffset * normal.y);
                    if (insidePicture(p, kMountEdgeMargin) && !underHud(p) &&
                        roadClearance(p) >= kMountRoadClearance &&
                        dist(p, m_layout.camp) >= 120 && nearestNodeIsInterior(p)) {
                        candidates.emplace_back(route[i], p);
                    }
                }
            }
        }
        // Where to build is the choice the stage asks for: a mount point is
        // worth the road it sees (a bend seen from its inside counts its two
        // legs, a spot between two roads both), and the places spread out so
        // that the best ones compete with long straights and other routes.
        // Each route gets its best place first.
        const std::size_t wanted =
            static_cast<std::size_t>(std::min(10, 6 + (m_stage.index - 1) / 5));
        auto spacing = [this](MapPoint p) {
            float nearest = 1e9f;
            for (const MapPoint m : m_layout.mounts) {
                nearest = std::min(nearest, dist(p, m));
            }
            return nearest;
        };
        auto pick = [&](auto&& worth) {
            const std::pair<int, MapPoint>* best = nullptr;
            float bestScore = 0;
            for (const auto& candidate : candidates) {
                const float apart = spacing(candidate.second);
                if (apart < kMountSpacing) {
                    continue;
                }
                const float score = worth(candidate.second) * std::min(1.0f, apart / kMountSpread);
                if (score > bestScore) {
                    bestScore = score;
                    best = &candidate;
                }
            }
            if (best) {
                m_layout.mounts.push_back(best->second);
            }
            return best != nullptr;
        };
        for (std::size_t r = 0; r < m_layout.routes.size() && m_layout.mounts.size() < wanted; ++r) {
            pick([&](MapPoint p) { return roadInReach(p, r); });
        }
        while (m_layout.mounts.size() < wanted &&
               pick([&](MapPoint p) { return roadInReach(p, m_layout.routes.size()); })) {
        }
        // The first mount point (the one the tutorial and a new player meet
        // first) is the one beside the camp's approach, which every window
        // shape shows.
        const auto nearCamp = std::min_element(
            m_layout.mounts.begin(), m_layout.mounts.end(), [this](MapPoint a, MapPoint b) {
                return dist(a, m_layout.camp) < dist(b, m_layout.camp);
            });
        if (nearCamp != m_layout.mounts.end()) {
            std::rotate(m_layout.mounts.begin(), nearCamp, nearCamp + 1);
        }
    }

    /// Length of road within a first tower's reach of `p`: of route `only`,
    /// or of every route when `only` is past the last one (shared road once).
    float roadInReach(MapPoint p, std::size_t only) const
    {
        float length = 0;
        std::vector<std::pair<int, int>> seen;
        for (std::size_t r = 0; r < m_layout.routes.size(); ++r) {
            if (only < m_layout.routes.size() && r != only) {
                continue;
            }
            const std::vector<int>& route = m_layout.routes[r];
            for (std::size_t i = 1; i < route.size(); ++i) {
                const std::pair<int, int> leg{route[i - 1], route[i]};
                if (std::find(seen.begin(), seen.end(), leg) != seen.end()) {
                    continue;
                }
                seen.push_back(leg);
                const MapPoint a = m_layout.findNode(leg.first)->pos;
                const MapPoint b = m_layout.findNode(leg.second)->pos;
                const int steps = std::max(1, static_cast<int>(dist(a, b) / 10));
                for (int k = 0; k < steps; ++k) {
                    const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(steps);
                    if (dist(p, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}) <= kTowerReach) {
                        length += dist(a, b) / static_cast<float>(steps);
                    }
                }
            }
        }
        return length;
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

    const CampaignStage& m_stage;
    AreaStyle m_style;
    StageLayout m_layout;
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
