#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/app/application.h"
#include "engine/math/size.h"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class Director;
class DrawListRenderer;

namespace sdl2 {

/// A resizable desktop window with a renderer. Its size in window pixels is
/// the view's frame size. Needs `SdlVideo` alive.
class Window {
public:
    Window(std::string_view title, Size size, const ContextAttributes& attributes);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isValid() const { return m_renderer != nullptr; }
    /// SDL's reason when not valid.
    const std::string& getError() const { return m_error; }
    /// Window pixels (what mouse events use), not the drawable's pixels.
    Size getSize() const;
    SDL_Window* getNativeWindow() const { return m_window; }

    /// Full screen at the desktop's size, or back to the window it was.
    /// Without a window manager to grant it (bare X) the window itself is
    /// made borderless and as large as its display, and put back after.
    void setFullscreen(bool on);
    bool isFullscreen() const;
    /// Where the window's top-left corner is on the desktop.
    void getPosition(int& x, int& y) const;
    void setPosition(int x, int y);

    /// Switches the platform's text input on or off (it is off until asked).
    void setTextInputActive(bool active);
    /// Draws the director's running scene and shows it.
    void drawFrame(Director& director);

private:
    void coverDesktop(bool on);

    struct Placement {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<DrawListRenderer> m_drawer;
    std::string m_error;
    bool m_textInput = false;
    bool m_coversDesktop = false;
    Placement m_windowed;  // where the window was before it covered the desktop
};

}  // namespace sdl2
}  // namespace eng
