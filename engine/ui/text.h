#pragma once

#include <string>
#include <string_view>

#include "engine/labels/text_alignment.h"
#include "engine/math/color.h"
#include "engine/ui/widget.h"

namespace eng {

class Label;

/// A TrueType text.
///
/// Adapting to its content (the default), the widget is as large as its
/// renderer, whose wrap width and height the caller may still set. Not
/// adapting, the content size is the text area: the renderer is given that
/// size (0 in an axis lets the text take its own size there) and places the
/// text inside by the alignments; a text too large for the area is drawn
/// smaller until it fits (see Label::setFitBox).
class Text : public Widget {
public:
    /// Autoreleased.
    [[nodiscard]] static Text* create();
    [[nodiscard]] static Text* create(std::string_view text, std::string_view fontName,
                                      float fontSize);

    ~Text() override;

    // eng::Node
    bool init() override;
    void setContentSize(const Size& size) override;

    // eng::Widget
    std::string_view getDescription() const override { return "Label"; }

    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }
    void setFontName(std::string_view fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return m_hAlignment; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return m_vAlignment; }

    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_adaptToContent; }
    /// Same as setting the content size while not adapting.
    void setTextAreaSize(const Size& size) { setContentSize(size); }

    /// The text renderer: its dimensions are the wrap width and the height
    /// (0: as tall as the text), its content size the rendered size. nullptr
    /// only when no font at all could be opened; changing its dimensions
    /// directly is followed when the widget adapts to its content.
    Label* getVirtualRenderer() const { return m_label; }
    /// The rendered size, or zero without a renderer.
    Size getRendererSize() const;

protected:
    Text();

    // eng::Node
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

    // eng::Widget
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void onDisplayColorChanged() override;

private:
    void ensureRenderer();
    void layoutRenderer();

    Label* m_label = nullptr;  // one of this widget's renderers, or null
    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 20;
    Color4B m_textColor = Color4B::White;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    bool m_adaptToContent = true;
    bool m_layingOut = false;
};

}  // namespace eng
