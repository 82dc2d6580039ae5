#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/size.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

struct DrawCommand;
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
    /// Draws over what is there. A list drawn right after a clear starts
    /// with the commands the last such list started with (a battle's map
    /// and its edges, while the camera stands): those are not rasterised
    /// again, the pixels they left then are copied instead, byte for byte.
    void draw(const DrawList& list);
    /// RGBA of the pixel at (x, y), top-left origin, after everything drawn so
    /// far; 0 outside the picture.
    std::uint32_t getPixel(int x, int y);
    /// Writes the picture as PNG; false when it cannot be written. The
    /// compression is fast rather than small (`writePngFile`): screenshots
    /// are taken while the game runs.
    bool savePng(const std::string& path);

    DrawListRenderer& getRenderer() { return *m_drawer; }

private:
    void finish();

    int m_width;
    int m_height;
    bool sameCommand(const DrawCommand& a, const DrawCommand& b) const;
    void copyPixels(std::uint8_t* to, const std::uint8_t* from) const;

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<DrawListRenderer> m_drawer;
    // The picture was cleared and nothing drawn since, with this colour.
    bool m_cleared = false;
    Color4B m_clearColor;
    // The first commands of the last list drawn over a clear, what they were
    // drawn over, and the pixels the first m_keptCount of them left.
    std::vector<DrawCommand> m_lead;
    Color4B m_leadClearColor;
    Size m_leadSceneSize;
    std::uint64_t m_leadReleases = 0;
    std::size_t m_keptCount = 0;
    std::vector<std::uint8_t> m_keptPixels;
};

}  // namespace eng
