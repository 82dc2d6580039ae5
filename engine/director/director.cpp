/*
 * Holds the running and the pending scene and advances the engine one frame at a time. Asking for
 * a scene only stores it; the next step swaps it in before any updates, so a scene can request its
 * own replacement in mid-update without being torn down under its own call. Drawing is a separate
 * call that visits whatever scene is running.
 */
#include "engine/director/director.h"

#include "engine/actions/action_manager.h"
#include "engine/core/autorelease_pool.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/scheduler/scheduler.h"
#include "engine/touch/touch_dispatcher.h"

namespace eng {

namespace {

Director* s_current = nullptr;

}  // namespace

Director* Director::get()
{
    return s_current;
}

Director::Director(Size frameSize)
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_frameSize(frameSize)
{
    s_current = this;
}

Director::~Director()
{
    // Both scenes are let go while the scheduler, action manager and touch dispatcher still exist,
    // because onNodeDestroyed calls all three.
    end();
    m_nextScene.reset();
    AutoreleasePool::drain();
    // Objects still alive past this point (held by singletons) must not reach
    // for a director that is gone.
    if (s_current == this) {
        s_current = nullptr;
    }
}

void Director::setFrameSize(Size frameSize)
{
    m_frameSize = frameSize;
}

void Director::runWithScene(Scene* scene)
{
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    m_nextScene = scene;
}

void Director::end()
{
    if (m_runningScene) {
        // The local reference keeps the scene alive through its exit call-backs, while
        // getRunningScene already returns null.
        RefPtr<Scene> old = std::move(m_runningScene);
        m_runningScene.reset();
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
    }
}

void Director::switchToNextScene()
{
    end();
    m_runningScene = std::move(m_nextScene);
    m_nextScene.reset();
    if (m_runningScene) {
        // m_nextScene is already empty here, so a replacement requested from onEnter stays pending
        // until the next step.
        m_runningScene->onEnter();
    }
}

void Director::step(float dt)
{
    if (!m_animating) {
        return;
    }
    if (m_nextScene) {
        switchToNextScene();
        dt = 0;  // the first frame of a scene consumes no time
    }
    ++m_totalFrames;
    m_actionManager->update(dt);
    m_scheduler->update(dt);
    // Drained last, so objects autoreleased during the updates outlast both of them.
    AutoreleasePool::drain();
}

void Director::drawScene(DrawList& list)
{
    if (m_runningScene) {
        m_runningScene->visit(list, {});
    }
}

Vec2 Director::convertToGL(Vec2 viewPoint) const
{
    // With height 600, y 100 becomes 500; the same flip turns it back.
    return {viewPoint.x, m_frameSize.height - viewPoint.y};
}

Vec2 Director::convertToUI(Vec2 scenePoint) const
{
    return {scenePoint.x, m_frameSize.height - scenePoint.y};
}

void Director::onNodeDestroyed(Node* node)
{
    m_scheduler->unscheduleAll(node);
    m_actionManager->removeAllActionsFromTarget(node);
    m_touchDispatcher->removeListenersForTarget(node);
}

}  // namespace eng
