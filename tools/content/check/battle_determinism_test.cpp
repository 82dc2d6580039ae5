// The engine caches what it can between frames (node transforms, the sorted
// drawing order, armature poses), so a fault in a cache shows as a frame that
// draws differently from an identical one drawn from a fresh state. Stage 11
// on the generated pack is played from its start with a fixed seed, a long
// battle follows (deaths, pools reused, hit flashes, reorders), the stage is
// restarted and the same seeded opening is played again: the frame at the
// same moment must be the very same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/platform/random48.h"
#include "engine/render/offscreen_picture.h"
#include "engine/ui/widget.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/battle/ui/DKresult.h"
#include "game/shell/DKtags.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr std::uint64_t kSeed = 20261231;
// Long enough for zombies to be out on the routes and the base camp shooting.
constexpr float kOpeningSeconds = 25;
constexpr float kLongRunSeconds = 240;

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class BattleDeterminism : public content::check::GameSession {
protected:

    /// The seeded opening: the waves start at once and play for a while.
    Frame playOpening(DKgame* game)
    {
        eng::Random48::seed(kSeed);
        DKuiMain* hud = game->getUiMain();
        EXPECT_NE(hud, nullptr);
        if (hud && hud->getStartBtn()) {
            tapNode(hud->getStartBtn());
        }
        app->advance(kOpeningSeconds, kStep);
        EXPECT_GT(RWmapNode::current()->getNumOfActiveUnit(), 3) << "too few zombies to compare";
        // Only the first battle meets its zombies for the first time.
        if (hud) {
            hud->removeNewZombieBtn();
        }
        return grab();
    }

    Frame grab()
    {
        auto shot = test::renderScene(app->director(), eng::Color4B::Black);
        Frame frame{shot->getWidth(), shot->getHeight(), {}};
        frame.pixels.reserve(static_cast<std::size_t>(frame.width) * frame.height);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                frame.pixels.push_back(shot->getPixel(x, y));
            }
        }
        return frame;
    }

    void restart(DKgame* game)
    {
        eng::RefPtr<eng::Node> button(eng::Node::create());
        button->setTag(TAG_BATTLE_RESTART);
        game->onMainUi(button.get());
        app->advance(1.0f);
    }
};

}  // namespace

TEST_F(BattleDeterminism, TheSameSeededFrameDrawsTheSameAfterALongBattle)
{
    reachWorldMap();
    startSelectedMission();
    DKgame* game = battle();
    ASSERT_NE(game, nullptr);
    closeStartWindows(game);
    const Frame first = playOpening(game);
    savePicture("determinism_1_first.png");

    for (float t = 0; t < kLongRunSeconds && !game->getChildByTag(DKgame::kResultTag); t += 1) {
        app->advance(1.0f, kStep);
    }
    if (eng::Node* result = game->getChildByTag(DKgame::kResultTag)) {
        result->removeFromParent();
    }
    restart(game);
    ASSERT_EQ(battle(), game);
    closeStartWindows(game);
    const Frame second = playOpening(game);
    savePicture("determinism_2_after_long_run.png");

    ASSERT_EQ(first.width, second.width);
    ASSERT_EQ(first.height, second.height);
    int differing = 0;
    int minX = first.width, minY = first.height, maxX = -1, maxY = -1;
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x) {
            const auto i = static_cast<std::size_t>(y) * first.width + x;
            if (first.pixels[i] != second.pixels[i]) {
                ++differing;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    EXPECT_EQ(differing, 0) << "pixels differ within x " << minX << ".." << maxX << ", y " << minY
                            << ".." << maxY;
    EXPECT_EQ(app->messageBoxCount(), 0u);
}
