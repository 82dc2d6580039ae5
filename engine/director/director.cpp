#include "engine/director/director.h"

#include <algorithm>

#include "engine/actions/action_manager.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/current_instance.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/scheduler/scheduler.h"
#include "engine/touch/touch_dispatcher.h"

namespace eng {

Director* Director::get() { return CurrentInstance<Director>::get(); }

Director::Director(Size frameSize)
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_keyDispatcher(std::make_unique<KeyDispatcher>()),
      m_frameSize(frameSize),
      m_visibleSize(frameSize)
{
    CurrentInstance<Director>::claim(this);
}

Director::~Director()
{
    end();
    m_nextScene.reset();
    AutoreleasePool::drain();
    // Objects still alive past this point (held by singletons) must not reach
    // for a director that is gone.
    CurrentInstance<Director>::release(this);
}

void Director::setFrameSize(Size frameSize)
{
    m_frameSize = frameSize;
    updateVisibleSize();
}

void Director::setDesignSize(Size designSize)
{
    m_designSize = designSize;
    updateVisibleSize();
}

void Director::updateVisibleSize()
{
    const Size old = m_visibleSize;
    m_contentScale = 1.0f;
    if (m_designSize.width > 0 && m_designSize.height > 0 && m_frameSize.width > 0 &&
        m_frameSize.height > 0) {
        m_contentScale = std::min(m_frameSize.width / m_designSize.width,
                                  m_frameSize.height / m_designSize.height);
    }
    m_visibleSize = {m_frameSize.width / m_contentScale, m_frameSize.height / m_contentScale};
    // The axis that sets the scale gets the design size exactly, not a
    // rounding error away from it (a layout as wide as the window must not
    // hang a fraction of a unit over its edge).
    if (m_contentScale != 1.0f) {
        if (m_frameSize.width / m_designSize.width <= m_frameSize.height / m_designSize.height) {
            m_visibleSize.width = m_designSize.width;
        } else {
            m_visibleSize.height = m_designSize.height;
        }
    }
    if ((old.width != m_visibleSize.width || old.height != m_visibleSize.height) &&
        m_runningScene) {
        const RefPtr<Scene> scene = m_runningScene;
        scene->onViewResized(old, m_visibleSize);
    }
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
        // A scene made before the window last changed size catches up first.
        const Size made = m_runningScene->getContentSize();
        if (made.width != m_visibleSize.width || made.height != m_visibleSize.height) {
            m_runningScene->onViewResized(made, m_visibleSize);
        }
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
    dt *= m_timeScale;
    m_actionManager->update(dt);
    m_scheduler->update(dt);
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
    return {viewPoint.x / m_contentScale, m_visibleSize.height - viewPoint.y / m_contentScale};
}

Vec2 Director::convertToUI(Vec2 scenePoint) const
{
    return {scenePoint.x * m_contentScale, (m_visibleSize.height - scenePoint.y) * m_contentScale};
}

void Director::onNodeDestroyed(Node* node)
{
    m_scheduler->unscheduleAll(node);
    m_actionManager->removeAllActionsFromTarget(node);
    m_touchDispatcher->removeListenersForTarget(node);
    m_keyDispatcher->removeListenersForTarget(node);
}

}  // namespace eng
