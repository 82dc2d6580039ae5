#pragma once

#include "engine/platform/platform.h"

struct SDL_Window;

namespace eng::sdl2 {

/// The platform of a window run: message boxes are SDL's native ones and
/// block until dismissed (each is echoed to stderr as well); the language
/// comes from the system's preferred locales unless set; the wall clock is
/// the system's.
class SdlPlatform : public Platform {
public:
    /// `window` (borrowed, may be null) parents the message boxes.
    explicit SdlPlatform(SDL_Window* window);
    ~SdlPlatform() override;

    // eng::Platform
    void showMessageBox(std::string_view text, std::string_view title) override;
    Language getLanguage() const override { return m_language; }
    float getDpi() const override;
    std::uint64_t getWallClockMicros() const override;

    void setLanguage(Language language) { m_language = language; }
    /// Korean for a "ko" locale, English otherwise.
    static Language detectLanguage();

private:
    SDL_Window* m_window;
    Language m_language;
};

}  // namespace eng::sdl2
