/*
 * Renders the running scene into an off-screen picture and stores it as PNG. The class carries its
 * surface from shot to shot, while the free function builds one for a single use.
 */
#include "app/screenshot.h"

#include <cstdio>

#include "engine/director/director.h"
#include "engine/render/offscreen_picture.h"

namespace rotwatch {

Screenshooter::Screenshooter() = default;
// Defaulted here because unique_ptr needs the complete OffscreenPicture to delete it, and the
// header only forward-declares it.
Screenshooter::~Screenshooter() = default;

bool Screenshooter::save(eng::Director& director, const std::string& path)
{
    const eng::Size size = director.getFrameSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    if (!m_picture || m_picture->getWidth() != width || m_picture->getHeight() != height) {
        m_picture = std::make_unique<eng::OffscreenPicture>(width, height);
    }
    if (!m_picture->isValid()) {
        return false;
    }
    m_picture->setSceneSize(director.getVisibleSize());
    m_list.clear();
    director.drawScene(m_list);
    m_picture->clear(eng::Color4B{0, 0, 0, 255});
    m_picture->draw(m_list);
    return m_picture->savePng(path);
}

bool saveScreenshot(eng::Director& director, const std::string& path)
{
    Screenshooter shooter;
    return shooter.save(director, path);
}

std::string numberedScreenshotPath(const std::string& path, std::uint64_t frame)
{
    char number[32];
    std::snprintf(number, sizeof number, "_%06llu", static_cast<unsigned long long>(frame));
    const std::string suffix = ".png";
    // The size test is strict, so a bare ".png" counts as having no suffix: with frame 5 it
    // becomes ".png_000005.png".
    if (path.size() > suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return path.substr(0, path.size() - suffix.size()) + number + suffix;
    }
    return path + number + suffix;
}

}  // namespace rotwatch
