/*
 * Sets up and tears down the engine a benchmark plays on, and opens a stage of the generated pack
 * on it. PackEngine resets the game's singletons before it builds its services and again after it
 * has taken them down, so one engine's state does not reach the next in the same process.
 * openPackBattle() needs a live engine: it runs a scene, fills in the player's profile and only
 * then creates the battle, which comes back with pointers to its routes.
 */
#include "bench/support/bench_game.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <stdlib.h>

#include "engine/core/autorelease_pool.h"
#include "engine/files/file_utils.h"
#include "engine/platform/random48.h"
#include "engine/render/graphics_services.h"
#include "engine/scene/scene.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/sRouteEdit.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/data/DKgamedata.h"
#include "game/online/sSupportInfo.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"

#ifndef ROTWATCH_CONTENT_PACK
#error "the benchmarks need the generated pack's path (bench/CMakeLists.txt passes it)"
#endif

namespace bench {

std::string makeTempDir(std::string_view stem)
{
    // mkdtemp() writes the final name over the six X's, so the pattern has to be a string of its
    // own that can be changed.
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    return pattern + "/";
}

void resetGameSingletons()
{
    DKplayerdata::resetForTests();
    DKanimMgr::resetForTests();
    DKsndMgr::resetForTests();
    DKgamedata::resetForTests();
    sSupportInfo::resetForTests();
}

PackEngine::PackEngine(std::string_view writableStem)
{
    resetGameSingletons();
    m_writable = makeTempDir(writableStem);
    m_platform = std::make_unique<eng::headless::HeadlessPlatform>();
    m_platform->setEchoMessageBoxes(false);
    m_files =
        std::make_unique<eng::FileUtils>(std::string(ROTWATCH_CONTENT_PACK) + "/", m_writable);
    m_graphics = std::make_unique<eng::GraphicsServices>();
    m_director = std::make_unique<eng::Director>(eng::Size{1280, 720});
}

PackEngine::~PackEngine()
{
    // The resets are written out, though the members would go in this order anyway, so that the
    // pool can be drained between the director and the services: objects released by the director
    // are freed while graphics and files still exist.
    m_director.reset();
    eng::AutoreleasePool::drain();
    m_graphics.reset();
    m_files.reset();
    m_platform.reset();
    resetGameSingletons();
    // With an error code, a folder that cannot be removed is ignored instead of throwing out of a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_writable, ec);
}

std::string PackEngine::firstMessage() const
{
    if (m_platform->getMessageBoxes().empty()) {
        return {};
    }
    const auto& box = m_platform->getMessageBoxes().front();
    return box.title + ": " + box.text;
}

PackBattle openPackBattle(PackEngine& engine, int stage, std::int64_t seed, int bullets,
                          int zombies)
{
    PackBattle battle;
    battle.scene = eng::Scene::create();
    engine.director().runWithScene(battle.scene);
    engine.director().step(0);

    // Seeded before the pool and the battle are created, so that random draws made while they load
    // repeat from run to run as well.
    eng::Random48::seed(seed);
    DKgamedata::ref();
    DKanimMgr::ref();
    DKsndMgr::ref();
    battle.bullets = DKnodeBullet::create(sReport{}, bullets);
    DKplayerdata& profile = DKplayerdata::ref();
    profile.tipIndex = -1;
    profile.usedTowers = {5, 5, 5, 5};
    profile.newProfile = false;
    profile.stageId = stage;
    profile.stageLevel = stage * 100;  // Normal: the battle loads its wave file
    battle.game = DKgame::create(sReport{}, zombies);
    // On failure the scene and the bullet pool are still set and the routes are empty, so callers
    // have to test `game` first.
    if (!battle.game) {
        return battle;
    }
    battle.scene->addChild(battle.game, 5);
    engine.director().step(0);
    if (eng::Node* tip = battle.game->getChildByTag(TAG_TIP_WINDOW)) {
        tip->removeFromParent();
        battle.game->pauseGame(false);
    }
    // The base never falls, so the frame never turns into the result screen.
    profile.baseHpMax = 1e9f;
    profile.baseHp = 1e9f;

    // The result borrows the way points from the map's routes without copying them, so the
    // pointers must not be used once those routes are gone.
    for (int r = 0; r < MAX_ROUTES; ++r) {
        const sRouteEdit* route = RWmapNode::current()->getRoute(r);
        if (route && route->wayPoints.size() > 1) {
            battle.routes.push_back(&route->wayPoints);
        }
    }
    return battle;
}

}  // namespace bench
