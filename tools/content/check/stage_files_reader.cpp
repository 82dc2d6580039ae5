/*
 * Turns the lines of a map's two pack files into route lists and comma-split decoration rows,
 * passing over the first line of each, and lists the campaign's map ids.
 */
#include "tools/content/check/stage_files_reader.h"

#include "tools/content/check/pack_files.h"

namespace content::check {

StageMapFile readStageMap(int mapId)
{
    StageMapFile map;
    const std::vector<std::string> lines =
        readPackLines("dat/map" + std::to_string(mapId) + ".zip");
    // Stays true for a file that has lines but no routes.
    map.read = !lines.empty();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // "-3:10,11" gives routes[3] = {10, 11}; a repeated route number appends to its list.
        if (line.size() < 2 || line[0] != '-') {
            continue;
        }
        const std::vector<std::string> parts = split(line.substr(1), ':');
        if (parts.size() != 2) {
            continue;
        }
        for (const std::string& tag : split(parts[1], ',')) {
            map.routes[std::stoi(parts[0])].push_back(std::stoi(tag));
        }
    }
    return map;
}

std::vector<DecorationLine> readDecorations(int mapId)
{
    std::vector<DecorationLine> out;
    const std::vector<std::string> lines =
        readPackLines("dat/map" + std::to_string(mapId) + "_spr.zip");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        out.push_back(split(lines[i], ','));
    }
    return out;
}

std::vector<int> campaignMapIds()
{
    std::vector<int> ids;
    // The ids follow this order, 11-15 then 31-35, so they are not ascending.
    for (const int area : {1, 3, 4, 2, 5}) {
        for (int location = 1; location <= 5; ++location) {
            ids.push_back(area * 10 + location);
        }
    }
    return ids;
}

}  // namespace content::check
