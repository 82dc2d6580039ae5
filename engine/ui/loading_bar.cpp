/*
 * Shows the leading part of one picture through a single renderer. init creates that renderer, and
 * loading, filling and tinting use it without a null check, so init has to succeed first. Percent
 * and direction are kept as fields and reach the renderer together through updateFill.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image_renderer.h"

namespace eng {

LoadingBar::LoadingBar() = default;

LoadingBar::~LoadingBar() = default;

LoadingBar* LoadingBar::create(std::string_view image, float percent)
{
    return createAutoreleased(new LoadingBar, [&](LoadingBar& b) {
        if (!b.init()) {
            return false;
        }
        // The result is ignored, so a picture that fails to load still gives a bar.
        b.loadTexture(image);
        b.setPercent(percent);
        return true;
    });
}

bool LoadingBar::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_image = detail::ImageRenderer::create();
    addRenderer(m_image);
    return m_image != nullptr;
}

void LoadingBar::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    if (m_image) {
        m_image->setContentSize(size);
    }
}

bool LoadingBar::loadTexture(std::string_view path)
{
    m_path = path;
    const bool loaded = m_image->loadTexture(path);
    // The picture's size becomes the bar's unless nine-slicing is on and a width is already set: a
    // sliced bar 200 wide stays 200 wide.
    if (!m_image->isScale9Enabled() || getContentSize().width <= 0) {
        setContentSize(m_image->getTextureSize());
    }
    return loaded;
}

void LoadingBar::setScale9Enabled(bool enabled) { m_image->setScale9Enabled(enabled); }

void LoadingBar::setPercent(float percent)
{
    // std::clamp would pass NaN through, so it is caught first. Infinity also becomes 0, not 100.
    m_percent = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
    updateFill();
}

void LoadingBar::setDirection(Direction direction)
{
    m_direction = direction;
    updateFill();
}

void LoadingBar::updateFill()
{
    m_image->setVisibleFraction(m_percent / 100, m_direction == Direction::Right);
}

void LoadingBar::onDisplayColorChanged() { m_image->setTint(getColor(), getOpacity()); }

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copyProperties(const Widget& source)
{
    const auto& bar = static_cast<const LoadingBar&>(source);
    m_path = bar.m_path;
    m_image->setTexture(bar.m_image->getTexture());
    m_image->setScale9Enabled(bar.m_image->isScale9Enabled());
    // Assigned without updateFill, because setPercent below sends both direction and percent to
    // the renderer.
    m_direction = bar.m_direction;
    Widget::copyProperties(source);
    setPercent(bar.m_percent);
    onDisplayColorChanged();
}

}  // namespace eng
