/*
 * Turns cairo drawings into PNG bytes in memory. Canvas pairs a surface with its context, and its
 * png method checks both for errors before encoding, so an empty result is the one sign of
 * failure.
 */
#include "tools/content/pictures/png_output.h"

namespace content {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    // Cairo may deliver the image in several pieces, so each is appended.
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> encodePng(cairo_surface_t* surface)
{
    std::vector<std::uint8_t> bytes;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        // Drops a half-written image, which would otherwise look like a success.
        bytes.clear();
    }
    return bytes;
}

// m_surface must stay declared before m_cr, because the context is created from it.
Canvas::Canvas(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface))
{
}

Canvas::~Canvas()
{
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

bool Canvas::ok() const
{
    return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS &&
           cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
}

std::vector<std::uint8_t> Canvas::png()
{
    return ok() ? encodePng(m_surface) : std::vector<std::uint8_t>{};
}

}  // namespace content
