#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "game/battle/map/DKNode.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/data/DKgamedata.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "tests/support/game_singletons.h"
#include "tools/content/check/pack_files.h"
#include "tools/content/check/stage_files_reader.h"
#include "tools/content/stages/campaign.h"
#include "tools/content/stages/stage_layout.h"

namespace content::check {

namespace {

constexpr float kCampRange = 170;  // range of camp 901

bool linked(const eng::Node* from, const eng::Node* to)
{
    const DKNode* record = DKNode::of(from);
    return record && record->getLinks().contains(to);
}

std::size_t countTagged(const eng::Node* parent, int tag)
{
    std::size_t n = 0;
    for (const eng::Node* child : parent->getChildren()) {
        n += child->getTag() == tag;
    }
    return n;
}

// Each stage as a battle loads it: the game's own stage loader over the
// pack, one battle per stage, with the singletons of a fresh run.
class ContentPackStages : public PackTest {
protected:
    ContentPackStages()
    {
        test::resetGameSingletons();
        app.platform().setEchoMessageBoxes(false);
        // Their own boxes are the concern of the loader checks.
        DKgamedata::ref();
        DKanimMgr::ref();
        app.platform().clearMessageBoxes();
    }
    ~ContentPackStages() override { test::resetGameSingletons(); }

    /// Runs `check` on every campaign stage loaded into a battle of its own.
    void forEachStage(const std::function<void(const StageLayout&, DKgame&, RWmapNode&)>& check)
    {
        for (const CampaignStage& stage : campaignStages()) {
            SCOPED_TRACE("map" + std::to_string(stage.mapId));
            DKplayerdata::ref().stageId = stage.mapId;
            // Normal, as the mission set-up gives it: a battle without its
            // wave file is refused.
            DKplayerdata::ref().stageLevel = stage.mapId * 100;
            DKgame* game = DKgame::create(sReport{});
            ASSERT_NE(game, nullptr);
            app.scene().addChild(game, 5);
            app.step(0);
            ASSERT_NE(RWmapNode::current(), nullptr);
            check(makeStageLayout(stage.mapId), *game, *RWmapNode::current());
            game->removeFromParent();
            app.step(0);
        }
    }
    void expectNoMessageBoxes()
    {
        for (const auto& box : app.platform().getMessageBoxes()) {
            ADD_FAILURE() << box.title << ": " << box.text;
        }
    }
};

TEST_F(ContentPackStages, EveryStageLoadsWithWhatItsLayoutHolds)
{
    forEachStage([&](const StageLayout& layout, DKgame& game, RWmapNode& map) {
        EXPECT_EQ(game.getCurStage(), layout.mapId);
        std::size_t nodes = 0;
        std::size_t links = 0;
        for (const eng::Node* child : map.getChildren()) {
            if (isPathNodeTag(child->getTag())) {
                ++nodes;
                links += DKNode::of(child)->getLinks().size();
            }
        }
        EXPECT_EQ(nodes, layout.nodes.size());
        EXPECT_EQ(links, layout.links.size());
        EXPECT_EQ(map.getMountNodes().size(), layout.mounts.size());
        EXPECT_EQ(countTagged(&map, TAG_OBSTACLE), layout.obstacles.size());
        EXPECT_EQ(countTagged(&map, TAG_BASECAMP), 1u);
        ASSERT_NE(game.getBaseCamp(), nullptr);
        EXPECT_EQ(game.getBaseCamp()->getPosition(), eng::Vec2(layout.camp.x, layout.camp.y));
        for (int r = 0; r < MAX_ROUTES; ++r) {
            const sRouteEdit& route = *map.getRoute(r);
            const std::size_t expected =
                r < static_cast<int>(layout.routes.size()) ? layout.routes[r].size() : 0;
            EXPECT_EQ(route.nodeTags.size(), expected) << "route " << r;
            EXPECT_EQ(route.wayPoints.size(), expected) << "route " << r;
        }
        const std::size_t decorations = countTagged(game.getStagePicture(), DKgame::kDecoTag) +
                                        countTagged(game.getUnitPool(), DKgame::kDecoTag);
        EXPECT_EQ(decorations, layout.decorations.size());
        // The stage picture's grid is a ninth and a fifth of it.
        EXPECT_FLOAT_EQ(map.getCellWidth(), kStageWidth / 9.0f);
        EXPECT_FLOAT_EQ(map.getCellHeight(), kStageHeight / 5.0f);
    });
    expectNoMessageBoxes();
}

// Defenders walk links both ways, and a unit dropped off its route joins the
// route of the nearest node, so every node is on a route; only positions
// inside the picture reach the map's grid.
TEST_F(ContentPackStages, LinksRunBothWaysAndEveryNodeIsOnARoute)
{
    forEachStage([&](const StageLayout&, DKgame&, RWmapNode& map) {
        std::set<int> nodes;
        std::set<int> routed;
        for (int r = 0; r < MAX_ROUTES; ++r) {
            routed.insert(map.getRoute(r)->nodeTags.begin(), map.getRoute(r)->nodeTags.end());
        }
        for (const eng::Node* child : map.getChildren()) {
            const eng::Vec2 p = child->getPosition();
            EXPECT_TRUE(p.x > 0 && p.x < kStageWidth && p.y > 0 && p.y < kStageHeight)
                << child->getTag() << " at " << p.x << "," << p.y;
            if (!isPathNodeTag(child->getTag())) {
                continue;
            }
            EXPECT_TRUE(nodes.insert(child->getTag()).second)
                << "node " << child->getTag() << " twice";
            for (const auto& to : DKNode::of(child)->getLinks()) {
                EXPECT_TRUE(linked(to.get(), child))
                    << "one-way link " << child->getTag() << "->" << to->getTag();
            }
        }
        EXPECT_EQ(routed, nodes);
    });
}

// Zombies strike the camp from wherever their route ends, so it must end
// where the camp's gun reaches; towers must sit beside roads that defenders
// can use, which excludes the dead ends.
TEST_F(ContentPackStages, RoutesEndAtTheCampAndMountsFaceInteriorRoad)
{
    forEachStage([&](const StageLayout&, DKgame&, RWmapNode& map) {
        ASSERT_NE(map.getBaseCamp(), nullptr);
        const eng::Vec2 camp = map.getBaseCamp()->getPosition();
        for (int r = 0; r < MAX_ROUTES; ++r) {
            const std::vector<sWayPoint>& points = map.getRoute(r)->wayPoints;
            if (!points.empty()) {
                EXPECT_LT(camp.distance({points.back().x, points.back().y}), kCampRange)
                    << "route " << r;
            }
        }
        for (const eng::Node* mount : map.getMountNodes()) {
            const eng::Node* nearest = map.getNearWayNode(mount->getPosition(), false);
            ASSERT_NE(nearest, nullptr);
            EXPECT_FALSE(DKNode::of(nearest)->isEndPoint())
                << "mount at " << mount->getPositionX() << "," << mount->getPositionY();
            EXPECT_LT(mount->getPosition().distance(nearest->getPosition()), 130.0f);
        }
        EXPECT_GE(map.getMountNodes().size(), 6u);
    });
}

// Two stages open a blocked passage: the decoration file names the two nodes
// to link and the blast point, and holds a blocking decoration, without which
// the opening never happens. The map itself must not link them yet, and the
// opening links them for the route that runs through.
TEST_F(ContentPackStages, TwoStagesOpenAPassageTheOthersOnlyDecorate)
{
    std::set<int> openings;
    forEachStage([&](const StageLayout& layout, DKgame& game, RWmapNode& map) {
        const sStageDeco& deco = game.getDeco();
        if (deco.linkA == 0 && deco.linkB == 0) {
            EXPECT_EQ(deco.decos[0], nullptr);
            return;
        }
        openings.insert(layout.mapId);
        int blasts = 0;
        for (const DecorationLine& cells : readDecorations(layout.mapId)) {
            blasts += cells.size() > 1 && cells[1] == "=";
        }
        EXPECT_EQ(blasts, 1);
        ASSERT_NE(deco.decos[0], nullptr);
        EXPECT_FALSE(deco.decos[0]->isVisible());
        eng::Node* a = map.getChildByTag(deco.linkA);
        eng::Node* b = map.getChildByTag(deco.linkB);
        ASSERT_TRUE(a && b);
        EXPECT_FALSE(linked(a, b) || linked(b, a));
        bool routed = false;
        for (int r = 0; r < MAX_ROUTES; ++r) {
            const std::vector<int>& tags = map.getRoute(r)->nodeTags;
            for (std::size_t i = 1; i < tags.size(); ++i) {
                routed |= tags[i - 1] == deco.linkA && tags[i] == deco.linkB;
            }
        }
        EXPECT_TRUE(routed) << "no route runs through the passage";
        game.openRoute();
        EXPECT_TRUE(linked(a, b) && linked(b, a));
        EXPECT_TRUE(deco.decos[0]->isVisible());
    });
    EXPECT_EQ(openings, (std::set<int>{23, 44}));
    expectNoMessageBoxes();
}

}  // namespace

}  // namespace content::check
