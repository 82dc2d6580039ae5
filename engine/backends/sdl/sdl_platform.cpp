/*
 * Answers platform questions from SDL and the system clock. The language is detected once at
 * construction and then kept, while density and time are asked for at each call.
 */
#include "engine/backends/sdl/sdl_platform.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <SDL.h>

namespace eng::sdl2 {

namespace {

constexpr float kDefaultDpi = 96;

}  // namespace

SdlPlatform::SdlPlatform(SDL_Window* window) : m_window(window), m_language(detectLanguage()) {}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::showMessageBox(std::string_view text, std::string_view title)
{
    // A string_view need not end in a null character, which both C calls below rely on.
    const std::string textCopy(text);
    const std::string titleCopy(title);
    std::fprintf(stderr, "[%s] %s\n", titleCopy.c_str(), textCopy.c_str());
    // Blocks, as the device's box does; without a display it fails and the
    // stderr line is all there is.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, titleCopy.c_str(), textCopy.c_str(), m_window);
}

float SdlPlatform::getDpi() const
{
    float dpi = 0;
    const int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
    // A failed display lookup falls back to display 0. Writing the test as !(dpi > 0) also sends
    // NaN to the default.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) {
        return kDefaultDpi;
    }
    return dpi;
}

std::uint64_t SdlPlatform::getWallClockMicros() const
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

Language SdlPlatform::detectLanguage()
{
    Language language = Language::English;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL lists locales by preference and ends the list with a null language. Just the first
        // entry counts, so "en" before "ko" gives English.
        if (locales[0].language && std::strcmp(locales[0].language, "ko") == 0) {
            language = Language::Korean;
        }
        // The list belongs to the caller and is freed as one block.
        SDL_free(locales);
    }
    return language;
}

}  // namespace eng::sdl2
