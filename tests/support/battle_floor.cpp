/*
 * Builds and dismantles the setting in which battle objects are tested. Construction goes from the
 * engine outwards: singletons and seed, app, armature cache, game data, and last the nodes under
 * the running scene. Destruction empties the pool and the unit layer before letting the nodes go,
 * and the nodes before the cache and the app.
 */
#include "tests/support/battle_floor.h"

#include <gtest/gtest.h>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/data/DKgamedata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/sReport.h"
#include "tests/support/game_singletons.h"

namespace test {

BattleFloor::BattleFloor(const std::string& assetRoot, BattleFloorOptions options)
{
    resetGameSingletons();
    // resetGameSingletons() seeds the generator with the default, so the chosen seed has to come
    // after it.
    eng::Random48::seed(options.seed);
    m_app = std::make_unique<HeadlessApp>(eng::Size{1280, 720}, assetRoot);
    m_app->platform().setEchoMessageBoxes(false);
    m_armatures = std::make_unique<eng::ArmatureDataCache>();
    for (const auto& [path, json] : options.armatures) {
        EXPECT_TRUE(m_armatures->addArmatureFromMemory(path, json)) << path;
    }
    // Called for its effect: as the first use after the reset, it loads the game data.
    DKgamedata::ref();
    if (options.sounds) {
        DKsndMgr::ref();
    }
    if (options.animations) {
        DKanimMgr::ref();
    }
    m_app->platform().clearMessageBoxes();

    if (options.field) {
        m_stage = eng::Node::create();
        m_app->scene().addChild(m_stage.get());
        m_map = RWmapNode::ref();
        m_map->setCellSize(100, 100);
        m_stage->addChild(m_map.get(), options.mapZ);
        m_unitLayer = eng::Node::create();
        m_stage->addChild(m_unitLayer.get(), options.unitLayerZ);
        if (options.bulletPool) {
            m_pool = DKnodeBullet::create(sReport{});
            EXPECT_NE(m_pool.get(), nullptr);
            if (m_pool) {
                m_pool->resetAndmountStageNode(m_stage.get());
                DKnodeBullet::setLayer(0, m_unitLayer.get());
            }
        }
        // A frame of 0 s runs over the new nodes without moving the clock.
        m_app->step(0);
    }
}

BattleFloor::~BattleFloor()
{
    // The pool, unit layer, map and stage are null when the options left them out, hence the
    // separate checks.
    if (m_pool) {
        m_pool->deactivateAll();
        // The unit layer goes first: the pool's layer 0 must not outlive it.
        DKnodeBullet::setLayer(0, m_pool.get());
    }
    if (m_unitLayer) {
        m_unitLayer->removeAllChildren();
    }
    if (m_map) {
        m_map->reset();
        m_map->removeFromParent();
    }
    m_map.reset();
    // m_map was only the floor's own reference; RWmapNode::ref() has to forget the map too.
    RWmapNode::clearRef();
    if (m_stage) {
        m_stage->removeFromParent();
    }
    m_unitLayer.reset();
    m_pool.reset();
    m_stage.reset();
    m_armatures.reset();
    m_app.reset();
    resetGameSingletons();
}

}  // namespace test
