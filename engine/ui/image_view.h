#pragma once

#include <string>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/ui/widget.h"

namespace eng {

namespace detail {
class ImageRenderer;
}

/// One picture, stretched over the content size or nine-sliced. Loading a
/// picture makes its size the content size, except in nine-slice mode with a
/// size already set.
class ImageView : public Widget {
public:
    /// Autoreleased; without a picture.
    [[nodiscard]] static ImageView* create();
    /// Autoreleased; a missing picture leaves the view empty (size 0).
    [[nodiscard]] static ImageView* create(std::string_view path);

    ~ImageView() override;

    // eng::Node
    bool init() override;
    void setContentSize(const Size& size) override;

    // eng::Widget
    std::string_view getDescription() const override { return "ImageView"; }

    /// False when the picture is missing or unreadable.
    bool loadTexture(std::string_view path);
    const std::string& getTexturePath() const { return m_path; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const Rect& insets);

protected:
    ImageView();

    // eng::Widget
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void onDisplayColorChanged() override;

private:
    detail::ImageRenderer* m_image = nullptr;  // one of this widget's renderers
    std::string m_path;
};

}  // namespace eng
