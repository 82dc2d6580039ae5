#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/size.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class DrawList;
class DrawListRenderer;

/// A picture drawn without a window: an SDL software renderer over a surface,
/// fed with draw lists. Gives screenshots and picture tests.
class OffscreenPicture {
public:
    /// Pixels; the scene is mapped 1:1 unless `setSceneSize` says otherwise.
    OffscreenPicture(int width, int height);
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    /// False when the surface or the renderer could not be made.
    bool isValid() const { return m_drawer != nullptr; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    void setSceneSize(Size sceneSize);

    void clear(const Color4B& color);
    void draw(const DrawList& list);
    /// RGBA of the pixel at (x, y), top-left origin, after everything drawn so
    /// far; 0 outside the picture.
    std::uint32_t getPixel(int x, int y);
    /// Writes the picture as PNG; false when it cannot be written. The
    /// compression is fast rather than small (zlib level 1): screenshots
    /// are taken while the game runs.
    bool savePng(const std::string& path);

    DrawListRenderer& getRenderer() { return *m_drawer; }

private:
    void finish();

    int m_width;
    int m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<DrawListRenderer> m_drawer;
};

}  // namespace eng
