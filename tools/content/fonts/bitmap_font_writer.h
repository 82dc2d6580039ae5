#pragma once

#include <string>

namespace content {

class PackWriter;

/// How one bitmap font looks: pixel size, fill colours (top to bottom) and
/// outline width.
struct BitmapFontStyle {
    int size;
    double top[3];
    double bottom[3];
    double outline;
};

/// Renders printable ASCII (32-126) of the game font in `style` onto one
/// page and writes "<base>.fnt" and "<base>.png" (base like "ui/score").
void writeBitmapFont(PackWriter& pack, const std::string& base, const BitmapFontStyle& style);

}  // namespace content
