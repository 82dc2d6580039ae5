/*
 * Finds out whether an X11 window manager is running by asking the display who owns the screen's
 * manager selection. Every step that cannot be carried out answers true, so only a definite "no
 * owner" gives false.
 */
#include "engine/backends/sdl/window_manager.h"

#include <string>

#include <SDL.h>
#include <SDL_syswm.h>

namespace eng::sdl2 {

bool hasWindowManager(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout and fails the call if it is not set.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display) {
        return true;
    }
    // SDL's X11 driver has Xlib loaded already; its calls are looked up
    // there, so the game links no X11 library of its own.
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) {
        return true;
    }
    using DefaultScreenFn = int (*)(Display*);
    using InternAtomFn = Atom (*)(Display*, const char*, Bool);
    using SelectionOwnerFn = ::Window (*)(Display*, Atom);
    auto defaultScreen = reinterpret_cast<DefaultScreenFn>(SDL_LoadFunction(xlib, "XDefaultScreen"));
    auto internAtom = reinterpret_cast<InternAtomFn>(SDL_LoadFunction(xlib, "XInternAtom"));
    auto selectionOwner =
        reinterpret_cast<SelectionOwnerFn>(SDL_LoadFunction(xlib, "XGetSelectionOwner"));
    bool managed = true;
    if (defaultScreen && internAtom && selectionOwner) {
        Display* display = info.info.x11.display;
        // Screen 0 gives "WM_S0". Passing False below creates the atom if nobody has yet, and such
        // a new atom simply has no owner.
        const std::string name = "WM_S" + std::to_string(defaultScreen(display));
        const Atom selection = internAtom(display, name.c_str(), False);
        managed = selection == 0 || selectionOwner(display, selection) != 0;
    }
    // Balances the load above; the looked-up functions must not be called after this.
    SDL_UnloadObject(xlib);
    return managed;
#else
    (void)window;
    return true;
#endif
}

}  // namespace eng::sdl2
