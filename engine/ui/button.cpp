/*
 * Keeps one picture and an optional title label in step with the widget's size, press, hover,
 * enabled and colour state. Size changes go through setContentSize() into centreRenderers(), which
 * places both renderers and refits the title. The state hooks end in onDisplayColorChanged(),
 * which works out shade, glow and title colours afresh from the current state. init() has to
 * succeed before the picture or title area is set, because those paths use m_image without a null
 * check, while the title is tested before use.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/labels/label.h"
#include "engine/ui/image_renderer.h"

namespace eng {

namespace {

constexpr float kDisabledShade = 0.5f;
constexpr float kPressedShade = 0.8f;
// How much of the picture is added over itself under the mouse.
constexpr float kHoverGlow = 0.3f;

// The cast drops the fraction, so 255 at 0.5 gives 127. Factors from 0 to 1 keep the result within
// a byte.
std::uint8_t shade(std::uint8_t value, float factor)
{
    return static_cast<std::uint8_t>(static_cast<float>(value) * factor);
}

}  // namespace

Button::Button() = default;

Button::~Button() = default;

Button* Button::create()
{
    return createAutoreleased(new Button, [](Button& b) { return b.init(); });
}

Button* Button::create(std::string_view normalImage)
{
    return createAutoreleased(new Button, [normalImage](Button& b) {
        if (!b.init()) {
            return false;
        }
        // The result is not checked, so a picture that fails to load still yields a button.
        b.loadTextureNormal(normalImage);
        return true;
    });
}

bool Button::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_image = detail::ImageRenderer::create();
    if (!m_image) {
        return false;
    }
    // Anchored at its middle, the picture zooms about the button's centre when pressed.
    m_image->setAnchorPoint(Vec2{0.5f, 0.5f});
    addRenderer(m_image);
    setTouchEnabled(true);
    return true;
}

void Button::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    // Null until init() has made the renderer; a size set earlier reaches only the Widget.
    if (m_image) {
        m_image->setContentSize(size);
        centreRenderers();
    }
}

namespace {

// Room a title keeps from the sides and the top and bottom of its area.
constexpr float kTitlePadX = 4;
constexpr float kTitlePadY = 2;

}  // namespace

Rect Button::titleArea() const
{
    // Both sides must be positive; an area with just one of them set counts as the whole button.
    if (m_titleArea.size.width > 0 && m_titleArea.size.height > 0) {
        return m_titleArea;
    }
    return Rect{Vec2{}, getContentSize()};
}

void Button::centreRenderers()
{
    const Size size = getContentSize();
    // For a 100 by 40 button with no title area, the picture and title sit at (50, 20) and the
    // title's fit box is 92 by 36. The floor of 1 keeps the box positive in tiny areas: a width of
    // 6 would otherwise give -2.
    m_image->setPosition(Vec2{size.width * 0.5f, size.height * 0.5f});
    if (m_title) {
        const Rect area = titleArea();
        // A button without a size yet fits nothing; its title keeps its own size.
        m_title->setFitBox(area.size.width > 0 && area.size.height > 0
                               ? Size{std::max(1.0f, area.size.width - 2 * kTitlePadX),
                                      std::max(1.0f, area.size.height - 2 * kTitlePadY)}
                               : Size{});
        m_title->setPosition(Vec2{area.getMidX(), area.getMidY()});
    }
}

void Button::sizeToTitle(const Size& padding)
{
    if (!m_title) {
        return;
    }
    // Measured without the fit to the old size, or the box would keep the shrink.
    m_title->setFitBox({});
    const Size title = m_title->getContentSize();
    // A 60 by 20 title with padding 16 by 8 makes a 76 by 28 button. The new size also puts back
    // the fit box cleared above.
    setContentSize(Size{title.width + padding.width, title.height + padding.height});
    centreRenderers();
}

void Button::setTitleArea(const Rect& area)
{
    m_titleArea = area;
    centreRenderers();
}

bool Button::loadTextureNormal(std::string_view path)
{
    // Kept even when loading fails, so the path getter reports the last one asked for.
    m_imagePath = path;
    const bool loaded = m_image->loadTexture(path);
    const Size current = getContentSize();
    if (!m_image->isScale9Enabled() || current.width <= 0 || current.height <= 0) {
        setContentSize(m_image->getTextureSize());
    }
    return loaded;
}

void Button::setScale9Enabled(bool enabled) { m_image->setScale9Enabled(enabled); }

bool Button::isScale9Enabled() const { return m_image->isScale9Enabled(); }

void Button::setCapInsets(const Rect& insets) { m_image->setCapInsets(insets); }

Size Button::getNormalTextureSize() const { return m_image->getTextureSize(); }

void Button::setZoomScale(float scale)
{
    m_zoomScale = scale;
    // Reapplies the scale at once, in case the button is being held down.
    onPressStateChanged();
}

void Button::ensureTitle()
{
    if (m_title) {
        return;
    }
    // Built from the stored settings, which is why the setters store their value before calling
    // here. On failure m_title stays null, and the next text, font or size setter tries again.
    m_title = Label::createWithTTF(m_titleText, m_titleFont, m_titleSize, Size{}, m_titleHAlignment,
                                   m_titleVAlignment);
    if (!m_title) {
        return;
    }
    m_title->setAnchorPoint(Vec2{0.5f, 0.5f});
    addRenderer(m_title);
    centreRenderers();
    onDisplayColorChanged();
}

void Button::setTitleText(std::string_view text)
{
    m_titleText = text;
    ensureTitle();
    if (m_title) {
        m_title->setString(text);
    }
}

void Button::setTitleFontName(std::string_view fontName)
{
    m_titleFont = fontName;
    ensureTitle();
    if (m_title) {
        m_title->setFontName(fontName);
    }
}

void Button::setTitleFontSize(float size)
{
    m_titleSize = size;
    ensureTitle();
    if (m_title) {
        m_title->setFontSize(size);
    }
}

void Button::setTitleColor(const Color3B& color)
{
    m_titleColor = color;
    onDisplayColorChanged();
}

void Button::setTitleTinted(bool tinted)
{
    m_titleTinted = tinted;
    onDisplayColorChanged();
}

void Button::setTitleAlignment(TextHAlignment h, TextVAlignment v)
{
    m_titleHAlignment = h;
    m_titleVAlignment = v;
    // Unlike the text and font setters, this creates no label; ensureTitle() uses the stored
    // alignment later.
    if (m_title) {
        m_title->setAlignment(h, v);
    }
}

void Button::onPressStateChanged()
{
    // Only the renderers are scaled, so the content size stays put during a press.
    const float scale = isHighlighted() ? 1 + m_zoomScale : 1.0f;
    m_image->setScale(scale);
    if (m_title) {
        m_title->setScale(scale);
    }
    onDisplayColorChanged();
}

void Button::onHoverChanged() { onDisplayColorChanged(); }

void Button::onEnabledChanged() { onDisplayColorChanged(); }

void Button::onBrightChanged() { onDisplayColorChanged(); }

void Button::onDisplayColorChanged()
{
    float factor = 1;
    // Disabled wins over pressed: a channel of 200 becomes 100 when disabled, 160 when pressed or
    // not bright.
    if (!isEnabled()) {
        factor = kDisabledShade;
    } else if (!isBright() || isHighlighted()) {
        factor = kPressedShade;
    }
    const Color3B& c = getColor();
    m_image->setTint(Color3B{shade(c.r, factor), shade(c.g, factor), shade(c.b, factor)},
                     getOpacity());
    m_image->setGlow(isHovered() && isEnabled() && !isHighlighted() ? kHoverGlow : 0.0f);
    if (m_title) {
        m_title->setTextColor(Color4B{m_titleColor.r, m_titleColor.g, m_titleColor.b, 255});
        m_title->setColor(m_titleTinted ? c : Color3B::White);
        m_title->setOpacity(getOpacity());
    }
}

Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copyProperties(const Widget& source)
{
    // The cast is unchecked, so the source must be a Button.
    const auto& button = static_cast<const Button&>(source);
    m_imagePath = button.m_imagePath;
    // Takes the source's texture directly instead of loading it again by path.
    m_image->setTexture(button.m_image->getTexture());
    m_image->setScale9Enabled(button.m_image->isScale9Enabled());
    m_image->setCapInsets(button.m_image->getCapInsets());
    m_zoomScale = button.m_zoomScale;
    m_titleFont = button.m_titleFont;
    m_titleSize = button.m_titleSize;
    m_titleColor = button.m_titleColor;
    m_titleTinted = button.m_titleTinted;
    m_titleHAlignment = button.m_titleHAlignment;
    m_titleVAlignment = button.m_titleVAlignment;
    m_titleArea = button.m_titleArea;
    Widget::copyProperties(source);
    if (button.m_title) {
        // Comes after the font, size and alignment fields are copied, because a label created here
        // is built from them.
        setTitleText(button.m_titleText);
        if (m_title) {
            // Creating the label centres it, so a title moved by hand in the source gets its place
            // back only afterwards.
            m_title->setPosition(button.m_title->getPosition());
        }
    }
    onDisplayColorChanged();
}

}  // namespace eng
