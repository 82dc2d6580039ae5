#pragma once

#include "engine/math/size.h"

namespace eng {
class Director;
class Scene;
}  // namespace eng

namespace test {

/// A director with a manual clock and a running scene, for one test case.
/// Destroying it ends the scene and drains the autorelease pool.
class HeadlessApp {
public:
    explicit HeadlessApp(eng::Size frameSize = {1280, 720});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    eng::Director& director() { return *m_director; }
    /// The running scene (entered by the first step, which has dt 0).
    eng::Scene& scene() { return *m_scene; }

    /// One frame of exactly `dt` seconds.
    void step(float dt);
    /// `frames` frames of `dt` each.
    void stepFrames(int frames, float dt = 1.0f / 60.0f);
    /// Steps whole frames of `dt` until at least `seconds` have passed.
    void advance(float seconds, float dt = 1.0f / 60.0f);

private:
    eng::Director* m_director;
    eng::Scene* m_scene;
};

}  // namespace test
