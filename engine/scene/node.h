#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/math/affine_transform.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"
#include "engine/scene/fwd.h"

namespace eng {

class Action;
class DrawList;
class Touch;

/// The scene-graph node. Children are retained by their parent.
///
/// Child order: `getChildren()` keeps insertion order, which is what queries
/// ("first child with tag", "in list order") see. Drawing and touch use the
/// order (local z, arrival), where arrival is renewed by `addChild` and
/// `reorderChild`; children with negative z are drawn before the node itself.
/// The drawing order is kept sorted as children come, go and reorder, so a
/// reorder costs a search and a short shift, not a sort.
///
/// Drawing (`visit`) must not add, remove or reorder nodes; a node whose
/// children change while it is being drawn skips its remaining children for
/// that frame. The node-to-parent transform is cached and recomputed only
/// after a placement setter ran.
///
/// Timers and actions of a node run only while it is in the running scene and
/// not paused; set up before that, they wait until the node enters.
class Node : public Ref {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    static constexpr int kInvalidTag = -1;

    /// Autoreleased; nullptr if init fails.
    [[nodiscard]] static Node* create();

    ~Node() override;

    /// Second construction step; false makes the factory discard the object.
    virtual bool init();

    // Children.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// First child in insertion order with the tag, or nullptr.
    Node* getChildByTag(int tag) const;
    /// First direct child in insertion order with the name, or nullptr.
    Node* getChildByName(std::string_view name) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    /// Children sorted by (local z, arrival): the drawing order.
    const std::vector<Node*>& getChildrenInDrawOrder() const
    {
        return m_drawOrderDirty ? sortDrawOrder() : m_drawOrder;
    }

    /// With cleanup, the child's actions and timers (and its subtree's) are stopped.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(Node* child, int localZOrder);

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    std::uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    // Identity and attached data.
    virtual void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(std::string_view name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    /// Retained until replaced or the node dies.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject.get(); }
    /// Not owned.
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // Placement, in the parent's space (scene units, y up).
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }
    virtual const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }

    /// Normalised (0..1) over the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    /// When set, the position places the bottom-left corner instead of the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale; meaningful as a uniform scale only when x and y agree.
    virtual float getScale() const { return m_scaleX; }
    virtual float getScaleX() const { return m_scaleX; }
    virtual float getScaleY() const { return m_scaleY; }

    /// Position, rotation and scale at once, as the three setters would set
    /// them but without their virtual calls: for plain nodes placed as a
    /// whole every frame (armature joints). Subclasses' setters are bypassed.
    void setPlacement(const Vec2& position, float degrees, float scaleX, float scaleY);

    /// Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return m_rotation; }
    /// Degrees.
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    virtual float getSkewX() const { return m_skewX; }
    virtual float getSkewY() const { return m_skewY; }

    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return m_visible; }

    // Colour and opacity of this node only (no cascading to children).
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return m_color; }
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const { return m_opacity; }

    /// The content rectangle in the parent's space, after scale, rotation and skew.
    Rect getBoundingBox() const;

    // Transforms and conversions.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As above, with node coordinates measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch& touch) const;

    // Life cycle. Overrides must call the base.
    /// The node (and, after it, each child) joins the running scene: its
    /// timers and actions start or resume.
    virtual void onEnter();
    /// The node leaves the running scene: children first, then its timers and
    /// actions pause.
    virtual void onExit();
    bool isRunning() const { return m_running; }
    /// Stops the actions and timers of the node and its whole subtree.
    virtual void cleanup();
    /// The director's visible size changed from `oldSize` to `newSize` (the
    /// window was resized) while the node is in the running scene. The base
    /// passes the call on to each child in order; overrides re-place what
    /// they placed against the window and call the base.
    virtual void onViewResized(const Size& oldSize, const Size& newSize);

    // Actions.
    /// Starts `action` on this node; it first advances on the next action step.
    /// Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    /// The first running action with the tag, or nullptr.
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Timers. `T` is this node's class or a base of it.
    /// Repeats every `interval` seconds (0: every frame); the first call comes one
    /// interval (plus `delay`) after scheduling, with the time accumulated since
    /// the previous call. Scheduling a scheduled selector again replaces its settings.
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0)
    {
        scheduleSelector(static_cast<TimerSelector>(selector), interval, repeat, delay);
    }
    /// Runs once after `delay` seconds.
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay)
    {
        scheduleSelector(static_cast<TimerSelector>(selector), 0, 0, delay);
    }
    /// Harmless when the selector is not scheduled; safe inside its own call.
    template <class T>
    void unschedule(void (T::*selector)(float))
    {
        unscheduleSelector(static_cast<TimerSelector>(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const
    {
        return isSelectorScheduled(static_cast<TimerSelector>(selector));
    }
    /// Keyed function timers for code that has no member function to offer.
    void schedule(std::function<void(float)> callback, float interval, std::string_view key);
    void scheduleOnce(std::function<void(float)> callback, float delay, std::string_view key);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    /// Timers and the per-frame update; actions are not touched.
    void unscheduleAllCallbacks();

    /// Calls `update(dt)` every frame; lower priorities run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    /// Freezes this node's timers and actions; they keep their progress.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    /// Pause or resume this node and every descendant present now.
    void pauseTree();
    void resumeTree();

    // Drawing.
    /// Emits the subtree into `list` in drawing order; hidden nodes and their
    /// subtrees emit nothing.
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld);
    /// For a parent that keeps what this node draws (an armature keeps its
    /// bones' skins): from now on the node reports to its parent each change
    /// of visibility, children, placement, colour, opacity or picture.
    void setDrawingWatchedByParent(bool watched) { m_drawingWatched = watched; }

    /// translate(position) · rotate · skew · scale · translate(−anchor), the
    /// placement every node computes, for frames that are placed the same way.
    static AffineTransform placementTransform(const Vec2& position, float degrees, float skewX,
                                              float skewY, float scaleX, float scaleY,
                                              const Vec2& anchor);

protected:
    Node();

    /// Emits this node's own content. `nodeToWorld` maps content space to the scene.
    virtual void draw(DrawList& list, const AffineTransform& nodeToWorld);
    /// Called when the node-to-parent transform changes.
    virtual void onTransformChanged() {}
    /// The children's list or drawing order changed (a child came, went or was reordered).
    virtual void onChildrenChanged() {}
    /// A child whose drawing this node watches (`setDrawingWatchedByParent`)
    /// changed what it draws: its visibility or children (`structure`), or
    /// its placement, colour, opacity or picture.
    virtual void onChildDrawingChanged(Node& /*child*/, bool /*structure*/) {}
    /// Tells a watching parent; subclasses call it when their picture changes.
    void drawingChanged(bool structure)
    {
        if (m_drawingWatched && m_parent) {
            m_parent->onChildDrawingChanged(*this, structure);
        }
    }

    /// The node-to-parent transform from the placement fields; the cache of
    /// `getNodeToParentTransform` holds what this returns. Nodes that sit on
    /// a frame of their own (armature bones on their pose) put it in front.
    virtual AffineTransform computeNodeToParentTransform() const;
    /// For such a frame: the cached transform must be computed again.
    void invalidateTransform() { m_transformDirty = true; }
    /// The visibility flag, read without a virtual call.
    bool isVisibleFlag() const { return m_visible; }
    /// What `visit` does once it knows the node's world transform: children
    /// below z 0, this node's content, the other children.
    void visitWithTransform(DrawList& list, const AffineTransform& toWorld);

    // Kept by subclasses whose own placement rides on a frame (bones): true
    // while that placement is the identity. Here, among the fields the draw
    // walk reads anyway, so testing it costs no cache line.
    bool m_neutralPlacement = true;

private:
    bool m_drawingWatched = false;  // see setDrawingWatchedByParent

    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void markDrawOrderDirty() { m_drawOrderDirty = true; }
    const std::vector<Node*>& sortDrawOrder() const;
    /// Puts `child`, whose z or arrival is about to change, at its new place
    /// in a sorted drawing order; the caller has removed nothing yet.
    void moveInDrawOrder(Node* child, int localZOrder, std::uint64_t arrival);
    void eraseFromDrawOrder(const Node* child);
    /// Every placement setter comes through here.
    void transformChanged()
    {
        m_transformDirty = true;
        onTransformChanged();
        drawingChanged(false);
    }
    void childrenChanged()
    {
        onChildrenChanged();
        drawingChanged(true);
    }
    void scheduleSelector(TimerSelector selector, float interval, unsigned repeat, float delay);
    void unscheduleSelector(TimerSelector selector);
    bool isSelectorScheduled(TimerSelector selector) const;
    void updateAnchorPointInPoints();

    // What the draw walk reads of every node comes first, so that it sits in
    // the object's first two cache lines: a large battle walks more nodes
    // than the caches hold.
    mutable std::vector<Node*> m_drawOrder;  // sorted by (z, arrival) unless dirty
    mutable AffineTransform m_toParent;      // valid unless m_transformDirty
    std::uint64_t m_orderOfArrival = 0;
    int m_localZOrder = 0;
    std::uint32_t m_childChanges = 0;  // counts additions, removals and reorders
    bool m_visible = true;
    mutable bool m_drawOrderDirty = true;
    mutable bool m_transformDirty = true;
    Color3B m_color = Color3B::White;
    std::uint8_t m_opacity = 255;

    Node* m_parent = nullptr;  // the parent retains this node, so it outlives the link
    std::vector<Node*> m_children;  // retained, insertion order

    int m_tag = kInvalidTag;
    std::string m_name;
    RefPtr<Ref> m_userObject;
    void* m_userData = nullptr;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    bool m_ignoreAnchorPointForPosition = false;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    float m_skewX = 0;
    float m_skewY = 0;

    bool m_running = false;
    bool m_paused = false;
};

}  // namespace eng
