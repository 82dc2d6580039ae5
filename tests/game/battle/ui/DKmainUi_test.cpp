/*
 * Builds the battle panel from small layout files written on the spot and checks where its root
 * lands. Each round differs in anchor and size, yet the top-left corner must come out at the same
 * scene point.
 */
#include "game/battle/ui/DKmainUi.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "tests/game/battle/ui/hudTestKit.h"

namespace {

using DKmainUiTest = hudtest::HudTest;

// The panel hangs from its top-left corner whatever its root's anchor and height.
TEST_F(DKmainUiTest, TheRootHangsFromTheGivenTopLeftCorner)
{
    struct Case {
        const char* anchor;
        const char* size;
    };
    for (const Case c : {Case{"[0, 0]", "[400, 100]"}, Case{"[0.5, 0.5]", "[300, 150]"},
                         Case{"[1, 1]", "[200, 60]"}}) {
        SCOPED_TRACE(c.anchor);
        // Each round overwrites the same path, so create has to read the layout afresh.
        assets.writeText("ui/panel.json",
                         std::string(R"({"version": 1, "designSize": [400, 100], "root": {
            "type": "Panel", "size": )") + c.size + R"(, "anchor": )" + c.anchor + "}}");
        DKmainUi* panel = DKmainUi::create("ui/panel.json", {30, 700}, sReport{});
        ASSERT_NE(panel, nullptr);
        app->scene().addChild(panel);
        const eng::Widget* root = panel->getRoot();
        // In the root's own space the top-left corner is (0, height) for any anchor.
        const eng::Vec2 topLeft = root->convertToWorldSpace({0, root->getContentSize().height});
        EXPECT_NEAR(topLeft.x, 30.0f, 1e-3f);
        EXPECT_NEAR(topLeft.y, 700.0f, 1e-3f);
        EXPECT_EQ(panel->getGoldText(), nullptr) << "missing widgets are left out";
        // The layout holds no gold, health, timer or wave widgets, so these setters must cope with
        // finding none.
        panel->setGold(5);
        panel->setHp(3, false);
        panel->setTimer(1000);
        panel->setWave("1/1");
        panel->removeFromParent();
    }
}

}  // namespace
