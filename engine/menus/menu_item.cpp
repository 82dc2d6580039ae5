/*
 * Implements pressable items: a base with a call-back and state flags, one that switches between
 * pictures, and one that recolours a label. The factories pass the call-back down to
 * initWithCallback, which the derived initialisers run first. State changes go through the virtual
 * selected, unselected, setHovered and setEnabled, and the derived classes update their look
 * there.
 */
#include "engine/menus/menu_item.h"

namespace eng {

MenuItem::MenuItem() = default;

MenuItem::~MenuItem() = default;

MenuItem* MenuItem::create(Callback callback)
{
    return createAutoreleased(new MenuItem, [&callback](MenuItem& item) {
        return item.initWithCallback(std::move(callback));
    });
}

bool MenuItem::initWithCallback(Callback callback)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2{0.5f, 0.5f});
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (m_enabled && m_callback) {
        // A copy, and the item held, so the handler may replace the call-back
        // or remove the item.
        RefPtr<MenuItem> hold(this);
        // The copy is what runs, so replacing m_callback inside the handler does not destroy the
        // function being executed.
        const Callback callback = m_callback;
        callback(*this);
    }
}

// By default hover borrows the pressed look; the sprite and label items replace it with their own.
void MenuItem::setHovered(bool hovered)
{
    if (hovered) {
        selected();
    } else {
        unselected();
    }
}

void MenuItem::selected()
{
    m_selected = true;
}

void MenuItem::unselected()
{
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

MenuItemSprite::MenuItemSprite() = default;

MenuItemSprite::~MenuItemSprite() = default;

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback)
{
    // The normal picture is required: it gives the item its size and stands in for a missing
    // selected or disabled one.
    if (!normal) {
        return nullptr;
    }
    return createAutoreleased(new MenuItemSprite, [&](MenuItemSprite& item) {
        return item.initWithNodes(normal, selected, disabled, std::move(callback));
    });
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled,
                                   Callback callback)
{
    if (!initWithCallback(std::move(callback))) {
        return false;
    }
    m_normal = normal;
    m_selectedImage = selected;
    m_disabled = disabled;
    for (Node* image : {normal, selected, disabled}) {
        // A node passed for two roles is added once, because it has a parent by the second pass. A
        // picture that already has a parent elsewhere stays there with its anchor and position
        // untouched, though updateImages still shows and hides it.
        if (image && !image->getParent()) {
            image->setAnchorPoint(Vec2{0, 0});
            image->setPosition(0, 0);
            addChild(image);
        }
    }
    setContentSize(normal->getContentSize());
    updateImages();
    return true;
}

// Shows one of the pictures and hides the rest. Disabled outranks selected, and a state without
// its own picture falls back to the normal one. Comparing pointers keeps a node that serves two
// roles visible in both.
void MenuItemSprite::updateImages()
{
    Node* shown = m_normal.get();
    if (!isEnabled() && m_disabled) {
        shown = m_disabled.get();
    } else if (isEnabled() && isSelected() && m_selectedImage) {
        shown = m_selectedImage.get();
    }
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::selected()
{
    // The flag must change first, since updateImages reads it.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setHovered(bool hovered)
{
    // A repeated hover would save the grown scale as the resting one, so 1.08 would grow to 1.1664
    // and never return to 1.
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    // Puts back the saved values, so repeated hovers leave no rounding drift. A scale or position
    // set on the picture during the hover is overwritten.
    if (!hovered) {
        m_normal->setScaleX(m_restScaleX);
        m_normal->setScaleY(m_restScaleY);
        m_normal->setPosition(m_restPosition);
        return;
    }
    constexpr float kGrowth = 0.08f;
    m_restPosition = m_normal->getPosition();
    m_restScaleX = m_normal->getScaleX();
    m_restScaleY = m_normal->getScaleY();
    // Scaling turns about the anchor; moving by the anchor's distance from
    // the centre keeps the centre still.
    const Size size = m_normal->getContentSize();
    const Vec2 anchor = m_normal->getAnchorPoint();
    m_normal->setScaleX(m_restScaleX * (1 + kGrowth));
    m_normal->setScaleY(m_restScaleY * (1 + kGrowth));
    // For a picture 100 wide at scale 1 with its anchor at the left edge, the shift is 0.5 * 100 *
    // 0.08 = 4 to the left. It then spans -4 to 104, and the centre stays at 50.
    m_normal->setPosition(
        m_restPosition - Vec2{(0.5f - anchor.x) * size.width * m_restScaleX * kGrowth,
                              (0.5f - anchor.y) * size.height * m_restScaleY * kGrowth});
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

MenuItemLabel::MenuItemLabel() = default;

MenuItemLabel::~MenuItemLabel() = default;

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback)
{
    if (!label) {
        return nullptr;
    }
    return createAutoreleased(new MenuItemLabel, [&](MenuItemLabel& item) {
        return item.initWithLabel(label, std::move(callback));
    });
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback)
{
    if (!initWithCallback(std::move(callback))) {
        return false;
    }
    m_label = label;
    m_labelColor = label->getColor();
    // Unlike a sprite item's pictures, the label is moved to the origin even when it already has a
    // parent.
    label->setAnchorPoint(Vec2{0, 0});
    label->setPosition(0, 0);
    if (!label->getParent()) {
        addChild(label);
    }
    setContentSize(label->getContentSize());
    return true;
}

void MenuItemLabel::setHovered(bool hovered)
{
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    if (hovered) {
        // Saved on the change into hover only; the check above keeps the highlight from being
        // stored as the resting colour.
        m_unhoveredColor = m_label->getColor();
        m_label->setColor(Color3B{255, 206, 70});
    } else {
        m_label->setColor(m_unhoveredColor);
    }
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Hover ends first, so the highlight is not saved as the label's enabled colour below.
    setHovered(false);
    // Compares with the old state, so the base call must come last. Disabling twice does not save
    // the disabled colour over the enabled one.
    if (enabled != isEnabled()) {
        if (!enabled) {
            m_labelColor = m_label->getColor();
        }
        m_label->setColor(enabled ? m_labelColor : m_disabledColor);
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace eng
