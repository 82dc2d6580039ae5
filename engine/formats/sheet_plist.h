#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"

namespace eng {

/// One frame of a sprite sheet as the sheet file describes it.
struct SheetPlistFrame {
    std::string name;
    /// Texels, top-left origin, the frame's size as shown (unrotated).
    Rect rect;
    /// Stored turned 90° clockwise in the page picture.
    bool rotated = false;
    /// Centre of the trimmed picture relative to the untrimmed one, y up.
    Vec2 offset;
    /// Untrimmed size.
    Size sourceSize;
};

/// A sprite-sheet description: the texture-atlas property list ("frames"
/// dictionary of name → frame, "metadata" with the page picture's name).
/// Formats 1 and 2 (frame/offset/rotated/sourceSize) and 3
/// (textureRect/spriteOffset/textureRotated/spriteSourceSize) are read;
/// format 2 is written.
struct SheetPlist {
    /// The page picture's file name, relative to the sheet's folder; may be empty.
    std::string textureFileName;
    /// Zero when the sheet does not say.
    Size textureSize;
    /// In file order.
    std::vector<SheetPlistFrame> frames;
};

/// Largest number of frames one sheet may hold.
inline constexpr std::size_t kSheetPlistMaxFrames = 65536;

/// Nothing for malformed XML, a missing "frames" dictionary,
/// a frame without a valid rectangle, negative, non-finite or huge values.
[[nodiscard]] std::optional<SheetPlist> parseSheetPlist(std::string_view text);
[[nodiscard]] std::string writeSheetPlist(const SheetPlist& sheet);

}  // namespace eng
