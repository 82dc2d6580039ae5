// Map queries a battle runs every tower and defender tick, on a stage-sized
// map: 200 path nodes on 10 routes, 40 mount points, 1,000 registered units.

#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"
#include "game/battle/map/RWmapNode.h"

namespace {

constexpr float kStageWidth = 1920;
constexpr float kStageHeight = 1080;
// Path nodes are tagged from 1 to kRoutes * kNodesPerRoute, so changing either count also changes
// the tags the links, routes and units below refer to.
constexpr int kRoutes = 10;
constexpr int kNodesPerRoute = 20;
constexpr int kMounts = 40;
constexpr int kUnits = 1000;
constexpr int kQueryPoints = 64;

// Order matters in the constructor: path nodes exist before mounts and units are scattered around
// them, and the owning references are taken before the autorelease pool is drained.
struct Battlefield {
    Battlefield()
    {
        RWmapNode::clearRef();
        map = RWmapNode::ref();
        map->setCellSize(kStageWidth / MAP_COLS, kStageHeight / MAP_ROWS);
        // A fixed seed gives the same layout on every run with the same standard library, so
        // timings can be compared between builds.
        std::mt19937 rng(20261223);
        std::uniform_real_distribution<float> jitter(-30, 30);

        // Each route crosses the stage from left to right on its own wavy line.
        std::vector<eng::Vec2> pathPoints;
        for (int r = 0; r < kRoutes; ++r) {
            // Base lines run from 80 to 980; with the wave (40) and the jitter (30), y stays
            // between 10 and 1050, inside the stage.
            const float baseY = 80 + r * 100.0f;
            sRouteEdit& route = *map->getRoute(r);
            for (int i = 0; i < kNodesPerRoute; ++i) {
                // Tags are consecutive along a route: route 0 has 1 to 20, and route 3 with i = 5
                // gives 3 * 20 + 5 + 1 = 66.
                const int tag = r * kNodesPerRoute + i + 1;
                // Dividing by 19 gaps rather than 20 nodes puts the first node at x = 0 and the
                // last at the right edge.
                const eng::Vec2 p{i * (kStageWidth / (kNodesPerRoute - 1)),
                                  baseY + 40 * std::sin(i * 0.7f) + jitter(rng)};
                addChild(tag, p);
                pathPoints.push_back(p);
                route.nodeTags.push_back(tag);
                // Links backwards, because the previous node is already a child of the map while
                // the next one is not.
                if (i > 0) {
                    map->link_Node(tag - 1, tag);
                }
            }
            // Neighbouring routes meet halfway, so the graph is connected.
            if (r > 0) {
                // For r = 1 this links tag 30 to tag 10, the tenth node of each route.
                map->link_Node(r * kNodesPerRoute + kNodesPerRoute / 2,
                               (r - 1) * kNodesPerRoute + kNodesPerRoute / 2);
            }
            // Called once the route's tag list is complete and its nodes are linked.
            route.UpdateRoute();
        }
        std::uniform_int_distribution<std::size_t> anyPoint(0, pathPoints.size() - 1);
        for (int m = 0; m < kMounts; ++m) {
            // Points are drawn with replacement, so several mounts may stand near the same path
            // node.
            const eng::Vec2 p = pathPoints[anyPoint(rng)] + eng::Vec2{jitter(rng), 50};
            addChild(TAG_MOUNT, p);
            mounts.push_back(p);
        }
        // Units spread along the roads, each in its cell and at a path node.
        std::uniform_int_distribution<int> anyTag(1, kRoutes * kNodesPerRoute);
        for (int u = 0; u < kUnits; ++u) {
            eng::Node* unit = eng::Node::create();
            unit->setPosition(pathPoints[anyPoint(rng)] + eng::Vec2{jitter(rng), jitter(rng)});
            map->enterGrid(unit, map->gridPosOf(unit->getPosition()));
            // The node is drawn independently of the position, so a unit may be registered at a
            // node far from where it stands.
            map->enterNode(unit, anyTag(rng));
            units.emplace_back(unit);
        }
        std::uniform_real_distribution<float> x(0, kStageWidth);
        std::uniform_real_distribution<float> y(0, kStageHeight);
        for (int q = 0; q < kQueryPoints; ++q) {
            // Query points cover the whole stage, not just the roads, so they include points away
            // from any path node.
            queries.push_back({x(rng), y(rng)});
        }
        // Takes a counted reference before the drain, as `units` does for the units; `map` itself
        // is only a raw pointer.
        holder = map;
        eng::AutoreleasePool::drain();
    }

    ~Battlefield()
    {
        holder.reset();
        units.clear();
        eng::AutoreleasePool::drain();
    }

    void addChild(int tag, eng::Vec2 p)
    {
        eng::Node* node = eng::Node::create();
        node->setPosition(p);
        // A larger y gives a lower z-order: y = 130.7 becomes -130, behind a node at y = 50.
        map->addChild(node, static_cast<int>(-p.y), tag);
    }

    RWmapNode* map = nullptr;
    eng::RefPtr<RWmapNode> holder;
    std::vector<eng::RefPtr<eng::Node>> units;
    std::vector<eng::Vec2> mounts;
    std::vector<eng::Vec2> queries;
};

// Built on the first call and shared by the benchmarks here, each of which calls it before its
// timed loop. A benchmark that changed the map would alter what later ones measure.
Battlefield& field()
{
    static Battlefield f;
    return f;
}

// What a tower does each tick: the cells its range touches, then the units
// in range, keeping the nearest.
void BM_TowerCellScan(benchmark::State& state)
{
    Battlefield& f = field();
    constexpr float kRange = 150;
    std::size_t i = 0;
    for (auto _ : state) {
        const eng::Vec2 pos = f.mounts[i++ % f.mounts.size()];
        sGPoint block[2];
        f.map->getGridwithPosRange(pos, kRange, block);
        const eng::Node* best = nullptr;
        // Starting at 150 * 150 = 22500 makes one strict comparison do both jobs: a unit at
        // exactly 150 is left out, and of two equally near units the first one met stays.
        float bestD = kRange * kRange;
        // Both corner cells belong to the block, hence `<=` in both loops.
        for (int col = block[0].col; col <= block[1].col; ++col) {
            for (int row = block[0].row; row <= block[1].row; ++row) {
                for (const eng::RefPtr<eng::Node>& unit : f.map->getGrid({col, row})) {
                    const float d = pos.distanceSquared(unit->getPosition());
                    if (d < bestD) {
                        bestD = d;
                        best = unit.get();
                    }
                }
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_TowerCellScan);

void BM_GetNodesInRange(benchmark::State& state)
{
    Battlefield& f = field();
    std::vector<eng::Node*> out;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            f.map->getNodesInRange(f.queries[i++ % f.queries.size()], 100 * 100, &out));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_GetNodesInRange);

void BM_GetNearWayNode(benchmark::State& state)
{
    Battlefield& f = field();
    const bool skipEndPoints = state.range(0) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            f.map->getNearWayNode(f.queries[i++ % f.queries.size()], skipEndPoints));
    }
}
// Arg 0 searches with `skipEndPoints` false and Arg 1 with it true, reported as two separate
// results.
BENCHMARK(BM_GetNearWayNode)->Arg(0)->Arg(1);

void BM_GetPathFindList(benchmark::State& state)
{
    Battlefield& f = field();
    std::vector<eng::Vec2> list;
    std::size_t i = 0;
    for (auto _ : state) {
        list.clear();
        const eng::Vec2 start = f.queries[i % f.queries.size()];
        // Pairs each point with the one seven places on, wrapping at 64: 0 with 7, 63 with 6.
        // Start and end are therefore never the same entry.
        const eng::Vec2 end = f.queries[(i + 7) % f.queries.size()];
        ++i;
        f.map->getPathFindList(start, end, &list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_GetPathFindList);

}  // namespace

BENCHMARK_MAIN();
