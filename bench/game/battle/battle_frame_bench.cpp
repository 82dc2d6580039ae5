// One battle frame with the field full, on a late stage of the generated
// pack: all 60 zombies of the unit pool walking its routes, ten towers
// (guns, molotovs, mines, barracks) firing, their bullets in flight, the
// soldiers and the hero fighting. Measures the director step of 1/60 s, the
// draw-list emission of the scene, and both together.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_game.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/sWayPoint.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKnodeUnit.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/sim/DKunit.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The last area's stages have the most mount points (ten).
constexpr int kStage = 55;
// Three guns, three molotovs, two mine towers and two barracks, of mixed levels.
constexpr int kTowers[] = {101, 103, 104, 201, 203, 204, 401, 403, 301, 303};
// Zombies without spawners, so that a death never asks the full pool for more.
constexpr int kZombies[] = {1000, 1004, 1006, 1010, 1014, 2005, 3015};
// Tougher than in play, so most of the field stays up between refills while
// the towers keep shooting; deaths still happen and are part of the frame.
constexpr float kHpFactor = 10;
constexpr float kWarmUpSeconds = 45;
constexpr float kWarmUpSpawnGap = 0.6f;

class FullField {
public:
    FullField() { error = setUp(); }

    /// The reason the field could not be set up, or empty.
    std::string setUp()
    {
        bench::PackBattle battle =
            bench::openPackBattle(engine, kStage, 20261223, DKnodeBullet::kPoolSize);
        director = &engine.director();
        bullets = battle.bullets;
        game = battle.game;
        if (!game) {
            return std::string("the battle did not load");
        }
        routes = battle.routes;
        buildTowers();
        if (towers < static_cast<int>(std::size(kTowers))) {
            return std::string("stage " + std::to_string(kStage) + " has " + std::to_string(towers) +
                        " mount points");
        }
        if (routes.empty()) {
            return std::string("the stage has no route");
        }
        warmUp();
        if (walking() < DKnodeUnit::kEnemyCount * 3 / 4) {
            return std::string("only " + std::to_string(walking()) + " zombies walk after the warm-up");
        }
        // A message means the pack or the set-up is broken: the frame would
        // measure a battle with something missing.
        if (const std::string message = engine.firstMessage(); !message.empty()) {
            return "message during the set-up: " + message;
        }
        return {};
    }

    void step() { engine.step(kFrame); }

    /// Zombies that reached the base go back to a route start, and free
    /// slots are filled; the number of zombies brought in.
    int refill()
    {
        DKnodeUnit* pool = game->getNodeUnit();
        int brought = 0;
        for (int i = 0; i < DKnodeUnit::kEnemyCount; ++i) {
            DKunit* unit = pool->getEnemyAt(i);
            if (unit->spawnId != -1 && (unit->state == DKunit::kStateArrived ||
                                        unit->state == DKunit::kStateAttackBase)) {
                unit->deactivate();
            }
            if (!unit->isVisible()) {
                brought += spawnOne() ? 1 : 0;
            }
        }
        return brought;
    }

    /// True when a refill has something to do; cheap enough to run in the timed loop.
    bool needsRefill() const
    {
        const DKnodeUnit* pool = game->getNodeUnit();
        for (int i = 0; i < DKnodeUnit::kEnemyCount; ++i) {
            const DKunit* unit = pool->getEnemyAt(i);
            if (!unit->isVisible() || unit->state == DKunit::kStateArrived ||
                unit->state == DKunit::kStateAttackBase) {
                return true;
            }
        }
        return false;
    }

    int walking() const
    {
        int n = 0;
        for (int i = 0; i < DKnodeUnit::kEnemyCount; ++i) {
            const DKunit* unit = game->getNodeUnit()->getEnemyAt(i);
            n += unit->isVisible() && unit->state == DKunit::kStateWalk;
        }
        return n;
    }

    int bulletsInFlight() const
    {
        int n = 0;
        for (int i = 0; i < DKnodeBullet::kPoolSize; ++i) {
            const DKbullet* b = bullets->getBulletAt(i);
            n += b && b->isVisible();
        }
        return n;
    }

    bool over() const { return gGameOver || game->getChildByTag(DKgame::kResultTag); }

    // First, so it goes last: the battle's objects are let go before the engine.
    bench::PackEngine engine;
    std::string error;
    eng::Director* director = nullptr;
    eng::DrawList list;

private:
    void buildTowers()
    {
        std::vector<DKtower*> mounts;
        for (eng::Node* child : RWmapNode::current()->getChildren()) {
            if (auto* mount = dynamic_cast<DKtower*>(child);
                mount && child->getTag() == TAG_MOUNT) {
                mounts.push_back(mount);
            }
        }
        for (std::size_t i = 0; i < mounts.size() && i < std::size(kTowers); ++i) {
            mounts[i]->activate(kTowers[i]);
            ++towers;
        }
    }

    bool spawnOne()
    {
        const int id = kZombies[nextZombie % std::size(kZombies)];
        DKunit::sInit init;
        init.wayPoints = routes[nextZombie % routes.size()];
        // Lanes across the road, as the waves spread them.
        const float lane = static_cast<float>(static_cast<int>(nextZombie % 5) - 2) * 6.0f;
        ++nextZombie;
        DKunit* unit = game->spawnUnit(id, {0, lane}, init);
        if (!unit) {
            return false;
        }
        unit->stat.hp *= kHpFactor;
        unit->maxHp *= kHpFactor;
        return true;
    }

    // Zombies come in one by one, so they are spread along the routes when
    // the measuring starts, and the towers have started shooting.
    void warmUp()
    {
        float sinceSpawn = kWarmUpSpawnGap;
        for (int f = 0; f < static_cast<int>(kWarmUpSeconds / kFrame); ++f) {
            if (sinceSpawn >= kWarmUpSpawnGap) {
                DKnodeUnit* pool = game->getNodeUnit();
                for (int i = 0; i < DKnodeUnit::kEnemyCount; ++i) {
                    DKunit* unit = pool->getEnemyAt(i);
                    if (unit->spawnId != -1 && (unit->state == DKunit::kStateArrived ||
                                                unit->state == DKunit::kStateAttackBase)) {
                        unit->deactivate();
                    }
                }
                if (spawnOne()) {
                    sinceSpawn = 0;
                }
            }
            sinceSpawn += kFrame;
            step();
        }
        refill();
        step();
    }

    eng::RefPtr<DKnodeBullet> bullets;
    DKgame* game = nullptr;
    std::vector<const std::vector<sWayPoint>*> routes;
    int towers = 0;
    unsigned nextZombie = 0;
};

std::unique_ptr<FullField> gField;

FullField* field(benchmark::State& state)
{
    if (!gField) {
        gField = std::make_unique<FullField>();
    }
    if (!gField->error.empty()) {
        state.SkipWithError(gField->error.c_str());
        return nullptr;
    }
    return gField.get();
}

/// One frame: simulation (`step`), drawing (`draw`) or both.
void runFrames(benchmark::State& state, bool step, bool draw)
{
    FullField* f = field(state);
    if (!f) {
        return;
    }
    double walking = 0;
    double inFlight = 0;
    double refills = 0;
    double triangles = 0;
    // The field is sampled now and then only: pausing the timer costs time too.
    constexpr unsigned kSampleEvery = 16;
    double samples = 0;
    unsigned frame = 0;
    for (auto _ : state) {
        if (step && f->needsRefill()) {
            state.PauseTiming();
            refills += f->refill();
            state.ResumeTiming();
        }
        if (step) {
            f->step();
        }
        if (draw) {
            f->list.clear();
            f->director->drawScene(f->list);
            benchmark::DoNotOptimize(f->list.getTriangleCount());
        }
        if (++frame % kSampleEvery == 0) {
            state.PauseTiming();
            walking += f->walking();
            inFlight += f->bulletsInFlight();
            triangles += static_cast<double>(f->list.getTriangleCount());
            ++samples;
            state.ResumeTiming();
        }
    }
    if (f->over()) {
        state.SkipWithError("the battle ended while measuring");
        return;
    }
    const double frames = static_cast<double>(state.iterations());
    if (samples > 0) {
        state.counters["zombies_walking"] = walking / samples;
        state.counters["bullets_in_flight"] = inFlight / samples;
        if (draw) {
            state.counters["triangles"] = triangles / samples;
        }
    }
    if (step) {
        state.counters["refills_per_frame"] = refills / frames;
    }
    // Seconds per zombie of the full pool and frame (shown with an SI prefix).
    state.counters["per_zombie"] =
        benchmark::Counter(frames * DKnodeUnit::kEnemyCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BattleStep(benchmark::State& state) { runFrames(state, true, false); }
void BM_BattleDraw(benchmark::State& state) { runFrames(state, false, true); }
void BM_BattleFrame(benchmark::State& state) { runFrames(state, true, true); }

}  // namespace

BENCHMARK(BM_BattleStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// The battle is torn down before the program ends, while the engine and
// the game's singletons it uses still exist.
int main(int argc, char** argv)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    gField.reset();
    benchmark::Shutdown();
    return 0;
}
