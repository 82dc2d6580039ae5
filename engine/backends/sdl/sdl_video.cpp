#include "engine/backends/sdl/sdl_video.h"

#include <SDL.h>

namespace eng::sdl2 {

SdlVideo::SdlVideo()
{
    m_valid = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!m_valid) {
        m_error = SDL_GetError();
    }
}

SdlVideo::~SdlVideo()
{
    if (m_valid) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // SDL keeps some state (its D-Bus connection among it) until SDL_Quit;
    // once no subsystem is held any more, nobody needs it.
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
}

}  // namespace eng::sdl2
