/*
 * Times how the dispatcher carries one touch through a scene crowded with listeners. Each
 * benchmark builds its own TouchScene before the timed loop and then hands touch points straight
 * to the dispatcher. The tap case times a began and ended pair at three scene sizes, while the
 * drag case begins one touch up front and times only its moves.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/touch/touch_all_at_once_listener.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/touch/touch_event.h"
#include "engine/touch/touch_one_by_one_listener.h"

namespace {

// A battle-like scene: `nodes` map children, every tenth one a touch node
// that refuses the touch, fixed-priority towers, and a pan layer served last.
class TouchScene {
public:
    explicit TouchScene(int nodes) : m_director({1280, 720})
    {
        eng::Scene* scene = eng::Scene::create();
        m_director.runWithScene(scene);
        m_director.step(0);
        eng::TouchDispatcher& dispatcher = m_director.getTouchDispatcher();
        eng::Node* map = eng::Node::create();
        scene->addChild(map);
        for (int i = 0; i < nodes; ++i) {
            eng::Node* node = eng::Node::create();
            // Orders run from 0 down to -719 and then repeat, so with 5000 nodes up to seven
            // siblings share one order.
            map->addChild(node, -(i % 720));
            // 100 nodes give 10 of these listeners, 5000 give 500.
            if (i % 10 == 0) {
                auto* listener = eng::TouchOneByOneListener::create();
                listener->setOnTouchBegan([](eng::Touch&, const eng::TouchEvent&) { return false; });
                dispatcher.addListenerWithSceneGraphPriority(listener, node);
            }
        }
        for (int i = 0; i < 20; ++i) {
            auto* tower = eng::TouchOneByOneListener::create();
            tower->setOnTouchBegan([](eng::Touch&, const eng::TouchEvent&) { return false; });
            dispatcher.addListenerWithFixedPriority(tower, 5);
        }
        auto* pan = eng::TouchAllAtOnceListener::create();
        pan->setOnTouchesMoved([](std::span<eng::Touch* const> t, const eng::TouchEvent&) {
            benchmark::DoNotOptimize(t.data());
        });
        dispatcher.addListenerWithSceneGraphPriority(pan, map);
        m_director.step(0);
    }

    eng::TouchDispatcher& dispatcher() { return m_director.getTouchDispatcher(); }

private:
    eng::Director m_director;
};

void BM_TapThroughScene(benchmark::State& state)
{
    TouchScene scene(static_cast<int>(state.range(0)));
    const eng::TouchPoint point{1, {640, 360}};
    for (auto _ : state) {
        // Began and ended stay paired, so no touch is left down for the next iteration.
        scene.dispatcher().handleTouchesBegan({&point, 1});
        scene.dispatcher().handleTouchesEnded({&point, 1});
        // Drained on every pass, inside the timing, so autoreleased objects cannot pile up over
        // the run.
        eng::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_TapThroughScene)->Arg(100)->Arg(1000)->Arg(5000);

void BM_DragMove(benchmark::State& state)
{
    TouchScene scene(static_cast<int>(state.range(0)));
    eng::TouchPoint point{1, {640, 360}};
    scene.dispatcher().handleTouchesBegan({&point, 1});
    for (auto _ : state) {
        // Each move reports a new position; x is not reset, so it reaches the 1280 width after 640
        // iterations.
        point.viewLocation.x += 1;
        scene.dispatcher().handleTouchesMoved({&point, 1});
    }
    scene.dispatcher().handleTouchesEnded({&point, 1});
}
BENCHMARK(BM_DragMove)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
