#include "tools/content/check/stage_files_reader.h"

#include <algorithm>
#include <cstdio>

#include "tools/content/check/pack_files.h"

namespace content::check {

const MapObject* StageMapFile::find(int tag) const
{
    for (const MapObject& object : objects) {
        if (object.tag == tag) {
            return &object;
        }
    }
    return nullptr;
}

bool StageMapFile::linked(int a, int b) const
{
    return std::find(links.begin(), links.end(), std::make_pair(a, b)) != links.end();
}

int StageMapFile::linkCount(int tag) const
{
    return static_cast<int>(
        std::count_if(links.begin(), links.end(), [tag](const auto& l) { return l.first == tag; }));
}

bool StageMapFile::isEndPoint(int tag) const
{
    if (linkCount(tag) < 2) {
        return true;
    }
    for (const auto& [from, to] : links) {
        if (from == tag && linkCount(to) < 2) {
            return true;
        }
    }
    return false;
}

StageMapFile readStageMap(int mapId)
{
    StageMapFile map;
    const std::string path = "dat/map" + std::to_string(mapId) + ".zip";
    map.lines = readPackLines(path);
    map.read = !map.lines.empty();
    for (std::size_t i = 1; i < map.lines.size(); ++i) {
        const std::string& line = map.lines[i];
        if (line.size() > 254) {
            map.errors.push_back("line too long: " + line.substr(0, 40));
        }
        if (line.size() < 2) {
            continue;
        }
        const std::string rest = line.substr(1);
        if (line[0] == '=' || line[0] == '^') {
            MapObject object{};
            float scale = 1;
            const int wanted = line[0] == '=' ? 3 : 4;
            const int got = std::sscanf(rest.c_str(), "%d,%f,%f,%f", &object.tag, &object.x,
                                        &object.y, &scale);
            if (got < wanted) {
                map.errors.push_back("object line the loader stops at: " + line);
                break;
            }
            map.objects.push_back(object);
        } else if (line[0] == '-') {
            const std::vector<std::string> parts = split(rest, ':');
            if (parts.size() != 2) {
                map.errors.push_back("bad route line: " + line);
                continue;
            }
            const int route = std::stoi(parts[0]);
            if (map.routes.count(route)) {
                map.errors.push_back("route declared twice: " + line);
            }
            for (const std::string& tag : split(parts[1], ',')) {
                map.routes[route].push_back(std::stoi(tag));
            }
        } else if (line[0] == '*') {
            const std::vector<std::string> tags = split(rest, ',');
            for (std::size_t k = 1; k < tags.size(); ++k) {
                map.links.emplace_back(std::stoi(tags[0]), std::stoi(tags[k]));
            }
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
    for (const int area : {1, 3, 4, 2, 5}) {
        for (int location = 1; location <= 5; ++location) {
            ids.push_back(area * 10 + location);
        }
    }
    return ids;
}

}  // namespace content::check
