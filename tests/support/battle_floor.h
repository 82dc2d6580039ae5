#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/platform/random48.h"
#include "tests/support/headless_app.h"

namespace eng {
class ArmatureDataCache;
class Node;
}  // namespace eng

class DKnodeBullet;
class RWmapNode;

namespace test {

/// What a battle-object test stands on. Everything but the asset root has a
/// default that suits most kits.
struct BattleFloorOptions {
    /// Armature files (path, ExportJson text) cached before the game data loads.
    std::vector<std::pair<std::string, std::string>> armatures;
    /// Also start the animation and the sound managers.
    bool animations = false;
    bool sounds = false;
    /// The field: a stage node in the running scene carrying the map (cells of
    /// 100 x 100) at `mapZ` and the unit layer at `unitLayerZ`.
    bool field = true;
    /// The bullet pool mounted on the stage, its layer 0 the unit layer.
    bool bulletPool = true;
    int mapZ = 0;
    int unitLayerZ = 1;
    /// The gameplay generator's seed, set before anything is loaded.
    std::int64_t seed = eng::Random48::kDefaultSeed;
};

/// A headless app over an asset root with fresh game singletons, an armature
/// cache of its own (current while the floor lives), the game data loaded and
/// its message boxes dropped, and the battle field the options ask for. The
/// destructor takes it all down in reverse, pool and map first, and resets the
/// game singletons again.
class BattleFloor {
public:
    BattleFloor(const std::string& assetRoot, BattleFloorOptions options = {});
    ~BattleFloor();
    BattleFloor(const BattleFloor&) = delete;
    BattleFloor& operator=(const BattleFloor&) = delete;

    HeadlessApp& app() { return *m_app; }
    eng::ArmatureDataCache& armatures() { return *m_armatures; }
    /// Null without a field (or without a pool).
    eng::Node* stage() const { return m_stage.get(); }
    RWmapNode* map() const { return m_map.get(); }
    eng::Node* unitLayer() const { return m_unitLayer.get(); }
    DKnodeBullet* pool() const { return m_pool.get(); }

private:
    std::unique_ptr<HeadlessApp> m_app;
    std::unique_ptr<eng::ArmatureDataCache> m_armatures;  // after the app's own, so it is current
    eng::RefPtr<eng::Node> m_stage;
    eng::RefPtr<RWmapNode> m_map;
    eng::RefPtr<eng::Node> m_unitLayer;
    eng::RefPtr<DKnodeBullet> m_pool;
};

}  // namespace test
