#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/input_script.h"
#include "app/screenshot.h"
#include "app/startup_timer.h"

namespace eng {
class Director;
class TextInputSink;
}  // namespace eng

namespace rotwatch {

struct AppOptions;

/// Milliseconds from `start` to now.
double millisecondsSince(std::chrono::steady_clock::time_point start);

/// What happens around each frame in both kinds of run: scripted input
/// before the step, pictures after it, the start-up times when asked, and
/// the outputs asked for at exit. Problems writing an output are
/// reported on stderr and make `finish` return false.
class FrameHooks {
public:
    /// `options` is borrowed and must outlive the hooks.
    FrameHooks(const AppOptions& options, std::optional<InputScript> script,
               std::chrono::steady_clock::time_point started, double launchMs);

    /// False when the script says to quit.
    bool beforeStep(std::uint64_t frame, eng::Director& director, eng::TextInputSink& text);
    void afterStep(std::uint64_t frame, eng::Director& director);
    /// Writes the final picture and the scene dump; false when an output failed.
    bool finish(eng::Director& director);

private:
    void writePicture(eng::Director& director, const std::string& path);

    const AppOptions& m_options;
    std::optional<InputScript> m_script;
    std::chrono::steady_clock::time_point m_started;
    double m_launchMs;
    std::optional<StartupTimer> m_startupTimer;
    Screenshooter m_shooter;  // one picture for every screenshot of the run
    bool m_ok = true;
};

}  // namespace rotwatch
