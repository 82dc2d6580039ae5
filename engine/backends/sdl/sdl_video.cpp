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
}

}  // namespace eng::sdl2
