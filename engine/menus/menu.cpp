/*
 * Turns touches and mouse hover into selecting, highlighting and activating menu items. Both
 * inputs find their target through getItemAt. A press runs from began through moved to ended or
 * cancelled, with m_tracking marking that it is under way and m_selectedItem holding the item now
 * under the finger. Hover is kept apart in m_hoverItem and gives way to a press.
 */
#include "engine/menus/menu.h"

#include "engine/director/director.h"
#include "engine/menus/menu_item.h"
#include "engine/touch/touch.h"
#include "engine/touch/touch_dispatcher.h"

namespace eng {

namespace {

// Walks up to the root, since one hidden ancestor is enough to hide the node.
bool visibleWithAncestors(const Node* node)
{
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace

Menu::Menu() = default;

Menu::~Menu() = default;

Menu* Menu::create()
{
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items)
{
    return createAutoreleased(new Menu, [&items](Menu& m) { return m.initWithItems(items); });
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) {
        return false;
    }
    for (MenuItem* item : items) {
        if (item) {
            addChild(item);
        }
    }
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::onEnter()
{
    Layer::onEnter();
    if (Director* director = Director::get()) {
        // Raw captures: the handler is dropped in onExit and with the node.
        director->getTouchDispatcher().setHoverHandler(
            this, HoverHandler{[this](const Vec2& point) {
                                   // No hover is claimed while a finger is tracked, so the mouse
                                   // cannot compete with the press.
                                   return m_enabled && !m_tracking && visibleWithAncestors(this) &&
                                          getItemAt(point);
                               },
                               [this](bool hovered, const Vec2& point) {
                                   setHoverItem(hovered ? getItemAt(point) : nullptr);
                               }});
    }
}

void Menu::onExit()
{
    if (Director* director = Director::get()) {
        director->getTouchDispatcher().removeHoverHandler(this);
    }
    // Hover goes first, while the selection is still known: an item that is both hovered and
    // pressed is left alone here and released by dropSelection. That call also clears m_tracking,
    // which would otherwise make the menu refuse touches after it is entered again.
    setHoverItem(nullptr);
    dropSelection();
    Layer::onExit();
}

void Menu::setHoverItem(MenuItem* item)
{
    if (item == m_hoverItem.get()) {
        return;
    }
    // A press owns the item's look while it lasts.
    if (m_hoverItem && m_hoverItem != m_selectedItem) {
        m_hoverItem->setHovered(false);
    }
    m_hoverItem = item;
    if (item && item != m_selectedItem.get()) {
        item->setHovered(true);
    }
}

// Walks the draw order backwards, so the item drawn last wins. Disabled or hidden items are passed
// over, letting one behind them be hit.
MenuItem* Menu::getItemAt(const Vec2& scenePoint) const
{
    const auto& children = getChildrenInDrawOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isEnabled() || !visibleWithAncestors(item)) {
            continue;
        }
        // Testing in the item's own space keeps the hit area right when the item is moved, scaled
        // or rotated.
        const Vec2 local = item->convertToNodeSpace(scenePoint);
        if (Rect{Vec2{}, item->getContentSize()}.containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch& touch, const TouchEvent&)
{
    // One finger at a time works the menu.
    if (!m_enabled || m_tracking || !visibleWithAncestors(this)) {
        return false;
    }
    MenuItem* item = getItemAt(touch.getLocation());
    if (!item) {
        return false;
    }
    m_tracking = true;
    m_selectedItem = item;
    item->selected();
    return true;
}

// Sliding off leaves no selection but the touch stays tracked, so sliding back, or onto another
// item, selects again.
void Menu::onTouchMoved(Touch& touch, const TouchEvent&)
{
    MenuItem* item = getItemAt(touch.getLocation());
    if (item == m_selectedItem.get()) {
        return;
    }
    if (m_selectedItem) {
        m_selectedItem->unselected();
    }
    m_selectedItem = item;
    if (item) {
        item->selected();
    }
}

void Menu::onTouchEnded(Touch&, const TouchEvent&)
{
    // The press state is cleared before any item code runs, and the local reference keeps the item
    // alive through its call-back. The target is the one from the last began or moved event; the
    // lift position is not tested again.
    m_tracking = false;
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    m_selectedItem = nullptr;
    if (item) {
        item->unselected();
        // A menu disabled during the press releases the item without activating it.
        if (m_enabled) {
            item->activate();
        }
    }
}

void Menu::onTouchCancelled(Touch&, const TouchEvent&)
{
    dropSelection();
}

// Ends a press without activating; harmless when nothing is pressed.
void Menu::dropSelection()
{
    m_tracking = false;
    if (RefPtr<MenuItem> item = std::move(m_selectedItem)) {
        item->unselected();
    }
    m_selectedItem = nullptr;
}

}  // namespace eng
