/*
 * Writes a StageLayout as two texts, the map itself and its decorations. In the map text the first
 * character of a line tells its kind: "=" a point, "^" an obstacle, "-" a route, "*" a node's
 * links. Map lines keep y as the layout has it, while decoration rows flip it through editorY.
 */
#include "tools/content/stages/stage_files.h"

#include <cmath>

#include "tools/content/table_text.h"

namespace content {

namespace {

// Rounds to the nearest whole number, halves away from zero: 12.5 becomes 13, where a plain cast
// would give 12.
std::string coord(float value)
{
    return std::to_string(static_cast<int>(std::lround(value)));
}

// Measures y from the opposite edge, so 0 becomes kStageHeight.
std::string editorY(float mapY)
{
    return coord(static_cast<float>(kStageHeight) - mapY);
}

}  // namespace

std::string stageMapBase(int mapId)
{
    return "map" + std::to_string(mapId);
}

std::string stageDecorationBase(int mapId)
{
    return stageMapBase(mapId) + "_spr";
}

TableText stageMapText(const StageLayout& layout)
{
    TableText text(stageMapBase(layout.mapId), '\n');
    text.setMaxLineLength(254);  // the loader copies each line into 255 bytes
    text.addLine(stageMapBase(layout.mapId));
    for (const PathNode& node : layout.nodes) {
        text.addLine("=" + std::to_string(node.tag) + "," + coord(node.pos.x) + "," +
                     coord(node.pos.y));
    }
    // Mounts and the camp share the "=" form with path nodes; only the numbers 50000 and 50001 set
    // them apart, so no node tag may take these values.
    for (const MapPoint& mount : layout.mounts) {
        text.addLine("=50000," + coord(mount.x) + "," + coord(mount.y));
    }
    text.addLine("=50001," + coord(layout.camp.x) + "," + coord(layout.camp.y));
    for (const MapPoint& obstacle : layout.obstacles) {
        text.addLine("^50002," + coord(obstacle.x) + "," + coord(obstacle.y) + "," +
                     std::to_string(static_cast<int>(kObstacleScale)));
    }
    // A first route through nodes 3, 7 and 9 becomes "-0:3,7,9".
    for (std::size_t r = 0; r < layout.routes.size(); ++r) {
        std::string line = "-" + std::to_string(r) + ":";
        for (std::size_t i = 0; i < layout.routes[r].size(); ++i) {
            line += (i ? "," : "") + std::to_string(layout.routes[r][i]);
        }
        text.addLine(line);
    }
    // One line per node listing all its neighbours; links are one-way, so
    // every road segment appears from both ends.
    for (const PathNode& node : layout.nodes) {
        std::string line = "*" + std::to_string(node.tag);
        bool any = false;
        for (const auto& [from, to] : layout.links) {
            // Only the from side is matched, so layout.links must hold both (3,4) and (4,3) for a
            // two-way road.
            if (from == node.tag) {
                line += "," + std::to_string(to);
                any = true;
            }
        }
        if (any) {
            text.addLine(line);
        }
    }
    return text;
}

TableText stageDecorationText(const StageLayout& layout)
{
    TableText text(stageDecorationBase(layout.mapId), ',');
    text.addLine(stageDecorationBase(layout.mapId));
    for (const Decoration& deco : layout.decorations) {
        text.addRow({std::to_string(deco.id), deco.picture, coord(deco.pos.x),
                     editorY(deco.pos.y), std::to_string(deco.z)});
    }
    // Each opening takes two rows in this order: the blast point, then the two node tags.
    for (const RouteOpening& opening : layout.openings) {
        text.addRow({"0", "=", coord(opening.blast.x), editorY(opening.blast.y)});
        text.addRow({"0", "-", std::to_string(opening.tagA), std::to_string(opening.tagB)});
    }
    return text;
}

}  // namespace content
