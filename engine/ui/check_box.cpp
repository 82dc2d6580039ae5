/*
 * Draws a toggle from two renderers of equal size, a box and a mark, and flips it when a press is
 * released inside. The selection is a flag mirrored by the mark's visibility, and setSelected()
 * keeps the two in step without sending an event. Only the touch path calls the event call-back.
 */
#include "engine/ui/check_box.h"

#include "engine/touch/touch.h"
#include "engine/ui/image_renderer.h"

namespace eng {

CheckBox::CheckBox() = default;

CheckBox::~CheckBox() = default;

CheckBox* CheckBox::create(std::string_view boxImage, std::string_view checkImage)
{
    return createAutoreleased(new CheckBox, [&](CheckBox& c) {
        if (!c.init()) {
            return false;
        }
        c.loadTextures(boxImage, checkImage);
        return true;
    });
}

bool CheckBox::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_box = detail::ImageRenderer::create();
    m_check = detail::ImageRenderer::create();
    if (!m_box || !m_check) {
        return false;
    }
    m_check->setVisible(false);
    addRenderer(m_box);
    addRenderer(m_check);
    setTouchEnabled(true);
    return true;
}

void CheckBox::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    // One test covers both renderers, since init() creates them together and fails if either is
    // missing.
    if (m_box) {
        m_box->setContentSize(size);
        m_check->setContentSize(size);
    }
}

bool CheckBox::loadTextures(std::string_view boxImage, std::string_view checkImage)
{
    m_boxPath = boxImage;
    m_checkPath = checkImage;
    const bool box = m_box->loadTexture(boxImage);
    // Loaded in its own statement, so a missing box picture does not keep the mark from loading.
    const bool check = m_check->loadTexture(checkImage);
    // The box decides the size: with a 40 by 40 box and a 20 by 20 mark, both renderers get 40 by
    // 40. The mark's size counts only when the box has no texture.
    setContentSize(m_box->getTexture() ? m_box->getTextureSize() : m_check->getTextureSize());
    return box && check;
}

void CheckBox::setSelected(bool selected)
{
    m_selected = selected;
    m_check->setVisible(selected);
}

void CheckBox::onTouchEnded(Touch& touch)
{
    // A release that is outside, or no longer highlighted, goes to the base alone and changes
    // nothing here.
    if (isHighlighted() && hitTest(touch.getLocation())) {
        setSelected(!m_selected);
        // Taken before the base handler runs, so the event still reports this toggle if code
        // called from there changes the selection again.
        const EventType type = m_selected ? EventType::Selected : EventType::Unselected;
        // Both calls may destroy the box: copy what the second needs first.
        const EventCallback callback = m_eventCallback;
        // Keeps the box alive until the call-back has returned, as it receives a reference to it.
        RefPtr<CheckBox> hold(this);
        Widget::onTouchEnded(touch);
        if (callback) {
            callback(*this, type);
        }
        return;
    }
    Widget::onTouchEnded(touch);
}

void CheckBox::onDisplayColorChanged()
{
    const Color3B& c = getColor();
    // Integer halving drops the remainder, so 255 becomes 127.
    const Color3B tint = isEnabled() ? c
                                     : Color3B{static_cast<std::uint8_t>(c.r / 2),
                                               static_cast<std::uint8_t>(c.g / 2),
                                               static_cast<std::uint8_t>(c.b / 2)};
    m_box->setTint(tint, getOpacity());
    m_check->setTint(tint, getOpacity());
}

Widget* CheckBox::createCloneInstance() const { return CheckBox::create(); }

void CheckBox::copyProperties(const Widget& source)
{
    const auto& box = static_cast<const CheckBox&>(source);
    m_boxPath = box.m_boxPath;
    m_checkPath = box.m_checkPath;
    m_box->setTexture(box.m_box->getTexture());
    m_check->setTexture(box.m_check->getTexture());
    // Goes through the setter so the mark's visibility follows the flag.
    setSelected(box.m_selected);
    Widget::copyProperties(source);
    onDisplayColorChanged();
}

}  // namespace eng
