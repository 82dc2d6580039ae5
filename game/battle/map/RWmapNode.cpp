/*
 * Keeps the path graph, the coarse unit grid and the routes of one stage, and answers what lies
 * near a point. A child gets its DKNode record when it is added, link_Node() then joins children
 * by tag, and the range and path searches start from the closest path node. Units register
 * separately at nodes, at the refuge record and in grid cells, which retain them until the
 * matching exit call or a clear. One map at a time is current, shared through ref() and current().
 */
#include "game/battle/map/RWmapNode.h"

#include <algorithm>
#include <cmath>

#include "game/battle/map/mapGeometry.h"

namespace {

RWmapNode* s_current = nullptr;  // not owning: the stage picture holds the map

// Converts a float cell coordinate to an int inside [lo, hi] without the
// undefined conversion of huge or NaN values.
int clampCell(float value, int lo, int hi)
{
    // Written with ! so that NaN, for which the comparison is false, also ends up at lo.
    if (!(value >= static_cast<float>(lo))) {
        return lo;
    }
    if (value > static_cast<float>(hi)) {
        return hi;
    }
    return static_cast<int>(value);
}

void eraseFrom(std::vector<eng::Node*>& list, const eng::Node* node)
{
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
}

}  // namespace

// The new map is autoreleased and s_current holds no reference, so the caller has to attach or
// retain it; otherwise it dies and the destructor resets the pointer.
RWmapNode* RWmapNode::ref()
{
    if (!s_current) {
        s_current = eng::createAutoreleased(new RWmapNode, [](RWmapNode& m) { return m.init(); });
    }
    return s_current;
}

RWmapNode* RWmapNode::current() { return s_current; }

// Only forgets the map, without destroying it; the next ref() then makes a new one beside it.
void RWmapNode::clearRef() { s_current = nullptr; }

RWmapNode::~RWmapNode()
{
    breakGraph();
    for (DKobjArray& cell : grid) {
        cell.clear();
    }
    if (refugeNode) {
        refugeNode->clear_dNode();
        refugeNode.reset();
    }
    // After clearRef() another map may be current, and its pointer must outlive this one.
    if (s_current == this) {
        s_current = nullptr;
    }
}

bool RWmapNode::init()
{
    if (!eng::Node::init()) {
        return false;
    }
    if (!refugeNode) {
        refugeNode = DKNode::create();
    }
    baseCamp = nullptr;
    for (DKobjArray& cell : grid) {
        cell.clear();
    }
    for (sRouteEdit& route : routes) {
        route.owner = this;
    }
    resetRouteEditList();
    return refugeNode != nullptr;
}

void RWmapNode::addChild(eng::Node* child, int localZOrder, int tag)
{
    if (!child || child->getParent()) {
        return;
    }
    // A mount is entered in both lists, so it is found by getNearTowers() and walked around by
    // getPathFindList(). The lists hold plain pointers and do not keep the nodes alive.
    if (tag == TAG_MOUNT) {
        mountNodes.push_back(child);
        obstacleNodes.push_back(child);
    } else if (tag == TAG_OBSTACLE) {
        obstacleNodes.push_back(child);
    } else if (tag == TAG_BASECAMP) {
        baseCamp = child;
    }
    eng::Node::addChild(child, localZOrder, tag);
    onAddChild(child);
}

// Replaces whatever user object the child had. Mounts, obstacles and the base camp get a record
// too; link_Node() refuses their tags, but enterNode() can register units at them.
void RWmapNode::onAddChild(eng::Node* child) { child->setUserObject(DKNode::create()); }

void RWmapNode::removeChild(eng::Node* child, bool cleanup)
{
    if (!child || child->getParent() != this) {
        return;
    }
    unlink_Node(child);
    // The lists only point at children, so a child that leaves must leave them too.
    eraseFrom(mountNodes, child);
    eraseFrom(obstacleNodes, child);
    if (baseCamp == child) {
        baseCamp = nullptr;
    }
    // Last, since the base class may drop the final reference and leave `child` dangling.
    eng::Node::removeChild(child, cleanup);
}

void RWmapNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Has to run before the children are removed, as it finds the records through the child list.
    breakGraph();
    mountNodes.clear();
    obstacleNodes.clear();
    baseCamp = nullptr;
    eng::Node::removeAllChildrenWithCleanup(cleanup);
}

void RWmapNode::breakGraph()
{
    // Links retain their targets and every child retains its record, so two
    // linked nodes keep each other alive; units registered at a node are held
    // the same way. Emptying the lists lets the children go with the map.
    for (eng::Node* child : getChildren()) {
        if (DKNode* record = DKNode::of(child)) {
            record->clearLinks();
            record->clear_dNode();
        }
    }
}

// Empties the map for reuse but keeps the map object, the refuge record and the cell size.
void RWmapNode::reset()
{
    removeAllChildren();
    resetRouteEditList();
    baseCamp = nullptr;
    mountNodes.clear();
    obstacleNodes.clear();
    if (refugeNode) {
        refugeNode->clear_dNode();
    }
    for (DKobjArray& cell : grid) {
        cell.clear();
    }
}

void RWmapNode::resetRouteEditList()
{
    for (int i = 0; i < MAX_ROUTES; ++i) {
        routes[static_cast<std::size_t>(i)].clear(i);
    }
}

// Joins two path nodes in both directions. Both records are looked up before either changes, so a
// missing tag leaves no half-made link. Nodes already linked also give true, because the results
// of link() are not used.
bool RWmapNode::link_Node(int tagA, int tagB)
{
    if (!isPathNodeTag(tagA) || !isPathNodeTag(tagB)) {
        return false;
    }
    eng::Node* a = getChildByTag(tagA);
    eng::Node* b = getChildByTag(tagB);
    DKNode* recordA = DKNode::of(a);
    DKNode* recordB = DKNode::of(b);
    if (!recordA || !recordB) {
        return false;
    }
    recordA->link(b, a);
    recordB->link(a, b);
    return true;
}

// Finds the nodes that point back by following the child's own links, which works because
// link_Node() makes links in pairs. Returns true with or without a record.
bool RWmapNode::unlink_Node(eng::Node* child)
{
    DKNode* record = DKNode::of(child);
    if (!record) {
        return true;
    }
    // Walk a copy: for a node linked to itself the loop changes its own list.
    const DKobjArray links = record->getLinks();
    for (const eng::RefPtr<eng::Node>& l : links) {
        if (DKNode* other = DKNode::of(l.get())) {
            other->removeLink(child);
        }
    }
    record->clearLinks();
    return true;
}

DKNode* RWmapNode::nodeOfTag(int tag) const { return DKNode::of(getChildByTag(tag)); }

void RWmapNode::enterNode(eng::Node* obj, int tag)
{
    if (DKNode* record = nodeOfTag(tag)) {
        record->add_dNode(obj);
    }
}

void RWmapNode::exitNode(eng::Node* obj, int tag)
{
    if (DKNode* record = nodeOfTag(tag)) {
        record->del_dNode(obj);
    }
}

void RWmapNode::enterRefugeNode(eng::Node* obj)
{
    if (refugeNode) {
        refugeNode->add_dNode(obj);
    }
}

void RWmapNode::exitRefugeNode(eng::Node* obj)
{
    if (refugeNode) {
        refugeNode->del_dNode(obj);
    }
}

bool RWmapNode::isInGrid(const sGPoint& gp)
{
    return gp.col >= 0 && gp.col < MAP_COLS && gp.row >= 0 && gp.row < MAP_ROWS;
}

void RWmapNode::enterGrid(eng::Node* obj, const sGPoint& gp)
{
    if (isInGrid(gp)) {
        // Unlike a node's list, a cell accepts duplicates: an object entered twice needs two
        // exits, each naming the cell used on entry.
        grid[static_cast<std::size_t>(cellIndex(gp.col, gp.row))].append(obj);
    }
}

void RWmapNode::exitGrid(eng::Node* obj, const sGPoint& gp)
{
    if (isInGrid(gp)) {
        grid[static_cast<std::size_t>(cellIndex(gp.col, gp.row))].removeOne(obj);
    }
}

// Clamps, so a reference to a real cell comes back for any input: column -1, row 7 reads cell (0,
// 4).
const DKobjArray& RWmapNode::getGrid(const sGPoint& gp) const
{
    const sGPoint v = validateGridPos(gp);
    return grid[static_cast<std::size_t>(cellIndex(v.col, v.row))];
}

sGPoint RWmapNode::validateGridPos(const sGPoint& gp)
{
    return {std::clamp(gp.col, 0, MAP_COLS - 1), std::clamp(gp.row, 0, MAP_ROWS - 1)};
}

sGPoint RWmapNode::gridPosOf(eng::Vec2 pos) const
{
    // -1 and 9 (or 5) stand for every cell beyond the edges; enterGrid ignores them.
    return {clampCell(std::trunc(pos.x / cellWidth), -1, MAP_COLS),
            clampCell(std::trunc(pos.y / cellHeight), -1, MAP_ROWS)};
}

// Gives the lowest and highest cell touched by the square around pos, both inclusive and both
// clamped to real cells. With cells 100 wide, x = 250 and range 120 give columns 1 to 3.
void RWmapNode::getGridwithPosRange(eng::Vec2 pos, float range, sGPoint out[2]) const
{
    out[0] = {clampCell(std::trunc((pos.x - range) / cellWidth), 0, MAP_COLS - 1),
              clampCell(std::trunc((pos.y - range) / cellHeight), 0, MAP_ROWS - 1)};
    out[1] = {clampCell(std::trunc((pos.x + range) / cellWidth), 0, MAP_COLS - 1),
              clampCell(std::trunc((pos.y + range) / cellHeight), 0, MAP_ROWS - 1)};
}

// Adds up registrations, so a unit registered at two nodes counts twice.
int RWmapNode::getNumOfActiveUnit() const
{
    std::size_t count = refugeNode ? refugeNode->getDNodes().size() : 0;
    for (const eng::Node* child : getChildren()) {
        if (const DKNode* record = DKNode::of(child)) {
            count += record->getDNodes().size();
        }
    }
    return static_cast<int>(count);
}

// Appends to `out` without clearing it; a mount exactly at `range` is left out.
void RWmapNode::getNearTowers(eng::Vec2 pos, std::vector<eng::Node*>& out, float range) const
{
    const float rangeSq = range * range;
    for (eng::Node* mount : mountNodes) {
        if (pos.distanceSquared(mount->getPosition()) < rangeSq) {
            out.push_back(mount);
        }
    }
}

// Returns a position in the child list, not a tag, so it is valid only until the children change.
// -1 means no match. Of two equally near nodes the earlier child wins.
int RWmapNode::getNearWayNodeIndex(eng::Vec2 pos, bool skipEndPoints) const
{
    const std::vector<eng::Node*>& children = getChildren();
    float best = 1e11f;
    int index = -1;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const eng::Node* child = children[i];
        // Negative tags pass as well, as the test has only an upper bound.
        if (!isPathNodeTag(child->getTag())) {
            continue;
        }
        const float d = pos.distanceSquared(child->getPosition());
        if (!(d < best)) {
            continue;
        }
        // Tested only for a closer node, since it looks at the neighbours'
        // links; the order of the two tests does not change the answer.
        if (skipEndPoints) {
            // A child without a record has no links, which makes it an end point.
            const DKNode* record = DKNode::of(child);
            if (!record || record->isEndPoint()) {
                continue;
            }
        }
        best = d;
        index = static_cast<int>(i);
    }
    return index;
}

eng::Node* RWmapNode::getNearWayNode(eng::Vec2 pos, bool skipEndPoints) const
{
    const int i = getNearWayNodeIndex(pos, skipEndPoints);
    return i < 0 ? nullptr : getChildren()[static_cast<std::size_t>(i)];
}

// Takes the squared range. The nearest path node goes in whatever its distance, and the others are
// reached only by links from it, so a close node in a separate part of the graph is not found.
bool RWmapNode::getNodesInRange(eng::Vec2 pos, float rangeSq, std::vector<eng::Node*>* out) const
{
    if (!out || getChildren().empty()) {
        return false;
    }
    out->clear();
    eng::Node* nearest = getNearWayNode(pos, false);
    if (!nearest) {
        return false;
    }
    out->push_back(nearest);
    if (const DKNode* record = DKNode::of(nearest)) {
        record->getLinkedNodeInRange(pos, rangeSq, *out);
    }
    return true;
}

const std::vector<sWayPoint>* RWmapNode::getNearPathFromPos(eng::Vec2 pos, int& index,
                                                            bool skipEndPoints) const
{
    const int i = getNearWayNodeIndex(pos, skipEndPoints);
    if (i < 0) {
        return nullptr;
    }
    const int tag = getChildren()[static_cast<std::size_t>(i)]->getTag();
    // A node on several routes yields the route with the lowest number. `index` is written only on
    // success, and the result points into this map's own routes.
    for (const sRouteEdit& route : routes) {
        const int k = route.isIncludeNode(tag);
        if (k >= 0) {
            index = k;
            return &route.wayPoints;
        }
    }
    return nullptr;
}

// Starts from the nearest node and tries the segment to each of its linked nodes. For a node at
// (0, 0) linked to (100, 0) and pos (40, 30), the segment gives (40, 0): 900 beats 2500, and a
// maxDist of 30 just accepts it. `out` is written only on success.
bool RWmapNode::getNearPosFromPath(eng::Vec2 pos, eng::Vec2& out, bool skipEndPoints,
                                   float maxDist) const
{
    const eng::Node* nearest = getNearWayNode(pos, skipEndPoints);
    if (!nearest) {
        return false;
    }
    const eng::Vec2 from = nearest->getPosition();
    eng::Vec2 best = from;
    float bestD = pos.distanceSquared(from);
    if (const DKNode* record = DKNode::of(nearest)) {
        for (const eng::RefPtr<eng::Node>& l : record->getLinks()) {
            const eng::Vec2 c = dkNearestPointOnSegment(from, l->getPosition(), pos);
            const float d = pos.distanceSquared(c);
            if (d < bestD) {
                best = c;
                bestD = d;
            }
        }
    }
    if (bestD <= maxDist * maxDist) {
        out = best;
        return true;
    }
    return false;
}

// Appends at most one detour point per obstacle whose circle the straight line meets; the end
// itself is not added. With start (0, 0), end (200, 0) and a mount at (100, 20), the nearest point
// on the line is (100, 0), and 60 units from the mount towards it lies (100, -40).
void RWmapNode::getPathFindList(eng::Vec2 start, eng::Vec2 end, std::vector<eng::Vec2>* list) const
{
    constexpr float kNearSq = 16.0f;  // an obstacle this close to either end is not walked around
    constexpr float kMountRadius = 60.0f;
    constexpr float kObstacleRadiusPerScale = 10.5f;
    if (!list || start.distanceSquared(end) < 4.0f || obstacleNodes.empty()) {
        return;
    }
    std::vector<sPathdat> detours;
    for (const eng::Node* obstacle : obstacleNodes) {
        const eng::Vec2 p = obstacle->getPosition();
        if (p.distanceSquared(end) <= kNearSq || p.distanceSquared(start) <= kNearSq) {
            continue;
        }
        const float r = obstacle->getTag() == TAG_OBSTACLE
                            ? obstacle->getScale() * kObstacleRadiusPerScale
                            : kMountRadius;
        const eng::Vec2 c = dkNearestPointOnSegment(start, end, p);
        if (c.distanceSquared(p) > r * r) {
            continue;
        }
        // The point of the obstacle's circle on the walker's side of the line.
        const eng::Vec2 d = p + (c - p).normalized() * r;
        detours.push_back({start.distanceSquared(d), d.x, d.y});
    }
    std::stable_sort(detours.begin(), detours.end(), ComparePathFind);
    for (const sPathdat& detour : detours) {
        list->emplace_back(detour.x, detour.y);
    }
}

sRouteEdit* RWmapNode::getRoute(int routeNo)
{
    return routeNo >= 0 && routeNo < MAX_ROUTES ? &routes[static_cast<std::size_t>(routeNo)]
                                                : nullptr;
}

const sRouteEdit* RWmapNode::getRoute(int routeNo) const
{
    return routeNo >= 0 && routeNo < MAX_ROUTES ? &routes[static_cast<std::size_t>(routeNo)]
                                                : nullptr;
}

void RWmapNode::setCellSize(float width, float height)
{
    cellWidth = width;
    cellHeight = height;
}

// Uses current() and not ref(), so a call with no map does nothing instead of creating one.
void pRWMAP_enterNode(eng::Node* obj, int tag)
{
    if (RWmapNode* map = RWmapNode::current()) {
        map->enterNode(obj, tag);
    }
}

void pRWMAP_exitNode(eng::Node* obj, int tag)
{
    if (RWmapNode* map = RWmapNode::current()) {
        map->exitNode(obj, tag);
    }
}

eng::Node* pRWMAP_getChildByTag(int tag)
{
    RWmapNode* map = RWmapNode::current();
    return map ? map->getChildByTag(tag) : nullptr;
}
