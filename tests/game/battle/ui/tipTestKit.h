#pragma once

#include <memory>
#include <vector>

#include "engine/formats/armature_description.h"
#include "engine/math/size.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"
#include "tests/support/report_recorder.h"

namespace tiptest {

using Owner = test::ReportRecorder;

/// The tip window's layout: the body hangs from its top edge at (683, 740).
extern const char* const kTipLayout;

/// The tutorial's demonstration armature "rw_tutorial1": bone "hand" with
/// the five steps "tut1" to "tut5", 30 frames each.
eng::ArmatureDescription tutorialArmature();

/// An asset root with what the tutorial, tips and notice load: the
/// demonstration armature (unless left out), the reticle sheet, the empty
/// mount picture, the tip layout and the tip pictures given.
class Assets : public test::TempAssetDir {
public:
    explicit Assets(bool withTutorial = true, const std::vector<int>& tipPictures = {});

private:
    void writeTutorialArchive() const;
};

/// A headless game over `Assets`, with the game data loaded and an owner in
/// the scene; singletons are fresh before and after.
class Game {
public:
    explicit Game(std::unique_ptr<Assets> files, eng::Size screen = {1366, 768});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    std::unique_ptr<Assets> assets;
    std::unique_ptr<test::HeadlessApp> app;
    Owner* owner = nullptr;
};

}  // namespace tiptest
