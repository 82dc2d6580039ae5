#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"

namespace eng {
class FileUtils;
class GraphicsServices;
class Scene;
}  // namespace eng

class DKgame;
class DKnodeBullet;
struct sWayPoint;

namespace bench {

/// A new, empty folder under the system's temporary folder, named after
/// `stem`, with a trailing "/": a bench's writable folder, which it removes
/// when it is done. Aborts when none can be made: a bench without its
/// writable folder would measure a game that cannot save.
std::string makeTempDir(std::string_view stem);

/// Puts every game singleton a battle touches back to its first state, so
/// each bench's battle starts from a fresh game as the app's would.
void resetGameSingletons();

/// The engine a bench plays the game on: fresh game singletons, a headless
/// platform that keeps its message boxes without echoing them, files over the
/// generated pack with a new writable folder (named after `writableStem`),
/// the graphics services and a 1280 x 720 director with no scene yet. The
/// destructor takes it down in reverse: the director first, then what its
/// autorelease pool still holds, the services, the files and the platform;
/// the singletons are reset again and the writable folder removed. A bench
/// that holds game objects lets go of them before this goes.
class PackEngine {
public:
    explicit PackEngine(std::string_view writableStem = "rotwatch-bench");
    ~PackEngine();
    PackEngine(const PackEngine&) = delete;
    PackEngine& operator=(const PackEngine&) = delete;

    eng::headless::HeadlessPlatform& platform() { return *m_platform; }
    const eng::headless::HeadlessPlatform& platform() const { return *m_platform; }
    eng::Director& director() { return *m_director; }
    /// Ends with '/'.
    const std::string& writable() const { return m_writable; }

    /// One frame of `dt` seconds; the wall clock moves with it.
    void step(float dt)
    {
        m_platform->advanceWallClock(dt);
        m_director->step(dt);
    }

    /// "title: text" of the first message box shown so far, or empty.
    std::string firstMessage() const;

private:
    std::string m_writable;
    std::unique_ptr<eng::headless::HeadlessPlatform> m_platform;
    std::unique_ptr<eng::FileUtils> m_files;
    std::unique_ptr<eng::GraphicsServices> m_graphics;
    std::unique_ptr<eng::Director> m_director;
};

/// What a battle bench measures on: a campaign stage of the pack opened as
/// the mission set-up opens it.
struct PackBattle {
    eng::Scene* scene = nullptr;
    /// A child of the scene; null when the battle did not load.
    DKgame* game = nullptr;
    eng::RefPtr<DKnodeBullet> bullets;
    /// The way points of every route with more than one.
    std::vector<const std::vector<sWayPoint>*> routes;
};

/// Runs a new scene on `engine` and opens stage `stage` on Normal in it, with
/// the gameplay generator seeded with `seed`, a bullet pool of `bullets`, a
/// unit pool of `zombies` (0: the game's own size), no tip window and a base
/// that never falls. `game` is null when the battle did not load.
PackBattle openPackBattle(PackEngine& engine, int stage, std::int64_t seed, int bullets,
                          int zombies = 0);

}  // namespace bench
