/*
 * Routes finger reports to listeners and tracks which node the pointer hovers over. A began report
 * creates the touches, plans the listener order from the registrations and the running scene, and
 * records who claimed or watched each touch; later reports go only to those recorded listeners,
 * and an end or cancel drops the touch. Call-backs may remove listeners or cancel touches in the
 * middle of a delivery, so the loops work on copied slots and look touches up again after a call.
 * Hover uses the same plan, and is off while a touch is active.
 */
#include "engine/touch/touch_dispatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"
#include "engine/math/affine_transform.h"
#include "engine/math/rect.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/touch/touch.h"
#include "engine/touch/touch_all_at_once_listener.h"
#include "engine/touch/touch_listener.h"
#include "engine/touch/touch_one_by_one_listener.h"

namespace eng {

// A node-bound entry has priority 0; a fixed one has a null node and a non-zero priority. `ticket`
// is the number the listener was given for this registration.
struct TouchDispatcher::Registration {
    RefPtr<TouchListener> listener;
    Node* node = nullptr;  // scene-graph binding; the node's destructor removes the registration
    int priority = 0;
    std::uint64_t ticket = 0;
};

// One listener's place in a planned delivery. `node` may be read only while
// the ticket is still the listener's: until then the registration, and with
// it the node, is alive.
struct TouchDispatcher::Slot {
    RefPtr<TouchListener> listener;
    Node* node = nullptr;
    std::uint64_t ticket = 0;

    // False once the listener is removed, and still false if it is added again, since that hands
    // out a new ticket. The slot's own reference keeps the listener readable even after its
    // removal.
    bool isLive() const { return listener->m_ticket == ticket; }
    // Reads the node, so ask isLive first. A fixed-priority slot has no node and is never frozen.
    bool isFrozen() const { return node && (node->isPaused() || !node->isRunning()); }
};

// The state of one finger from began to end or cancel. Both lists are filled only during began,
// and removeListener takes a removed listener's slots out of them.
struct TouchDispatcher::ActiveTouch {
    RefPtr<Touch> touch;
    std::vector<Slot> claims;    // one-by-one listeners, in the order they claimed
    std::vector<Slot> watchers;  // all-at-once listeners that saw it begin
    bool swallowed = false;
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    removeAllListeners();
}

std::size_t TouchDispatcher::getListenerCount() const
{
    return m_registrations.size();
}

std::size_t TouchDispatcher::getActiveTouchCount() const
{
    return m_active.size();
}

bool TouchDispatcher::addListenerWithSceneGraphPriority(TouchListener* listener, Node* node)
{
    return node && registerListener(listener, node, 0);
}

bool TouchDispatcher::addListenerWithFixedPriority(TouchListener* listener, int priority)
{
    // Zero is refused because planDelivery serves negative priorities before the scene and the
    // rest after it; zero stands for node-bound listeners.
    return priority != 0 && registerListener(listener, nullptr, priority);
}

bool TouchDispatcher::registerListener(TouchListener* listener, Node* node, int priority)
{
    // One registration at a time: a second one would overwrite the ticket and make the first one's
    // slots look removed.
    if (!listener || listener->isRegistered()) {
        return false;
    }
    const std::uint64_t ticket = m_nextTicket++;
    listener->m_ticket = ticket;
    m_registrations.push_back(Registration{RefPtr<TouchListener>(listener), node, priority, ticket});
    if (node) {
        // Counts listeners per node, so that removeListenersForTarget can skip its scan for a node
        // that has none.
        ++m_boundNodes[node];
    }
    return true;
}

void TouchDispatcher::removeListener(TouchListener* listener)
{
    if (!listener || !listener->isRegistered()) {
        return;
    }
    auto it = std::find_if(m_registrations.begin(), m_registrations.end(),
                           [listener](const Registration& r) { return r.listener == listener; });
    if (it == m_registrations.end()) {
        return;  // registered with another director's dispatcher
    }
    // Keep the listener alive until its bookkeeping is gone: the registration
    // may hold the last reference.
    RefPtr<TouchListener> hold(listener);
    // Kills the slots copied into deliveries now running, which the clean-up below cannot reach.
    listener->m_ticket = 0;
    m_hoverOwners.erase(listener);
    if (it->node) {
        if (auto bound = m_boundNodes.find(it->node); bound != m_boundNodes.end() && --bound->second == 0) {
            m_boundNodes.erase(bound);
        }
    }
    m_registrations.erase(it);
    for (ActiveTouch& active : m_active) {
        auto held = [listener](const Slot& s) { return s.listener == listener; };
        std::erase_if(active.claims, held);
        std::erase_if(active.watchers, held);
    }
}

void TouchDispatcher::removeListenersForTarget(const Node* node)
{
    removeHoverHandler(node);
    if (!node || !m_boundNodes.contains(node)) {
        return;
    }
    // Collected first, because removeListener erases from m_registrations and would invalidate a
    // loop over it.
    std::vector<RefPtr<TouchListener>> doomed;
    for (const Registration& r : m_registrations) {
        if (r.node == node) {
            doomed.push_back(r.listener);
        }
    }
    for (const auto& listener : doomed) {
        removeListener(listener.get());
    }
}

void TouchDispatcher::removeAllListeners()
{
    m_hoverHandlers.clear();
    m_hovered = nullptr;
    std::vector<RefPtr<TouchListener>> doomed;
    for (const Registration& r : m_registrations) {
        doomed.push_back(r.listener);
    }
    for (const auto& listener : doomed) {
        removeListener(listener.get());
    }
}

// Lists listeners in serving order: negative fixed priorities, then nodes of the running scene,
// then positive ones. With fixed -1, -5 and 3 plus one bound node the order is -5, -1, node, 3.
// Listeners on paused or stopped nodes, or on nodes outside the running scene, are left out. Slots
// are copies, so the plan survives changes to m_registrations.
std::vector<TouchDispatcher::Slot> TouchDispatcher::planDelivery() const
{
    std::vector<const Registration*> below;
    std::vector<const Registration*> above;
    std::unordered_map<const Node*, std::vector<const Registration*>> bound;
    for (const Registration& r : m_registrations) {
        if (r.node) {
            bound[r.node].push_back(&r);
        } else if (r.priority < 0) {
            below.push_back(&r);
        } else {
            above.push_back(&r);
        }
    }
    // Stable, so equal priorities keep the order they were added in.
    auto byPriority = [](const Registration* l, const Registration* r) {
        return l->priority < r->priority;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    std::vector<Slot> plan;
    plan.reserve(m_registrations.size());
    auto add = [&plan](const Registration* r) { plan.push_back(Slot{r->listener, r->node, r->ticket}); };
    for (const Registration* r : below) {
        add(r);
    }

    Director* director = Director::get();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    if (scene && !bound.empty()) {
        std::size_t remaining = bound.size();
        // Front to back: the exact reverse of Node::visit. Stops early once
        // every bound node has been met, which keeps big scenes cheap.
        auto walk = [&](auto&& self, const Node& node) -> void {
            const auto& children = node.getChildrenInDrawOrder();
            std::size_t i = children.size();
            // Children with z 0 or more are drawn over their parent, so they come first, last
            // drawn first. For children with z -1, 0 and 2 the order is 2, 0, the node itself,
            // then -1. `i` carries over to the second loop.
            for (; i > 0 && remaining > 0 && children[i - 1]->getLocalZOrder() >= 0; --i) {
                self(self, *children[i - 1]);
            }
            if (remaining == 0) {
                return;
            }
            if (auto it = bound.find(&node); it != bound.end()) {
                --remaining;
                if (node.isRunning() && !node.isPaused()) {
                    for (const Registration* r : it->second) {
                        add(r);
                    }
                }
            }
            for (; i > 0 && remaining > 0; --i) {
                self(self, *children[i - 1]);
            }
        };
        walk(walk, *scene);
    }

    for (const Registration* r : above) {
        add(r);
    }
    return plan;
}

// The pointer leads into m_active and is good only until that vector changes, so callers ask again
// after a call-back.
TouchDispatcher::ActiveTouch* TouchDispatcher::findActive(const Touch* touch)
{
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [touch](const ActiveTouch& a) { return a.touch == touch; });
    return it == m_active.end() ? nullptr : &*it;
}

TouchDispatcher::ActiveTouch* TouchDispatcher::findActive(int id)
{
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [id](const ActiveTouch& a) { return a.touch->getId() == id; });
    return it == m_active.end() ? nullptr : &*it;
}

void TouchDispatcher::eraseActive(const Touch* touch)
{
    // By object, not by id: a call-back may have ended this touch and begun a new one with the
    // same id, which has to stay.
    std::erase_if(m_active, [touch](const ActiveTouch& a) { return a.touch == touch; });
}

void TouchDispatcher::handleTouchesBegan(std::span<const TouchPoint> points)
{
    // Keeps the touches alive through the dispatch even if a call-back cancels them and m_active
    // lets go.
    std::vector<RefPtr<Touch>> holds;
    std::vector<Touch*> fresh;
    for (const TouchPoint& point : points) {
        // An id already down is skipped, also when it comes twice in one report, because the first
        // one is in m_active by then. Touches beyond kMaxTouches are dropped, and their later
        // reports find no match.
        if (findActive(point.id) || m_active.size() >= kMaxTouches) {
            continue;
        }
        Touch* touch = Touch::create(point.id, point.viewLocation);
        holds.emplace_back(touch);
        fresh.push_back(touch);
        m_active.push_back(ActiveTouch{RefPtr<Touch>(touch), {}, {}, false});
    }
    if (!fresh.empty()) {
        refreshHover();  // a press ends the hover before anyone hears it
        dispatchBegan(fresh);
    }
}

// Runs each touch past the one-by-one listeners before the next touch starts, then gives the
// all-at-once listeners what is left. With touches A and B and a swallowing listener that claims
// only A, an all-at-once listener is handed just B.
void TouchDispatcher::dispatchBegan(std::span<Touch* const> touches)
{
    const std::vector<Slot> plan = planDelivery();
    const TouchEvent event{TouchPhase::Began, touches};

    for (Touch* touch : touches) {
        for (const Slot& slot : plan) {
            if (slot.listener->getKind() != TouchListener::Kind::OneByOne || !slot.isLive() ||
                !slot.listener->isEnabled()) {
                continue;
            }
            if (!findActive(touch)) {
                break;  // cancelled by an earlier call-back
            }
            auto& listener = static_cast<TouchOneByOneListener&>(*slot.listener);
            RefPtr<Node> holdNode(slot.node);
            const bool claimed = listener.began(*touch, event);
            // Looked up again: the call-back may have changed m_active, so an earlier pointer
            // could dangle.
            ActiveTouch* active = findActive(touch);
            if (!active) {
                break;
            }
            // A listener removed in its own call-back cannot claim.
            if (!claimed || !slot.isLive()) {
                continue;
            }
            active->claims.push_back(slot);
            // Swallowing takes effect only with a claim. It hides the touch from listeners further
            // down the plan and from the all-at-once pass below.
            if (listener.isSwallowTouches()) {
                active->swallowed = true;
                break;
            }
        }
    }

    for (const Slot& slot : plan) {
        if (slot.listener->getKind() != TouchListener::Kind::AllAtOnce || !slot.isLive() ||
            !slot.listener->isEnabled()) {
            continue;
        }
        std::vector<Touch*> mine;
        for (Touch* touch : touches) {
            if (ActiveTouch* active = findActive(touch); active && !active->swallowed) {
                // Recorded before the call, so a cancel made inside the call-back reaches this
                // listener too.
                active->watchers.push_back(slot);
                mine.push_back(touch);
            }
        }
        if (mine.empty()) {
            continue;
        }
        RefPtr<Node> holdNode(slot.node);
        static_cast<TouchAllAtOnceListener&>(*slot.listener).deliver(mine, event);
    }
}

void TouchDispatcher::handleTouchesMoved(std::span<const TouchPoint> points)
{
    dispatchLater(points, TouchPhase::Moved);
}

void TouchDispatcher::handleTouchesEnded(std::span<const TouchPoint> points)
{
    dispatchLater(points, TouchPhase::Ended);
}

void TouchDispatcher::handleTouchesCancelled(std::span<const TouchPoint> points)
{
    dispatchLater(points, TouchPhase::Cancelled);
}

void TouchDispatcher::cancelAllTouches()
{
    std::vector<TouchPoint> points;
    for (const ActiveTouch& active : m_active) {
        // Each touch is cancelled where it is, so moveTo makes its previous and current locations
        // equal and the delta zero.
        points.push_back(TouchPoint{active.touch->getId(), active.touch->getLocationInView()});
    }
    dispatchLater(points, TouchPhase::Cancelled);
}

void TouchDispatcher::dispatchLater(std::span<const TouchPoint> points, TouchPhase phase)
{
    std::vector<RefPtr<Touch>> holds;
    std::vector<Touch*> batch;
    for (const TouchPoint& point : points) {
        ActiveTouch* active = findActive(point.id);
        // Unknown ids are skipped. A repeated id uses only its first point, since a second moveTo
        // would overwrite the previous location.
        if (!active || std::find(batch.begin(), batch.end(), active->touch.get()) != batch.end()) {
            continue;
        }
        active->touch->moveTo(point.viewLocation);
        holds.push_back(active->touch);
        batch.push_back(active->touch.get());
    }
    if (batch.empty()) {
        return;
    }
    const TouchEvent event{phase, batch};
    const bool ending = phase != TouchPhase::Moved;
    // What a claimant whose node is paused or gone hears instead.
    const TouchEvent cancelled{TouchPhase::Cancelled, batch};

    for (Touch* touch : batch) {
        ActiveTouch* active = findActive(touch);
        if (!active) {
            continue;
        }
        // A copy, since removing a listener in a call-back erases from the original list.
        const std::vector<Slot> claims = active->claims;
        for (const Slot& slot : claims) {
            if (!findActive(touch)) {
                break;  // cancelled by an earlier call-back
            }
            if (!slot.isLive() || !slot.listener->isEnabled()) {
                continue;
            }
            const bool frozen = slot.isFrozen();
            // A frozen node misses moves but still gets the end, as a cancel, so its gesture is
            // closed.
            if (frozen && !ending) {
                continue;
            }
            RefPtr<Node> holdNode(slot.node);
            static_cast<TouchOneByOneListener&>(*slot.listener)
                .deliver(*touch, frozen ? cancelled : event);
        }
    }

    // All-at-once listeners hear only about touches they saw begin, in the
    // order they were served then.
    std::vector<Slot> watchers;
    auto sameSlot = [](const Slot& l, const Slot& r) {
        return l.listener == r.listener && l.ticket == r.ticket;
    };
    for (Touch* touch : batch) {
        if (ActiveTouch* active = findActive(touch)) {
            for (const Slot& w : active->watchers) {
                if (std::none_of(watchers.begin(), watchers.end(),
                                 [&](const Slot& s) { return sameSlot(s, w); })) {
                    watchers.push_back(w);
                }
            }
        }
    }
    for (const Slot& slot : watchers) {
        if (!slot.isLive() || !slot.listener->isEnabled()) {
            continue;
        }
        const bool frozen = slot.isFrozen();
        if (frozen && !ending) {
            continue;
        }
        // Rebuilt for each listener, because earlier call-backs may have cancelled touches.
        // `event` still carries the whole batch; `mine` holds this listener's share.
        std::vector<Touch*> mine;
        for (Touch* touch : batch) {
            ActiveTouch* active = findActive(touch);
            if (active && std::any_of(active->watchers.begin(), active->watchers.end(),
                                      [&](const Slot& s) { return sameSlot(s, slot); })) {
                mine.push_back(touch);
            }
        }
        if (mine.empty()) {
            continue;
        }
        RefPtr<Node> holdNode(slot.node);
        static_cast<TouchAllAtOnceListener&>(*slot.listener)
            .deliver(mine, frozen ? TouchEvent{TouchPhase::Cancelled, mine} : event);
    }

    if (ending) {
        // Done after the deliveries, which need the records. Once the last touch is gone the hover
        // can return.
        for (Touch* touch : batch) {
            eraseActive(touch);
        }
        refreshHover();
    }
}

void TouchDispatcher::setHoverHandler(Node* node, HoverHandler handler)
{
    if (node) {
        m_hoverHandlers[node] = std::move(handler);
    }
}

void TouchDispatcher::setHoverHandler(Node* node, const TouchListener* listener,
                                      HoverHandler handler)
{
    if (node && listener) {
        // Lets a fixed-priority listener, which has no node of its own, stand for `node` in
        // findHoverTarget.
        m_hoverOwners[listener] = node;
        setHoverHandler(node, std::move(handler));
    }
}

void TouchDispatcher::removeHoverHandler(const Node* node)
{
    if (!node) {
        return;
    }
    m_hoverHandlers.erase(node);
    std::erase_if(m_hoverOwners, [node](const auto& entry) { return entry.second == node; });
    // Dropped without a call: the node is going away or gives up the hover.
    if (m_hovered == node) {
        m_hovered = nullptr;
    }
}

void TouchDispatcher::setHoverLocation(Vec2 viewLocation)
{
    m_hoverView = viewLocation;
    refreshHover();
}

void TouchDispatcher::clearHoverLocation()
{
    m_hoverView.reset();
    refreshHover();
}

void TouchDispatcher::refreshHover()
{
    // No pointer, or a finger down, means no hover; the last location goes along with the leave
    // call.
    if (!m_hoverView || !m_active.empty()) {
        setHovered(nullptr, m_hoveredAt);
        return;
    }
    Director* director = Director::get();
    const Vec2 scenePoint = director ? director->convertToGL(*m_hoverView) : *m_hoverView;
    setHovered(findHoverTarget(scenePoint), scenePoint);
}

namespace {

bool isShown(const Node& node)
{
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool coversPoint(const Node& node, const Vec2& scenePoint)
{
    const AffineTransform toWorld = node.getNodeToWorldTransform();
    // A determinant near 0 leaves convertToNodeSpace no usable inverse. A scale of 0.0005 on both
    // axes gives 2.5e-7 and is rejected; 0.01 gives 1e-4 and passes.
    if (std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < 1e-6f) {
        return false;
    }
    return Rect{Vec2{}, node.getContentSize()}.containsPoint(node.convertToNodeSpace(scenePoint));
}

}  // namespace

// Follows the delivery order to find who would get a tap here. The first handler whose wouldTake
// agrees wins; one that declines, or has no wouldTake, lets the search go on, even if its listener
// swallows. A swallowing node without a handler ends the search: a panel over a button keeps the
// button from hovering.
Node* TouchDispatcher::findHoverTarget(const Vec2& scenePoint) const
{
    if (m_hoverHandlers.empty()) {
        return nullptr;
    }
    for (const Slot& slot : planDelivery()) {
        Node* node = slot.node;
        if (!node) {
            const auto owner = m_hoverOwners.find(slot.listener.get());
            node = owner != m_hoverOwners.end() ? owner->second : nullptr;
        }
        if (!node || slot.listener->getKind() != TouchListener::Kind::OneByOne ||
            !slot.isLive() || !slot.listener->isEnabled()) {
            continue;
        }
        if (auto it = m_hoverHandlers.find(node); it != m_hoverHandlers.end()) {
            if (it->second.wouldTake && it->second.wouldTake(scenePoint)) {
                return node;
            }
            continue;
        }
        if (!slot.node) {
            continue;  // an owner without a handler says nothing
        }
        // A node that cannot say: if it swallows what lands on it, nothing
        // behind it would get the tap.
        if (static_cast<const TouchOneByOneListener&>(*slot.listener).isSwallowTouches() &&
            isShown(*slot.node) && coversPoint(*slot.node, scenePoint)) {
            return nullptr;
        }
    }
    return nullptr;
}

void TouchDispatcher::setHovered(Node* node, const Vec2& scenePoint)
{
    auto tell = [this](Node* target, bool hovered, const Vec2& at) {
        auto it = m_hoverHandlers.find(target);
        if (it == m_hoverHandlers.end() || !it->second.changed) {
            return;
        }
        // Copies: the call may drop the handler or destroy the node.
        const auto changed = it->second.changed;
        RefPtr<Node> hold(target);
        changed(hovered, at);
    };
    if (node == m_hovered) {
        // Still on the same node: it is told again only if the point changed, so moving from (10,
        // 10) to (12, 10) repeats the call and a refresh in place does not.
        if (node && !(scenePoint == m_hoveredAt)) {
            m_hoveredAt = scenePoint;
            tell(node, true, scenePoint);
        }
        return;
    }
    Node* left = m_hovered;
    // Stored before the calls, so a handler that changes the hover starts from the new state.
    m_hovered = node;
    m_hoveredAt = scenePoint;
    if (left) {
        tell(left, false, scenePoint);
    }
    // The leave call may have moved or cleared the hover; then `node` must not hear an enter.
    if (node && m_hovered == node) {
        tell(node, true, scenePoint);
    }
}

}  // namespace eng
