#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "engine/touch/touch_event.h"

namespace eng {

class Node;
class Touch;
class TouchListener;

/// One finger as a backend reports it: a stable id from down to up and its
/// place in the view (window pixels, top-left origin).
struct TouchPoint {
    int id = 0;
    Vec2 viewLocation;
};

/// What a node tells the hover: whether a tap at a scene point would be its
/// (`wouldTake`), and that it is now under the mouse at a point or no longer
/// (`changed`). Either may be empty.
struct HoverHandler {
    std::function<bool(const Vec2& scenePoint)> wouldTake;
    std::function<void(bool hovered, const Vec2& scenePoint)> changed;
};

/// Routes touches from the backend to the listeners.
///
/// Order: fixed priorities below zero (ascending), then scene-graph listeners
/// front-most first (the reverse of drawing order, so children with z >= 0
/// come before their parent and children with negative z after it), then
/// fixed priorities above zero (ascending). Equal fixed priorities go in the
/// order they were added. The order is taken once per report, so listeners
/// added during a call-back take effect from the next report.
///
/// A scene-graph listener takes part only while its node is in the running
/// scene and not paused; visibility is not checked. A claimant whose node is
/// paused or has left the scene misses moves and hears "cancelled" instead
/// of "ended", so it can drop the gesture without acting on it.
///
/// One-by-one listeners are served first, each touch separately; then
/// all-at-once listeners receive the touches nobody swallowed. There is no
/// bubbling: a claimed touch is not offered to the claimant's parent.
///
/// Call-backs may add or remove listeners, remove or destroy nodes, and cancel
/// touches: listeners and their nodes are retained for their own call.
class TouchDispatcher {
public:
    /// Fingers beyond this many at once are ignored until one lifts.
    static constexpr std::size_t kMaxTouches = 10;

    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Binds `listener` to `node` for scene-graph order. False, and nothing
    /// registered, when either is null or the listener is already registered.
    bool addListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
    /// False, and nothing registered, for priority 0 (scene-graph order is
    /// asked for by binding a node), a null or an already registered listener.
    bool addListenerWithFixedPriority(TouchListener* listener, int priority);
    /// Drops the listener and the touches it holds; harmless when it is not
    /// registered, safe inside its own call-back.
    void removeListener(TouchListener* listener);
    /// Drops every listener bound to `node` (the node is going away).
    void removeListenersForTarget(const Node* node);
    void removeAllListeners();
    std::size_t getListenerCount() const;

    // Input, as reported by the backend. Bad reports are ignored: a "began"
    // for an id already down, moves and ups for ids that are not down, an id
    // repeated within one report.
    void handleTouchesBegan(std::span<const TouchPoint> points);
    void handleTouchesMoved(std::span<const TouchPoint> points);
    void handleTouchesEnded(std::span<const TouchPoint> points);
    void handleTouchesCancelled(std::span<const TouchPoint> points);
    /// Cancels every touch that is down (focus lost, going to the background).
    void cancelAllTouches();
    std::size_t getActiveTouchCount() const;

    // Hover: a mouse resting over the view with no button down (desktop
    // only). The hovered node is the one a tap there would reach: the
    // one-by-one listeners are asked in touch order; a node with a hover
    // handler answers itself, one without blocks the points inside its
    // content rectangle if it swallows and is shown (a modal layer or touch
    // shield), fixed priorities and all-at-once listeners are passed over.
    // Nothing is hovered while a touch is down. The node must keep a touch
    // listener registered to be found.
    void setHoverHandler(Node* node, HoverHandler handler);
    /// The same for a node whose listener has a fixed priority (it has no
    /// place in the scene graph to be found by): `listener` is asked for at
    /// its place in the touch order and answers through `node`'s handler.
    void setHoverHandler(Node* node, const TouchListener* listener, HoverHandler handler);
    void removeHoverHandler(const Node* node);
    /// The mouse is at `viewLocation` (window pixels, top-left origin).
    void setHoverLocation(Vec2 viewLocation);
    /// The mouse has left the view.
    void clearHoverLocation();
    /// Asks again at the last place: windows open and close under a still
    /// mouse. Once per frame; nothing to do while no mouse is over the view.
    void refreshHover();
    Node* getHoveredNode() const { return m_hovered; }

private:
    struct Registration;
    struct Slot;
    struct ActiveTouch;

    bool registerListener(TouchListener* listener, Node* node, int priority);
    std::vector<Slot> planDelivery() const;
    ActiveTouch* findActive(const Touch* touch);
    ActiveTouch* findActive(int id);
    void dispatchBegan(std::span<Touch* const> touches);
    void dispatchLater(std::span<const TouchPoint> points, TouchPhase phase);
    void eraseActive(const Touch* touch);
    Node* findHoverTarget(const Vec2& scenePoint) const;
    void setHovered(Node* node, const Vec2& scenePoint);

    std::vector<Registration> m_registrations;  // in the order they were added
    std::unordered_map<const Node*, unsigned> m_boundNodes;  // node → scene-graph registrations
    std::vector<ActiveTouch> m_active;  // fingers down, in the order they touched
    std::uint64_t m_nextTicket = 1;
    std::unordered_map<const Node*, HoverHandler> m_hoverHandlers;
    std::unordered_map<const TouchListener*, Node*> m_hoverOwners;  // fixed-priority listeners
    std::optional<Vec2> m_hoverView;  // where the mouse rests, while it is over the view
    Node* m_hovered = nullptr;        // has a hover handler while set
    Vec2 m_hoveredAt;                 // scene point last told to the hovered node
};

}  // namespace eng
