#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tools/content/check/pack_files.h"
#include "tools/content/check/stage_files_reader.h"

namespace content::check {

namespace {

constexpr int kMount = 50000;
constexpr int kCamp = 50001;
constexpr int kObstacle = 50002;
constexpr float kCampRange = 170;  // range of camp 901

bool isPathNode(int tag)
{
    return tag <= 49999;
}

float distance(const MapObject& a, const MapObject& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

using ContentPackStages = PackTest;

TEST_F(ContentPackStages, MapFilesAreReadWholeAndEveryTagTheyNameExists)
{
    for (const int mapId : campaignMapIds()) {
        SCOPED_TRACE("map" + std::to_string(mapId));
        const StageMapFile map = readStageMap(mapId);
        ASSERT_TRUE(map.read);
        EXPECT_TRUE(map.errors.empty()) << map.errors.front();
        int camps = 0;
        std::set<int> nodes;
        for (const MapObject& object : map.objects) {
            camps += object.tag == kCamp;
            if (isPathNode(object.tag)) {
                EXPECT_TRUE(nodes.insert(object.tag).second) << "node " << object.tag << " twice";
            } else {
                EXPECT_TRUE(object.tag == kMount || object.tag == kCamp || object.tag == kObstacle);
            }
            // Only positions inside the picture reach the map's grid.
            EXPECT_TRUE(object.x > 0 && object.x < 1336 && object.y > 0 && object.y < 1002)
                << object.tag << " at " << object.x << "," << object.y;
        }
        EXPECT_EQ(camps, 1);
        ASSERT_FALSE(map.routes.empty());
        std::set<int> routed;
        for (const auto& [route, tags] : map.routes) {
            EXPECT_GE(route, 0);
            EXPECT_LE(route, 9);
            EXPECT_GE(tags.size(), 5u) << "route " << route;
            for (const int tag : tags) {
                EXPECT_TRUE(nodes.count(tag)) << "route " << route << " names " << tag;
                routed.insert(tag);
            }
        }
        // A unit dropped off its route joins the route of the nearest node.
        EXPECT_EQ(routed, nodes);
        for (const auto& [from, to] : map.links) {
            EXPECT_TRUE(nodes.count(from) && nodes.count(to)) << from << "->" << to;
            EXPECT_TRUE(map.linked(to, from)) << "one-way link " << from << "->" << to;
        }
    }
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

// Zombies strike the camp from wherever their route ends, so it must end
// where the camp's gun reaches; towers must sit beside roads that defenders
// can use, which excludes the dead ends.
TEST_F(ContentPackStages, RoutesEndAtTheCampAndMountsFaceInteriorRoad)
{
    for (const int mapId : campaignMapIds()) {
        SCOPED_TRACE("map" + std::to_string(mapId));
        const StageMapFile map = readStageMap(mapId);
        const MapObject* camp = map.find(kCamp);
        ASSERT_NE(camp, nullptr);
        for (const auto& [route, tags] : map.routes) {
            EXPECT_LT(distance(*map.find(tags.back()), *camp), kCampRange) << "route " << route;
        }
        int mounts = 0;
        for (const MapObject& object : map.objects) {
            if (object.tag != kMount) {
                continue;
            }
            ++mounts;
            const MapObject* nearest = nullptr;
            for (const MapObject& node : map.objects) {
                if (isPathNode(node.tag) && (!nearest || distance(object, node) < distance(object, *nearest))) {
                    nearest = &node;
                }
            }
            ASSERT_NE(nearest, nullptr);
            EXPECT_FALSE(map.isEndPoint(nearest->tag)) << "mount at " << object.x << "," << object.y;
            EXPECT_LT(distance(object, *nearest), 130.0f);
        }
        EXPECT_GE(mounts, 6);
    }
}

// Two stages open a blocked passage: the decoration file names the two nodes
// to link and the blast point, and holds a blocking decoration, without which
// the opening never happens. The map itself must not link them yet.
TEST_F(ContentPackStages, TwoStagesOpenAPassageTheOthersOnlyDecorate)
{
    std::set<int> openings;
    for (const int mapId : campaignMapIds()) {
        SCOPED_TRACE("map" + std::to_string(mapId) + "_spr");
        const StageMapFile map = readStageMap(mapId);
        const std::vector<DecorationLine> lines = readDecorations(mapId);
        ASSERT_FALSE(lines.empty());
        int blocking = 0;
        int blasts = 0;
        int pairs = 0;
        for (const DecorationLine& cells : lines) {
            ASSERT_GE(cells.size(), 4u);
            if (cells[1] == "=") {
                ++blasts;
            } else if (cells[1] == "-") {
                ++pairs;
                const int a = std::stoi(cells[2]);
                const int b = std::stoi(cells[3]);
                EXPECT_TRUE(map.find(a) && map.find(b));
                EXPECT_FALSE(map.linked(a, b) || map.linked(b, a));
                bool routed = false;
                for (const auto& [route, tags] : map.routes) {
                    for (std::size_t i = 1; i < tags.size(); ++i) {
                        routed |= tags[i - 1] == a && tags[i] == b;
                    }
                }
                EXPECT_TRUE(routed) << "no route runs through the passage";
            } else {
                ASSERT_EQ(cells.size(), 5u);
                EXPECT_NE(cells[1].front(), '=');
                EXPECT_NE(cells[1].front(), '-');
                blocking += cells[0] != "-1";
            }
        }
        if (pairs > 0) {
            openings.insert(mapId);
            EXPECT_EQ(blasts, 1);
            EXPECT_GE(blocking, 1);
        }
    }
    EXPECT_EQ(openings, (std::set<int>{23, 44}));
}

}  // namespace

}  // namespace content::check
