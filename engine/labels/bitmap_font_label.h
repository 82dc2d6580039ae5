#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/labels/bitmap_font.h"
#include "engine/labels/text_alignment.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace eng {

/// Text drawn from a bitmap font's glyph pictures, tinted by the node's
/// colour and opacity. Lines break at '\n' only. The content size is the
/// widest line's advance by the number of lines times the line height; each
/// line is aligned inside that width. Code points the font lacks are skipped.
class BitmapFontLabel : public Node {
public:
    /// Font through the font cache. Autoreleased; nullptr when the font file
    /// is missing or malformed.
    [[nodiscard]] static BitmapFontLabel* create(std::string_view fntPath, std::string_view text,
                                                 TextHAlignment alignment = TextHAlignment::Left);
    /// nullptr for a null font.
    [[nodiscard]] static BitmapFontLabel* createWithFont(
        BitmapFont* font, std::string_view text, TextHAlignment alignment = TextHAlignment::Left);

    ~BitmapFontLabel() override;

    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return m_alignment; }
    BitmapFont* getFont() const { return m_font.get(); }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    /// One glyph as laid out: content-space rectangle, texture coordinates of
    /// its top-left and bottom-right corners, and its page.
    struct Glyph {
        Rect rect;
        Vec2 uvTopLeft;
        Vec2 uvBottomRight;
        int page = 0;
    };
    const std::vector<Glyph>& getGlyphs() const { return m_glyphs; }
    std::size_t getLineCount() const { return m_lineCount; }

protected:
    BitmapFontLabel();
    bool initWithFont(BitmapFont* font, std::string_view text, TextHAlignment alignment);

    // eng::Node
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

private:
    void layout();

    RefPtr<BitmapFont> m_font;
    std::string m_text;
    TextHAlignment m_alignment = TextHAlignment::Left;
    BlendFunc m_blend = BlendFunc::AlphaNonPremultiplied;
    std::vector<Glyph> m_glyphs;
    std::size_t m_lineCount = 0;
};

}  // namespace eng
