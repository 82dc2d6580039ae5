/*
 * Turns touches along a bar into a whole percent and shows it with three renderers: bar, progress
 * and ball. m_percent is the single source for the picture, and layoutRenderers derives the
 * progress and the ball's place from it after a change of size, textures or percent. A touch goes
 * through followTouch, and the listener is called only if the percent really changed. init has to
 * succeed before other use, as the renderers are mostly used unchecked.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/touch/touch.h"
#include "engine/ui/image_renderer.h"

namespace eng {

Slider::Slider() = default;

Slider::~Slider() = default;

Slider* Slider::create(std::string_view barImage, std::string_view progressImage,
                       std::string_view ballImage)
{
    return createAutoreleased(new Slider, [&](Slider& s) {
        if (!s.init()) {
            return false;
        }
        s.loadTextures(barImage, progressImage, ballImage);
        return true;
    });
}

bool Slider::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_bar = detail::ImageRenderer::create();
    m_progress = detail::ImageRenderer::create();
    m_ball = detail::ImageRenderer::create();
    if (!m_bar || !m_progress || !m_ball) {
        return false;
    }
    // Centred, so the position set in layoutRenderers is the middle of the ball.
    m_ball->setAnchorPoint(Vec2{0.5f, 0.5f});
    addRenderer(m_bar);
    addRenderer(m_progress);
    addRenderer(m_ball);
    setTouchEnabled(true);
    layoutRenderers();
    return true;
}

void Slider::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    if (m_bar) {
        layoutRenderers();
    }
}

bool Slider::loadTextures(std::string_view barImage, std::string_view progressImage,
                          std::string_view ballImage)
{
    m_barPath = barImage;
    m_progressPath = progressImage;
    m_ballPath = ballImage;
    // Each load is stored before the results are combined, so one failure does not keep the other
    // pictures from loading.
    const bool bar = m_bar->loadTexture(barImage);
    const bool progress = m_progress->loadTexture(progressImage);
    const bool ball = m_ball->loadTexture(ballImage);
    if (m_bar->getTexture()) {
        setContentSize(m_bar->getTextureSize());
    } else {
        // Without a bar picture the size stays, but the ball may have a new texture size to lay
        // out.
        layoutRenderers();
    }
    return bar && progress && ball;
}

void Slider::layoutRenderers()
{
    const Size size = getContentSize();
    m_bar->setContentSize(size);
    m_progress->setContentSize(size);
    // The progress picture spans the full bar and is then cut, so it is not squeezed at low
    // values.
    m_progress->setVisibleFraction(static_cast<float>(m_percent) / 100, false);
    m_ball->setContentSize(m_ball->getTextureSize());
    // A bar of 200 by 20 at 25 percent puts the ball's centre at (50, 10). At 0 and 100, half of
    // the ball reaches past the end.
    m_ball->setPosition(Vec2{size.width * static_cast<float>(m_percent) / 100, size.height * 0.5f});
}

void Slider::setPercent(int percent)
{
    m_percent = std::clamp(percent, 0, 100);
    layoutRenderers();
}

bool Slider::followTouch(const Touch& touch)
{
    const float width = getContentSize().width;
    // Avoids dividing by zero below.
    if (width <= 0) {
        return false;
    }
    const float x = convertToNodeSpace(touch.getLocation()).x;
    // On a bar 200 wide, x = 53.4 is 26.7 percent and rounds to 27; a finger left of the bar gives
    // 0.
    const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100)), 0, 100);
    if (percent == m_percent) {
        return false;
    }
    setPercent(percent);
    return true;
}

void Slider::dispatchPercentChanged()
{
    // Copied so that the listener can replace itself while it runs.
    const EventCallback callback = m_eventCallback;
    if (callback) {
        callback(*this, EventType::PercentChanged);
    }
}

bool Slider::onTouchBegan(Touch& touch)
{
    if (!canClaimTouchAt(touch.getLocation())) {
        return false;
    }
    const bool changed = followTouch(touch);
    // Keeps the slider alive if a listener called by the base class releases it, since the percent
    // listener is read afterwards. followTouch runs first, so that listener already sees the new
    // percent.
    RefPtr<Slider> hold(this);
    Widget::onTouchBegan(touch);
    if (changed) {
        dispatchPercentChanged();
    }
    return true;
}

void Slider::onTouchMoved(Touch& touch)
{
    const bool changed = followTouch(touch);
    RefPtr<Slider> hold(this);
    Widget::onTouchMoved(touch);
    if (changed) {
        dispatchPercentChanged();
    }
}

void Slider::onDisplayColorChanged()
{
    m_bar->setTint(getColor(), getOpacity());
    m_progress->setTint(getColor(), getOpacity());
    m_ball->setTint(getColor(), getOpacity());
}

Widget* Slider::createCloneInstance() const { return Slider::create(); }

void Slider::copyProperties(const Widget& source)
{
    const auto& slider = static_cast<const Slider&>(source);
    m_barPath = slider.m_barPath;
    m_progressPath = slider.m_progressPath;
    m_ballPath = slider.m_ballPath;
    m_bar->setTexture(slider.m_bar->getTexture());
    m_progress->setTexture(slider.m_progress->getTexture());
    m_ball->setTexture(slider.m_ball->getTexture());
    // Set without setPercent; layoutRenderers below applies it once the textures and the base
    // properties are in place.
    m_percent = slider.m_percent;
    Widget::copyProperties(source);
    layoutRenderers();
    onDisplayColorChanged();
}

}  // namespace eng
