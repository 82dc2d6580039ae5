// The battle's HUD as a player sees it over the stage: nothing of the stage
// (its parked cars, carts and crates) shows through or over the HUD strip,
// on every window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/offscreen_picture.h"
#include "engine/ui/widget.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/ui/DKmainUi.h"
#include "game/battle/ui/DKuiMain.h"
#include "tests/support/picture.h"
#include "tools/content/check/game_session.h"

namespace content::check {

namespace {

eng::Rect sceneRect(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    const eng::Vec2 a = node.convertToWorldSpace({0, 0});
    const eng::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void collectDecorations(eng::Node& node, std::vector<eng::Node*>& out)
{
    for (eng::Node* child : node.getChildren()) {
        if (child->getTag() == DKgame::kDecoTag && child->isVisible()) {
            out.push_back(child);
        }
        collectDecorations(*child, out);
    }
}

class BattleHud : public GameSession {};

TEST_F(BattleHud, NoStageDecorationShowsOverOrThroughTheHudStrip)
{
    int overlaps = 0;
    for (const eng::Size frame : {eng::Size{1366, 768}, eng::Size{1024, 768},
                                  eng::Size{2560, 1080}, eng::Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(frame.width)) + "x" +
                     std::to_string(static_cast<int>(frame.height)));
        restartIn(frame);
        reachWorldMap();
        startSelectedMission();
        DKgame* game = battle();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->getUiMain(), nullptr);
        // The strip is the HUD layout's first panel, behind its numbers.
        eng::Widget* root = game->getUiMain()->getMainUi()->getRoot();
        ASSERT_FALSE(root->getChildren().empty());
        const eng::Rect strip = sceneRect(*root->getChildren().front());

        std::vector<eng::Node*> decorations;
        collectDecorations(*game, decorations);
        ASSERT_FALSE(decorations.empty());
        const eng::Size scene = app->director().getWinSize();
        const eng::Size pixels = app->director().getFrameSize();
        for (eng::Node* deco : decorations) {
            const eng::Rect box = sceneRect(*deco);
            const float left = std::max(box.getMinX(), strip.getMinX());
            const float right = std::min(box.getMaxX(), strip.getMaxX());
            const float bottom = std::max(box.getMinY(), strip.getMinY());
            const float top = std::min(box.getMaxY(), strip.getMaxY());
            if (right - left < 4 || top - bottom < 4) {
                continue;
            }
            ++overlaps;
            // Every pixel of the overlap must be the same with the decoration
            // hidden: the HUD covers it wholly.
            auto shoot = [&] { return test::renderScene(app->director(), eng::Color4B::Black); };
            const auto shown = shoot();
            deco->setVisible(false);
            const auto hidden = shoot();
            deco->setVisible(true);
            int differing = 0;
            for (float y = bottom + 1; y < top - 1; y += 2) {
                for (float x = left + 1; x < right - 1; x += 2) {
                    const int px = static_cast<int>(x * pixels.width / scene.width);
                    const int py = static_cast<int>((scene.height - y) * pixels.height / scene.height);
                    differing += shown->getPixel(px, py) != hidden->getPixel(px, py) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0) << "a decoration at (" << box.getMinX() << ", "
                                    << box.getMinY() << ") shows in the HUD strip";
        }
    }
    // The first stage parks a car under the strip on the common screens; if
    // none overlaps, the check above proved nothing.
    EXPECT_GT(overlaps, 0);
}

}  // namespace

}  // namespace content::check
