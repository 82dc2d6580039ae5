// The battle's HUD as a player sees it over the stage: nothing of the stage
// (its parked cars, carts and crates) shows through or over the HUD strip,
// on every window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/offscreen_picture.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/widget.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKmainUi.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/shell/DKtags.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"

namespace content::check {

namespace {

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
        const eng::Rect strip = worldRect(*root->getChildren().front());

        std::vector<eng::Node*> decorations;
        collectDecorations(*game, decorations);
        ASSERT_FALSE(decorations.empty());
        const eng::Size scene = app->director().getWinSize();
        const eng::Size pixels = app->director().getFrameSize();
        for (eng::Node* deco : decorations) {
            const eng::Rect box = worldRect(*deco);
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

// The sum of every byte of the pixels inside the node's touch area: a
// brighter picture there makes it larger.
long long brightnessOver(eng::Director& director, const DKnodeTouch& node)
{
    const auto shot = test::renderScene(director, eng::Color4B::Black);
    const eng::Size scene = director.getWinSize();
    const eng::Size pixels = director.getFrameSize();
    const eng::Vec2 centre = node.convertToWorldSpaceAR({0, 0});
    const eng::Size half{node.getTouchSize().width / 2, node.getTouchSize().height / 2};
    long long sum = 0;
    for (float y = centre.y - half.height; y < centre.y + half.height; y += 1) {
        for (float x = centre.x - half.width; x < centre.x + half.width; x += 1) {
            const int px = static_cast<int>(x * pixels.width / scene.width);
            const int py = static_cast<int>((scene.height - y) * pixels.height / scene.height);
            if (px < 0 || py < 0 || px >= shot->getWidth() || py >= shot->getHeight()) {
                continue;
            }
            const std::uint32_t p = shot->getPixel(px, py);
            sum += (p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff) + (p >> 24);
        }
    }
    return sum;
}

// Before the first wave, a mouse resting on a weapon button, the unit button
// or Start Wave lights the button as drawn, icon included, and leaving it puts
// back the very same pixels. The hover goes where the window's mouse motion
// sends it: the touch dispatcher, over the HUD the battle really builds.
TEST_F(BattleHud, AMouseRestingOnAButtonLightsItBeforeTheFirstWave)
{
    restartIn({1366, 768});
    reachWorldMap();
    startSelectedMission();
    DKgame* game = battle();
    ASSERT_NE(game, nullptr);
    DKuiMain* ui = game->getUiMain();
    ASSERT_NE(ui, nullptr);
    // A new profile's first battle opens with the controls lesson, modal
    // while shown: tapped through as a player does.
    for (int i = 0; i < 8 && game->getChildByTag(TAG_TIP_WINDOW); ++i) {
        test::tap(1, {683, 400});
        app->stepFrames(30);
    }
    ASSERT_EQ(game->getChildByTag(TAG_TIP_WINDOW), nullptr);

    std::vector<DKnodeTouch*> buttons(ui->getBtns().begin(), ui->getBtns().end());
    buttons.push_back(ui->getStartBtn());
    ASSERT_GE(buttons.size(), 3u);
    eng::Director& director = app->director();
    eng::TouchDispatcher& mouse = director.getTouchDispatcher();
    const eng::Vec2 aside = director.convertToUI({683, 400});  // the open ground
    for (DKnodeTouch* button : buttons) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE("button tag " + std::to_string(button->getTag()));
        mouse.setHoverLocation(aside);
        app->stepFrames(2);
        const long long resting = brightnessOver(director, *button);
        mouse.setHoverLocation(director.convertToUI(button->convertToWorldSpaceAR({0, 0})));
        app->stepFrames(2);
        EXPECT_EQ(mouse.getHoveredNode(), button);
        const long long lit = brightnessOver(director, *button);
        // At a third added, the icon over the frame visibly brightens; a
        // copy drawn under the icon would change nothing.
        EXPECT_GT(lit, resting + resting / 50);
        mouse.setHoverLocation(aside);
        app->stepFrames(2);
        EXPECT_EQ(brightnessOver(director, *button), resting);
    }
    mouse.clearHoverLocation();
}

}  // namespace

}  // namespace content::check
