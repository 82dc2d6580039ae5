// How the cost of a battle frame grows with the size of the battle: stage 55
// of the generated pack with 40 towers (every kind, twice) firing and N = 60,
// 250, 1,000 and 4,000 zombies walking its routes, their bullets in flight.
// The unit and bullet pools are raised for the run (the game keeps 60 and
// 80). For each N: the director step of 1/60 s, the draw-list emission of the
// scene, and both together; the per-zombie figure is the one that should stay
// flat as N grows. Last, a screenshot of the 60-zombie battle at 1280 x 720
// through the app's screenshot path.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/screenshot.h"
#include "bench/support/bench_game.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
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
constexpr int kStage = 55;
// Every tower of the game: guns, molotovs, barracks and mine towers of each level.
constexpr int kTowerIds[] = {101, 102, 103, 104, 105, 201, 202, 203, 204, 205,
                             301, 302, 303, 304, 305, 401, 402, 403, 404, 405};
constexpr int kTowerCount = 40;
// Enough that the largest battle never runs out ("NO MORE BULLET").
constexpr int kBulletPool = 1500;
// Zombies without spawners, so that a death never asks the full pool for more.
constexpr int kZombies[] = {1000, 1004, 1006, 1010, 1014, 2005, 3015};
// Tougher than in play, so most of the field stays up while the towers shoot;
// deaths still happen and are part of the frame.
constexpr float kHpFactor = 10;
// The zombies come in over this time, so they are spread along the routes.
constexpr float kWarmUpSeconds = 40;
// Mount points added beside the routes, this far from the road.
constexpr float kMountOffset = 55;

/// Nodes the draw walk reaches: visible, under visible ancestors.
int countVisible(const eng::Node& node)
{
    if (!node.isVisible()) {
        return 0;
    }
    int n = 1;
    for (const eng::Node* child : node.getChildren()) {
        n += countVisible(*child);
    }
    return n;
}

class Battle {
public:
    explicit Battle(int zombies) : capacity(zombies) { error = setUp(); }

    void step() { engine.step(kFrame); }

    /// Zombies that reached the base go back to a route start, and free
    /// slots are filled; the number brought in.
    int refill()
    {
        int brought = 0;
        DKnodeUnit* pool = game->getNodeUnit();
        for (int i = 0; i < capacity; ++i) {
            DKunit* unit = pool->getEnemyAt(i);
            if (arrived(*unit)) {
                unit->deactivate();
            }
            if (!unit->isVisible()) {
                brought += spawnOne() ? 1 : 0;
            }
        }
        return brought;
    }

    /// Cheap enough to run in the timed loop.
    bool needsRefill() const
    {
        const DKnodeUnit* pool = game->getNodeUnit();
        for (int i = 0; i < capacity; ++i) {
            const DKunit* unit = pool->getEnemyAt(i);
            if (!unit->isVisible() || arrived(*unit)) {
                return true;
            }
        }
        return false;
    }

    int walking() const
    {
        int n = 0;
        for (int i = 0; i < capacity; ++i) {
            const DKunit* unit = game->getNodeUnit()->getEnemyAt(i);
            n += unit->isVisible() && unit->state == DKunit::kStateWalk;
        }
        return n;
    }

    int bulletsInFlight() const
    {
        int n = 0;
        for (int i = 0; i < bullets->getCapacity(); ++i) {
            const DKbullet* b = bullets->getBulletAt(i);
            n += b && b->isVisible();
        }
        return n;
    }

    int visibleNodes() const { return countVisible(*scene); }

    bool over() const { return gGameOver || game->getChildByTag(DKgame::kResultTag); }

    /// The first message box shown since the set-up, or empty.
    std::string message() const
    {
        const std::string first = engine.firstMessage();
        return first.empty() ? first : "message: " + first;
    }

    std::string shotPath() const { return engine.writable() + "shot.png"; }

    // First, so it goes last: the battle's objects are let go before the engine.
    bench::PackEngine engine;
    const int capacity;
    std::string error;
    eng::Director* director = nullptr;
    eng::DrawList list;

private:
    static bool arrived(const DKunit& unit)
    {
        return unit.spawnId != -1 &&
               (unit.state == DKunit::kStateArrived || unit.state == DKunit::kStateAttackBase);
    }

    std::string setUp()
    {
        bench::PackBattle battle =
            bench::openPackBattle(engine, kStage, 20261223, kBulletPool, capacity);
        director = &engine.director();
        scene = battle.scene;
        bullets = battle.bullets;
        game = battle.game;
        if (!game) {
            return "the battle did not load";
        }
        routes = battle.routes;
        if (routes.empty()) {
            return "the stage has no route";
        }
        if (const int built = buildTowers(); built < kTowerCount) {
            return "only " + std::to_string(built) + " towers could be built";
        }
        warmUp();
        if (walking() < capacity / 2) {
            return "only " + std::to_string(walking()) + " zombies walk after the warm-up";
        }
        // A message means the pack or the set-up is broken: the frame would
        // measure a battle with something missing.
        return message();
    }

    /// The stage's own mount points, then more beside the roads, each with a tower.
    int buildTowers()
    {
        std::vector<DKtower*> mounts = towersOnMap();
        for (std::size_t k = 0; mounts.size() < kTowerCount && k < 400; ++k) {
            const auto& route = *routes[k % routes.size()];
            const std::size_t segment = (k / routes.size()) % (route.size() - 1);
            const sWayPoint& a = route[segment];
            const sWayPoint& b = route[segment + 1];
            const float side = (k / routes.size() / (route.size() - 1)) % 2 == 0 ? 1.0f : -1.0f;
            game->addtoRWMAP(TAG_MOUNT, {(a.x + b.x) / 2, (a.y + b.y) / 2 + side * kMountOffset}, 1);
            mounts = towersOnMap();
        }
        // As after a stage load: range rings and construction aids hidden.
        game->setTouchNodesInGameMode(true, false, false);
        game->setDebugDraw(false);
        int built = 0;
        for (DKtower* mount : mounts) {
            if (built == kTowerCount) {
                break;
            }
            mount->setInGameMode(true);
            mount->activate(kTowerIds[built % std::size(kTowerIds)]);
            ++built;
        }
        return built;
    }

    std::vector<DKtower*> towersOnMap() const
    {
        std::vector<DKtower*> mounts;
        for (eng::Node* child : RWmapNode::current()->getChildren()) {
            if (auto* mount = dynamic_cast<DKtower*>(child);
                mount && child->getTag() == TAG_MOUNT) {
                mounts.push_back(mount);
            }
        }
        return mounts;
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

    // The zombies come in at an even rate over the warm-up, so they are
    // spread along the routes when the measuring starts; those that reach
    // the base go back to the start.
    void warmUp()
    {
        // ROTWATCH_BENCH_WARMUP=<seconds> shortens it for runs under a profiler.
        const char* override = std::getenv("ROTWATCH_BENCH_WARMUP");
        const float seconds = override ? std::strtof(override, nullptr) : kWarmUpSeconds;
        const int frames = std::max(1, static_cast<int>(seconds / kFrame));
        const double perFrame = static_cast<double>(capacity) / frames;
        double owed = 0;
        DKnodeUnit* pool = game->getNodeUnit();
        for (int f = 0; f < frames; ++f) {
            for (int i = 0; i < capacity; ++i) {
                DKunit* unit = pool->getEnemyAt(i);
                if (arrived(*unit)) {
                    unit->deactivate();
                }
            }
            for (owed += perFrame; owed >= 1; owed -= 1) {
                spawnOne();
            }
            step();
        }
        refill();
        step();
    }

    eng::Scene* scene = nullptr;
    eng::RefPtr<DKnodeBullet> bullets;
    DKgame* game = nullptr;
    std::vector<const std::vector<sWayPoint>*> routes;
    unsigned nextZombie = 0;
};

// One battle at a time: the game's singletons serve one battle.
std::unique_ptr<Battle> gBattle;

Battle* battle(benchmark::State& state)
{
    const int zombies = static_cast<int>(state.range(0));
    if (!gBattle || gBattle->capacity != zombies) {
        gBattle.reset();
        gBattle = std::make_unique<Battle>(zombies);
        // ROTWATCH_BENCH_PICTURES=<folder> keeps a picture of each battle as
        // set up, so two builds can be checked to draw the very same frame.
        if (const char* folder = std::getenv("ROTWATCH_BENCH_PICTURES");
            folder && gBattle->error.empty()) {
            rotwatch::saveScreenshot(*gBattle->director, std::string(folder) + "/battle_" +
                                                             std::to_string(zombies) + ".png");
        }
    }
    if (!gBattle->error.empty()) {
        state.SkipWithError(gBattle->error.c_str());
        return nullptr;
    }
    return gBattle.get();
}

/// The measured work of one frame, apart so that a profiler can be told to
/// count inside it only (valgrind --toggle-collect='*timedFrame*').
[[gnu::noinline]] void timedFrame(Battle& b, bool step, bool draw)
{
    if (step) {
        b.step();
    }
    if (draw) {
        b.list.clear();
        b.director->drawScene(b.list);
        benchmark::DoNotOptimize(b.list.getTriangleCount());
    }
}

/// One frame: simulation (`step`), drawing (`draw`) or both.
void runFrames(benchmark::State& state, bool step, bool draw)
{
    Battle* b = battle(state);
    if (!b) {
        return;
    }
    double walking = 0;
    double inFlight = 0;
    double visible = 0;
    double triangles = 0;
    double refills = 0;
    // The battle is sampled now and then only: pausing the timer costs time too.
    constexpr unsigned kSampleEvery = 16;
    double samples = 0;
    unsigned frame = 0;
    for (auto _ : state) {
        if (step && b->needsRefill()) {
            state.PauseTiming();
            refills += b->refill();
            state.ResumeTiming();
        }
        timedFrame(*b, step, draw);
        if (++frame % kSampleEvery == 1) {
            state.PauseTiming();
            walking += b->walking();
            inFlight += b->bulletsInFlight();
            visible += b->visibleNodes();
            if (!draw) {
                b->list.clear();
                b->director->drawScene(b->list);
            }
            triangles += static_cast<double>(b->list.getTriangleCount());
            ++samples;
            state.ResumeTiming();
        }
    }
    if (b->over()) {
        state.SkipWithError("the battle ended while measuring");
        return;
    }
    if (const std::string message = b->message(); !message.empty()) {
        state.SkipWithError(message.c_str());
        return;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["zombies_walking"] = walking / samples;
    state.counters["bullets_in_flight"] = inFlight / samples;
    state.counters["visible_nodes"] = visible / samples;
    state.counters["triangles"] = triangles / samples;
    if (step) {
        state.counters["refills_per_frame"] = refills / frames;
    }
    // Seconds per zombie of the pool and frame (shown with an SI prefix).
    state.counters["per_zombie"] = benchmark::Counter(
        frames * b->capacity, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScaleStep(benchmark::State& state) { runFrames(state, true, false); }
void BM_ScaleDraw(benchmark::State& state) { runFrames(state, false, true); }
void BM_ScaleFrame(benchmark::State& state) { runFrames(state, true, true); }

/// One screenshot of the battle as it stands: the draw list, the picture, the
/// PNG file. `reused`: through one screenshooter, as a run that records
/// frames does; otherwise each with a picture of its own.
void runScreenshots(benchmark::State& state, bool reused)
{
    Battle* b = battle(state);
    if (!b) {
        return;
    }
    const std::string path = b->shotPath();
    rotwatch::Screenshooter shooter;
    for (auto _ : state) {
        const bool saved = reused ? shooter.save(*b->director, path)
                                  : rotwatch::saveScreenshot(*b->director, path);
        if (!saved) {
            state.SkipWithError("the screenshot could not be written");
            return;
        }
    }
    std::error_code ec;
    state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
}

void BM_Screenshot(benchmark::State& state) { runScreenshots(state, true); }
void BM_ScreenshotOneOff(benchmark::State& state) { runScreenshots(state, false); }

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Grouped by battle size, so each battle is set up once.
    for (const int zombies : {60, 250, 1000, 4000}) {
        benchmark::RegisterBenchmark("BM_ScaleStep", BM_ScaleStep)
            ->Arg(zombies)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ScaleDraw", BM_ScaleDraw)
            ->Arg(zombies)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ScaleFrame", BM_ScaleFrame)
            ->Arg(zombies)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_Screenshot", BM_Screenshot)
        ->Arg(60)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScreenshotOneOff", BM_ScreenshotOneOff)
        ->Arg(60)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    // Torn down while the engine and the game's singletons it uses still exist.
    gBattle.reset();
    benchmark::Shutdown();
    return 0;
}
