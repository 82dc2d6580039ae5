#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/widget.h"

namespace eng {

namespace detail {
class ImageRenderer;
}

/// A box that a release inside toggles between selected and unselected.
/// Touch-enabled by default; setting the state in code calls no listener.
class CheckBox : public Widget {
public:
    enum class EventType { Selected = 0, Unselected = 1 };
    using EventCallback = std::function<void(CheckBox& sender, EventType type)>;

    /// Autoreleased; the box picture's size is the content size.
    [[nodiscard]] static CheckBox* create(std::string_view boxImage = {},
                                          std::string_view checkImage = {});

    ~CheckBox() override;

    // eng::Node
    bool init() override;
    void setContentSize(const Size& size) override;

    // eng::Widget
    std::string_view getDescription() const override { return "CheckBox"; }

    bool loadTextures(std::string_view boxImage, std::string_view checkImage);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    /// Replaces the state listener; called after the touch listener, last.
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

protected:
    CheckBox();

    // eng::Widget
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void onTouchEnded(Touch& touch) override;
    void onDisplayColorChanged() override;
    void onEnabledChanged() override { onDisplayColorChanged(); }

private:
    detail::ImageRenderer* m_box = nullptr;    // one of this widget's renderers
    detail::ImageRenderer* m_check = nullptr;  // one of this widget's renderers
    std::string m_boxPath;
    std::string m_checkPath;
    EventCallback m_eventCallback;
    bool m_selected = false;
};

}  // namespace eng
