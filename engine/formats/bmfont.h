#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One glyph of a bitmap font. Pixels, top-left origin on its page.
struct BMFontChar {
    std::uint32_t id = 0;  // Unicode code point
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;  // from the pen to the glyph's left edge
    int yoffset = 0;  // from the line's top to the glyph's top edge
    int xadvance = 0;
    int page = 0;
};

struct BMFontKerning {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    int amount = 0;
};

/// An AngelCode BMFont description in its text form: "info", "common",
/// "page", "chars", "char", "kernings" and "kerning" lines of key=value pairs.
struct BMFont {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    /// Page picture file names by page id, relative to the font's folder.
    std::vector<std::string> pages;
    std::vector<BMFontChar> chars;
    std::vector<BMFontKerning> kernings;
};

inline constexpr std::size_t kBMFontMaxPages = 16;
inline constexpr std::size_t kBMFontMaxChars = 65536;
inline constexpr int kBMFontMaxValue = 65535;

/// Nothing when the "common" line or a page is missing, page ids are not
/// 0..pages−1, a glyph names a page that does not exist, or a number is out
/// of range. Unknown line kinds and keys are skipped.
[[nodiscard]] std::optional<BMFont> parseBMFont(std::string_view text);
[[nodiscard]] std::string writeBMFont(const BMFont& font);

}  // namespace eng
