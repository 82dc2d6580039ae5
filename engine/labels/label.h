#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref_ptr.h"
#include "engine/labels/text_alignment.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/textures/texture.h"

namespace eng {

/// Text in a TrueType font, rasterised again whenever text, font, size,
/// width or alignment change, so the content size is right at once.
///
/// Content size: the dimensions when both are set; the wrap width and the
/// text's height when only the width is set (height 0 grows with the text);
/// otherwise the text's own size. Inside the content, the text is placed by
/// the two alignments. Lines break at '\n' and at the wrap width.
///
/// Colour: the text colour, tinted by the node's colour and faded by its
/// opacity. The shadow is the same text in the shadow colour, drawn first at
/// the shadow offset (content units); blur is not drawn.
class Label : public Node {
public:
    /// `fontFile` is an asset path; a font that cannot be found falls back to
    /// the game's bundled font. nullptr only when no font at all can be opened.
    [[nodiscard]] static Label* createWithTTF(std::string_view text, std::string_view fontFile,
                                              float fontSize, const Size& dimensions = {},
                                              TextHAlignment hAlignment = TextHAlignment::Left,
                                              TextVAlignment vAlignment = TextVAlignment::Top);
    /// A system font by name ("Arial"); it maps to the bundled font.
    [[nodiscard]] static Label* createWithSystemFont(
        std::string_view text, std::string_view fontName, float fontSize,
        const Size& dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Left,
        TextVAlignment vAlignment = TextVAlignment::Top);

    ~Label() override;

    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }
    void setFontName(std::string_view fontFile);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }

    /// Width 0: no wrapping; height 0: as tall as the text.
    void setDimensions(float width, float height);
    /// Shrink to fit: while the text is wider or taller than `box` (0 in an
    /// axis: no limit there), it is drawn a size smaller, down to half the
    /// font size; a text that fits keeps the font size. Lines still wrap at
    /// the wrap width. An empty box turns fitting off.
    void setFitBox(const Size& box);
    Size getFitBox() const { return m_fitBox; }
    /// The size the text is drawn at: the font size, or less when it is shrunk to fit.
    float getDrawnFontSize() const { return m_drawnFontSize; }
    Size getDimensions() const { return m_dimensions; }
    /// Wrap width, keeping the height setting.
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, m_vAlignment); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(m_hAlignment, v); }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }

    void enableShadow(const Color4B& color = Color4B{0, 0, 0, 128}, const Vec2& offset = {2, -2},
                      int blurRadius = 0);
    void disableShadow() { m_shadow = false; }
    bool isShadowEnabled() const { return m_shadow; }
    const Color4B& getShadowColor() const { return m_shadowColor; }
    const Vec2& getShadowOffset() const { return m_shadowOffset; }

    /// Accepted for the callers that ask for it; the text is drawn the same way.
    void enableDistanceField(bool enabled) { m_distanceField = enabled; }
    bool isDistanceFieldEnabled() const { return m_distanceField; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    /// The rasterised text, or nullptr when the text is empty.
    Texture* getTexture() const { return m_texture.get(); }
    /// Size of the text itself, which may differ from the content size.
    Size getTextSize() const;
    /// Where the rasterised text is drawn, in content space: placed inside
    /// the content by the alignments, and reaching past it when it does not fit.
    Rect getTextRect() const;

protected:
    Label();
    bool initWithFont(std::string_view text, std::string_view fontName, float fontSize,
                      const Size& dimensions, TextHAlignment h, TextVAlignment v);

    // eng::Node
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

private:
    void updateTexture();
    void emitQuad(DrawList& list, const AffineTransform& nodeToWorld, Vec2 shift,
                  Color4B color) const;

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12;
    float m_drawnFontSize = 12;
    Size m_dimensions;
    Size m_fitBox;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    Color4B m_textColor = Color4B::White;
    bool m_shadow = false;
    Color4B m_shadowColor{0, 0, 0, 128};
    Vec2 m_shadowOffset{2, -2};
    bool m_distanceField = false;
    BlendFunc m_blend = BlendFunc::AlphaNonPremultiplied;
    RefPtr<Texture> m_texture;
    Vec2 m_textOrigin;  // bottom-left of the text inside the content
    bool m_ready = false;  // set once init has all settings, so setters don't rasterise early
};

}  // namespace eng
