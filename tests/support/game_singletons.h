#pragma once

namespace test {

/// Drops the game's singletons (profile, animation and sound managers, game
/// data, supporters' state) so the next use of each starts afresh; tests that
/// run the game's own screens call it before and after.
void resetGameSingletons();

}  // namespace test
