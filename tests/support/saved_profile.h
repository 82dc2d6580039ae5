#pragma once

#include <optional>

#include "game/progress/sProfileRecord.h"

namespace test {

/// What the profile's save file of `slot` holds right now, read from the
/// writable folder; nothing when there is no readable file.
std::optional<sProfileRecord> readSavedProfile(int slot);

}  // namespace test
