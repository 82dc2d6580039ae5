/*
 * Does the work around each frame that the window and headless runs share. beforeStep feeds the
 * script, afterStep prints times and takes periodic pictures once the frame is done, and finish
 * writes the closing outputs. A failed write sets m_ok to false for good, so the run goes on and
 * the failure shows in finish's result.
 */
#include "app/frame_hooks.h"

#include <cstdio>
#include <utility>

#include "app/app_options.h"
#include "app/scene_dump.h"
#include "app/screenshot.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace rotwatch {

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

FrameHooks::FrameHooks(const AppOptions& options, std::optional<InputScript> script,
                       std::chrono::steady_clock::time_point started, double launchMs)
    : m_options(options), m_script(std::move(script)), m_started(started), m_launchMs(launchMs)
{
    if (m_options.measureStartup) {
        m_startupTimer.emplace(started);
    }
}

bool FrameHooks::beforeStep(std::uint64_t frame, eng::Director& director, eng::TextInputSink& text)
{
    // Without a script this is true, so the run is ended by other means.
    return !m_script || m_script->play(frame, director.getTouchDispatcher(), &text);
}

void FrameHooks::afterStep(std::uint64_t frame, eng::Director& director)
{
    if (frame == 0 && m_options.measureStartup) {
        std::printf("startup: %.1f ms to launch, %.1f ms to the first frame\n", m_launchMs,
                    millisecondsSince(m_started));
        // Flushed so that the line shows at once even when stdout is a pipe or a file.
        std::fflush(stdout);
    }
    if (m_startupTimer) {
        m_startupTimer->afterStep(director);
    }
    // Frames count from 0 but pictures from 1: with a period of 10 the first is taken after frame
    // 9 and numbered 10. The zero test comes first to keep % from dividing by zero.
    if (m_options.screenshotEvery != 0 && (frame + 1) % m_options.screenshotEvery == 0) {
        writePicture(director, numberedScreenshotPath(m_options.screenshotPath, frame + 1));
    }
}

bool FrameHooks::finish(eng::Director& director)
{
    // With a period set, no closing picture is added.
    if (!m_options.screenshotPath.empty() && m_options.screenshotEvery == 0) {
        writePicture(director, m_options.screenshotPath);
    }
    if (!m_options.dumpScenePath.empty()) {
        const eng::Scene* scene = director.getRunningScene();
        if (!scene || !writeSceneDump(*scene, m_options.dumpScenePath)) {
            std::fprintf(stderr, "rotwatch: cannot write the scene dump %s\n",
                         m_options.dumpScenePath.c_str());
            m_ok = false;
        }
    }
    return m_ok;
}

void FrameHooks::writePicture(eng::Director& director, const std::string& path)
{
    if (!m_shooter.save(director, path)) {
        std::fprintf(stderr, "rotwatch: cannot write the screenshot %s\n", path.c_str());
        m_ok = false;
    }
}

}  // namespace rotwatch
