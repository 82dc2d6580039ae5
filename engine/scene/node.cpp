/*
 * Keeps a tree of nodes in which a parent holds a reference on its children and passes entering,
 * leaving, cleanup and drawing down to them. Children stand in two lists: `m_children` in order of
 * insertion, and `m_drawOrder` sorted by z and arrival, which is repaired in place while it is
 * clean and rebuilt by `sortDrawOrder` otherwise. Placement setters store a value and report the
 * change; the matrix to the parent is computed when next asked for and then cached. `visit`
 * multiplies these matrices on the way down. Actions and timers live in the director's managers,
 * with the node as their target, and are paused while it is outside the running scene.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/scheduler/scheduler.h"
#include "engine/touch/touch.h"

namespace eng {

namespace {

// The first value is 1, which leaves 0 free to mean "not placed yet". The counter is shared by all
// parents, so a later arrival has a higher number wherever it is added.
std::uint64_t nextOrderOfArrival()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

/// The drawing order: local z, then arrival (unique, so the order is total).
bool drawsBefore(int lz, std::uint64_t la, int rz, std::uint64_t ra)
{
    return lz != rz ? lz < rz : la < ra;
}

// How many siblings ahead of the current child the draw walk asks for.
constexpr std::size_t kPrefetchAhead = 4;

/// Starts loading the fields the walk reads first (the first two cache lines).
void prefetchNode(const Node* node)
{
    const auto* bytes = reinterpret_cast<const char*>(node);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
}

}  // namespace

Node::Node() = default;

Node::~Node()
{
    // Children may outlive the parent through other references, so their back pointer is cleared
    // before the parent's reference is given up. They get no `onExit` or `cleanup` from here.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (Director* director = Director::get()) {
        director->onNodeDestroyed(this);
    }
}

Node* Node::create()
{
    return createAutoreleased(new Node, [](Node& n) { return n.init(); });
}

bool Node::init()
{
    return true;
}

// Uses the z the child already carries, for instance from `setLocalZOrder` before it had a parent.
// A null child is passed on and ignored by `insertChild`.
void Node::addChild(Node* child)
{
    addChild(child, child ? child->m_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) {
        return;
    }
    // Set before the insertion, so the child's `onEnter` already sees its tag.
    child->setTag(tag);
    insertChild(child, localZOrder);
}

// The common end of the `addChild` overloads. A child that still has a parent is refused, not
// moved: it must be removed from the old parent first.
void Node::insertChild(Node* child, int localZOrder)
{
    if (!child || child == this || child->m_parent) {
        return;
    }
    // The lists hold plain pointers; this reference is what keeps the child alive, and
    // `detachChild` or the destructor gives it back.
    child->retain();
    child->m_parent = this;
    // No placed child has arrival 0, so the search for an old place in `moveInDrawOrder` does not
    // find this one and it is inserted as new.
    child->m_orderOfArrival = 0;
    moveInDrawOrder(child, localZOrder, nextOrderOfArrival());
    m_children.push_back(child);
    childrenChanged();
    // Comes last because the child's own code runs here and may look up its parent or siblings.
    if (m_running) {
        child->onEnter();
    }
}

// Looks at direct children only; among equal tags the one added first wins, whatever its z.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

// Like the tag search: direct children only, and the first one added wins among equal names.
Node* Node::getChildByName(std::string_view name) const
{
    for (Node* child : m_children) {
        if (child->m_name == name) {
            return child;
        }
    }
    return nullptr;
}

// Rebuilds the whole order from `m_children`. It can be const because the order is only a cache.
// `std::sort` does not keep equal elements in place, but distinct arrivals mean there are none.
const std::vector<Node*>& Node::sortDrawOrder() const
{
    m_drawOrder = m_children;
    std::sort(m_drawOrder.begin(), m_drawOrder.end(), [](const Node* l, const Node* r) {
        return drawsBefore(l->m_localZOrder, l->m_orderOfArrival, r->m_localZOrder,
                           r->m_orderOfArrival);
    });
    m_drawOrderDirty = false;
    return m_drawOrder;
}

// Gives the child new sort keys and puts it in the matching place. With a dirty order only the
// keys are stored, since the next full sort will use them; with a clean one the child is found and
// moved by binary search.
void Node::moveInDrawOrder(Node* child, int localZOrder, std::uint64_t arrival)
{
    // Tells a draw walk in progress over this node that the list it reads has changed.
    ++m_childChanges;
    if (m_drawOrderDirty) {
        child->m_localZOrder = localZOrder;
        child->m_orderOfArrival = arrival;
        return;
    }
    const auto before = [](const Node* n, int z, std::uint64_t a) {
        return drawsBefore(n->m_localZOrder, n->m_orderOfArrival, z, a);
    };
    auto& order = m_drawOrder;
    // Where the child stands now (it is not in the order yet when it just arrived).
    auto from = std::lower_bound(order.begin(), order.end(), child,
                                 [&](const Node* n, const Node* c) {
                                     return before(n, c->m_localZOrder, c->m_orderOfArrival);
                                 });
    const bool present = from != order.end() && *from == child;
    // The keys may change only after the old place was found: the search above relies on the order
    // being sorted by the old ones.
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = arrival;
    if (!present) {
        // The child itself is not in the list here, so the list is still sorted and can be
        // searched with the new keys.
        auto to = std::lower_bound(order.begin(), order.end(), child,
                                   [&](const Node* n, const Node* c) {
                                       return before(n, c->m_localZOrder, c->m_orderOfArrival);
                                   });
        order.insert(to, child);
        return;
    }
    // Shift the children between the old and the new place by one.
    const auto cmp = [&](const Node* n, const Node* c) {
        return before(n, c->m_localZOrder, c->m_orderOfArrival);
    };
    // Moves towards the end. With z values a1 b2 c3 d4, giving a the z 3 makes it the latest
    // arrival there, so the search stops at d and the rotation yields b c a d. The child's own
    // slot is left out of the search because it no longer fits the sorting.
    if (from + 1 != order.end() && cmp(*(from + 1), child)) {
        const auto to = std::lower_bound(from + 1, order.end(), child, cmp);
        std::rotate(from, from + 1, to);
    } else if (from != order.begin() && !cmp(*(from - 1), child)) {
        // Moves towards the front. With a1 b2 c3 d4, giving d the z 1 places it after the older a,
        // and the rotation yields a d b c.
        const auto to = std::lower_bound(order.begin(), from, child, cmp);
        std::rotate(to, from, from + 1);
    }
}

void Node::eraseFromDrawOrder(const Node* child)
{
    ++m_childChanges;
    if (m_drawOrderDirty) {
        return;
    }
    auto it = std::lower_bound(m_drawOrder.begin(), m_drawOrder.end(), child,
                               [](const Node* n, const Node* c) {
                                   return drawsBefore(n->m_localZOrder, n->m_orderOfArrival,
                                                      c->m_localZOrder, c->m_orderOfArrival);
                               });
    if (it != m_drawOrder.end() && *it == child) {
        m_drawOrder.erase(it);
    } else {
        // The child was not where its keys say, so the order no longer matches them. It is left to
        // a full sort, based on `m_children`, from which `detachChild` erases the child next.
        markDrawOrderDirty();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Hold the child until it is fully detached: its exit call-back may drop
    // the last other reference.
    RefPtr<Node> hold(child);
    // Exit and cleanup run while the child is still linked, so its call-backs can still reach the
    // parent.
    if (m_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Searched only now because the call-backs above may have changed `m_children` or removed the
    // child already. In that case its reference is gone too, and must not be released twice.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end() && child->m_parent == this) {
        eraseFromDrawOrder(child);
        m_children.erase(it);
        child->m_parent = nullptr;
        childrenChanged();
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Keeps this node alive during the loop, as a child's exit call-back may drop the last
    // reference to it.
    RefPtr<Node> self(this);
    // A copy, because `detachChild` erases from `m_children` while the loop runs.
    const auto children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this) {
            detachChild(child, cleanup);
        }
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->m_parent != this) {
        return;
    }
    // A fresh arrival number is taken even when z stays the same, so the call also brings the
    // child in front of siblings with equal z.
    moveInDrawOrder(child, localZOrder, nextOrderOfArrival());
    childrenChanged();
}

void Node::setLocalZOrder(int z)
{
    // A parent sorts by this value, so with one present the change has to go through it. A node
    // without a parent just keeps the value for a later `addChild`.
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

void Node::setUserObject(Ref* object)
{
    m_userObject = object;
}

void Node::setPosition(const Vec2& position)
{
    m_position = position;
    transformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    m_anchorPoint = anchor;
    updateAnchorPointInPoints();
    transformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchorPointForPosition = ignore;
    transformChanged();
}

void Node::setContentSize(const Size& size)
{
    m_contentSize = size;
    updateAnchorPointInPoints();
    transformChanged();
}

// Turns the anchor from a fraction of the size into points: 200x100 with anchor (0.5, 0.5) gives
// (100, 50). It depends on both values, so both setters call it.
void Node::updateAnchorPointInPoints()
{
    m_anchorPointInPoints = {m_contentSize.width * m_anchorPoint.x,
                             m_contentSize.height * m_anchorPoint.y};
}

void Node::setScale(float scale)
{
    m_scaleX = scale;
    m_scaleY = scale;
    transformChanged();
}

void Node::setScale(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    transformChanged();
}

void Node::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
    transformChanged();
}

void Node::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
    transformChanged();
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
    transformChanged();
}

// Sets four values with a single change report, where the separate setters would make one each.
void Node::setPlacement(const Vec2& position, float degrees, float scaleX, float scaleY)
{
    m_position = position;
    m_rotation = degrees;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    transformChanged();
}

void Node::setSkewX(float degrees)
{
    m_skewX = degrees;
    transformChanged();
}

void Node::setSkewY(float degrees)
{
    m_skewY = degrees;
    transformChanged();
}

void Node::setVisible(bool visible)
{
    m_visible = visible;
    drawingChanged(true);
}

void Node::setColor(const Color3B& color)
{
    m_color = color;
    drawingChanged(false);
}

void Node::setOpacity(std::uint8_t opacity)
{
    m_opacity = opacity;
    drawingChanged(false);
}

// The result is in the parent's coordinates and covers only the node's own content size; children
// reaching beyond it are not counted.
Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect{Vec2{}, getContentSize()});
}

// The matrix is recomputed only after a change, so a node that stands still costs a copy per
// frame.
AffineTransform Node::getNodeToParentTransform() const
{
    if (m_transformDirty) {
        m_toParent = computeNodeToParentTransform();
        m_transformDirty = false;
    }
    return m_toParent;
}

AffineTransform Node::computeNodeToParentTransform() const
{
    // With the flag set, `position` places the node's corner (0, 0) instead of its anchor, and
    // rotation and scale work around that corner too.
    const Vec2 anchor = m_ignoreAnchorPointForPosition ? Vec2{} : m_anchorPointInPoints;
    return placementTransform(getPosition(), getRotation(), getSkewX(), getSkewY(), getScaleX(),
                              getScaleY(), anchor);
}

AffineTransform Node::placementTransform(const Vec2& position, float degrees, float skewX,
                                         float skewY, float scaleX, float scaleY,
                                         const Vec2& anchor)
{
    // parent ← translate(position) · rotate · skew · scale · translate(−anchor)
    // Most nodes are neither turned nor skewed; the trigonometry dominated
    // the draw walk of a full battle, and skipping it gives the same matrix
    // (the product is taken in the same order, so even the rounding agrees).
    if (degrees == 0 && skewX == 0 && skewY == 0) {
        // The anchor ends up exactly on the position: with position (100, 50), scale 2 and anchor
        // (10, 10), the point (10, 10) lands on (100, 50) and (0, 0) on (80, 30).
        return AffineTransform::translation(position.x, position.y) *
               AffineTransform::scale(scaleX, scaleY) *
               AffineTransform::translation(-anchor.x, -anchor.y);
    }
    const float rotation = -radians(degrees);  // clockwise positive on screen
    const float cr = std::cos(rotation);
    const float sr = std::sin(rotation);
    const AffineTransform rotate{cr, sr, -sr, cr, 0, 0};
    const AffineTransform skew{1, std::tan(radians(skewY)), std::tan(radians(skewX)), 1, 0, 0};
    return AffineTransform::translation(position.x, position.y) * rotate * skew *
           AffineTransform::scale(scaleX, scaleY) * AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // The parent's matrix goes on the left because it is applied after those of the nodes
        // below it.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

// Walks up to the root and inverts the product on each call; to convert many points, fetch the
// matrix once and reuse it.
AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor instead of the corner: in a 200x100 node anchored at its centre, the
// centre gives (0, 0). The anchor counts here even when it is ignored for position.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const
{
    return convertToNodeSpace(touch.getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch& touch) const
{
    return convertToNodeSpaceAR(touch.getLocation());
}

void Node::onEnter()
{
    // Set before the children are walked, so that a child added by one of their call-backs is
    // entered at once by `insertChild`. The `m_running` test below keeps a child from being
    // entered twice.
    m_running = true;
    const auto children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
    // Timers and actions added before the node entered were registered as paused; this starts
    // them, after the children have entered.
    resume();
}

void Node::onExit()
{
    // Only pauses: timers and actions stay registered, so a node removed without cleanup goes on
    // with them when it enters again.
    pause();
    const auto children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
    // Cleared last, so the children leave while their parent still counts as running.
    m_running = false;
}

// Drops the actions and timers of the whole subtree for good, unlike the pause in `onExit`.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    const auto children = m_children;
    for (Node* child : children) {
        child->cleanup();
    }
}

void Node::onViewResized(const Size& oldSize, const Size& newSize)
{
    // Held: a child that re-places itself may remove a sibling (or itself).
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (const RefPtr<Node>& child : children) {
        // Skips a child that an earlier sibling's call-back has removed or moved to another
        // parent.
        if (child->getParent() == this) {
            child->onViewResized(oldSize, newSize);
        }
    }
}

Action* Node::runAction(Action* action)
{
    if (Director* director = Director::get(); director && action) {
        // On a node outside the running scene the action is added paused, and `onEnter` starts it
        // through `resume`.
        director->getActionManager().addAction(action, this, m_paused || !m_running);
    }
    return action;
}

void Node::stopAllActions()
{
    if (Director* director = Director::get()) {
        director->getActionManager().removeAllActionsFromTarget(this);
    }
}

void Node::stopAction(Action* action)
{
    // An action that runs on another node is left alone.
    if (Director* director = Director::get(); director && action && action->getTarget() == this) {
        director->getActionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag)
{
    if (Director* director = Director::get()) {
        director->getActionManager().removeActionByTag(tag, this);
    }
}

Action* Node::getActionByTag(int tag) const
{
    Director* director = Director::get();
    return director ? director->getActionManager().getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const
{
    Director* director = Director::get();
    return director ? director->getActionManager().getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::scheduleSelector(TimerSelector selector, float interval, unsigned repeat, float delay)
{
    if (Director* director = Director::get(); director && selector) {
        // The selector itself is the key, so `unscheduleSelector` and `isSelectorScheduled` find
        // the timer only when given the same one.
        director->getScheduler().schedule(
            this, TimerKey{selector, {}}, [this, selector](float dt) { (this->*selector)(dt); },
            interval, repeat, delay, m_paused || !m_running);
    }
}

void Node::unscheduleSelector(TimerSelector selector)
{
    if (Director* director = Director::get()) {
        director->getScheduler().unschedule(this, TimerKey{selector, {}});
    }
}

bool Node::isSelectorScheduled(TimerSelector selector) const
{
    Director* director = Director::get();
    return director && director->getScheduler().isScheduled(this, TimerKey{selector, {}});
}

void Node::schedule(std::function<void(float)> callback, float interval, std::string_view key)
{
    if (Director* director = Director::get()) {
        // Named timers have no selector in their key, which keeps them apart from selector timers.
        // The name is copied into a string of its own, so the caller's text need not outlive the
        // call.
        director->getScheduler().schedule(this, TimerKey{nullptr, std::string(key)},
                                          std::move(callback), interval, Scheduler::kRepeatForever,
                                          0, m_paused || !m_running);
    }
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, std::string_view key)
{
    if (Director* director = Director::get()) {
        // No repeats, so it runs once after `delay`. The key is built as in `schedule`, so
        // `unschedule` and `isScheduled` work for both kinds.
        director->getScheduler().schedule(this, TimerKey{nullptr, std::string(key)},
                                          std::move(callback), 0, 0, delay,
                                          m_paused || !m_running);
    }
}

void Node::unschedule(std::string_view key)
{
    if (Director* director = Director::get()) {
        director->getScheduler().unschedule(this, TimerKey{nullptr, std::string(key)});
    }
}

bool Node::isScheduled(std::string_view key) const
{
    Director* director = Director::get();
    return director &&
           director->getScheduler().isScheduled(this, TimerKey{nullptr, std::string(key)});
}

void Node::unscheduleAllCallbacks()
{
    if (Director* director = Director::get()) {
        director->getScheduler().unscheduleAll(this);
    }
}

void Node::scheduleUpdateWithPriority(int priority)
{
    if (Director* director = Director::get()) {
        // The per-frame update is registered without a key, so it is ended by `unscheduleUpdate`
        // and not by name.
        director->getScheduler().scheduleUpdate(
            this, priority, [this](float dt) { update(dt); }, m_paused || !m_running);
    }
}

void Node::unscheduleUpdate()
{
    if (Director* director = Director::get()) {
        director->getScheduler().unscheduleUpdate(this);
    }
}

void Node::update(float) {}

void Node::pause()
{
    // Remembered in the node as well, so that actions and timers added during the pause also start
    // paused.
    m_paused = true;
    if (Director* director = Director::get()) {
        director->getScheduler().pauseTarget(this);
        director->getActionManager().pauseTarget(this);
    }
}

void Node::resume()
{
    m_paused = false;
    if (Director* director = Director::get()) {
        director->getScheduler().resumeTarget(this);
        director->getActionManager().resumeTarget(this);
    }
}

// `pause` alone leaves the children going; this takes in the whole subtree. It does not outlast
// entering the scene, since `onEnter` resumes each node it enters.
void Node::pauseTree()
{
    pause();
    for (Node* child : m_children) {
        child->pauseTree();
    }
}

void Node::resumeTree()
{
    resume();
    for (Node* child : m_children) {
        child->resumeTree();
    }
}

void Node::visit(DrawList& list, const AffineTransform& parentToWorld)
{
    // Returning here hides the whole subtree, as the children are reached only through
    // `visitWithTransform`.
    if (!m_visible) {
        return;
    }
    visitWithTransform(list, parentToWorld * getNodeToParentTransform());
}

// Draws children with negative z first, then the node itself, then the rest: with children at -1,
// 0 and 2 the order is -1, node, 0, 2.
void Node::visitWithTransform(DrawList& list, const AffineTransform& toWorld)
{
    // The sorted order is walked in place. Drawing does not change child
    // lists; should a draw call do it anyway, the rest of the children wait
    // for the next frame rather than being read from a changed list.
    const std::vector<Node*>& children = getChildrenInDrawOrder();
    const std::uint32_t changes = m_childChanges;
    const std::size_t count = children.size();
    // A large battle's nodes do not fit the caches, and the walk would wait
    // for each child's first line in turn; asking for a few children ahead
    // lets those loads overlap with drawing the one before.
    for (std::size_t k = 0; k < count && k < kPrefetchAhead; ++k) {
        // Covers the first children; the loops below then ask for one more per step, always the
        // same distance ahead.
        prefetchNode(children[k]);
    }
    std::size_t i = 0;
    for (; i < count; ++i) {
        Node* child = children[i];
        if (i + kPrefetchAhead < count) {
            prefetchNode(children[i + kPrefetchAhead]);
        }
        // The order is sorted by z, so the first child at 0 or above ends the part behind the
        // node. `i` stays on it, and the second loop carries on from there.
        if (child->m_localZOrder >= 0) {
            break;
        }
        if (child->m_visible) {
            child->visit(list, toWorld);
            if (m_childChanges != changes) {
                // The node still draws itself, so a change made by a child behind it does not make
                // it vanish for a frame.
                draw(list, toWorld);
                return;
            }
        }
    }
    draw(list, toWorld);
    // The change count is tested before the next element is read, because a changed list may have
    // moved its storage.
    for (; i < count && m_childChanges == changes; ++i) {
        Node* child = children[i];
        if (i + kPrefetchAhead < count) {
            prefetchNode(children[i + kPrefetchAhead]);
        }
        if (child->m_visible) {
            child->visit(list, toWorld);
        }
    }
}

void Node::draw(DrawList&, const AffineTransform&) {}

}  // namespace eng
