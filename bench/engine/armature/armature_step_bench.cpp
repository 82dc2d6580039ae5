// One director step over a battle's worth of armatures: each has a chain of
// bones keyed in a looping movement that fires a frame event every pass.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/core/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/formats/armature_description.h"
#include "engine/formats/armature_json.h"
#include "engine/scene/scene.h"

namespace {

// Builds a description in which each bone hangs from the one before it, 10 units along y; the
// first has an empty parent name.
eng::ArmatureDescription chain(int bones)
{
    eng::ArmatureDescription d;
    eng::ArmatureMovementDescription walk;
    walk.name = "walk";
    walk.frames = 40;
    walk.loop = true;
    for (int i = 0; i < bones; ++i) {
        eng::ArmatureBoneDescription bone;
        bone.name = "b" + std::to_string(i);
        bone.parent = i == 0 ? "" : "b" + std::to_string(i - 1);
        bone.rest.y = 10;
        eng::ArmatureDisplayDescription skin;
        skin.name = "skin.png";
        skin.width = 8;
        skin.height = 8;
        bone.displays = {skin};
        d.bones.push_back(bone);

        eng::ArmatureBoneTimeline timeline{bone.name, {}};
        for (int f = 0; f <= 40; f += 10) {
            eng::ArmatureKeyFrame key;
            key.frame = f;
            // Keys fall at frames 0, 10, 20, 30 and 40 with rotations 0, 10, 0, 10 and 0, so the
            // last pose equals the first and the loop closes without a jump.
            key.pose.rotation = static_cast<float>(f % 20);
            // Only the first bone carries the event, at frame 20, so the movement has a single
            // event key per armature.
            key.event = (i == 0 && f == 20) ? "atk" : "";
            timeline.keys.push_back(key);
        }
        walk.timelines.push_back(timeline);
    }
    d.movements = {walk};
    return d;
}

void BM_ArmatureStep(benchmark::State& state)
{
    const int armatures = static_cast<int>(state.range(0));
    auto director = std::make_unique<eng::Director>(eng::Size{1280, 720});
    eng::ArmatureDataCache cache;
    // Goes through the JSON writer and the cache's loader; the base name of this path is the name
    // given to Armature::create below.
    cache.addArmatureFromMemory("units/chain.ExportJson", eng::writeArmatureJson(chain(6)));
    auto* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->step(0);

    // The callbacks hold a reference to this local, so no armature may step once the function has
    // returned.
    int events = 0;
    for (int i = 0; i < armatures; ++i) {
        eng::Armature* armature = eng::Armature::create("chain");
        armature->getAnimation()->setFrameEventCallback(
            [&events](eng::Armature&, const eng::FrameEvent&) { ++events; });
        armature->getAnimation()->play("walk");
        scene->addChild(armature);
    }
    for (auto _ : state) {
        director->step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(events);
    // Reports armature steps per second, so the rates for 100 and 400 armatures can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * armatures);
    director->end();
    eng::AutoreleasePool::drain();
}
BENCHMARK(BM_ArmatureStep)->Arg(100)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
