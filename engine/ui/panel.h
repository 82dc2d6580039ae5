#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/widget.h"

namespace eng {

namespace detail {
class ImageRenderer;
}

/// A container with an optional flat background colour or background picture,
/// optional clipping and, when touch-enabled, a touch catcher. Anchored at its
/// bottom-left by default.
class Panel : public Widget {
public:
    /// Autoreleased.
    [[nodiscard]] static Panel* create();

    ~Panel() override;

    // eng::Node
    bool init() override;
    void setContentSize(const Size& size) override;

    // eng::Widget
    std::string_view getDescription() const override { return "Panel"; }

    /// With no background colour set the panel draws nothing of its own.
    void setBackgroundColorEnabled(bool enabled) { m_backgroundColorEnabled = enabled; }
    bool isBackgroundColorEnabled() const { return m_backgroundColorEnabled; }
    /// Also switches the solid background on.
    void setBackgroundColor(const Color3B& color);
    const Color3B& getBackgroundColor() const { return m_backgroundColor; }
    void setBackgroundColorOpacity(std::uint8_t opacity) { m_backgroundOpacity = opacity; }
    std::uint8_t getBackgroundColorOpacity() const { return m_backgroundOpacity; }

    /// Stretched over the panel, or nine-sliced. False when the picture is missing.
    bool setBackgroundImage(std::string_view path);
    const std::string& getBackgroundImagePath() const { return m_backgroundPath; }
    void setBackgroundImageScale9Enabled(bool enabled);
    bool isBackgroundImageScale9Enabled() const;
    /// Texels from the picture's top-left; zero: the middle third.
    void setBackgroundImageCapInsets(const Rect& insets);

protected:
    Panel();

    // eng::Node
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

    // eng::Widget
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void onDisplayColorChanged() override;

private:
    detail::ImageRenderer* m_background = nullptr;  // one of this widget's renderers
    std::string m_backgroundPath;
    Color3B m_backgroundColor = Color3B::White;
    std::uint8_t m_backgroundOpacity = 255;
    bool m_backgroundColorEnabled = false;
};

}  // namespace eng
