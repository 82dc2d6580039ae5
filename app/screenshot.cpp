#include "app/screenshot.h"

#include <cstdio>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/render/offscreen_picture.h"

namespace rotwatch {

bool saveScreenshot(eng::Director& director, const std::string& path)
{
    const eng::Size size = director.getFrameSize();
    eng::OffscreenPicture picture(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture.isValid()) {
        return false;
    }
    picture.setSceneSize(director.getVisibleSize());
    eng::DrawList list;
    director.drawScene(list);
    picture.clear(eng::Color4B{0, 0, 0, 255});
    picture.draw(list);
    return picture.savePng(path);
}

std::string numberedScreenshotPath(const std::string& path, std::uint64_t frame)
{
    char number[32];
    std::snprintf(number, sizeof number, "_%06llu", static_cast<unsigned long long>(frame));
    const std::string suffix = ".png";
    if (path.size() > suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return path.substr(0, path.size() - suffix.size()) + number + suffix;
    }
    return path + number + suffix;
}

}  // namespace rotwatch
