#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/widget.h"

namespace eng {

namespace detail {
class ImageRenderer;
}

/// A horizontal bar with a ball; touching or dragging along it sets the
/// percent (0..100). Touch-enabled by default; setting the percent in code
/// calls no listener.
class Slider : public Widget {
public:
    enum class EventType { PercentChanged = 0 };
    using EventCallback = std::function<void(Slider& sender, EventType type)>;

    /// Autoreleased; the bar picture's size is the content size.
    [[nodiscard]] static Slider* create(std::string_view barImage = {},
                                        std::string_view progressImage = {},
                                        std::string_view ballImage = {});

    ~Slider() override;

    // eng::Node
    bool init() override;
    void setContentSize(const Size& size) override;

    // eng::Widget
    std::string_view getDescription() const override { return "Slider"; }

    bool loadTextures(std::string_view barImage, std::string_view progressImage,
                      std::string_view ballImage);
    /// Clamped to 0..100.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }

    /// Replaces the percent listener; called last.
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

protected:
    Slider();

    // eng::Widget
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onDisplayColorChanged() override;

private:
    void layoutRenderers();
    /// Sets the percent from a touch; true when it changed.
    bool followTouch(const Touch& touch);
    void dispatchPercentChanged();

    detail::ImageRenderer* m_bar = nullptr;       // one of this widget's renderers
    detail::ImageRenderer* m_progress = nullptr;  // one of this widget's renderers
    detail::ImageRenderer* m_ball = nullptr;      // one of this widget's renderers
    std::string m_barPath;
    std::string m_progressPath;
    std::string m_ballPath;
    EventCallback m_eventCallback;
    int m_percent = 0;
};

}  // namespace eng
