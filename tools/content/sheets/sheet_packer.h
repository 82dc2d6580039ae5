#pragma once

#include <functional>
#include <string>
#include <vector>

#include <cairo.h>

namespace content {

class PackWriter;

/// Paints one frame into a cairo context translated to the frame's
/// top-left corner; the frame is `width` x `height` pixels.
using FramePainter = std::function<void(cairo_t* cr, int width, int height)>;

struct SheetFrame {
    std::string name;  // the bare frame name the game looks up ("boom1_0001.png")
    int width;
    int height;
    FramePainter painter;
};

/// Packs `frames` in rows onto one page and writes "<folder>/<base>.png"
/// and "<folder>/<base>.plist" (the engine's sheet format).
void writeSheet(PackWriter& pack, const std::string& folder, const std::string& base,
                const std::vector<SheetFrame>& frames);

/// Writes each frame as its own picture "<folder>/<name>".
void writeLooseFrames(PackWriter& pack, const std::string& folder,
                      const std::vector<SheetFrame>& frames);

/// "<name>_0001.png" ... for `count` frames, the names frame animations use.
std::string animationFrameName(const std::string& name, int index);

}  // namespace content
