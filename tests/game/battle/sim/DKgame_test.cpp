/*
 * Exercises the life of a battle stage: loading its files, restarting it, opening its blocked
 * route, leaving it and tearing it down. A typical test writes small map or decoration texts into
 * the test assets, calls open(), and then reads the node tree, routes, links and collected message
 * boxes. Assets have to be changed before open(), because the load happens there; a later change
 * shows up only through another load or a restart. Two parameterised suites run fixed steps over
 * tables of bad input, one where load reports and carries on, one where the battle must leave. The
 * profile, the data tables and the debug flag are global state that the tests reach through
 * singletons.
 */
#include "game/battle/sim/DKgame.h"

#include <cmath>
#include <filesystem>
#include <iterator>
#include <functional>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_description.h"
#include "engine/formats/armature_json.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/textures/texture_cache.h"
#include "game/battle/map/DKNode.h"
#include "game/battle/map/PanZoomLayer.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKnodeDebris.h"
#include "game/battle/ui/DKnodeTouch.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKtags.h"
#include "tests/game/battle/sim/stageTestKit.h"

namespace {

using stagetest::StageTest;

// Gives null when the node is not a touch object or is itself null, so callers that require one
// assert on the result first.
const DKnodeTouch* touchNode(const eng::Node* node)
{
    return dynamic_cast<const DKnodeTouch*>(node);
}

// Reads only the link list of the first node, so a two-way link takes two calls with the arguments
// swapped. A node without a record counts as having no links.
bool links(const eng::Node* from, const eng::Node* to)
{
    const DKNode* record = DKNode::of(from);
    return record && record->getLinks().contains(to);
}

// Looks at direct children only and keeps their order in the parent. The decoration test depends
// on that order when it takes low[0] for the tree and low[1] for the gate.
std::vector<eng::Node*> childrenTagged(const eng::Node* parent, int tag)
{
    std::vector<eng::Node*> out;
    for (eng::Node* child : parent->getChildren()) {
        if (child->getTag() == tag) {
            out.push_back(child);
        }
    }
    return out;
}

/// Stands in for a build menu: a node listening to gold changes.
class GoldListener : public eng::Node {
public:
    [[nodiscard]] static GoldListener* create()
    {
        return eng::createAutoreleased(new GoldListener, [](GoldListener& n) { return n.init(); });
    }
    // Stays empty because the reset test only needs a method it can register; it checks whether
    // the report is cleared, not what it does.
    void onGoldChg(eng::Ref*) {}
};

// Adds nothing to the fixture. It gives the plain tests a suite of their own, since googletest
// wants all tests of one suite to share one fixture class.
class DKgameTest : public StageTest {};

TEST_F(DKgameTest, LoadBuildsTheMapObjectsRoutesAndLinks)
{
    ASSERT_NE(open(), nullptr);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    RWmapNode* m = map();
    ASSERT_EQ(m->getChildrenCount(), 7u);
    EXPECT_EQ(game->getCurStage(), 11);
    EXPECT_EQ(m->getParent(), game->getStagePicture());

    eng::Node* n2 = m->getChildByTag(2);
    ASSERT_NE(n2, nullptr);
    EXPECT_EQ(n2->getPosition(), eng::Vec2(300, 100));
    EXPECT_EQ(n2->getLocalZOrder(), -100);
    EXPECT_TRUE(links(n2, m->getChildByTag(1)));
    EXPECT_TRUE(links(n2, m->getChildByTag(3)));
    EXPECT_TRUE(links(m->getChildByTag(1), n2));
    EXPECT_EQ(m->getRoute(0)->nodeTags, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m->getRoute(1)->nodeTags, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(m->getRoute(0)->wayPoints.size(), 3u);
    EXPECT_FLOAT_EQ(m->getRoute(0)->totalLength, 400.0f);
    // A route without way points can still be fetched and dereferenced, so "no such route" shows
    // as an empty entry and not as a null pointer.
    EXPECT_TRUE(m->getRoute(2)->wayPoints.empty());

    // A scaled obstacle marker detours walkers by 10.5 x its scale.
    eng::Node* obstacle = m->getChildByTag(TAG_OBSTACLE);
    ASSERT_NE(obstacle, nullptr);
    EXPECT_FLOAT_EQ(obstacle->getScale(), 2.0f);
    EXPECT_EQ(m->getObstacleNodes().size(), 2u);  // the mount point and the marker
    ASSERT_EQ(m->getMountNodes().size(), 1u);
    EXPECT_EQ(game->getBaseCamp(), m->getChildByTag(TAG_BASECAMP));
    EXPECT_EQ(m->getBaseCamp(), game->getBaseCamp());

    // Game mode: only the mount point and the camp take touches, and the
    // construction aids are hidden.
    for (eng::Node* child : m->getChildren()) {
        SCOPED_TRACE(child->getTag());
        const DKnodeTouch* object = touchNode(child);
        ASSERT_NE(object, nullptr);
        const bool tower = child->getTag() == TAG_MOUNT || child->getTag() == TAG_BASECAMP;
        EXPECT_EQ(object->isTouchEnabled(), tower);
        EXPECT_FALSE(object->isDragEnabled());
        // The markers keep their sprite and label and are merely made invisible. That is what lets
        // construction mode show them again later without a reload.
        if (!tower) {
            ASSERT_NE(object->getSprite(), nullptr);
            EXPECT_FALSE(object->getSprite()->isVisible());
            EXPECT_EQ(object->getSprite()->getChildrenCount(), 1u);  // the label
        }
    }
    EXPECT_FALSE(gDebugDraw);
    EXPECT_FLOAT_EQ(DKplayerdata::ref().baseHpMax, 20.0f);  // the camp item's hit points
    EXPECT_FLOAT_EQ(DKplayerdata::ref().baseHp, 20.0f);
}

// Links are one-way: a line "5,6,7" lets walkers go from 5 to 6 and 7 only,
// and whether 6 is an end point depends on 6's own links.
TEST_F(DKgameTest, ALinkLineLinksOneWay)
{
    // After the header line, "=" places an object as tag, x, y, and "*" names a node followed by
    // the nodes it links to. "*5,6,7" therefore fills the list of 5 and leaves those of 6 and 7
    // alone; "*6,8" then gives 6 its single link.
    assets.mapFile(11,
                   "map\n=5,100,100\n=6,200,100\n=7,300,100\n=8,400,100\n=50001,500,100\n"
                   "*5,6,7\n*6,8\n");
    ASSERT_NE(open(), nullptr);
    eng::Node* n5 = map()->getChildByTag(5);
    eng::Node* n6 = map()->getChildByTag(6);
    EXPECT_TRUE(links(n5, n6));
    EXPECT_TRUE(links(n5, map()->getChildByTag(7)));
    EXPECT_FALSE(links(n6, n5));
    EXPECT_FALSE(links(map()->getChildByTag(7), n5));
    EXPECT_TRUE(DKNode::of(n6)->isEndPoint());  // one link of its own
    EXPECT_TRUE(boxes().empty());
}

// The auto node takes the id current before the load; the next free id is
// then the highest numbered node + 1 and is kept across a restart.
TEST_F(DKgameTest, AutoNumberedNodesTakeTheNextFreeIdAcrossRestarts)
{
    // 40000 stands for "number this node automatically". The next id of 40001 shows that this line
    // itself counts as the highest number, while the 50001 object is left out of the search.
    assets.mapFile(11, "map\n=12,100,100\n=40000,200,100\n=50001,300,100\n");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(game->getNextNodeTag(), 40001);
    ASSERT_NE(map()->getChildByTag(0), nullptr);
    EXPECT_EQ(map()->getChildByTag(0)->getPosition(), eng::Vec2(200, 100));

    // Passing -1 loads the current stage again. The auto node now takes 40001, the id left by the
    // first load, and the next id stays at 40001 where counting on would have given 40002.
    ASSERT_TRUE(game->load(-1));
    EXPECT_EQ(game->getNextNodeTag(), 40001);
    EXPECT_EQ(map()->getChildByTag(0), nullptr);
    ASSERT_NE(map()->getChildByTag(40001), nullptr);
    // Still three objects: the reload replaced them and did not add a second set.
    EXPECT_EQ(map()->getChildrenCount(), 3u);
}

// One map text and what load must make of it: the message boxes in order, the number of objects on
// the map and the node tags of route 0.
struct BadFile {
    const char* name;
    const char* text;
    std::vector<std::string> boxes;
    std::size_t children;
    std::vector<int> route0;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class DKgameBadFileTest : public StageTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(DKgameBadFileTest, IsReportedAndTheRestStillLoads)
{
    const BadFile& c = GetParam();
    assets.mapFile(11, c.text);
    ASSERT_NE(open(), nullptr);
    // The whole list is compared, so an extra, missing or reordered message fails the case too.
    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_EQ(map()->getChildrenCount(), c.children);
    EXPECT_EQ(map()->getRoute(0)->nodeTags, c.route0);
}

// Seven characters plus 260 zeros make 267, past the limit of 255. It begins like a valid object
// line for tag 9, so reading it by mistake would put a second object on the map.
const std::string kLongLine = "=9,1,1," + std::string(260, '0');

// In BadLinkTags, "*9,1" fails once for its unknown source, and "*1,2,8,9" fails for 8 and for 9,
// which makes three boxes while the link to 2 is accepted. In OnlyTenRouteLines ten lines for
// route 1 use up the allowance, so the eleventh, for route 0, is dropped without a message. In the
// empty-line case route 0 names node 1 before that node is defined and still raises no error, so
// route tags are checked after the objects are read. An unknown route tag is reported but stays in
// the list, hence {1, 7}.
INSTANTIATE_TEST_SUITE_P(
    Cases, DKgameBadFileTest,
    ::testing::Values(
        BadFile{"BadLinkTags",
                "map\n=1,1,1\n=2,2,2\n*9,1\n*1,2,8,9\n",
                {"ERROR: DKgame:load - Invalid link tag", "ERROR: DKgame:load - Invalid link tag",
                 "ERROR: DKgame:load - Invalid link tag"},
                2,
                {}},
        // A route number outside the ten routes would write past them.
        BadFile{"RouteNumberOutOfRange",
                "map\n=1,1,1\n=2,2,2\n-10:1,2\n--1:2,1\n-0:1,2\n",
                {"ERROR: DKgame:load - Invalid route number",
                 "ERROR: DKgame:load - Invalid route number"},
                2,
                {1, 2}},
        BadFile{"OnlyTenRouteLines",
                "map\n=1,1,1\n-1:1\n-1:1\n-1:1\n-1:1\n-1:1\n-1:1\n-1:1\n-1:1\n-1:1\n-1:1\n-0:1\n",
                {},
                1,
                {}},
        BadFile{"EmptyObjectLineEndsTheFile", "map\n-0:1\n=1,1,1\n=  \n=2,2,2\n-1:2\n", {}, 1, {1}},
        BadFile{"RouteTagWithoutANode",
                "map\n=1,1,1\n-0:1,7\n",
                {"ERROR:PATH NODE NOT VALID: sRouteEdit:UpdateRoute === Route No:0 Node tag "
                 "not found:7"},
                1,
                {1, 7}}),
    [](const auto& param) { return std::string(param.param.name); });

// Such a line would not fit the 255 bytes the format was made for.
TEST_F(DKgameTest, AnOverlongLineIsSkipped)
{
    // The long line sits between two good ones: route 0 being filled shows that reading resumes at
    // the next line and not somewhere inside the skipped one.
    assets.mapFile(11, "map\n=1,1,1\n" + kLongLine + "\n-0:1\n");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"ERROR: DKgame:load - Too long line"}));
    EXPECT_EQ(map()->getChildrenCount(), 1u);
    EXPECT_EQ(map()->getRoute(0)->nodeTags, (std::vector<int>{1}));
}

// The whole file is read: a last line without its line feed keeps its last
// character.
TEST_F(DKgameTest, ALastLineWithoutLineFeedIsReadWhole)
{
    // Losing the final character would leave "*1," and the link from 1 to 2 would be missing.
    assets.mapFile(11, "map\n=1,1,1\n=2,2,2\n*1,2");
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(links(map()->getChildByTag(1), map()->getChildByTag(2)));
    EXPECT_TRUE(boxes().empty());
}

// A battle that cannot load what it needs would play on without zombies,
// never start, or show nothing: it says once which file is missing and goes
// back to the world map, with nothing awarded and nothing saved.
struct Unplayable {
    const char* name;
    // Runs after start() and before the data tables are read again; it gets the writable folder as
    // well as the assets.
    std::function<void(stagetest::StageAssets&, const std::string& writable)> damage;
    // Expected text without the leading "ERROR: ", which the test puts in front.
    std::string box;
    // Most cases damage the files of stage 11 and leave this out; -1 stands for no stage chosen.
    int stage = 11;
};

void PrintTo(const Unplayable& c, std::ostream* os) { *os << c.name; }

class DKgameUnplayableTest : public StageTest, public ::testing::WithParamInterface<Unplayable> {};

TEST_P(DKgameUnplayableTest, SaysWhichFileAndLeavesWithoutSaving)
{
    const Unplayable& c = GetParam();
    start();
    c.damage(assets, app->writableDir());
    DKgamedata::resetForTests();  // the tables are read again, damaged
    DKgamedata::ref();
    // Drops whatever the reading of the damaged tables reported, so the comparison below sees only
    // the messages raised by create().
    app->platform().clearMessageBoxes();
    // Counted after the damage is done, so that files put there by the case itself do not look
    // like a save.
    const auto before = std::distance(std::filesystem::directory_iterator(app->writableDir()),
                                      std::filesystem::directory_iterator{});
    DKplayerdata::ref().stageId = c.stage;
    // The level selects the wave file: stage 11 gives 1100, which is the number in
    // dat/wavedata1100.zip.
    DKplayerdata::ref().stageLevel = c.stage * 100;
    // The battle takes itself out of the scene during this test, so this reference is needed to
    // look at it afterwards.
    const eng::RefPtr<DKgame> keep(DKgame::create(sReport{}));
    ASSERT_NE(keep, nullptr);
    game = keep.get();
    EXPECT_EQ(boxes(), std::vector<std::string>{"ERROR: " + c.box});
    EXPECT_TRUE(game->isUnplayable());
    // During create() the game has no parent to leave. It has to be in the scene, with frames
    // running, before its departure can be seen.
    app->scene().addChild(game, 5);
    app->step(0);
    app->step(0.1f);
    EXPECT_EQ(game->getParent(), nullptr) << "still in the battle";
    EXPECT_EQ(game->getTag(), TAG_BATTLE_END);
    EXPECT_EQ(game->getChildByTag(DKgame::kResultTag), nullptr);
    // Checked again after the frames, since leaving must not repeat the message.
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app->writableDir()),
                            std::filesystem::directory_iterator{}),
              before)
        << "something was saved";
}

// Leaves out the "ERROR: " prefix, because one user of this text compares it through the box
// field, where the test adds the prefix itself.
std::string cannotStart(const std::string& path)
{
    return "DKgame:load - The battle cannot start: " + path + " is missing or damaged.";
}

// Removing a file that does not exist is no error here, so a mistyped path shows only later, when
// the expected message box fails to appear.
void removeAsset(const stagetest::StageAssets& assets, const std::string& relative)
{
    std::filesystem::remove(assets.file(relative));
}

// A missing file and a present but useless one must give the same message. "PK junk" has only the
// first two letters of a zip header; "PK\x03\x04 cut" has the full four-byte mark with no archive
// behind it. The map without objects and the file without waves are written by the same helpers as
// good ones, so there it is the content that stops the battle. NoCurrentStage damages nothing and
// asks for stage -1, hence its different text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DKgameUnplayableTest,
    ::testing::Values(
        Unplayable{"NoCurrentStage", [](auto&, const auto&) {},
                   "DKgame:load - no CurStage Index", -1},
        Unplayable{"NoUnitTable",
                   [](auto& a, const auto&) { removeAsset(a, "dat/unit.zip"); },
                   cannotStart("dat/unit.zip")},
        Unplayable{"AUnitTableOfJunk",
                   [](auto& a, const auto&) { a.writeText("dat/unit.zip", "PK junk"); },
                   cannotStart("dat/unit.zip")},
        Unplayable{"NoTowerTable",
                   [](auto& a, const auto&) { removeAsset(a, "dat/tower.zip"); },
                   cannotStart("dat/tower.zip")},
        Unplayable{"NoBulletTable",
                   [](auto& a, const auto&) { removeAsset(a, "dat/bullets.zip"); },
                   cannotStart("dat/bullets.zip")},
        Unplayable{"NoStageMap",
                   [](auto& a, const auto&) { removeAsset(a, "dat/map11.zip"); },
                   cannotStart("dat/map11.zip")},
        Unplayable{"ADamagedStageMap",
                   [](auto& a, const auto&) { a.writeText("dat/map11.zip", "PK\x03\x04 cut"); },
                   cannotStart("dat/map11.zip")},
        Unplayable{"AStageMapWithoutObjects",
                   [](auto& a, const auto&) { a.mapFile(11, "map11\n-0:1,2\n"); },
                   cannotStart("dat/map11.zip")},
        Unplayable{"NoWaveFile",
                   [](auto& a, const auto&) { removeAsset(a, "dat/wavedata1100.zip"); },
                   cannotStart("dat/wavedata1100.zip")},
        Unplayable{"AWaveFileWithoutWaves",
                   [](auto& a, const auto&) { a.waveFile(1100, "1/0\n"); },
                   cannotStart("dat/wavedata1100.zip")},
        Unplayable{"NoStagePicture",
                   [](auto& a, const auto&) { removeAsset(a, "stg/map11.png"); },
                   cannotStart("stg/map11.png")}),
    [](const auto& param) { return std::string(param.param.name); });

// The override's path is the writable folder's, known only once the app runs.
TEST_F(DKgameTest, AnOverrideFileWithoutUnitsIsNamed)
{
    start();
    const std::string path = app->writableDir() + "/unitdef_1.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tables are read again.
    std::ofstream(path) << "junk\nmore junk\n";
    DKgamedata::resetForTests();
    DKgamedata::ref();
    app->platform().clearMessageBoxes();
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(boxes().size(), 1u);
    // Searched for and not compared whole, because the message may carry the path of the writable
    // folder, which differs between runs.
    EXPECT_NE(boxes()[0].find("unitdef_1.txt is missing or damaged"), std::string::npos)
        << boxes()[0];
}

// The files can go while the battle is open: a restart then leaves too.
TEST_F(DKgameTest, ARestartThatCannotLoadTheStageLeaves)
{
    ASSERT_NE(open(), nullptr);
    // The restart removes the game from its parent, and the expectations after it still use the
    // pointer.
    const eng::RefPtr<DKgame> keep(game);
    app->platform().clearMessageBoxes();
    removeAsset(assets, "dat/wavedata1100.zip");
    // A bare node is enough to play the menu button, as the request is carried by its tag.
    eng::Node* restart = eng::Node::create();
    restart->setTag(TAG_BATTLE_RESTART);
    game->onMainUi(restart);
    EXPECT_EQ(boxes(), std::vector<std::string>{"ERROR: " + cannotStart("dat/wavedata1100.zip")});
    // Checked before any frame runs: a failed restart leaves within the call itself, unlike a
    // battle that fails in create().
    EXPECT_EQ(game->getParent(), nullptr);
    EXPECT_EQ(game->getTag(), TAG_BATTLE_END);
    app->step(0.1f);
}

// A stage that cannot be loaded still empties the map of the stage before.
TEST_F(DKgameTest, AFailedLoadEmptiesTheMap)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(map()->getChildrenCount(), 7u);
    // The stage number moves to 12 although the load fails. The camp pointer has to be cleared
    // together with the map, or it would refer to a node that was removed.
    EXPECT_FALSE(game->load(12));
    EXPECT_EQ(game->getCurStage(), 12);
    EXPECT_EQ(map()->getChildrenCount(), 0u);
    EXPECT_EQ(game->getBaseCamp(), nullptr);
}

TEST_F(DKgameTest, WithoutACampItemTheBaseHas30HitPoints)
{
    start();
    // The camp item is looked up in slot 0. With 0 there, load reports the id but still opens the
    // stage, using 30 hit points where the kit's own item gives 20.
    DKplayerdata::ref().slots[0] = 0;
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"ERROR: DKgame::load - invalid baseCamp id"}));
    EXPECT_FLOAT_EQ(DKplayerdata::ref().baseHpMax, 30.0f);
    EXPECT_FLOAT_EQ(DKplayerdata::ref().baseHp, 30.0f);
}

// The picture covers the window (times 1.005): this 900 x 500 one is short
// for a 16:9 window at its width, so its height sets the scale. It is
// centred; the map's grid is a ninth by a fifth of it, and the camera may
// pan over it.
TEST_F(DKgameTest, TheStagePictureIsFittedAndCentredInTheCamera)
{
    ASSERT_NE(open(), nullptr);
    eng::Sprite* picture = game->getStagePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), game->getPanZoom());
    // 1280 / 900 is about 1.422 and 720 / 500 is 1.44. The larger one times 1.005 gives 1.4472, so
    // the picture measures about 1302.5 x 723.6 and leaves no gap at either side.
    EXPECT_NEAR(picture->getScale(), 720 * 1.005f / 500, 1e-4);
    const eng::Size size = picture->getBoundingBox().size;
    // The picture is larger than the window, so both offsets are negative, about -11.2 and -1.8,
    // and it sticks out equally at opposite edges.
    EXPECT_NEAR(picture->getPositionX(), (1280 - size.width) / 2, 1e-3);
    EXPECT_NEAR(picture->getPositionY(), (720 - size.height) / 2, 1e-3);
    // Cells are measured on the unscaled picture: 900 / 9 and 500 / 5 both give 100.
    EXPECT_FLOAT_EQ(map()->getCellWidth(), 100.0f);
    EXPECT_FLOAT_EQ(map()->getCellHeight(), 100.0f);
    const eng::Rect bounds = game->getPanBounds();
    // The origin lies one picture size below the picture's own offset: about -1302.5 + 11.2 =
    // -1291.2 across and -723.6 + 1.8 = -721.8 up.
    EXPECT_NEAR(bounds.origin.x, -size.width - picture->getPositionX(), 1e-3);
    EXPECT_NEAR(bounds.origin.y, -size.height - picture->getPositionY(), 1e-3);
    EXPECT_NEAR(bounds.size.width, size.width, 1e-3);
    EXPECT_NEAR(bounds.size.height, size.height, 1e-3);
    EXPECT_FLOAT_EQ(game->getPanZoom()->GetMaxScale(), 1.6f);
    EXPECT_EQ(game->getPicturePaths(), (std::vector<std::string>{"stg/map11.png"}));
    // As a child of the picture, the unit layer shares its scale and moves with it when the camera
    // pans or zooms.
    EXPECT_EQ(game->getUnitPool()->getParent(), picture);
    EXPECT_EQ(game->getUnitPool()->getLocalZOrder(), 6);
    EXPECT_EQ(game->getOverlay()->getLocalZOrder(), 102);
}

TEST_F(DKgameTest, ConstructionModeAndDebugDrawSwitchEveryObject)
{
    ASSERT_NE(open(), nullptr);
    eng::Node* debugChild = eng::Node::create();
    // setDebugDraw finds its helpers by this tag. A new node is a stand-alone probe here, so the
    // test does not depend on what the stage itself draws.
    game->getStagePicture()->addChild(debugChild, 0, DKgame::kDebugChildTag);
    // Only the second argument differs between the two calls in this test: true makes the map
    // objects touchable, draggable and visible, false hides the route markers and stops their
    // touches again.
    game->setTouchNodesInGameMode(false, true, true);
    game->setDebugDraw(true);
    EXPECT_TRUE(gDebugDraw);
    EXPECT_TRUE(debugChild->isVisible());
    for (eng::Node* child : map()->getChildren()) {
        const DKnodeTouch* object = touchNode(child);
        EXPECT_TRUE(object->isTouchEnabled());
        EXPECT_TRUE(object->isDragEnabled());
        // The load test guarantees a sprite only for objects other than the mount point and the
        // camp, so these two may come without one.
        if (object->getSprite()) {
            EXPECT_TRUE(object->getSprite()->isVisible());
        }
    }
    game->setTouchNodesInGameMode(false, false, true);
    game->setDebugDraw(false);
    EXPECT_FALSE(debugChild->isVisible());
    EXPECT_FALSE(touchNode(map()->getChildByTag(1))->isTouchEnabled());
    EXPECT_FALSE(touchNode(map()->getChildByTag(1))->getSprite()->isVisible());
}

// After the header a picture line reads kind, file, x, y, depth. Kind -1 is plain scenery; 3 and 4
// are the two pieces blocking the route. In these lines a negative depth goes to the unit layer
// and a positive one directly to the stage picture. The "=" line sets the blast point, with y
// turned over: 1002 - 302 = 700. The "-" line names the two nodes to be linked when the route
// opens, here 1 and 3.
const char* const kDecorations =
    "map11_spr\n"
    "-1,tree.png,100,2,-5\n"
    "-1,rock.png,50,500,3\n"
    "3,gate.png,100,2,-5\n"
    "4,gate.png,400,2,7\n"
    "0,=,400,302\n"
    "0,-,1,3\n";

TEST_F(DKgameTest, DecorationsArePlacedAndTheBlockingOnesHidden)
{
    assets.decoFile(11, kDecorations);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    eng::Node* layer = game->getUnitPool();
    const std::vector<eng::Node*> low = childrenTagged(layer, DKgame::kDecoTag);
    const std::vector<eng::Node*> high = childrenTagged(game->getStagePicture(), DKgame::kDecoTag);
    ASSERT_EQ(low.size(), 2u);
    ASSERT_EQ(high.size(), 2u);
    // The file's y runs down from 1002: y 2 is 1000 up.
    EXPECT_EQ(low[0]->getPosition(), eng::Vec2(100, 1000));
    EXPECT_EQ(low[0]->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(low[0]->getLocalZOrder(), -5);
    EXPECT_TRUE(low[0]->isVisible());
    EXPECT_EQ(high[0]->getPosition(), eng::Vec2(50, 502));
    EXPECT_EQ(high[0]->getLocalZOrder(), 3);
    EXPECT_FALSE(low[1]->isVisible());
    EXPECT_FALSE(high[1]->isVisible());
    // The slot follows the kind, with 3 in slot 0 and 4 in slot 1, although the two pieces live in
    // different layers.
    EXPECT_EQ(game->getDeco().decos[0], low[1]);
    EXPECT_EQ(game->getDeco().decos[1], high[1]);
    EXPECT_EQ(game->getDeco().linkA, 1);
    EXPECT_EQ(game->getDeco().linkB, 3);
    EXPECT_EQ(game->getExplosionPoint(), eng::Vec2(400, 700));
    // gate.png is used by two lines but listed once.
    EXPECT_EQ(game->getPicturePaths(), (std::vector<std::string>{"stg/map11.png", "stg/tree.png",
                                                                 "stg/rock.png", "stg/gate.png"}));

    // A restart places them afresh instead of stacking a second set.
    ASSERT_TRUE(game->load(-1));
    EXPECT_EQ(childrenTagged(layer, DKgame::kDecoTag).size(), 2u);
    EXPECT_EQ(childrenTagged(game->getStagePicture(), DKgame::kDecoTag).size(), 2u);
    EXPECT_EQ(game->getPicturePaths().size(), 4u);
    // A restart also blocks the passage again.
    EXPECT_FALSE(game->getDeco().decos[0]->isVisible());
}

TEST_F(DKgameTest, AShortDecorationLineIsReportedAndSkipped)
{
    // The first line stops after x, so y and depth are missing. The second is complete and, with
    // depth 3, lands on the stage picture, which is why one decoration is counted there.
    assets.decoFile(11, "spr\n-1,tree.png,100\n-1,rock.png,1,2,3\n");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"ERROR: DKgame:load - Invalid decoration line"}));
    EXPECT_EQ(childrenTagged(game->getStagePicture(), DKgame::kDecoTag).size(), 1u);
}

TEST_F(DKgameTest, TheRouteOpensOnceWithExplosionsAndAShake)
{
    assets.decoFile(11, kDecorations);
    // Links only 1 and 2, so that a link between 1 and 3 can come from nothing but the opening.
    assets.mapFile(11, "map\n=1,100,100\n=2,300,100\n=3,500,100\n=50001,800,150\n*1,2\n*2,1\n");
    ASSERT_NE(open(), nullptr);
    eng::Node* n1 = map()->getChildByTag(1);
    eng::Node* n3 = map()->getChildByTag(3);
    ASSERT_FALSE(links(n1, n3));
    // The links and the two blocking pieces change at once, within the call; only the explosions
    // and the shake take time.
    game->openRoute();
    EXPECT_TRUE(links(n1, n3));
    EXPECT_TRUE(links(n3, n1));
    EXPECT_TRUE(game->getDeco().decos[0]->isVisible());
    EXPECT_TRUE(game->getDeco().decos[1]->isVisible());

    EXPECT_EQ(game->getDebris()->getNumberOfRunningActions(),
              1u);  // seven explosions, 0.15 s apart
    // Seven intervals of 0.15 s make 1.05 s, so after 1.0 s the sequence is still just running.
    app->advance(1.0f);
    EXPECT_EQ(game->getDebris()->getNumberOfRunningActions(), 1u);
    EXPECT_NE(game->getPosition(), eng::Vec2(0, 0));  // still shaking
    app->advance(1.1f);
    // The shake has to end exactly at the origin; a leftover offset would keep the whole battle
    // displaced.
    EXPECT_EQ(game->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(game->getDebris()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(game->getNumberOfRunningActions(), 0u);

    // A second opening event does nothing.
    game->openRoute();
    EXPECT_EQ(game->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(game->getUnitPool()->getNumberOfRunningActions(), 0u);
}

TEST_F(DKgameTest, AnExplosionGoesToTheUnitLayerAroundTheBlastPoint)
{
    assets.decoFile(11, kDecorations);
    ASSERT_NE(open(), nullptr);
    // The position varies from one explosion to the next, so a single one would say little about
    // the range.
    for (int i = 0; i < 20; ++i) {
        game->openRouteBoomAnim();
        // The newest explosion is read from the end of the child list, which holds only while
        // nothing else is added to the layer in between.
        eng::Node* boom = game->getUnitPool()->getChildren().back();
        ASSERT_EQ(boom->getLocalZOrder(), 1050);
        // (400, 700) is the blast point from the decoration text. Explosions spread up to 60 to
        // either side and up to 120 upwards, never below it.
        const eng::Vec2 offset = boom->getPosition() - eng::Vec2(400, 700);
        EXPECT_LE(std::fabs(offset.x), 60.0f);
        EXPECT_GE(offset.y, 0.0f);
        EXPECT_LE(offset.y, 120.0f);
    }
    app->step(0.1f);
    EXPECT_EQ(childrenTagged(game->getUnitPool(), eng::Node::kInvalidTag).size(), 0u);
}

TEST_F(DKgameTest, WithoutADecorationFileNoRouteOpens)
{
    ASSERT_NE(open(), nullptr);
    // Without decorations the two slots are null, so openRoute has to stop before it touches them
    // or starts the shake.
    game->openRoute();
    EXPECT_EQ(game->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(game->getDeco().decos[0], nullptr);
}

// A reset empties the stage: map, decorations, the passage, the overlay
// with a build menu in it, and that menu's gold report.
TEST_F(DKgameTest, AStageResetEmptiesTheStage)
{
    assets.decoFile(11, kDecorations);
    ASSERT_NE(open(), nullptr);
    GoldListener* menu = GoldListener::create();
    game->getOverlay()->addChild(menu);
    // The menu leaves with the overlay's children, so a report still registered here would call a
    // node that is no longer part of the stage.
    DKplayerdata::ref().goldReport[1] = sReport(menu, &GoldListener::onGoldChg);
    game->initStageData();
    EXPECT_EQ(game->getOverlay()->getChildrenCount(), 0u);
    EXPECT_TRUE(DKplayerdata::ref().goldReport[1].isEmpty());
    EXPECT_EQ(map()->getChildrenCount(), 0u);
    EXPECT_EQ(childrenTagged(game->getUnitPool(), DKgame::kDecoTag).size(), 0u);
    EXPECT_EQ(game->getDeco().decos[0], nullptr);
    game->openRoute();  // nothing left to open
    EXPECT_EQ(game->getNumberOfRunningActions(), 0u);
}

// Only "_" bullets are armatures; the others are pictures.
TEST_F(DKgameTest, TheAnimatedBulletsOfEquippedWeaponsArePreloaded)
{
    // Builds the smallest armature that serves the test: one bone and one movement, with a default
    // key frame and another at frame 2.
    eng::ArmatureDescription bullet;
    eng::ArmatureBoneDescription body;
    body.name = "body";
    bullet.bones.push_back(body);
    eng::ArmatureMovementDescription fly;
    fly.name = "fly";
    fly.frames = 2;
    eng::ArmatureKeyFrame last;
    last.frame = 2;
    fly.timelines = {{"body", {eng::ArmatureKeyFrame{}, last}}};
    bullet.movements.push_back(fly);
    const std::string json = eng::writeArmatureJson(bullet);
    // The entry inside the archive carries the same base name as the archive, "_sat", which is
    // also the name asked for after loading.
    const auto archive = dkMakeDataArchive(
        {{"_sat.ExportJson", std::vector<std::uint8_t>(json.begin(), json.end())}});
    ASSERT_TRUE(dkWriteFileBytes(assets.file("bullet/_sat.zip"), archive));
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(DKanimMgr::ref().isArmatureLoaded("_sat"));
    EXPECT_FALSE(DKanimMgr::ref().isArmatureLoaded("shot"));
}

// The map, its graph and every object on it belong to the battle's tree and
// go with it; the leak checker proves nothing else holds them. The stage's
// pictures leave the caches, and the profile is saved.
TEST_F(DKgameTest, TheMapIsFreedWhenTheBattleEnds)
{
    // Brings gate.png into the stage, so that the release of a decoration picture is checked
    // besides that of the map picture.
    assets.decoFile(11, kDecorations);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(game->load(-1));  // a restart in between
    ASSERT_NE(map(), nullptr);
    const eng::TextureCache* textures = eng::TextureCache::get();
    // Asserted first, since a texture that was never cached would make the later check pass for
    // nothing.
    ASSERT_TRUE(textures->hasTexture("stg/map11.png"));
    // No extra reference is held here, unlike in the tests that look at the game after it leaves,
    // so the pointer must not be used from this point on.
    game->removeFromParent();
    app->step(0);
    EXPECT_EQ(RWmapNode::current(), nullptr);
    EXPECT_FALSE(textures->hasTexture("stg/map11.png"));
    EXPECT_FALSE(textures->hasTexture("stg/gate.png"));
    std::string profileFile;
    DKplayerdata::getFilename(profileFile, DKplayerdata::ref().slot);
    EXPECT_TRUE(std::filesystem::exists(app->writableDir() + profileFile));  // saved on leaving
}

}  // namespace
