#pragma once

#include <string>
#include <string_view>

namespace bench {

/// A new, empty folder under the system's temporary folder, named after
/// `stem`, with a trailing "/": a bench's writable folder, which it removes
/// when it is done. Aborts when none can be made: a bench without its
/// writable folder would measure a game that cannot save.
std::string makeTempDir(std::string_view stem);

/// Puts every game singleton a battle touches back to its first state, so
/// each bench's battle starts from a fresh game as the app's would.
void resetGameSingletons();

}  // namespace bench
