#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"

namespace eng {
class Director;
class OffscreenPicture;
}  // namespace eng

namespace rotwatch {

/// Draws the director's running scene off-screen at the frame size and
/// writes it as PNG. Keeps its picture and draw list from one shot to the
/// next, so a run that records frames does not build a new surface, renderer
/// and texture copies for each one; a new frame size gets a new picture.
class Screenshooter {
public:
    Screenshooter();
    ~Screenshooter();
    Screenshooter(const Screenshooter&) = delete;
    Screenshooter& operator=(const Screenshooter&) = delete;

    /// False when the picture cannot be drawn or written.
    bool save(eng::Director& director, const std::string& path);

private:
    std::unique_ptr<eng::OffscreenPicture> m_picture;
    eng::DrawList m_list;
};

/// One screenshot with a picture of its own; false when it cannot be drawn or written.
bool saveScreenshot(eng::Director& director, const std::string& path);

/// "shots/frame.png" and 120 give "shots/frame_000120.png"; a path without
/// ".png" gets the number and ".png" appended.
std::string numberedScreenshotPath(const std::string& path, std::uint64_t frame);

}  // namespace rotwatch
