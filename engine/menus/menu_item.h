#pragma once

#include <functional>

#include "engine/core/ref_ptr.h"
#include "engine/math/color.h"
#include "engine/scene/node.h"

namespace eng {

/// Something a menu can press. Its touch area is its content rectangle. The
/// call-back gets the item itself as sender, so one handler can tell items
/// apart by tag. A call-back must not hold the item (a RefPtr to it would
/// keep it alive for ever).
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem& sender)>;

    /// An invisible item with only a call-back. Autoreleased.
    [[nodiscard]] static MenuItem* create(Callback callback = {});
    /// A call-back that calls `handler` on `target` with the item as sender.
    /// The target is not held: it must outlive the item or replace the call-back.
    template <class T>
    [[nodiscard]] static Callback memberCallback(T* target, void (T::*handler)(Ref*))
    {
        return [target, handler](MenuItem& sender) { (target->*handler)(&sender); };
    }

    ~MenuItem() override;

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    /// Runs the call-back when enabled.
    virtual void activate();
    /// The finger is on the item / has left it or lifted.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    /// The mouse rests on the item (its menu decides): by default the
    /// selected look stands for it.
    virtual void setHovered(bool hovered);
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

protected:
    MenuItem();
    bool initWithCallback(Callback callback);

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

/// An item shown by one of up to three nodes: normal, selected (while pressed)
/// and disabled. Missing ones fall back to the normal node. The item's content
/// size is the normal node's.
class MenuItemSprite : public MenuItem {
public:
    /// Autoreleased; nullptr without a normal node.
    [[nodiscard]] static MenuItemSprite* create(Node* normal, Node* selected,
                                                Node* disabled = nullptr, Callback callback = {});

    ~MenuItemSprite() override;

    // eng::MenuItem
    void selected() override;
    void unselected() override;
    /// A hovered item's normal node grows by 8 % about its centre (the
    /// selected node is the pressed look, darker as a rule).
    void setHovered(bool hovered) override;
    void setEnabled(bool enabled) override;

    Node* getNormalImage() const { return m_normal.get(); }
    Node* getSelectedImage() const { return m_selectedImage.get(); }
    Node* getDisabledImage() const { return m_disabled.get(); }

protected:
    MenuItemSprite();
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);

private:
    void updateImages();

    RefPtr<Node> m_normal;
    Vec2 m_restPosition;  // the normal node's place and scale before the hover
    float m_restScaleX = 1;
    float m_restScaleY = 1;
    bool m_hovered = false;
    RefPtr<Node> m_selectedImage;
    RefPtr<Node> m_disabled;
};

/// An item shown by a label (or any node). Disabled, it is drawn in the
/// disabled colour; the item's content size is the label's.
class MenuItemLabel : public MenuItem {
public:
    /// Autoreleased; nullptr without a label.
    [[nodiscard]] static MenuItemLabel* create(Node* label, Callback callback = {});

    ~MenuItemLabel() override;

    // eng::MenuItem
    void setEnabled(bool enabled) override;
    /// A hovered label is drawn in the hover colour, a warm yellow.
    void setHovered(bool hovered) override;

    Node* getLabel() const { return m_label.get(); }
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }

protected:
    MenuItemLabel();
    bool initWithLabel(Node* label, Callback callback);

private:
    RefPtr<Node> m_label;
    Color3B m_labelColor = Color3B::White;
    Color3B m_disabledColor{126, 126, 126};
    Color3B m_unhoveredColor = Color3B::White;
    bool m_hovered = false;
};

}  // namespace eng
