#pragma once

#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/scene/layer.h"

namespace eng {

class MenuItem;

/// A full-window layer that presses its menu items. Touches are taken one by
/// one and swallowed: a touch that starts on an enabled, visible item belongs
/// to the menu; the item is selected while the finger is on it and activated
/// when the finger lifts on it. Items are tried front-most first. A disabled
/// menu claims nothing. Like any layer, it sits at (0, 0) ignoring its anchor.
/// Under a resting mouse (the touch dispatcher's hover) the item a tap would
/// press shows its hover look.
class Menu : public Layer {
public:
    /// Autoreleased; null items are skipped.
    [[nodiscard]] static Menu* create();
    [[nodiscard]] static Menu* createWithItems(const std::vector<MenuItem*>& items);

    ~Menu() override;

    // eng::Node
    void onEnter() override;
    void onExit() override;

    // eng::Layer
    bool onTouchBegan(Touch& touch, const TouchEvent& event) override;
    void onTouchMoved(Touch& touch, const TouchEvent& event) override;
    void onTouchEnded(Touch& touch, const TouchEvent& event) override;
    void onTouchCancelled(Touch& touch, const TouchEvent& event) override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// The enabled, visible item under a scene point, or nullptr.
    MenuItem* getItemAt(const Vec2& scenePoint) const;

protected:
    Menu();
    bool initWithItems(const std::vector<MenuItem*>& items);

private:
    void dropSelection();
    void setHoverItem(MenuItem* item);

    RefPtr<MenuItem> m_selectedItem;  // held while a finger presses it
    RefPtr<MenuItem> m_hoverItem;     // under the resting mouse
    bool m_tracking = false;
    bool m_enabled = true;
};

}  // namespace eng
