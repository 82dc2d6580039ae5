/*
 * Forwards registration by tag to the current map, whichever map owns the route.
 */
#include "game/battle/map/sWayPoint.h"

#include "game/battle/map/RWmapNode.h"

void sWayPoint::enterPos(eng::Node* obj) const { pRWMAP_enterNode(obj, nodeTag); }

void sWayPoint::exitPos(eng::Node* obj) const { pRWMAP_exitNode(obj, nodeTag); }
