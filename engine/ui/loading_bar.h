#pragma once

#include <string>
#include <string_view>

#include "engine/ui/widget.h"

namespace eng {

namespace detail {
class ImageRenderer;
}

/// A picture shown over the leading percent of its width.
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    /// Autoreleased; the picture's size is the content size.
    [[nodiscard]] static LoadingBar* create(std::string_view image = {}, float percent = 100);

    ~LoadingBar() override;

    // eng::Node
    bool init() override;
    void setContentSize(const Size& size) override;

    // eng::Widget
    std::string_view getDescription() const override { return "LoadingBar"; }

    bool loadTexture(std::string_view path);
    const std::string& getTexturePath() const { return m_path; }
    void setScale9Enabled(bool enabled);
    /// Clamped to 0..100; not a number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    /// Left: the bar grows from the left edge.
    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }

protected:
    LoadingBar();

    // eng::Widget
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void onDisplayColorChanged() override;

private:
    void updateFill();

    detail::ImageRenderer* m_image = nullptr;  // one of this widget's renderers
    std::string m_path;
    float m_percent = 100;
    Direction m_direction = Direction::Left;
};

}  // namespace eng
