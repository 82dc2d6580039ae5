// The title screen's sky on every window shape: one smooth gradient from the
// top of the window down past the logo, with no band edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/offscreen_picture.h"
#include "engine/ui/widget.h"
#include "game/menus/DKtitleMenu.h"
#include "tests/support/picture.h"
#include "tools/content/check/game_session.h"

namespace content::check {

namespace {

class TitleSky : public GameSession {};

TEST_F(TitleSky, IsOneSmoothGradientDownPastTheLogoOnEveryShape)
{
    for (const eng::Size frame : {eng::Size{1024, 768}, eng::Size{1366, 768},
                                  eng::Size{1920, 1080}, eng::Size{2560, 1080},
                                  eng::Size{800, 600}}) {
        const std::string name = std::to_string(static_cast<int>(frame.width)) + "x" +
                                 std::to_string(static_cast<int>(frame.height));
        SCOPED_TRACE(name);
        restartIn(frame);
        app->advance(0.5f);
        DKtitleMenu* title = shown<DKtitleMenu>();
        ASSERT_NE(title, nullptr);
        eng::Widget* logo = title->getRoot()->findChildByName("Label_logo");
        ASSERT_NE(logo, nullptr);
        const eng::Size scene = app->director().getWinSize();
        const float logoBottom = logo->convertToWorldSpace({0, 0}).y;
        const int lastRow = static_cast<int>((scene.height - logoBottom) * frame.height / scene.height);
        ASSERT_GT(lastRow, 40);

        const auto shot = test::renderScene(app->director(), eng::Color4B::Black);
        // Left of the logo, above the roofs: each row's darkest pixel, so the
        // few stars drop out.
        const int left = static_cast<int>(frame.width * 0.02f);
        const int right = static_cast<int>(frame.width * 0.18f);
        std::vector<eng::Color4B> rows;
        for (int y = 0; y < std::min(lastRow, static_cast<int>(frame.height)); ++y) {
            eng::Color4B darkest{255, 255, 255, 255};
            int darkestSum = 3 * 255;
            for (int x = left; x < right; ++x) {
                const eng::Color4B c = test::unpack(shot->getPixel(x, y));
                if (c.r + c.g + c.b < darkestSum) {
                    darkestSum = c.r + c.g + c.b;
                    darkest = c;
                }
            }
            rows.push_back(darkest);
        }
        int largestStep = 0;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            largestStep = std::max({largestStep, std::abs(rows[i].r - rows[i - 1].r),
                                    std::abs(rows[i].g - rows[i - 1].g),
                                    std::abs(rows[i].b - rows[i - 1].b)});
        }
        EXPECT_LE(largestStep, 3) << "a band edge in the sky";
        // And it is a gradient: lighter towards the town than overhead.
        const eng::Color4B top = rows.front();
        const eng::Color4B low = rows.back();
        EXPECT_GT(low.r + low.g + low.b, top.r + top.g + top.b + 30);
        savePicture("title_sky_" + name + ".png");
    }
}

}  // namespace

}  // namespace content::check
