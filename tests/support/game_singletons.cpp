/*
 * Returns the game's process-wide state to its starting values between tests, by dropping
 * singletons and by assigning the flags, game speed and random seed directly.
 */
#include "tests/support/game_singletons.h"

#include "engine/platform/random48.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKtower.h"
#include "game/data/DKgamedata.h"
#include "game/online/sSupportInfo.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkDevMode.h"
#include "game/shell/dkGameSpeed.h"

namespace test {

void resetGameSingletons()
{
    // Users first: the profile and the managers read the game data.
    DKplayerdata::resetForTests();
    DKanimMgr::resetForTests();
    DKsndMgr::resetForTests();
    DKgamedata::resetForTests();
    sSupportInfo::resetForTests();
    RWmapNode::clearRef();
    gGameOver = false;
    gDebugDraw = false;
    gShowTowerRange = true;
    dkSetDevMode(false);
    dkSetGameSpeed(1);
    // This overwrites an earlier seed, so a caller that wants another one must set it after this
    // function returns.
    eng::Random48::seed(eng::Random48::kDefaultSeed);
}

}  // namespace test
