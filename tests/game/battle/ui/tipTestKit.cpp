/*
 * Prepares the files and the running game for the tests of the tutorial, the tips and the notice.
 * Assets writes a temporary folder, with the tutorial archive and the tip pictures chosen by the
 * caller. Game takes ownership of that folder, starts a headless app on it, loads the game data
 * and places a recording owner in the scene.
 */
#include "tests/game/battle/ui/tipTestKit.h"

#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/formats/armature_description.h"
#include "engine/formats/armature_json.h"
#include "engine/formats/sheet_plist.h"
#include "engine/scene/scene.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "tests/support/game_singletons.h"

namespace tiptest {

// Image_screen hangs from the middle of its top edge at (683, 740), so with 820 x 560 it covers x
// 273 to 1093 and y 180 to 740.
const char* const kTipLayout = R"({
  "version": 1,
  "designSize": [1366, 768],
  "root": {
    "type": "Panel",
    "size": [1366, 768],
    "children": [
      {"type": "ImageView", "name": "Image_screen", "position": [683, 740], "anchor": [0.5, 1],
       "size": [820, 560], "children": [
         {"type": "ImageView", "name": "Image_screen_", "position": [410, 250], "size": [676, 400]},
         {"type": "Panel", "name": "Panel_scr", "position": [72, 50], "size": [676, 400]},
         {"type": "Button", "name": "Button_close", "tag": 65535, "position": [790, 520], "size": [60, 60]}]},
      {"type": "Button", "name": "Button_tip_prev", "tag": 66068, "position": [310, 430], "size": [64, 110]},
      {"type": "Button", "name": "Button_tip_next", "tag": 66066, "position": [1056, 430], "size": [64, 110]}
    ]
  }
})";

Assets::Assets(bool withTutorial, const std::vector<int>& tipPictures)
{
    if (withTutorial) {
        writeTutorialArchive();
    }
    eng::SheetPlistFrame reticle;
    reticle.name = "reticle1.png";
    reticle.rect = eng::Rect{0, 0, 16, 16};
    reticle.sourceSize = eng::Size{16, 16};
    test::writeSheet(*this, "ui/rw_aim_reticle10", {16, 16},
                     {{reticle, eng::Color4B{255, 0, 0, 255}}});
    test::writeSolidPng(*this, "towerccs/tower_anc.png", 8, 8, eng::Color4B{0, 255, 0, 255});
    writeText("ui/rw_tip_window_1.json", kTipLayout);
    // Tip numbers count from 1000 in the file names: tip 3 becomes ui/tip1003.png.
    for (const int tip : tipPictures) {
        test::writeSolidPng(*this, "ui/tip" + std::to_string(1000 + tip) + ".png", 100, 60,
                            eng::Color4B{0, 0, 255, 255});
    }
}

eng::ArmatureDescription tutorialArmature()
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription hand;
    hand.name = "hand";
    d.bones = {hand};
    for (int step = 1; step <= 5; ++step) {
        eng::ArmatureMovementDescription m;
        m.name = "tut" + std::to_string(step);
        m.frames = 30;
        // The second key frame sits at frame 30, so the timeline spans the whole movement,
        // although the hand does not move.
        eng::ArmatureKeyFrame last;
        last.frame = 30;
        m.timelines = {{"hand", {eng::ArmatureKeyFrame{}, last}}};
        d.movements.push_back(m);
    }
    return d;
}

void Assets::writeTutorialArchive() const
{
    const std::string json = eng::writeArmatureJson(tutorialArmature());
    const auto bytes = dkMakeDataArchive(
        {{"rw_tutorial1.ExportJson", std::vector<std::uint8_t>(json.begin(), json.end())}});
    EXPECT_TRUE(dkWriteFileBytes(file("ui/rw_tutorial1.zip"), bytes));
}

Game::Game(std::unique_ptr<Assets> files, eng::Size screen) : assets(std::move(files))
{
    test::resetGameSingletons();
    app = std::make_unique<test::HeadlessApp>(screen, assets->path());
    app->platform().setEchoMessageBoxes(false);
    // Loads the tables now, so that the message boxes about absent ones appear here and can be
    // cleared before the test counts its own.
    DKgamedata::ref();
    app->platform().clearMessageBoxes();  // the tables this root leaves out
    owner = Owner::create();
    app->scene().addChild(owner);
}

Game::~Game()
{
    // The app is ended by hand so that the singletons are reset after it is gone. The asset folder
    // is a member and outlasts both steps.
    app.reset();
    test::resetGameSingletons();
}

}  // namespace tiptest
