#include "app/scene_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/director/director.h"
#include "engine/labels/label.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"

TEST(SceneDump, GivesClassTagNamePositionVisibilityAndLabelTextInChildOrder)
{
    test::HeadlessApp app;
    eng::Node* group = eng::Node::create();
    group->setName("group");
    group->setTag(7);
    group->setPosition(10, 20);
    group->setVisible(false);
    app.scene().addChild(group, 5);
    app.scene().addChild(eng::LayerColor::create(), -1);  // drawn first, listed second
    eng::Label* label = eng::Label::createWithSystemFont("Zcoin \xff", "Arial", 20);
    ASSERT_NE(label, nullptr);
    group->addChild(label);

    const auto dump = nlohmann::json::parse(rotwatch::dumpSceneJson(app.scene()));
    EXPECT_EQ(dump["class"], "eng::Scene");
    ASSERT_EQ(dump["children"].size(), 2u);
    const auto& first = dump["children"][0];
    EXPECT_EQ(first["class"], "eng::Node");
    EXPECT_EQ(first["name"], "group");
    EXPECT_EQ(first["tag"], 7);
    EXPECT_EQ(first["position"], nlohmann::json::array({10.0, 20.0}));
    EXPECT_EQ(first["visible"], false);
    EXPECT_FALSE(first.contains("text"));
    EXPECT_EQ(dump["children"][1]["class"], "eng::LayerColor");
    // Text that is not UTF-8 is replaced rather than failing the dump.
    EXPECT_EQ(first["children"][0]["text"], "Zcoin \xef\xbf\xbd");
}

// Scripts tap what they read from the dump, so the rectangle is in window
// pixels from the top-left, through the design scale, and only for what shows.
TEST(SceneDump, GivesShownNodesTheirRectangleInWindowPixels)
{
    test::HeadlessApp app({1366 * 2, 768 * 2});
    app.director().setDesignSize({1366, 768});
    eng::Node* box = eng::Node::create();
    box->setContentSize({100, 50});
    box->setAnchorPoint({0, 0});
    box->setPosition(10, 700);  // its top edge 18 units below the window's
    app.scene().addChild(box);
    eng::Node* hidden = eng::Node::create();
    hidden->setVisible(false);
    hidden->addChild(eng::Node::create());
    app.scene().addChild(hidden);

    const auto dump = nlohmann::json::parse(rotwatch::dumpSceneJson(app.scene()));
    EXPECT_EQ(dump["rect"], nlohmann::json::array({0, 0, 1366 * 2, 768 * 2}));
    EXPECT_EQ(dump["children"][0]["rect"], nlohmann::json::array({20, 36, 200, 100}));
    EXPECT_FALSE(dump["children"][1].contains("rect"));
    EXPECT_FALSE(dump["children"][1]["children"][0].contains("rect"));
}
