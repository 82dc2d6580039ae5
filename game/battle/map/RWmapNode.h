#pragma once

#include <array>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/battle/map/DKNode.h"
#include "game/battle/map/DKobjArray.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/sGPoint.h"
#include "game/battle/map/sRouteEdit.h"

/// The battle map: every fixed object of the stage as a child (path nodes,
/// mount points, the base camp, obstacle markers), the links between path
/// nodes, the routes, and a 9 x 5 grid in which moving objects register so
/// that searches look at a few cells instead of every unit.
///
/// Moving objects are plain nodes here; they register and unregister
/// themselves and are retained while registered. Coordinates are the map's
/// own (the unscaled stage picture, y up).
///
/// One map per battle, reached through `ref()`. The pointer behind `ref()`
/// does not own the map: the stage picture holding it does, and the map
/// forgets the pointer when it dies.
class RWmapNode : public eng::Node {
public:
    /// One candidate detour point of a free walk.
    struct sPathdat {
        float key = 0;  // squared distance from the walk's start
        float x = 0;
        float y = 0;
    };

    /// The current map, created (autoreleased) when there is none; nullptr
    /// only when creation fails.
    [[nodiscard]] static RWmapNode* ref();
    /// The current map without creating one.
    [[nodiscard]] static RWmapNode* current();
    /// Forgets the current map, so the next `ref()` makes a new one (a new battle).
    static void clearRef();
    static bool ComparePathFind(const sPathdat& a, const sPathdat& b) { return a.key < b.key; }

    ~RWmapNode() override;

    // eng::Node
    bool init() override;
    using eng::Node::addChild;
    /// Only this form registers the child: tag 50000 joins the mount and
    /// obstacle lists, 50002 the obstacle list, 50001 becomes the base camp,
    /// and every child gets a fresh `DKNode` as its user object.
    void addChild(eng::Node* child, int localZOrder, int tag) override;
    /// Drops the child's own links first (links others made to it stay).
    void removeChild(eng::Node* child, bool cleanup = true) override;
    /// Breaks the link and registration cycles before the children go.
    void removeAllChildrenWithCleanup(bool cleanup) override;

    /// Empties the map for a stage restart: children, routes, lists, cells.
    void reset();
    void resetRouteEditList();
    void onAddChild(eng::Node* child);

    /// Links two path nodes both ways; false for tags above 49999 or missing children.
    bool link_Node(int tagA, int tagB);
    bool unlink_Node(eng::Node* child);

    // Registration of moving objects. Unknown tags are ignored.
    void enterNode(eng::Node* obj, int tag);
    void exitNode(eng::Node* obj, int tag);
    void enterRefugeNode(eng::Node* obj);
    void exitRefugeNode(eng::Node* obj);
    /// Cells outside 0..8 x 0..4 are ignored; entering twice lists the object twice.
    void enterGrid(eng::Node* obj, const sGPoint& gp);
    void exitGrid(eng::Node* obj, const sGPoint& gp);
    /// The cell at `gp` clamped into the grid.
    const DKobjArray& getGrid(const sGPoint& gp) const;
    static sGPoint validateGridPos(const sGPoint& gp);
    /// The cell a unit at `pos` belongs to, not clamped: positions left of or
    /// below the picture by less than a cell truncate into column or row 0,
    /// anything further out gives a cell outside the grid.
    sGPoint gridPosOf(eng::Vec2 pos) const;
    /// First and last cell (inclusive, clamped) touched by the square of
    /// half-size `range` around `pos`.
    void getGridwithPosRange(eng::Vec2 pos, float range, sGPoint out[2]) const;

    // Queries.
    int getNumOfActiveUnit() const;
    /// Appends the mount points strictly closer than `range`, in adding order.
    void getNearTowers(eng::Vec2 pos, std::vector<eng::Node*>& out, float range) const;
    /// Index in the child list of the nearest path node (ties: the earlier
    /// child), or -1.
    int getNearWayNodeIndex(eng::Vec2 pos, bool skipEndPoints) const;
    eng::Node* getNearWayNode(eng::Vec2 pos, bool skipEndPoints) const;
    /// Fills `out` with the nearest path node and the linked nodes around
    /// `pos`; `rangeSq` is the squared search range. False when `out` is null
    /// or there is no path node (then `out` is left empty).
    bool getNodesInRange(eng::Vec2 pos, float rangeSq, std::vector<eng::Node*>* out) const;

    // Routes and walks.
    /// The way points of the first route (0 first) through the path node
    /// nearest to `pos`, with `index` set to that node's place in the route;
    /// nullptr (index unchanged) when no route passes there.
    const std::vector<sWayPoint>* getNearPathFromPos(eng::Vec2 pos, int& index,
                                                     bool skipEndPoints) const;
    /// The point of the path network nearest to `pos`, looking at the
    /// segments that leave the nearest path node; written to `out` when it is
    /// at most `maxDist` away.
    bool getNearPosFromPath(eng::Vec2 pos, eng::Vec2& out, bool skipEndPoints, float maxDist) const;
    /// Appends, in walking order, the detour points of a straight walk from
    /// `start` to `end` around mount points and obstacle markers; the end
    /// point itself is not appended.
    void getPathFindList(eng::Vec2 start, eng::Vec2 end, std::vector<eng::Vec2>* list) const;

    /// nullptr outside 0..9.
    sRouteEdit* getRoute(int routeNo);
    const sRouteEdit* getRoute(int routeNo) const;

    void setCellSize(float width, float height);
    float getCellWidth() const { return cellWidth; }
    float getCellHeight() const { return cellHeight; }
    eng::Node* getBaseCamp() const { return baseCamp; }
    const std::vector<eng::Node*>& getMountNodes() const { return mountNodes; }
    const std::vector<eng::Node*>& getObstacleNodes() const { return obstacleNodes; }
    const DKNode* getRefugeNode() const { return refugeNode.get(); }

protected:
    RWmapNode() = default;

private:
    static int cellIndex(int col, int row) { return col * MAP_ROWS + row; }
    static bool isInGrid(const sGPoint& gp);
    void breakGraph();
    DKNode* nodeOfTag(int tag) const;

    std::array<DKobjArray, MAP_COLS * MAP_ROWS> grid;  // cell (col, row) at col * 5 + row
    float cellWidth = 0;
    float cellHeight = 0;
    eng::RefPtr<DKNode> refugeNode;  // units between two places, such as a teleport
    eng::Node* baseCamp = nullptr;   // a child, so valid while listed; cleared with the children
    std::array<sRouteEdit, MAX_ROUTES> routes;
    std::vector<eng::Node*> mountNodes;     // children, cleared with them
    std::vector<eng::Node*> obstacleNodes;  // children, cleared with them
};

/// The same operations on the current map; harmless when there is none.
void pRWMAP_enterNode(eng::Node* obj, int tag);
void pRWMAP_exitNode(eng::Node* obj, int tag);
eng::Node* pRWMAP_getChildByTag(int tag);
