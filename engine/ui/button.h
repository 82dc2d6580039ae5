#pragma once

#include <string>
#include <string_view>

#include "engine/labels/text_alignment.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/widget.h"

namespace eng {

class Label;

namespace detail {
class ImageRenderer;
}

/// A touchable picture with an optional title. One picture serves every
/// state: pressed is shown by the press zoom and not being bright, disabled
/// by a grey tint, the mouse resting over it by a brighter picture. Loading
/// the picture makes its size the content size, except in nine-slice mode
/// with a size already set. Touch-enabled by default.
class Button : public Widget {
public:
    /// Autoreleased; without a picture.
    [[nodiscard]] static Button* create();
    /// Autoreleased; a missing picture leaves the button without one (size 0).
    [[nodiscard]] static Button* create(std::string_view normalImage);

    ~Button() override;

    // eng::Node
    bool init() override;
    void setContentSize(const Size& size) override;

    // eng::Widget
    std::string_view getDescription() const override { return "Button"; }

    /// The picture for every state. False when it is missing or unreadable.
    bool loadTextureNormal(std::string_view path);
    const std::string& getNormalTexturePath() const { return m_imagePath; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const Rect& insets);
    /// The picture's own size.
    Size getNormalTextureSize() const;

    /// Grows the pictures by this fraction while pressed (0.1 = 110 %).
    void setZoomScale(float scale);
    float getZoomScale() const { return m_zoomScale; }

    /// The title starts centred in its area (the whole button unless set),
    /// and a title too large for the area less a small padding is drawn
    /// smaller until it fits, so a caption never runs past its button.
    void setTitleText(std::string_view text);
    const std::string& getTitleText() const { return m_titleText; }
    void setTitleFontName(std::string_view fontName);
    const std::string& getTitleFontName() const { return m_titleFont; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return m_titleSize; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return m_titleColor; }
    void setTitleAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::Center);
    /// The part of the button, in its content space, that the title is
    /// centred in and fitted to: a caption band under a picture, say. An
    /// empty rectangle is the whole button.
    void setTitleArea(const Rect& area);
    const Rect& getTitleArea() const { return m_titleArea; }
    /// Sizes the button to its title at the title's full size plus `padding`
    /// (a caption box that grows with its text).
    void sizeToTitle(const Size& padding);
    /// On by default: the widget's colour and press shading tint the title
    /// as well as the picture. Off: only the picture is tinted, so a darkened
    /// button keeps its title colour exact.
    void setTitleTinted(bool tinted);
    bool isTitleTinted() const { return m_titleTinted; }
    /// The title's label, created with the first title setting; nullptr
    /// before that or when no font could be opened. Its content size is the
    /// rendered title; it may be moved and may run actions.
    Label* getTitleRenderer() const { return m_title; }

protected:
    Button();

    // eng::Widget
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void onPressStateChanged() override;
    void onHoverChanged() override;
    void onEnabledChanged() override;
    void onBrightChanged() override;
    void onDisplayColorChanged() override;

private:
    void ensureTitle();
    void centreRenderers();
    Rect titleArea() const;

    detail::ImageRenderer* m_image = nullptr;  // one of this widget's renderers
    Label* m_title = nullptr;                  // one of this widget's renderers, or null
    std::string m_imagePath;
    std::string m_titleText;
    std::string m_titleFont;
    float m_titleSize = 14;
    Color3B m_titleColor = Color3B::White;
    TextHAlignment m_titleHAlignment = TextHAlignment::Center;
    TextVAlignment m_titleVAlignment = TextVAlignment::Center;
    Rect m_titleArea;  // empty: the whole button
    float m_zoomScale = 0.1f;
    bool m_titleTinted = true;
};

}  // namespace eng
