/*
 * Covers the tip window and the choice of what a battle shows at its start. Windows are opened on
 * an owner inside a test game whose assets decide which tips have pictures and whether the
 * tutorial exists. Paging replaces the picture and the text together, and the switch writes to the
 * player profile, whose tipIndex holds both the next tip and, as -1, the fact that tips are off.
 * The last test runs showGameTip() over a table of profiles to pin the order of notice, tutorial
 * and tip.
 */
#include "game/battle/ui/DKtipWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/layer_color.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/battle/ui/DKnewTowerInfoWindow.h"
#include "game/battle/ui/DKtutorialShow.h"
#include "game/data/DKstrWriter.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/dkProfileFile.h"
#include "tests/support/touch_input.h"
#include "tests/game/battle/ui/tipTestKit.h"

namespace {

const eng::Color3B kOrange{255, 168, 0};
const eng::Color3B kBlack{0, 0, 0};

// The game is not built by the fixture itself: a test must call start() before open(), and can
// first touch the profile in between.
class DKtipWindowTest : public ::testing::Test {
protected:
    // The list names the tips that get a picture; with none given, the windows open without
    // pictures. The tutorial's assets are there in either case.
    void start(std::vector<int> pictures = {})
    {
        game = std::make_unique<tiptest::Game>(std::make_unique<tiptest::Assets>(true, pictures));
    }
    // Opens a window at the given tip and hands it to the owner, so the returned pointer is valid
    // only while the window stays attached. Tests still have to check it for null.
    DKtipWindow* open(int index)
    {
        DKtipWindow* window = DKtipWindow::create("ui/rw_tip_window_1.json", eng::Vec2{0, 0},
                                                  game->owner->report(), index);
        EXPECT_NE(window, nullptr);
        if (window) {
            game->owner->addChild(window, 150);
        }
        game->app->step(0);
        return window;
    }
    // Calls the button handler directly with the widget found by tag, so no touch position or
    // opening animation stands in the way. The assertion leaves only this helper when the button
    // is not found.
    static void press(DKtipWindow& window, int tag)
    {
        eng::Widget* button = window.getRoot()->findChildByTag(tag);
        ASSERT_NE(button, nullptr) << tag;
        window.onBtn(button, 2);
    }
    static eng::Widget* holder(const DKtipWindow& window)
    {
        return window.getRoot()->findChildByName("Panel_scr");
    }

    std::unique_ptr<tiptest::Game> game;
};

}  // namespace

TEST_F(DKtipWindowTest, PagingStopsAtTheFirstAndTheLastTip)
{
    start({0, 1, 13, 14});
    DKtipWindow* window = open(13);
    ASSERT_NE(window, nullptr);
    // Picture numbers are the tip index plus 1000, while the page text counts from one: tip 13 is
    // tip1013.png on page 14/15.
    EXPECT_EQ(window->getTipImage(), "ui/tip1013.png");
    const auto page = [](DKtipWindow& w) {
        const auto* text = dynamic_cast<eng::Text*>(w.getRoot()->getChildByTag(DKtipWindow::kPageTag));
        return text ? text->getString() : "<none>";
    };
    EXPECT_EQ(page(*window), "14/15");
    press(*window, DKtipWindow::kNextTag);
    // The second press comes on the last tip, 14, and must change nothing: paging does not wrap
    // round.
    press(*window, DKtipWindow::kNextTag);
    EXPECT_EQ(window->getTipIndex(), 14);
    EXPECT_EQ(window->getTipImage(), "ui/tip1014.png");
    EXPECT_EQ(page(*window), "15/15");
    // One child in the holder shows that the earlier picture was taken out when the new one came
    // in.
    EXPECT_EQ(holder(*window)->getChildrenCount(), 1u);

    DKtipWindow* first = open(1);
    ASSERT_NE(first, nullptr);
    press(*first, DKtipWindow::kPrevTag);
    press(*first, DKtipWindow::kPrevTag);
    EXPECT_EQ(first->getTipIndex(), 0);
    EXPECT_EQ(first->getTipImage(), "ui/tip1000.png");
    EXPECT_EQ(page(*first), "1/15");
    EXPECT_EQ(holder(*first)->getChildrenCount(), 1u);
}

TEST_F(DKtipWindowTest, TipPictureFillsItsFrameAndTheTextSitsBelowTheScreen)
{
    start({4});
    DKtipWindow* window = open(4);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(holder(*window)->getChildrenCount(), 1u);
    const eng::Node* picture = holder(*window)->getChildren()[0];
    EXPECT_EQ(picture->getPosition(), (eng::Vec2{12, 2}));
    // The picture is scaled on each axis by itself to 652 by 392, whatever its own size, leaving a
    // margin inside the 676 by 400 frame.
    EXPECT_FLOAT_EQ(picture->getContentSize().width * picture->getScaleX(), 676 - 24);
    EXPECT_FLOAT_EQ(picture->getContentSize().height * picture->getScaleY(), 400 - 8);

    DKmsgPop* text = window->getTipPop();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(window->getRoot()->getChildByTag(DKtipWindow::kTipPopTag), text);
    // The text window is centred on half of the 1366 wide screen, at height 100.
    EXPECT_EQ(text->getWindow()->getPosition(), (eng::Vec2{683, 740 - 640}));
}

TEST_F(DKtipWindowTest, AMissingPictureLeavesTheHolderEmptyAndKeepsTheText)
{
    start({3});
    DKtipWindow* window = open(3);
    ASSERT_NE(window, nullptr);
    // Kept only to compare addresses after paging, since the old text is replaced; it is not read
    // through.
    const DKmsgPop* before = window->getTipPop();
    press(*window, DKtipWindow::kNextTag);  // tip 4 has no picture
    EXPECT_EQ(window->getTipIndex(), 4);
    EXPECT_EQ(holder(*window)->getChildrenCount(), 0u);
    EXPECT_NE(window->getTipPop(), nullptr);
    EXPECT_NE(window->getTipPop(), before);
    // A tip without a picture is an ordinary case and must not raise a message box; one that
    // appears is printed with its text.
    for (const auto& box : game->app->platform().getMessageBoxes()) {
        ADD_FAILURE() << box.title << ": " << box.text;
    }
}

TEST_F(DKtipWindowTest, IndexesOutsideTheTipsAreBroughtIn)
{
    start();
    // An index below the range becomes the first tip and one above it the last, so -1 opens tip 0
    // and 99 opens tip 14.
    for (const auto& [given, shown] : std::vector<std::pair<int, int>>{{-1, 0}, {99, 14}}) {
        DKtipWindow* window = open(given);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getTipIndex(), shown) << given;
    }
}

TEST_F(DKtipWindowTest, SwitchTurnsTipsOffAndBackOnFromTheFirst)
{
    start();
    DKplayerdata& profile = DKplayerdata::ref();
    profile.tipIndex = 6;
    DKtipWindow* window = open(6);
    ASSERT_NE(window, nullptr);
    eng::Button* tips = window->getSwitch();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(window->getRoot()->getChildByTag(DKtipWindow::kSwitchTag), tips);
    EXPECT_EQ(tips->getPosition(), (eng::Vec2{400, 680}));
    EXPECT_EQ(tips->getColor(), (eng::Color3B{88, 88, 88}));
    EXPECT_EQ(tips->getTitleColor(), kOrange);
    // A check box at its left, ticked while tips are on.
    const auto box = [&tips] {
        const auto* image = dynamic_cast<eng::ImageView*>(tips->getChildByTag(DKtipWindow::kCheckTag));
        return image ? image->getTexturePath() : "<none>";
    };
    EXPECT_EQ(box(), "ui/check_on.png");

    press(*window, DKtipWindow::kSwitchTag);
    // Switching off overwrites the stored index with -1, so the earlier 6 is lost and switching on
    // again can only start from 0.
    EXPECT_EQ(profile.tipIndex, -1);
    EXPECT_EQ(tips->getTitleColor(), kBlack);
    EXPECT_EQ(box(), "ui/check_off.png");
    press(*window, DKtipWindow::kSwitchTag);
    EXPECT_EQ(profile.tipIndex, 0);
    EXPECT_EQ(tips->getTitleColor(), kOrange);
    EXPECT_EQ(window->getTipIndex(), 6);  // the page on show stays

    // A window opened while tips are off must show that from the start, before any press.
    profile.tipIndex = -1;
    DKtipWindow* off = open(0);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->getSwitch()->getTitleColor(), kBlack);
}

TEST_F(DKtipWindowTest, TheSwitchIsSavedAtOnce)
{
    start();
    // Loading slot 2 decides which file the switch writes to, playerdat2.txt, the one read back
    // below.
    ASSERT_TRUE(DKplayerdata::ref().load(2));
    DKtipWindow* window = open(3);
    ASSERT_NE(window, nullptr);
    // The first press turns tips off and the second turns them on from the first tip, so the saved
    // values are -1 and then 0.
    for (const int expected : {-1, 0}) {
        press(*window, DKtipWindow::kSwitchTag);
        // What the next start of the game reads, with the window still open.
        sProfileRecord onDisk;
        onDisk.init(2);
        const auto text = DKstrWriter::loadEncripted("playerdat2.txt", false, 0, nullptr);
        ASSERT_TRUE(text) << expected;
        ASSERT_TRUE(dkReadProfileText(*text, onDisk));
        EXPECT_EQ(onDisk.tipIndex, expected);
    }
}

TEST_F(DKtipWindowTest, CloseReportsWithTheResultGivenToIt)
{
    start();
    DKtipWindow* window = open(0);
    ASSERT_NE(window, nullptr);
    window->setResult(TAG_TIP_WINDOW);
    // Time passes on both sides of the press, so the window has opened before it is closed and its
    // closing has run before the report is counted.
    game->app->advance(0.5f);
    press(*window, 65535);
    game->app->advance(0.5f);
    EXPECT_EQ(game->owner->count(), 1);
    EXPECT_EQ(game->owner->lastTag(), TAG_TIP_WINDOW);
    EXPECT_EQ(game->owner->getChildrenCount(), 0u);
}

namespace {

// One row of the battle start table: the profile before, whether the tutorial can be played, and
// then the kind shown, whether the pause callback runs, and the tip index left in the profile.
struct BattleStart {
    const char* name;
    std::vector<int> used;  // the profile's tower levels so far
    bool newProfile;
    int tipIndex;
    bool withTutorial;
    DKtipWindow::GameTip shown;
    bool paused;
    int tipIndexAfter;
};

}  // namespace

TEST(DKtipWindowGameTip, BattleStartShowsNoticeThenTutorialThenTip)
{
    // The highest tower levels open to the player. A used level below its cap means a new tower:
    // {1, 1, 1, 0} is behind in the first and last places, while {2, 1, 1, 1} is level with the
    // caps.
    const int caps[4] = {2, 1, 1, 1};
    using Tip = DKtipWindow::GameTip;
    // The rows follow the order of precedence. A new tower comes before the tutorial, and the
    // tutorial before a tip. A new profile whose tutorial cannot be created gets nothing at all,
    // not a tip, and its index stays 3.
    const BattleStart cases[] = {
        {"new towers win", {1, 1, 1, 0}, true, 3, true, Tip::NewTower, false, 3},
        {"first battle", {2, 1, 1, 1}, true, 3, true, Tip::Tutorial, true, 3},
        {"no tutorial armature", {2, 1, 1, 1}, true, 3, false, Tip::None, false, 3},
        {"next tip", {2, 1, 1, 1}, false, 3, true, Tip::Tip, true, 4},
        {"last tip wraps", {2, 1, 1, 1}, false, 14, true, Tip::Tip, true, 0},
        {"tips off", {2, 1, 1, 1}, false, -1, true, Tip::None, false, -1},
    };
    for (const BattleStart& c : cases) {
        // A new game for each row, so windows, reports and pauses of one case cannot leak into the
        // next.
        tiptest::Game game(std::make_unique<tiptest::Assets>(c.withTutorial));
        DKplayerdata& profile = DKplayerdata::ref();
        profile.usedTowers = c.used;
        profile.newProfile = c.newProfile;
        profile.tipIndex = c.tipIndex;
        int pauses = 0;
        const Tip shown = DKtipWindow::showGameTip(*game.owner, caps, game.owner->report(),
                                                   [&pauses] { ++pauses; });
        EXPECT_EQ(shown, c.shown) << c.name;
        // The notice does not pause the battle; the tutorial and the tip each call back exactly
        // once.
        EXPECT_EQ(pauses, c.paused ? 1 : 0) << c.name;
        EXPECT_EQ(profile.tipIndex, c.tipIndexAfter) << c.name;

        eng::Node* window = game.owner->getChildByTag(TAG_TIP_WINDOW);
        // All three kinds carry the same tag, so one lookup finds whichever was shown, and the
        // casts below tell which it is.
        EXPECT_EQ(window != nullptr, c.shown != Tip::None) << c.name;
        if (!window) {
            continue;
        }
        EXPECT_EQ(window->getLocalZOrder(), 150) << c.name;
        if (c.shown == Tip::NewTower) {
            auto* notice = dynamic_cast<DKnewTowerInfoWindow*>(window);
            ASSERT_NE(notice, nullptr);
            // Showing the notice raises the used levels to the caps, so the same towers are not
            // announced again.
            EXPECT_EQ(profile.usedTowers, (std::vector<int>{2, 1, 1, 1}));
            EXPECT_TRUE(profile.newProfile) << "the tutorial waits for the next battle";
        } else if (c.shown == Tip::Tutorial) {
            EXPECT_NE(dynamic_cast<DKtutorialShow*>(window), nullptr);
            EXPECT_FALSE(profile.newProfile);
        } else {
            auto* tip = dynamic_cast<DKtipWindow*>(window);
            ASSERT_NE(tip, nullptr);
            // The window shows the tip stored before the call, while the profile has already moved
            // on: tip 3 is on show with 4 stored, and after 14 comes 0.
            EXPECT_EQ(tip->getTipIndex(), c.tipIndex);
            EXPECT_EQ(tip->getResult(), TAG_TIP_WINDOW);
            ASSERT_NE(tip->getBackLayer(), nullptr);
            // The start tip holds nobody up: a tap anywhere closes it and
            // reports, as its close button does.
            EXPECT_TRUE(tip->isClosingOnAnyTap());
            game.app->advance(0.5f);
            test::tap(1, {30, 30});
            game.app->advance(0.5f);
            EXPECT_EQ(game.owner->getChildByTag(TAG_TIP_WINDOW), nullptr) << c.name;
            EXPECT_EQ(game.owner->lastTag(), TAG_TIP_WINDOW) << c.name;
        }
    }
}
