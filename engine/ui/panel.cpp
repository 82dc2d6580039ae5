/*
 * Paints an optional flat colour and an optional picture as a widget's background. The colour is
 * drawn directly in draw, while the picture belongs to a renderer that follows the panel's size
 * and tint. init creates that renderer, and the picture setters use it without a null check, so
 * init has to succeed first.
 */
#include "engine/ui/panel.h"

#include "engine/ui/image_renderer.h"
#include "engine/ui/ui_drawing.h"

namespace eng {

Panel::Panel() = default;

Panel::~Panel() = default;

Panel* Panel::create()
{
    return createAutoreleased(new Panel, [](Panel& p) { return p.init(); });
}

bool Panel::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2{});
    m_background = detail::ImageRenderer::create();
    addRenderer(m_background);
    return m_background != nullptr;
}

void Panel::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    // The renderer is null until init has made it; a size set earlier reaches only the widget.
    if (m_background) {
        m_background->setContentSize(size);
    }
}

void Panel::setBackgroundColor(const Color3B& color)
{
    m_backgroundColor = color;
    m_backgroundColorEnabled = true;
}

bool Panel::setBackgroundImage(std::string_view path)
{
    // Kept even when loading fails. The panel keeps its own size whatever the picture's size is.
    m_backgroundPath = path;
    return m_background->loadTexture(path);
}

void Panel::setBackgroundImageScale9Enabled(bool enabled)
{
    m_background->setScale9Enabled(enabled);
}

void Panel::setBackgroundImageCapInsets(const Rect& insets)
{
    m_background->setCapInsets(insets);
}

bool Panel::isBackgroundImageScale9Enabled() const { return m_background->isScale9Enabled(); }

void Panel::draw(DrawList& list, const AffineTransform& nodeToWorld)
{
    if (m_backgroundColorEnabled) {
        // The two opacities multiply: 128 with a widget opacity of 128 gives 16384 / 255 = 64. The
        // widget's colour does not tint this rectangle.
        const unsigned alpha = unsigned{m_backgroundOpacity} * getOpacity() / 255;
        detail::drawFlatRect(list, nodeToWorld, Rect{Vec2{}, getContentSize()},
                             Color4B{m_backgroundColor.r, m_backgroundColor.g, m_backgroundColor.b,
                                     static_cast<std::uint8_t>(alpha)});
    }
    Widget::draw(list, nodeToWorld);
}

void Panel::onDisplayColorChanged() { m_background->setTint(getColor(), getOpacity()); }

Widget* Panel::createCloneInstance() const { return Panel::create(); }

void Panel::copyProperties(const Widget& source)
{
    Widget::copyProperties(source);
    const auto& panel = static_cast<const Panel&>(source);
    // Assigned directly, because setBackgroundColor would switch the colour on even where the
    // source has it off.
    m_backgroundColor = panel.m_backgroundColor;
    m_backgroundOpacity = panel.m_backgroundOpacity;
    m_backgroundColorEnabled = panel.m_backgroundColorEnabled;
    m_backgroundPath = panel.m_backgroundPath;
    // Takes the source's texture as it is, so nothing is loaded from the path again.
    m_background->setTexture(panel.m_background->getTexture());
    m_background->setScale9Enabled(panel.m_background->isScale9Enabled());
    m_background->setCapInsets(panel.m_background->getCapInsets());
    onDisplayColorChanged();
}

}  // namespace eng
