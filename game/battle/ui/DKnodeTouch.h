#pragma once

#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/battle/ui/DKclickChecker.h"
#include "game/shell/sReport.h"

namespace eng {
class Sprite;
class Touch;
class TouchOneByOneListener;
struct TouchEvent;
}  // namespace eng

/// Base of every touchable battle object: a node with a touch area centred
/// on its position, an optional picture, and a report to its owner. By
/// default it reports clicks only (a release within 300 ms and 12 units of
/// the press); with report-all-phases on it reports every phase and the
/// owner reads `getTouchState()`. It can follow the finger, and a hidden
/// node takes no touches.
///
/// While in the scene it has one one-by-one listener: fixed priority when
/// the priority is non-zero, otherwise scene-graph order. Leaving the scene
/// removes the listener and all children.
class DKnodeTouch : public eng::Node {
public:
    enum TouchState {
        kTouchPressed = 0,
        kTouchMoving = 1,
        kTouchIdle = 2,  // also: the touch has just ended normally
        kTouchCancelled = 3,
        kTouchCancelling = 4,  // inside cancelThisTouch
    };

    /// A node showing `image` (a sprite frame or picture, found as the shell's
    /// sprite creator finds it), its touch area the picture's size, placed at
    /// `pos`. A picture that cannot be found is reported by the creator and
    /// leaves a node with no picture and an empty touch area.
    [[nodiscard]] static DKnodeTouch* create(const char* image, eng::Vec2 pos,
                                             const sReport& report, int priority);
    /// A node without a picture.
    [[nodiscard]] static DKnodeTouch* create(eng::Size size, const sReport& report, int priority);

    ~DKnodeTouch() override;

    bool init(const char* image, eng::Vec2 pos, const sReport& report, int priority);
    /// Idle, clicks only, swallowing, touch on, dragging off, anchor (0.5, 0.5).
    bool init(eng::Size size, const sReport& report, int priority);

    // eng::Node
    /// Hiding also switches touch off, showing switches it on.
    void setVisible(bool visible) override;
    /// Tints the picture, if any.
    void setColor(const eng::Color3B& color) override;
    void onEnter() override;
    void onExit() override;

    // The order of these virtuals is the one subclasses were written against.
    /// Ends the touch in progress: reports with state 4 at the node's
    /// position, then drops the touch by registering the listener anew.
    virtual void cancelThisTouch();
    virtual bool onTouchBegan(eng::Touch& touch, const eng::TouchEvent& event);
    virtual void onTouchMoved(eng::Touch& touch, const eng::TouchEvent& event);
    virtual void onTouchEnded(eng::Touch& touch, const eng::TouchEvent& event);
    virtual void onTouchCancelled(eng::Touch& touch, const eng::TouchEvent& event);
    /// Called on every move in report-all-phases mode, before the report.
    virtual void onTouchMove(eng::Touch& touch);
    /// Tells the owner; `local` is the touch in node coordinates from the anchor.
    virtual void reportTouch(eng::Vec2 local);
    virtual void reportTouchDown(bool on);
    virtual void enableDrag(bool on);
    virtual void toggleTouch();
    virtual void enableTouch(bool on);

    /// The touch area in node coordinates: (-w/2, -h/2, w, h).
    eng::Rect rect() const;
    bool containsTouchLocation(eng::Vec2 local) const;
    /// The touch in the coordinates of `parent`, or of this node when null.
    eng::Vec2 TouchToPos(const eng::Touch& touch, const eng::Node* parent) const;

    int getTouchState() const { return _touchState; }
    bool isTouchEnabled() const { return _touchEnabled; }
    bool isDragEnabled() const { return _dragEnabled; }
    bool isReportTouchDown() const { return _reportTouchDown; }
    /// Read when the listener is registered (on entering the scene).
    void setSwallow(bool swallow) { _swallow = swallow; }
    bool isSwallow() const { return _swallow; }
    int getPriority() const { return _priority; }
    const eng::Size& getTouchSize() const { return _touchSize; }
    eng::Sprite* getSprite() const { return _pSpr; }
    /// Whether a press at `scenePoint` would be this node's: enabled, idle,
    /// shown with every ancestor, and inside the touch area.
    bool wouldTakeTouchAt(eng::Vec2 scenePoint) const;
    /// The look under a resting mouse: every picture of the node brightened,
    /// the frame and what is drawn over it (a button's icon). The touch
    /// dispatcher's hover asks the node at its place in the touch order.
    void setHoverLook(bool hovered);
    /// The brightening copy of the main picture, null until first hovered.
    eng::Sprite* getHoverGlow() const;
    const sReport& getReport() const { return _report; }
    void setReport(const sReport& report) { _report = report; }

protected:
    DKnodeTouch();

    using eng::Node::init;

    void setTouchState(int state) { _touchState = state; }
    /// The touch area, centred on the node; towers widen theirs past the picture.
    void setTouchSize(const eng::Size& size) { _touchSize = size; }
    DKclickChecker& clickChecker() { return _clickChecker; }

private:
    void registerListener();
    void unregisterListener();

    eng::RefPtr<eng::TouchOneByOneListener> _pListener;  // set while registered
    int _touchState = kTouchIdle;
    eng::Size _touchSize;
    eng::Sprite* _pSpr = nullptr;  // a child; forgotten when the children go
    // The hover look: for each picture among the children, a copy added over
    // it at its own depth, made on first hover. Both are children.
    struct HoverCopy {
        eng::RefPtr<eng::Sprite> picture;
        eng::RefPtr<eng::Sprite> glow;
    };
    std::vector<HoverCopy> _hoverCopies;
    bool _reportTouchDown = false;
    bool _dragEnabled = false;
    bool _touchEnabled = true;
    DKclickChecker _clickChecker;
    sReport _report;
    bool _swallow = true;
    int _priority = 0;
};
