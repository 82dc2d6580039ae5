#pragma once

#include <cstdint>
#include <vector>

#include <cairo.h>

namespace content {

/// The PNG bytes of a finished cairo surface; empty when cairo fails. Cairo
/// writes no time stamp, so equal drawings give equal bytes.
std::vector<std::uint8_t> encodePng(cairo_surface_t* surface);

/// Owns a cairo image surface and its drawing context for one picture.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    bool ok() const;
    std::vector<std::uint8_t> png();

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

}  // namespace content
