/*
 * Renders each listed layout in a headless app and saves it for viewing, so "ui/rw_shop_2.json"
 * becomes "/tmp/review_rw_shop_2.png".
 */
#include <filesystem>
#include <gtest/gtest.h>
#include "engine/render/offscreen_picture.h"
#include "engine/scene/scene.h"
#include "game/menus/DKccsUi.h"
#include "game/shell/sReport.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"
#include "tools/content/check/layout_reader.h"
#include "tools/content/check/pack_files.h"
namespace content::check {
TEST(TmpReview, All)
{
    for (const std::string& path : gameLayoutPaths()) {
        // A fresh app for each path keeps the previous window out of the next picture.
        test::HeadlessApp app({1366, 768}, packRoot());
        DKccsUi* w = DKccsUi::create(path.c_str(), {}, sReport{});
        app.scene().addChild(w);
        app.step(0);
        auto pic = test::renderScene(app.director(), eng::Color4B{40, 90, 40, 255});
        std::string name = std::filesystem::path(path).stem().string();
        pic->savePng("/tmp/review_" + name + ".png");
    }
}
}
