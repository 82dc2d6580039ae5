// One director step over a busy scene: 10,000 nodes each running a repeating
// action sequence and 2,000 interval timers.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

class TimedNode : public eng::Node {
public:
    void onTick(float dt) { m_elapsed += dt; }

private:
    float m_elapsed = 0;
};

void BM_EngineStep(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    const int timers = static_cast<int>(state.range(1));
    auto director = std::make_unique<eng::Director>(eng::Size{1280, 720});
    auto* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->step(0);

    int calls = 0;
    for (int i = 0; i < nodes; ++i) {
        auto* node = new TimedNode;
        // Leaves the first reference to the pool; the scene holds the node from addChild on.
        node->autorelease();
        scene->addChild(node, i % 7);
        // One pass takes 0.4 + 0.2 + 0.4 = 1 second, about 60 steps, and the two moves cancel out,
        // so nodes stay near their start however long the run lasts. The scale target is absolute,
        // so the size stops changing after the first pass.
        node->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::MoveBy::create(0.4f, {10, 0}),
            eng::ScaleTo::create(0.2f, 1.2f),
            eng::CallFunc::create([&calls] { ++calls; }),
            eng::MoveBy::create(0.4f, {-10, 0}),
        })));
        // With the arguments below, the first 2,000 nodes also get a 0.1 second timer, due about
        // every sixth step.
        if (i < timers) {
            node->schedule(&TimedNode::onTick, 0.1f);
        }
    }
    // Keeps the first step after setup out of the timing.
    director->step(1.0f / 60.0f);

    for (auto _ : state) {
        director->step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(calls);
    // Seconds per node and step; shown with an SI prefix (n = nanoseconds).
    state.counters["per_node"] = benchmark::Counter(
        state.iterations() * static_cast<double>(nodes),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Destroyed before the pool is drained, and while calls, which the actions refer to, is still
    // alive.
    director.reset();
    eng::AutoreleasePool::drain();
}

}  // namespace

BENCHMARK(BM_EngineStep)->Args({10000, 2000})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
