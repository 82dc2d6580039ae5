#pragma once

namespace test {

/// Puts everything the game keeps process-wide back to how a fresh process
/// starts: the singletons (profile, animation and sound managers, game data,
/// supporters' state) are dropped so the next use of each starts afresh, the
/// battle's flags (`gGameOver`, `gDebugDraw`, `gShowTowerRange`) and the
/// developer mode take their first values, the map behind `RWmapNode::ref()`
/// is forgotten and the gameplay generator is seeded as at start-up.
///
/// The test programs' main calls it before every test case; a test that
/// simulates a restart of the game calls it itself, while its app still runs.
void resetGameSingletons();

}  // namespace test
