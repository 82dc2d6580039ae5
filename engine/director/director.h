#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/ref_ptr.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"

namespace eng {

class ActionManager;
class DrawList;
class KeyDispatcher;
class Node;
class Scene;
class Scheduler;
class TouchDispatcher;

/// Runs the frame loop: owns the scheduler, the action manager and the touch
/// dispatcher, and the running scene. One director exists at a time; whoever
/// creates it (the app, a test) owns it, and `get()` reaches it meanwhile.
class Director {
public:
    /// The live director, or nullptr when none exists.
    static Director* get();

    /// `frameSize` is the view's size in window pixels. Until a design size
    /// is set the scene uses the same units.
    explicit Director(Size frameSize);
    /// Ends the running scene and drains the autorelease pool.
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return *m_touchDispatcher; }
    KeyDispatcher& getKeyDispatcher() { return *m_keyDispatcher; }

    /// The visible size in scene units: the frame size divided by the
    /// content scale, so never smaller than the design size on either axis.
    Size getVisibleSize() const { return m_visibleSize; }
    Size getWinSize() const { return m_visibleSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    /// The view's size in window pixels.
    Size getFrameSize() const { return m_frameSize; }
    /// A new frame size (the window was resized). When the visible size
    /// changes, the running scene hears `onViewResized` at once.
    void setFrameSize(Size frameSize);
    /// The size the game's screens are drawn for. The whole design area is
    /// always visible: the scene is scaled uniformly by the largest factor
    /// that fits it into the frame, and the spare room of the other axis
    /// widens the visible size. The zero size (the default) maps scene units
    /// 1:1 to window pixels.
    void setDesignSize(Size designSize);
    Size getDesignSize() const { return m_designSize; }
    /// Window pixels per scene unit.
    float getContentScale() const { return m_contentScale; }

    /// Every frame's time is multiplied by this (1 normal, 2 double speed);
    /// values that are not above 0 count as 1.
    void setTimeScale(float scale) { m_timeScale = scale > 0 ? scale : 1.0f; }
    float getTimeScale() const { return m_timeScale; }

    /// Seconds per frame the app aims for.
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }

    /// Makes `scene` the running scene from the next step on; that step has dt 0.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }
    /// Removes the running scene (its exit call-backs run) at once.
    void end();

    /// One frame: actions, per-frame updates, timers, then the autorelease pool.
    /// Does nothing while the frame loop is stopped.
    void step(float dt);
    /// Emits the running scene into `list`.
    void drawScene(DrawList& list);
    std::uint64_t getTotalFrames() const { return m_totalFrames; }

    /// The application went to the background / comes back.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    /// View (top-left origin, window pixels) to scene (bottom-left origin,
    /// scene units) and back.
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 scenePoint) const;

    /// Called by every node's destructor: forgets its timers, actions and
    /// touch and key listeners.
    void onNodeDestroyed(Node* node);

private:
    void switchToNextScene();
    void updateVisibleSize();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeyDispatcher> m_keyDispatcher;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    Size m_frameSize;
    Size m_designSize;
    Size m_visibleSize;
    float m_contentScale = 1.0f;
    float m_timeScale = 1.0f;
    double m_animationInterval = 1.0 / 60.0;
    bool m_displayStats = false;
    bool m_animating = true;
    std::uint64_t m_totalFrames = 0;
};

}  // namespace eng
