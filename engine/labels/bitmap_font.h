#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/bmfont.h"
#include "engine/textures/texture.h"

namespace eng {

/// A bitmap font ready to draw: its description and its page pictures, which
/// come through the texture cache from the font's own folder.
class BitmapFont : public Ref {
public:
    /// Reads an AngelCode BMFont text file. Autoreleased; nullptr when the file
    /// is missing or malformed, a page picture is missing, or a glyph lies
    /// outside its page.
    [[nodiscard]] static BitmapFont* createFromFile(std::string_view fntPath);
    /// As above, from a description already read and page pictures in page order.
    [[nodiscard]] static BitmapFont* create(const BMFont& description,
                                            const std::vector<Texture*>& pages);

    ~BitmapFont() override;

    /// nullptr when the font has no glyph for the code point.
    const BMFontChar* findChar(std::uint32_t codePoint) const;
    /// Extra advance between two code points (pixels, often negative).
    int getKerning(std::uint32_t first, std::uint32_t second) const;
    int getLineHeight() const { return m_description.lineHeight; }
    int getBase() const { return m_description.base; }
    /// nullptr for a page id out of range.
    Texture* getPage(int page) const;

private:
    BitmapFont() = default;
    bool init(const BMFont& description, const std::vector<Texture*>& pages);

    BMFont m_description;
    std::vector<RefPtr<Texture>> m_pages;
    std::unordered_map<std::uint32_t, std::size_t> m_charIndex;  // code point → index in chars
    std::unordered_map<std::uint64_t, int> m_kerning;  // (first << 32 | second) → amount
};

}  // namespace eng
