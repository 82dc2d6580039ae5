#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ref_ptr.h"
#include "engine/core/string_map.h"
#include "engine/labels/bitmap_font.h"
#include "engine/labels/text_alignment.h"

namespace eng {

class Texture;

/// Open TrueType fonts (by file and size) and loaded bitmap fonts (by path).
/// One instance lives while the app or a test runs (see GraphicsServices).
///
/// A TrueType font name is looked up as an asset first. A name that is not
/// an asset, such as a system font name ("Arial"), falls back to the game's
/// bundled font, then to the same font installed on the system, then to a
/// common system font.
class FontCache {
public:
    /// The live instance, or nullptr.
    static FontCache* get();

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The file a font name resolves to, or "" when none can be found.
    std::string resolveTtfPath(std::string_view fontName) const;
    /// White text on transparent pixels, lines broken at '\n' and, when
    /// `wrapWidth` > 0, at that many pixels. Autoreleased; nullptr for empty
    /// text or when no font can be opened.
    [[nodiscard]] Texture* renderTtfText(std::string_view fontName, float fontSize,
                                         std::string_view text, int wrapWidth,
                                         TextHAlignment alignment);
    /// Height of one line of the font at that size, 0 when it cannot be opened.
    int getTtfLineHeight(std::string_view fontName, float fontSize);

    /// The cached bitmap font, reading it on first use; nullptr when missing or
    /// malformed (nothing is cached then).
    BitmapFont* getBitmapFont(std::string_view fntPath);
    void removeBitmapFont(std::string_view fntPath);
    /// Closes every font.
    void removeAll();

private:
    struct TtfHandle;

    TtfHandle* openTtf(std::string_view fontName, float fontSize);

    std::map<std::pair<std::string, int>, std::unique_ptr<TtfHandle>> m_ttfFonts;
    // Font name → file, so changing a label's text does not search the disk again.
    StringMap<std::string> m_resolved;
    StringMap<RefPtr<BitmapFont>> m_bitmapFonts;
    bool m_ttfReady = false;
};

}  // namespace eng
