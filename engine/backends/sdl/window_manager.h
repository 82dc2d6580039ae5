#pragma once

struct SDL_Window;

namespace eng::sdl2 {

/// Whether something will grant the window full screen: on X11 a window
/// manager owning the screen's WM_S<n> selection (bare Xvfb has none, and
/// there a full-screen request only changes what SDL believes the size is);
/// elsewhere, and when X11 cannot be asked, true.
bool hasWindowManager(SDL_Window* window);

}  // namespace eng::sdl2
