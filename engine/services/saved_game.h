#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// One saved game as the saved-games service hands it back.
struct SavedGame {
    std::string name;
    std::vector<std::uint8_t> data;
    /// Unix time in seconds of the last save.
    std::int64_t lastModified = 0;
    /// The device that saved it; outside text, shown to the player only.
    std::string deviceName;
};

}  // namespace eng
