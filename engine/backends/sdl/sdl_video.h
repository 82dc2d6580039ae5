#pragma once

#include <string>

namespace eng::sdl2 {

/// Holds SDL's video and event subsystems for its lifetime. SDL counts these
/// holds, so other code may take its own; the last hold to go shuts SDL down.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool isValid() const { return m_valid; }
    /// SDL's reason when not valid.
    const std::string& getError() const { return m_error; }

private:
    std::string m_error;
    bool m_valid = false;
};

}  // namespace eng::sdl2
