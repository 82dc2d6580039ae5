#include "engine/backends/sdl/sdl_window.h"

#include <string>

#include <SDL.h>

#include "engine/backends/sdl/window_manager.h"
#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_renderer.h"

namespace eng::sdl2 {

namespace {

void applyContextAttributes(const ContextAttributes& attributes)
{
    // Hints for a GL-backed renderer; other renderers ignore them.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attributes.multisampling ? 1 : 0);
}

}  // namespace

Window::Window(std::string_view title, Size size, const ContextAttributes& attributes)
{
    applyContextAttributes(attributes);
    const std::string titleText(title);
    m_window = SDL_CreateWindow(titleText.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(size.width), static_cast<int>(size.height),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        m_error = SDL_GetError();
        return;
    }
    // No vsync: the frame loop paces itself, and waiting twice would halve the rate.
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    if (!m_renderer) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        m_error = SDL_GetError();
        return;
    }
    m_drawer = std::make_unique<DrawListRenderer>(m_renderer, getSize());
    // SDL starts with text input on for desktops; typing should reach the
    // game only while an edit box asks for it.
    SDL_StopTextInput();
}

Window::~Window()
{
    // The drawer's texture copies live in the renderer, so it goes first.
    m_drawer.reset();
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
}

Size Window::getSize() const
{
    int width = 0;
    int height = 0;
    if (m_window) {
        SDL_GetWindowSize(m_window, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Window::setFullscreen(bool on)
{
    if (!m_window || on == isFullscreen()) {
        return;
    }
    // Without a window manager nobody grants SDL's full screen, though SDL
    // then reports the desktop's size and the picture would be drawn for a
    // window that never grew. Covering the desktop by hand is honoured.
    if (m_coversDesktop || (on && !hasWindowManager(m_window))) {
        coverDesktop(on);
        return;
    }
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::coverDesktop(bool on)
{
    if (on) {
        SDL_Rect bounds;
        const int display = SDL_GetWindowDisplayIndex(m_window);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 ||
            bounds.h <= 0) {
            return;  // no full screen, and the window stays as it is
        }
        SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
        SDL_GetWindowSize(m_window, &m_windowed.w, &m_windowed.h);
        SDL_SetWindowBordered(m_window, SDL_FALSE);
        SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
        SDL_SetWindowSize(m_window, bounds.w, bounds.h);
        m_coversDesktop = true;
        return;
    }
    SDL_SetWindowBordered(m_window, SDL_TRUE);
    SDL_SetWindowSize(m_window, m_windowed.w, m_windowed.h);
    SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
    m_coversDesktop = false;
}

bool Window::isFullscreen() const
{
    return m_window &&
           (m_coversDesktop || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0);
}

void Window::getPosition(int& x, int& y) const
{
    x = 0;
    y = 0;
    if (m_window) {
        SDL_GetWindowPosition(m_window, &x, &y);
    }
}

void Window::setPosition(int x, int y)
{
    if (m_window) {
        SDL_SetWindowPosition(m_window, x, y);
    }
}

void Window::setTextInputActive(bool active)
{
    if (active == m_textInput) {
        return;
    }
    m_textInput = active;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void Window::drawFrame(Director& director)
{
    if (!m_drawer) {
        return;
    }
    DrawList list;
    director.drawScene(list);
    m_drawer->setSceneSize(director.getVisibleSize());
    m_drawer->clear(Color4B{0, 0, 0, 255});
    m_drawer->draw(list);
    SDL_RenderPresent(m_renderer);
}

}  // namespace eng::sdl2
