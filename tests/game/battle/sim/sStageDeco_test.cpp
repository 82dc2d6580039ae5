/*
 * Follows a stage decoration that keeps up to two pictures hidden until it is opened, then shows
 * them and links two path nodes. The pictures join the scene first, then the decoration gets its
 * tags and pictures, show() opens it, and release() takes the held pictures out of the scene.
 */
#include "game/battle/sim/sStageDeco.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/battle/map/DKNode.h"
#include "tests/game/battle/map/mapTestKit.h"

namespace {

TEST(sStageDeco, HoldsTwoDecorationsAndOpensOnce)
{
    maptest::MapFixture f;
    eng::Node* a = f.add(1, 0, 0);
    eng::Node* b = f.add(2, 100, 0);
    eng::Node* pictures[3] = {eng::Node::create(), eng::Node::create(), eng::Node::create()};
    for (eng::Node* picture : pictures) {
        f.app.scene().addChild(picture);
    }
    sStageDeco deco;
    EXPECT_FALSE(deco.show());  // nothing to open
    deco.setNodeLinkData(1, 2);
    for (eng::Node* picture : pictures) {
        deco.setDeco(picture, false);
    }
    EXPECT_FALSE(pictures[0]->isVisible());
    EXPECT_FALSE(pictures[1]->isVisible());
    EXPECT_TRUE(pictures[2]->isVisible());  // a third one is not held

    EXPECT_TRUE(deco.show());
    EXPECT_TRUE(pictures[0]->isVisible());
    EXPECT_TRUE(pictures[1]->isVisible());
    EXPECT_TRUE(DKNode::of(a)->getLinks().contains(b));
    EXPECT_TRUE(DKNode::of(b)->getLinks().contains(a));
    // Once open, a further call reports that nothing was opened.
    EXPECT_FALSE(deco.show());

    deco.release();
    EXPECT_EQ(deco.decos[0], nullptr);
    EXPECT_EQ(deco.decos[1], nullptr);
    EXPECT_EQ(deco.linkA, 0);
    EXPECT_EQ(deco.linkB, 0);
    // Four children were there before: release() removes the two held pictures only.
    EXPECT_EQ(f.app.scene().getChildrenCount(), 2u);  // the map and the third picture
}

TEST(sStageDeco, WithoutTheTwoTagsTheOpeningLinksNothing)
{
    maptest::MapFixture f;
    eng::Node* a = f.add(1, 0, 0);
    f.add(2, 100, 0);
    eng::Node* picture = eng::Node::create();
    f.app.scene().addChild(picture);
    sStageDeco deco;
    deco.setNodeLinkData(1, 0);
    deco.setDeco(picture, false);
    // The held picture is enough for the opening to succeed; tag 0 merely means that no link is
    // made.
    EXPECT_TRUE(deco.show());
    EXPECT_TRUE(DKNode::of(a)->getLinks().empty());
    deco.release();
}

}  // namespace
