// The cartoons, the tutorial, the tips and the new-tower notice over the
// generated pack: each plays through as a player taps along, without a
// single message box, with pictures for people to look at.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/render/offscreen_picture.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKnewTowerInfoWindow.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKtutorialShow.h"
#include "game/data/DKgamedata.h"
#include "game/menus/DKcartoonShow.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/dkZOrder.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

// Stands in for whatever opens a window: the windows report to it through onReport, and the tests
// read the running count to learn that one has finished.
class Owner : public eng::Node {
public:
    static Owner* create()
    {
        return eng::createAutoreleased(new Owner, [](Owner& o) { return o.init(); });
    }
    void onReport(eng::Ref*) { ++reports; }
    int reports = 0;
};

// Owns its app through a pointer, not as a ready member, so that one test can restart it for
// another language. Each test must call start() first; until then app and owner are null.
class ContentPackStoryWindows : public ::testing::Test {
protected:
    void start(eng::Language language = eng::Language::English)
    {
        // The old app must go before the singletons are reset and the new app is built. Assigning
        // over it alone would construct the second app while the first still existed.
        app.reset();
        test::resetGameSingletons();
        app = std::make_unique<test::HeadlessApp>(eng::Size{1280, 720}, packRoot());
        app->platform().setEchoMessageBoxes(false);
        app->platform().setLanguage(language);
        // Boxes raised from here on are not cleared, so expectNoMessageBox() also counts those
        // that come up while the game data loads.
        DKgamedata::ref();
        owner = Owner::create();
        app->scene().addChild(owner);
    }
    void TearDown() override
    {
        app.reset();
        test::resetGameSingletons();
    }
    void expectNoMessageBox()
    {
        for (const auto& box : app->platform().getMessageBoxes()) {
            ADD_FAILURE() << box.title << ": " << box.text;
        }
    }
    // Fails only when the file cannot be written; what the picture shows is left to a person to
    // judge.
    void picture(const std::string& name)
    {
        auto shot = test::renderScene(app->director(), eng::Color4B{40, 40, 40, 255});
        const std::string path = test::reviewPicturePath("story_" + name + ".png");
        EXPECT_TRUE(shot->savePng(path)) << path;
    }

    std::unique_ptr<test::HeadlessApp> app;
    // Not owned here; it belongs to the current app's scene, and start() replaces it on each
    // restart.
    Owner* owner = nullptr;
};

}  // namespace

TEST_F(ContentPackStoryWindows, EveryCartoonPlaysEveryPageToItsEndInBothLanguages)
{
    for (const eng::Language language : {eng::Language::English, eng::Language::Korean}) {
        start(language);
        for (int cartoon = 1; cartoon <= DKcartoonShow::kCartoonCount; ++cartoon) {
            SCOPED_TRACE("cartoon " + std::to_string(cartoon));
            DKcartoonShow* viewer =
                DKcartoonShow::create(cartoon, sReport(owner, &Owner::onReport));
            ASSERT_NE(viewer, nullptr);
            owner->addChild(viewer, kPopupZOrder);
            int pages = 0;
            // The list of cuts ends with a 0, so counting up to it gives the number of pages
            // expected below.
            for (const int* p = DKcartoonShow::cartoonCuts(cartoon); *p != 0; ++p) {
                ++pages;
            }
            // A set, so a page still showing on a later pass counts once. The comparison with
            // pages therefore needs a different armature name on each page.
            std::set<std::string> shown;
            // One owner serves all cartoons of a language, so its count keeps growing; the end of
            // this cartoon is a rise above this value.
            const int before = owner->reports;
            // The cap of 40 passes ends the loop if a cartoon never reports, and the check on
            // reports then fails. The count is tested before viewer is used again, because a
            // finished viewer is expected to have left its owner.
            for (int tap = 0; tap < 40 && owner->reports == before; ++tap) {
                ASSERT_NE(viewer->getCut(), nullptr) << "a page did not load";
                shown.insert(viewer->getArmatureName());
                const bool review = cartoon == 1 && language == eng::Language::English && tap == 0;
                app->advance(0.5f);
                if (review) {
                    picture("cartoon1_page1_playing");
                }
                test::tap(1, {640, 360});  // fast-forward, or on to the next page
                app->advance(0.5f);
                if (review) {
                    picture("cartoon1_page1_done");
                }
                test::tap(1, {640, 360});
            }
            EXPECT_EQ(owner->reports, before + 1);
            EXPECT_EQ(static_cast<int>(shown.size()), pages);
            // The finished viewer must have removed itself, otherwise the next cartoon would open
            // on top of it.
            EXPECT_EQ(owner->getChildrenCount(), 0u);
        }
        expectNoMessageBox();
    }
}

TEST_F(ContentPackStoryWindows, TutorialTipsAndNoticeOpenWithoutAMessageBox)
{
    start();
    DKtutorialShow* tutorial = DKtutorialShow::create(sReport(owner, &Owner::onReport));
    ASSERT_NE(tutorial, nullptr);
    owner->addChild(tutorial, 150);
    app->advance(0.5f);
    picture("tutorial_step1");
    // The count starts at 0 after start(), so the tutorial must finish within these five taps and
    // report once; taps left over must not report again.
    for (int tap = 0; tap < 5; ++tap) {
        test::tap(1, {640, 360});
        app->advance(0.5f);
    }
    EXPECT_EQ(owner->reports, 1);

    DKtipWindow* tips =
        DKtipWindow::create("ui/rw_tip_window_1.json", {0, 0}, sReport(owner, &Owner::onReport), 0);
    ASSERT_NE(tips, nullptr);
    owner->addChild(tips, 150);
    tips->addBackLayer(128);
    app->advance(0.6f);
    picture("tip_window");
    // Presses the button kTipCount - 1 times by calling the handler directly, without a touch.
    // Starting from index 0 and moving one tip a press, 14 presses end on index 14.
    for (int page = 1; page < DKtipWindow::kTipCount; ++page) {
        tips->onBtn(tips->getRoot()->findChildByTag(DKtipWindow::kNextTag), 2);
    }
    EXPECT_EQ(tips->getTipIndex(), 14);
    tips->removeFromParent();

    DKnewTowerInfoWindow* notice = DKnewTowerInfoWindow::create(sReport(owner, &Owner::onReport));
    ASSERT_NE(notice, nullptr);
    owner->addChild(notice, 150);
    const int levels[4] = {2, 0, 0, 1};
    notice->setNewTowerInfo(levels);
    app->advance(0.5f);
    picture("new_tower_notice");
    for (int tap = 0; tap < 2; ++tap) {
        test::tap(1, {640, 360});
        app->advance(0.5f);
    }
    // One report from the tutorial and one from the notice. The tip window was removed by hand and
    // must not have added its own.
    EXPECT_EQ(owner->reports, 2);
    expectNoMessageBox();
}

}  // namespace content::check
