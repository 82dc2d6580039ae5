/*
 * Tests the readers of the text that describes a battle stage: the map with its objects, routes
 * and links, a single route line, and the decoration list. Short texts go in and the parsed values
 * are compared field by field. A headless app runs underneath because bad lines are reported
 * through message boxes, which several tests count.
 */
#include "game/battle/sim/dkStageFiles.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "tests/support/headless_app.h"

namespace {

class dkStageFilesTest : public ::testing::Test {
protected:
    // Boxes are still counted with the echo off, and boxes() relies on that.
    dkStageFilesTest() { app.platform().setEchoMessageBoxes(false); }

    std::size_t boxes() const { return app.messageBoxCount(); }

    test::HeadlessApp app;
};

// Only unscaled path-node lines count towards the highest tag; the auto tag
// 40000 counts as read.
TEST_F(dkStageFilesTest, TheHighestTagComesFromPlainNodeLines)
{
    struct Case {
        const char* text;
        int maxTag;
    };
    // The first line is taken as a heading whatever it holds, so the node in the last case is not
    // counted. Tags 50000 and -5 leave the result at 0.
    for (const Case& c : {Case{"h\n=12,1,1\n=40000,2,2\n", 40000}, Case{"h\n=12,1,1\n", 12},
                          Case{"h\n=12,1,1\n^300,1,1,2\n", 12}, Case{"h\n=50000,1,1\n", 0},
                          Case{"h\n=-5,1,1\n", 0}, Case{"=7,1,1\n", 0}}) {
        SCOPED_TRACE(c.text);
        sStageMap map;
        ASSERT_TRUE(dkReadStageMap(c.text, map));
        EXPECT_EQ(map.maxTag, c.maxTag);
    }
}

TEST_F(dkStageFilesTest, ObjectLinesReadLikeTheirFormat)
{
    sStageMap map;
    ASSERT_TRUE(
        dkReadStageMap("h\n=5,10.5,-20\n^50002,300,200,2\n=7\n=abc\n"
                       "=99999999999,1,2\n=\n-\n",
                       map));
    // Seven lines follow the heading, but the bare = and - add nothing. The line =abc still makes
    // an object, with tag 0, and the number too large for an int is held at INT_MAX.
    ASSERT_EQ(map.objects.size(), 5u);
    EXPECT_EQ(map.objects[0].tag, 5);
    EXPECT_EQ(map.objects[0].pos, eng::Vec2(10.5f, -20));
    EXPECT_FLOAT_EQ(map.objects[0].scale, 1.0f);
    EXPECT_EQ(map.objects[1].pos, eng::Vec2(300, 200));
    EXPECT_FLOAT_EQ(map.objects[1].scale, 2.0f);
    // What the format leaves unread is zero, never left over from elsewhere.
    EXPECT_EQ(map.objects[2].tag, 7);
    EXPECT_EQ(map.objects[2].pos, eng::Vec2(0, 0));
    EXPECT_EQ(map.objects[3].tag, 0);
    EXPECT_EQ(map.objects[4].tag, INT_MAX);
    EXPECT_TRUE(map.routeLines.empty());
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(dkStageFilesTest, AtMostTenRouteLinesAreKept)
{
    std::string text = "h\n";
    for (int i = 0; i < 12; ++i) {
        text += "-" + std::to_string(i) + ":1\n*" + std::to_string(i) + ",1\n";
    }
    sStageMap map;
    ASSERT_TRUE(dkReadStageMap(text, map));
    // The limit applies to routes only: the first ten of twelve stay, ending with 9:1, while all
    // twelve link lines are kept.
    ASSERT_EQ(map.routeLines.size(), 10u);
    EXPECT_EQ(map.routeLines.back(), "9:1");
    EXPECT_EQ(map.linkLines.size(), 12u);
    EXPECT_FALSE(dkReadStageMap("", map));
}

TEST_F(dkStageFilesTest, RouteLinesNameOneOfTheTenRoutes)
{
    struct Case {
        const char* line;
        bool ok;
        int routeNo;
        std::vector<int> tags;
    };
    for (const Case& c : {Case{"3:1,2,5", true, 3, {1, 2, 5}}, Case{"0:", true, 0, {}},
                          Case{"9: 4 ,7", true, 9, {4, 7}}, Case{"10:1,2", false, 10, {}},
                          Case{"-1:1", false, -1, {}}}) {
        SCOPED_TRACE(c.line);
        // Cleared for each case, so the count below belongs to this line alone.
        app.platform().clearMessageBoxes();
        int routeNo = 0;
        // The leftover 99 shows that a good line replaces the list instead of adding to it; 0:
        // must leave it empty.
        std::vector<int> tags = {99};
        EXPECT_EQ(dkReadRouteLine(c.line, routeNo, tags), c.ok);
        // The number is handed back even when the line is refused, as with 10 and -1.
        EXPECT_EQ(routeNo, c.routeNo);
        EXPECT_EQ(boxes(), c.ok ? 0u : 1u);
        if (c.ok) {
            EXPECT_EQ(tags, c.tags);
        }
    }
}

// The editor's canvas runs y down from 1002; the map's y runs up.
TEST_F(dkStageFilesTest, DecorationTextGivesPicturesTheBlastPointAndThePassage)
{
    // A picture's y becomes 1002 - y, so 2 turns into 1000 and 1000 into 2. The blast point is
    // converted in the same way, while a passage's two numbers are node tags and stay as they are.
    const std::vector<sStageDecoLine> lines = dkParseStageDecorations(
        "id,kind,x,y,z\n"
        "-1,rock.png,100,2,7\n"
        "3,wall.png,10.5,1000,2\n"
        "0,=,40,2\n"
        "0,-,11,12\n"
        "5,short.png,1\n");
    // Five lines follow the heading; the one that ends after x is dropped.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].kind, sStageDecoLine::kPicture);
    EXPECT_EQ(lines[0].id, -1);
    EXPECT_EQ(lines[0].picture, "rock.png");
    EXPECT_FLOAT_EQ(lines[0].pos.y, 1000.0f);
    EXPECT_EQ(lines[0].z, 7);
    EXPECT_EQ(lines[1].id, 3);
    EXPECT_FLOAT_EQ(lines[1].pos.x, 10.5f);
    EXPECT_FLOAT_EQ(lines[1].pos.y, 2.0f);
    EXPECT_EQ(lines[2].kind, sStageDecoLine::kBlast);
    EXPECT_FLOAT_EQ(lines[2].pos.y, 1000.0f);
    EXPECT_EQ(lines[3].kind, sStageDecoLine::kPassage);
    EXPECT_EQ(lines[3].tagA, 11);
    EXPECT_EQ(lines[3].tagB, 12);
    EXPECT_EQ(boxes(), 1u) << "the short picture line is reported";
    EXPECT_TRUE(dkParseStageDecorations("").empty());
}

}  // namespace
