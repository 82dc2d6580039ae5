#include "tests/support/headless_app.h"

#include "engine/core/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace test {

HeadlessApp::HeadlessApp(eng::Size frameSize)
    : m_director(new eng::Director(frameSize)), m_scene(eng::Scene::create())
{
    m_director->runWithScene(m_scene);
    m_director->step(0);  // enters the scene
}

HeadlessApp::~HeadlessApp()
{
    delete m_director;
    eng::AutoreleasePool::drain();
}

void HeadlessApp::step(float dt)
{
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
    stepFrames(frames < 1 ? 1 : frames, dt);
}

}  // namespace test
