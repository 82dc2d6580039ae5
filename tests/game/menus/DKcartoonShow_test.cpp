/*
 * Plays comic cartoons in the viewer and checks what it shows, when it moves on and what it leaves
 * loaded. The fixture writes a temporary asset root with two language sheets and chosen page
 * archives, starts the app on it and opens the viewer under an owner that counts reports. A page
 * slides in, plays, and waits for a tap that brings the next page or, after the last, one report
 * and the close. Leaving out page archives is how the tests reach the paths for missing pages. The
 * last test checks the page lists without an app.
 */
#include "engine/ui/image_view.h"
#include "game/menus/DKcartoonShow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/armature_animation.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_description.h"
#include "engine/formats/armature_json.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/ui/panel.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/dkZOrder.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"

namespace {

constexpr int kPageFrames = 20;  // a third of a second at 60 frames per second

// A page armature: one 300 × 200 panel picture from the comic sheet,
// centred on the origin, and the page's movement.
eng::ArmatureDescription page(int number)
{
    // The names tie the parts together: the timeline key must equal the bone name, the display
    // name must equal a frame in the comic sheet, and the movement name is what the viewer plays.
    // Both key frames hold the same pose, so the movement takes its 20 frames without moving the
    // picture.
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription panel;
    panel.name = "panel";
    eng::ArmatureDisplayDescription display;
    display.name = "zombiecomic_pg" + std::to_string(number) + "_1.png";
    display.width = 300;
    display.height = 200;
    panel.displays = {display};
    d.bones = {panel};
    eng::ArmatureMovementDescription movement;
    movement.name = "pg" + std::to_string(number);
    movement.frames = kPageFrames;
    eng::ArmatureKeyFrame first;
    eng::ArmatureKeyFrame last;
    last.frame = kPageFrames;
    movement.timelines = {{"panel", {first, last}}};
    d.movements = {movement};
    return d;
}

class Assets : public test::TempAssetDir {
public:
    /// The comic sheets of both languages and the page armatures given.
    explicit Assets(const std::vector<int>& pages)
    {
        // The sheets hold the frames of all 22 pages whichever pages were asked for, so a page is
        // missing in these tests because its archive is missing, not its picture.
        std::vector<test::SheetFixtureFrame> frames;
        for (int p = 1; p <= 22; ++p) {
            eng::SheetPlistFrame frame;
            frame.name = "zombiecomic_pg" + std::to_string(p) + "_1.png";
            frame.rect = eng::Rect{0, 0, 300, 200};
            frame.sourceSize = eng::Size{300, 200};
            frames.push_back({frame, eng::Color4B{200, 200, 200, 255}});
        }
        test::writeSheet(*this, "scene/zombiecomic_en", {512, 256}, frames);
        test::writeSheet(*this, "scene/zombiecomic_kr", {512, 256}, frames);
        for (const int p : pages) {
            const std::string name = "zombiecomic_pg" + std::to_string(p);
            const std::string json = eng::writeArmatureJson(page(p));
            // The archive holds one .ExportJson entry named after the page, the same name as the
            // archive itself.
            const auto bytes = dkMakeDataArchive(
                {{name + ".ExportJson", std::vector<std::uint8_t>(json.begin(), json.end())}});
            EXPECT_TRUE(dkWriteFileBytes(file("scene/" + name + ".zip"), bytes));
        }
    }
};

class DKcartoonShowTest : public test::MenuFixture {
protected:
    // Lets go of the viewer before the base fixture tears down. Some tests call this by hand
    // before each case to start again with another root or screen, so it has to work before the
    // first start and more than once.
    void TearDown() override
    {
        held = nullptr;
        viewer = nullptr;
        MenuFixture::TearDown();
    }

    void start(const std::vector<int>& pages, eng::Size screen = {1280, 720})
    {
        // The root must be complete before the app starts on it.
        assets = std::make_unique<Assets>(pages);
        startApp(assets->path(), screen);
        // The first use of the game data raises boxes for missing tables, so it has to come before
        // they are cleared; otherwise the tests that count boxes would count these as the
        // viewer's.
        DKgamedata::ref();
        app->platform().clearMessageBoxes();  // the tables this root leaves out
    }
    void open(int cartoon, int tag)
    {
        viewer = DKcartoonShow::create(cartoon, toOwner());
        ASSERT_NE(viewer, nullptr);
        held = viewer;  // so a test can look at a viewer that has closed
        viewer->setTag(tag);
        showUnderOwner(viewer, kPopupZOrder);
    }
    void tapScreen() { test::tap(1, {640, 360}); }
    void playToTheEnd()
    {
        ASSERT_NE(viewer->getCut(), nullptr);
        // The limit of 600 steps is ten seconds, far beyond the third of a second a page takes, so
        // a page that never completes fails the check below instead of hanging the run.
        for (int i = 0; i < 600 && !viewer->getCut()->isCurAniComp(); ++i) {
            app->step(1.0f / 60);
        }
        ASSERT_TRUE(viewer->getCut()->isCurAniComp());
    }
    // Safe to ask after the close, because held keeps the viewer alive when the owner has dropped
    // it.
    bool shown() const { return viewer->getParent() == owner; }

    std::unique_ptr<Assets> assets;
    DKcartoonShow* viewer = nullptr;
    eng::RefPtr<DKcartoonShow> held;
};

}  // namespace

TEST_F(DKcartoonShowTest, CartoonFourShowsItsTwoPagesAndReportsAfterTheLastTap)
{
    start({11, 12});
    open(4, 65657);

    EXPECT_EQ(viewer->getArmatureName(), "zombiecomic_pg11");
    EXPECT_EQ(viewer->getAnimName(), "pg11");
    EXPECT_EQ(viewer->getCutIndex(), 0);
    // The state is -1 while the cut slides in, 1 while it plays and 0 once a tap has sped it up.
    EXPECT_EQ(viewer->getState(), -1);
    DKccsSpr* cut = viewer->getCut();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getAnimation()->getCurrentMovementName(), "pg11");
    EXPECT_TRUE(cut->getAnimation()->isPaused());
    EXPECT_FLOAT_EQ(cut->getContentSize().height * cut->getScaleY(), viewer->getCutSize().height);

    // The cut slides in from 850 to the right, unclipped until it lands.
    eng::Panel* panel = viewer->getCutPanel();
    // The cut of 1220 by 690 centred on the 1280 by 720 screen: (1280 - 1220) / 2 = 30 and (720 -
    // 690) / 2 = 15.
    const eng::Vec2 home{30, 15};
    EXPECT_FLOAT_EQ(panel->getPositionX(), home.x + 850);
    EXPECT_FALSE(panel->isClippingEnabled());
    tapScreen();  // ignored while sliding
    EXPECT_EQ(viewer->getState(), -1);
    EXPECT_EQ(viewer->getCutIndex(), 0);
    // By 0.27 seconds the slide is over, and landing is what turns on clipping and starts the
    // movement paused until then.
    app->advance(0.27f);
    EXPECT_EQ(panel->getPosition(), home);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(viewer->getState(), 1);
    EXPECT_FALSE(cut->getAnimation()->isPaused());

    // A tap while playing fast-forwards; taps before it completes do nothing.
    tapScreen();
    EXPECT_EQ(viewer->getState(), 0);
    EXPECT_FLOAT_EQ(cut->getAnimation()->getSpeedScale(), 10);
    tapScreen();
    EXPECT_EQ(viewer->getCutIndex(), 0);
    playToTheEnd();
    tapScreen();
    EXPECT_EQ(viewer->getArmatureName(), "zombiecomic_pg12");
    EXPECT_EQ(viewer->getCutIndex(), 1);
    EXPECT_FALSE(DKanimMgr::ref().isArmatureLoaded("zombiecomic_pg11"));
    // The old cut has left the panel; without this, finished pages would pile up under the new
    // one.
    EXPECT_EQ(panel->getChildrenCount(), 1u);

    // The last page played out: the next tap reports once and closes.
    app->advance(0.27f);
    playToTheEnd();
    EXPECT_EQ(owner->count(), 0);
    tapScreen();
    EXPECT_EQ(owner->count(), 1);
    EXPECT_EQ(owner->lastTag(), 65657);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(DKanimMgr::ref().isArmatureLoaded("zombiecomic_pg12"));
    // held still refers to the viewer here, so the armature and the sheet are released by closing
    // and not by the destructor.
    EXPECT_FALSE(eng::SpriteFrameCache::get()->isSheetLoaded("scene/zombiecomic_en.plist"));
}

TEST_F(DKcartoonShowTest, SkipInTheCornerEndsTheCartoonAtOnceWithOneReport)
{
    start({11, 12});
    open(4, 65657);
    app->advance(0.27f);
    eng::ImageView* skip = viewer->getSkipBox();
    ASSERT_NE(skip, nullptr);
    // The anchor point in world coordinates, so the tap lands on the box wherever the layout nests
    // it.
    const eng::Vec2 corner =
        skip->convertToWorldSpace(skip->getAnchorPointInPoints());
    EXPECT_GT(corner.x, 1280 - 200);  // the top-right corner
    EXPECT_GT(corner.y, 720 - 100);
    test::tap(1, corner);
    EXPECT_EQ(owner->count(), 1);
    EXPECT_EQ(owner->lastTag(), 65657);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(DKanimMgr::ref().isArmatureLoaded("zombiecomic_pg11"));
    // Another second passes to catch a second report from the page that was still playing when it
    // was skipped.
    app->advance(1.0f);
    EXPECT_EQ(owner->count(), 1);
}

TEST_F(DKcartoonShowTest, CutFitsTheLargestWideRectangleOfTheScreen)
{
    struct Case {
        eng::Size screen;
        eng::Size cut;
    };
    // The cut takes the largest 840 by 480 shape that fits, less 40 in width and 30 in height. At
    // 1280 by 720 the height limits it: 720 * 840 / 480 = 1260, giving 1220 by 690. At 960 by 640
    // the width does: 960 * 480 / 840 is about 548.6, giving 920 by 518.6.
    const Case cases[] = {
        {{1280, 720}, {1220, 690}},
        {{960, 640}, {920, 960 * 480.0f / 840 - 30}},  // width-limited
        {{1024, 480}, {800, 450}},                     // height-limited
    };
    for (const Case& c : cases) {
        // The screen size is fixed when the app starts, so each case needs a new one.
        TearDown();
        start({5}, c.screen);
        open(2, 65656);
        const eng::Size cut = viewer->getCutSize();
        EXPECT_FLOAT_EQ(cut.width, c.cut.width) << c.screen.width;
        EXPECT_NEAR(cut.height, c.cut.height, 0.01f) << c.screen.width;
        EXPECT_EQ(viewer->getScreenPanel()->getContentSize(), c.screen);
        app->advance(0.27f);
        const eng::Vec2 at = viewer->getCutPanel()->getPosition();
        EXPECT_NEAR(at.x, (c.screen.width - cut.width) / 2, 0.01f) << c.screen.width;
        EXPECT_NEAR(at.y, (c.screen.height - cut.height) / 2, 0.01f) << c.screen.width;
    }
}

TEST_F(DKcartoonShowTest, SheetFollowsTheLanguage)
{
    start({1});
    for (const int language : {8, 0, 1}) {
        DKgamedata::ref().language = language;
        open(1, 65656);
        // Language 8 has its own sheet; 0 and 1 stand for the others, which share the English one.
        const std::string expected = language == 8 ? "zombiecomic_kr" : "zombiecomic_en";
        EXPECT_EQ(viewer->getSheetName(), expected);
        EXPECT_TRUE(eng::SpriteFrameCache::get()->isSheetLoaded("scene/" + expected + ".plist"));
        // Removing the viewer from outside, without a tap or a report, must free the sheet as
        // well, even while held keeps the object alive.
        owner->removeAllChildren();
        EXPECT_FALSE(eng::SpriteFrameCache::get()->isSheetLoaded("scene/" + expected + ".plist"));
    }
}

TEST_F(DKcartoonShowTest, AMissingPageEndsTheCartoonThere)
{
    // Cartoon 1 has pages 1 to 4; only the first exists.
    start({1});
    open(1, 65656);
    app->advance(0.27f);
    playToTheEnd();
    tapScreen();
    EXPECT_EQ(owner->count(), 1);
    EXPECT_FALSE(shown());
    // A gap after the first page counts as the normal end, with the report and without a message;
    // a missing first page is treated differently in the next test.
    EXPECT_EQ(app->messageBoxCount(), 0u);
}

// A black screen that a tap closes without a report would stop the owner's
// flow (a new player's START did nothing): a cartoon that cannot be shown is
// not created, with one message.
TEST_F(DKcartoonShowTest, ACartoonThatCannotBeShownIsNotCreatedAndSaysWhy)
{
    struct Case {
        int cartoon;
        std::string text;
    };
    // Cartoon 6 has pages, but its first, 15, has no archive in this empty root. 0 and 8 lie just
    // outside the range 1 to 7 and have no pages at all.
    for (const Case& c :
         {Case{6, "DKcartoonShow - Cartoon 6 cannot be shown: scene/zombiecomic_pg15.zip is "
                  "missing or damaged."},
          Case{0, "DKcartoonShow - Cartoon 0 has no pages."},
          Case{8, "DKcartoonShow - Cartoon 8 has no pages."}}) {
        SCOPED_TRACE(c.cartoon);
        TearDown();
        start({});
        EXPECT_EQ(DKcartoonShow::create(c.cartoon, toOwner()), nullptr);
        ASSERT_EQ(app->messageBoxCount(), 1u);
        EXPECT_EQ(app->platform().getMessageBoxes()[0].text, c.text);
        // A refused cartoon must not leave its sheet loaded, since there is no viewer to release
        // it later.
        EXPECT_FALSE(eng::SpriteFrameCache::get()->isSheetLoaded("scene/zombiecomic_en.plist"));
    }
}

TEST(DKcartoonShowCuts, EveryCartoonListsItsPagesInOrder)
{
    const std::vector<std::vector<int>> expected = {
        {1, 2, 3, 4}, {5, 6, 7}, {8, 9, 10}, {11, 12}, {13, 14}, {15, 16, 17, 18}, {19, 20, 21, 22},
    };
    for (int n = 1; n <= 7; ++n) {
        std::vector<int> pages;
        // The page list ends with a 0, which is why no page can have that number.
        for (const int* p = DKcartoonShow::cartoonCuts(n); *p != 0; ++p) {
            pages.push_back(*p);
        }
        EXPECT_EQ(pages, expected[static_cast<std::size_t>(n - 1)]) << n;
    }
    // A number out of range gives a list that starts with its end mark, not a null pointer, so
    // callers can walk it without a check.
    EXPECT_EQ(*DKcartoonShow::cartoonCuts(0), 0);
    EXPECT_EQ(*DKcartoonShow::cartoonCuts(8), 0);
}
