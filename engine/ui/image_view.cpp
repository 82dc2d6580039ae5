/*
 * Shows one picture by passing the widget's size, tint and nine-slice settings to a single
 * renderer. That renderer is made in init and holds the texture and slicing state, so everything
 * except setContentSize needs init to have run. Loading normally takes over the picture's size,
 * which reaches the renderer through setContentSize.
 */
#include "engine/ui/image_view.h"

#include "engine/ui/image_renderer.h"

namespace eng {

ImageView::ImageView() = default;

ImageView::~ImageView() = default;

ImageView* ImageView::create()
{
    return createAutoreleased(new ImageView, [](ImageView& v) { return v.init(); });
}

ImageView* ImageView::create(std::string_view path)
{
    return createAutoreleased(new ImageView, [path](ImageView& v) {
        if (!v.init()) {
            return false;
        }
        v.loadTexture(path);
        return true;
    });
}

bool ImageView::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_image = detail::ImageRenderer::create();
    addRenderer(m_image);
    return m_image != nullptr;
}

void ImageView::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    // The renderer does not exist until init has made it.
    if (m_image) {
        m_image->setContentSize(size);
    }
}

bool ImageView::loadTexture(std::string_view path)
{
    m_path = path;
    const bool loaded = m_image->loadTexture(path);
    const Size current = getContentSize();
    // In nine-slice mode a view of 300 by 80 keeps that size whatever the picture measures, but
    // one side of zero is enough to take the picture's size. In plain mode a failed load shrinks
    // the view to zero.
    if (!m_image->isScale9Enabled() || current.width <= 0 || current.height <= 0) {
        setContentSize(m_image->getTextureSize());
    }
    return loaded;
}

void ImageView::setScale9Enabled(bool enabled) { m_image->setScale9Enabled(enabled); }

bool ImageView::isScale9Enabled() const { return m_image->isScale9Enabled(); }

void ImageView::setCapInsets(const Rect& insets) { m_image->setCapInsets(insets); }

void ImageView::onDisplayColorChanged() { m_image->setTint(getColor(), getOpacity()); }

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copyProperties(const Widget& source)
{
    const auto& view = static_cast<const ImageView&>(source);
    m_path = view.m_path;
    // Shares the texture already loaded instead of reading the path again. Unlike loadTexture,
    // this leaves the content size alone.
    m_image->setTexture(view.m_image->getTexture());
    m_image->setScale9Enabled(view.m_image->isScale9Enabled());
    m_image->setCapInsets(view.m_image->getCapInsets());
    Widget::copyProperties(source);
    onDisplayColorChanged();
}

}  // namespace eng
