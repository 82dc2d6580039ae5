/*
 * Brings up the engine for one test without a window and lets the test move time by hand. The
 * constructor builds platform, files, graphics and director in that order and enters an empty
 * scene; the destructor takes them down in reverse. The stepping methods all end in step(), which
 * moves the wall clock and the director by the same amount.
 */
#include "tests/support/headless_app.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/render/graphics_services.h"
#include "engine/scene/scene.h"

namespace test {

namespace {

// Tests run without a window or a sound card unless the shell asks for one.
void useDummySdlDrivers()
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace

namespace {

std::string makeTempDir()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rotwatch-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and `pattern`
    // holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    return pattern + "/";
}

}  // namespace

std::string fixturePath(const std::string& relative)
{
#ifdef ROTWATCH_TEST_FIXTURES
    return std::string(ROTWATCH_TEST_FIXTURES) + "/" + relative;
#else
    return "tests/fixtures/" + relative;
#endif
}

// Members are built in the order the header declares them, so m_writableDir must stay first: its
// initialiser also sets the SDL variables before the platform exists, and m_files needs the
// finished path.
HeadlessApp::HeadlessApp(eng::Size frameSize, std::string assetRoot)
    : m_writableDir((useDummySdlDrivers(), makeTempDir())),
      m_platform(std::make_unique<eng::headless::HeadlessPlatform>()),
      m_files(std::make_unique<eng::FileUtils>(assetRoot.empty() ? fixturePath() : assetRoot,
                                               m_writableDir)),
      m_graphics(std::make_unique<eng::GraphicsServices>()),
      m_director(std::make_unique<eng::Director>(frameSize))
{
    m_scene = eng::Scene::create();
    m_director->runWithScene(m_scene);
    m_director->step(0);
}

HeadlessApp::~HeadlessApp()
{
    m_director.reset();
    // Drained once the director has gone, but while the graphics and file services still exist for
    // objects that are freed only now.
    eng::AutoreleasePool::drain();
    m_graphics.reset();
    m_files.reset();
    m_platform.reset();
    // With an error code, a folder that can't be deleted is ignored instead of throwing out of a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_writableDir, ec);
}

void HeadlessApp::step(float dt)
{
    m_platform->advanceWallClock(dt);
    m_director->step(dt);
}

void HeadlessApp::stepFrames(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) {
        step(dt);
    }
}

void HeadlessApp::advance(float seconds, float dt)
{
    // Count frames rather than summing floats, so the number of steps is exact.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    // A very short time still runs a frame: 0.001 s at 1/60 s gives 0.56, cut to 0 and raised to
    // 1.
    stepFrames(frames < 1 ? 1 : frames, dt);
}

std::size_t HeadlessApp::messageBoxCount() const { return m_platform->getMessageBoxes().size(); }

std::vector<std::string> HeadlessApp::messageBoxLines() const
{
    std::vector<std::string> out;
    for (const auto& box : m_platform->getMessageBoxes()) {
        out.push_back(box.title + ": " + box.text);
    }
    return out;
}

}  // namespace test
