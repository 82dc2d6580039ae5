#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/size.h"

namespace eng {
class Director;
class FileUtils;
class GraphicsServices;
class Scene;
namespace headless {
class HeadlessPlatform;
}
}  // namespace eng

namespace test {

/// Everything one test case needs to run the engine headless: a platform that
/// records message boxes, file utilities over an asset root (default: the test
/// fixtures) and a fresh temporary writable directory, the picture and font
/// caches, and a director with a manual clock and a running scene. Destroying
/// it ends the scene, drains the autorelease pool, empties the caches and
/// deletes the writable directory.
class HeadlessApp {
public:
    explicit HeadlessApp(eng::Size frameSize = {1280, 720}, std::string assetRoot = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    eng::Director& director() { return *m_director; }
    eng::headless::HeadlessPlatform& platform() { return *m_platform; }
    eng::FileUtils& files() { return *m_files; }
    /// The running scene (entered by a first step of dt 0 in the constructor).
    eng::Scene& scene() { return *m_scene; }
    /// Ends with '/'; removed with the app.
    const std::string& writableDir() const { return m_writableDir; }

    /// One frame of exactly `dt` seconds; the wall clock moves by the same amount.
    void step(float dt);
    /// `frames` frames of `dt` each.
    void stepFrames(int frames, float dt = 1.0f / 60.0f);
    /// Whole frames of `dt` covering `seconds` (at least one).
    void advance(float seconds, float dt = 1.0f / 60.0f);

    /// Number of message boxes shown so far.
    std::size_t messageBoxCount() const;
    /// Every message box shown so far, as "title: text".
    std::vector<std::string> messageBoxLines() const;

private:
    std::string m_writableDir;
    std::unique_ptr<eng::headless::HeadlessPlatform> m_platform;
    std::unique_ptr<eng::FileUtils> m_files;
    std::unique_ptr<eng::GraphicsServices> m_graphics;
    std::unique_ptr<eng::Director> m_director;
    eng::Scene* m_scene = nullptr;
};

/// The repository's test fixture folder, ending with '/'.
std::string fixturePath(const std::string& relative = {});

}  // namespace test
