// The world map as a player reads it on every window shape: the map menu's
// left column (balances, the preview card, TITLE and OPTIONS) stays off the
// town's five areas, and no location's marks (its button, stars and number,
// the next-location marker, the cursor) cover another location's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/widget.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKworldmap.h"
#include "game/progress/DKplayerdata.h"
#include "tools/content/check/game_session.h"
#include "tools/content/layouts/world_map_districts.h"

namespace content::check {

namespace {

const eng::Size kScreens[] = {{1366, 768}, {1024, 768},  {2560, 1080},
                              {1920, 1080}, {1280, 720}, {800, 600}};

std::string sizeName(eng::Size s)
{
    return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b)
{
    const float left = std::min(a.getMinX(), b.getMinX());
    const float bottom = std::min(a.getMinY(), b.getMinY());
    return {left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left,
            std::max(a.getMaxY(), b.getMaxY()) - bottom};
}

// Overlap by more than a pixel's rounding.
bool overlaps(const eng::Rect& a, const eng::Rect& b)
{
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > 1 &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > 1;
}

void collectShown(const eng::Node& node, std::vector<const eng::Node*>& out)
{
    for (const eng::Node* child : node.getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        if (child->getContentSize().width > 0) {
            out.push_back(child);
        }
        collectShown(*child, out);
    }
}

class WorldMapMarks : public GameSession {};

TEST_F(WorldMapMarks, TheLeftColumnStaysOffTheTownAndNoLocationCoversAnother)
{
    for (const eng::Size screen : kScreens) {
        SCOPED_TRACE(sizeName(screen));
        restartIn(screen);
        reachWorldMap();
        DKworldmap* map = shown<DKworldmap>();
        DKmapmenu* menu = shown<DKmapmenu>();
        ASSERT_TRUE(map && menu);
        eng::Widget* back = map->getBack();
        ASSERT_NE(back, nullptr);
        const float scale = back->getScaleX();

        // The left column, and the preview card the world map hangs in it.
        std::vector<const eng::Node*> column;
        collectShown(*menu->getRoot()->findChildByName("group_left"), column);
        collectShown(*map->getMapIcon(), column);
        column.push_back(map->getMapIcon()->getChildByName("Image_preview_card"));
        for (const District& district : worldMapDistricts()) {
            const eng::Vec2 a = back->convertToWorldSpace(district.corner);
            const eng::Rect block{a.x, a.y, district.size.width * scale,
                                  district.size.height * scale};
            for (const eng::Node* part : column) {
                ASSERT_NE(part, nullptr);
                EXPECT_FALSE(overlaps(worldRect(*part), block))
                    << "\"" << part->getName() << "\" lies over the area at (" << district.corner.x
                    << ", " << district.corner.y << ")";
            }
        }

        // Every location cleared with stars, so each shows all its marks;
        // the marker and the cursor may stand on any of them.
        const eng::Sprite* marker = map->getNextMarker();
        ASSERT_NE(marker, nullptr);
        const eng::Size markerSize = marker->getContentSize() * (1.05f * scale);
        const eng::Size cursorSize = map->getCursor()->getContentSize();
        // The cursor turns at up to 0.7 of its size: a diamond this far out.
        const float cursorReach = 0.7f * cursorSize.width * std::sqrt(2.0f) / 2 * scale;
        DKplayerdata& profile = DKplayerdata::ref();
        for (int area = 1; area <= 5; ++area) {
            for (int spot = 1; spot <= 5; ++spot) {
                profile.setStageClearData(area * 10 + spot, 3);
            }
        }
        map->setupLocation(-1);
        std::vector<std::pair<int, eng::Rect>> marks;
        for (int area = 1; area <= 5; ++area) {
            for (int spot = 1; spot <= 5; ++spot) {
                const int mapId = area * 10 + spot;
                const eng::Widget* holder = back->findChildByTag(mapId);
                ASSERT_NE(holder, nullptr) << mapId;
                std::vector<const eng::Node*> parts;
                collectShown(*holder, parts);
                ASSERT_GE(parts.size(), 3u) << mapId << ": button, stars and number";
                const eng::Vec2 at = back->convertToWorldSpace(holder->getPosition());
                eng::Rect box{at.x - markerSize.width / 2, at.y + 5 * scale, markerSize.width,
                              markerSize.height};
                box = unite(box, {at.x - cursorReach, at.y + 12 * scale - cursorReach,
                                  2 * cursorReach, 2 * cursorReach});
                for (const eng::Node* part : parts) {
                    box = unite(box, worldRect(*part));
                }
                marks.emplace_back(mapId, box);
            }
        }
        for (std::size_t i = 0; i < marks.size(); ++i) {
            for (std::size_t j = i + 1; j < marks.size(); ++j) {
                EXPECT_FALSE(overlaps(marks[i].second, marks[j].second))
                    << "location " << marks[i].first << " and " << marks[j].first;
            }
        }
    }
}

}  // namespace

}  // namespace content::check
