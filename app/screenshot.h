#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Director;
}

namespace rotwatch {

/// Draws the director's running scene off-screen at the frame size and
/// writes it as PNG; false when it cannot be drawn or written.
bool saveScreenshot(eng::Director& director, const std::string& path);

/// "shots/frame.png" and 120 give "shots/frame_000120.png"; a path without
/// ".png" gets the number and ".png" appended.
std::string numberedScreenshotPath(const std::string& path, std::uint64_t frame);

}  // namespace rotwatch
