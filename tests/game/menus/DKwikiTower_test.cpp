/*
 * Checks the wiki page that shows four kinds of towers with five levels each. The profile holds
 * the highest level used of each kind, and the page darkens and disables the levels above it.
 * Tapping an open level moves a cursor onto it and opens a description pop, which a tap on the
 * background closes again. Tests call open() with the used levels, or build the page themselves
 * when they need to hear its reports.
 */
#include "game/menus/DKwikiTower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkDevMode.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/touch_input.h"

namespace {

// Level l of kind k at x 100 + 120 l; kinds run down from y 600 in steps of 150,
// so kinds 1 and 2 lie in the upper half of the screen, 3 and 4 in the lower.
std::string towerLayout()
{
    // Tag and place both follow from kind and level: level 2 of kind 1 is tag 102 at (340, 600),
    // and level 3 of kind 3 is tag 303 at (460, 300). Each entry starts with a comma because it
    // follows the unlock button in the list.
    std::string buttons;
    for (int kind = 1; kind <= 4; ++kind) {
        for (int level = 1; level <= 5; ++level) {
            buttons += R"(,{"type": "Button", "name": "Button_)" + std::to_string(kind * 100 + level) +
                       R"(", "tag": )" + std::to_string(kind * 100 + level) +
                       R"(, "position": [)" + std::to_string(100 + 120 * level) + ", " +
                       std::to_string(600 - 150 * (kind - 1)) + R"(], "size": [90, 90]})";
        }
    }
    // The cursor is parked at y 1000, above the 768 high screen, and disabled. The labels hold "x"
    // so that a test can see the page put its own text there.
    return R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {
    "type": "Panel",
    "children": [
      {"type": "Panel", "name": "Panel_root", "size": [1024, 768], "children": [
        {"type": "Text", "name": "Label_title", "text": "x", "position": [512, 700]},
        {"type": "Text", "name": "Label_gun", "text": "x", "position": [100, 600]},
        {"type": "Text", "name": "Label_molotov", "text": "x", "position": [100, 450]},
        {"type": "Text", "name": "Label_barracks", "text": "x", "position": [100, 300]},
        {"type": "Text", "name": "Label_mine", "text": "x", "position": [100, 150]},
        {"type": "Panel", "name": "cursor", "position": [220, 1000], "size": [100, 100],
         "anchor": [0.5, 0.5], "enabled": false},
        {"type": "Button", "name": "Button_unlock", "tag": 66124, "position": [950, 60], "size": [80, 50]})" +
           buttons + R"(]},
      {"type": "Panel", "name": "group_right", "position": [1024, 0], "size": [10, 10], "children": [
        {"type": "Button", "name": "Button_close", "tag": 65535, "position": [-50, 720], "size": [60, 60]}]}
    ]
  }
})";
}

class DKwikiTowerTest : public test::MenuFixture {
protected:
    void SetUp() override
    {
        startApp(assets.root());
        assets.addFile("ui/rw_wiki_tower_1.json", towerLayout());
    }
    // Takes the highest used level for kinds 1 to 4 in that order, with 0 for a kind never used.
    // It goes into the profile before the page is created.
    void open(std::vector<int> used)
    {
        DKplayerdata::ref().usedTowers = std::move(used);
        page = DKwikiTower::create("ui/rw_wiki_tower_1.json", {0, 0}, sReport{});
        ASSERT_NE(page, nullptr);
        app->scene().addChild(page);
        app->advance(0.2f);
    }
    eng::Widget* button(int tag) const { return page->getRoot()->findChildByTag(tag); }
    static eng::Vec2 centre(const eng::Widget* widget) { return centreOf(widget); }
    void tapWidget(const eng::Widget* widget) { tapOn(widget, 0.3f); }
    // Null when no description is open. A pop that is still closing is returned too, so tests ask
    // isClosing() where that matters.
    DKmsgPop* pop() const { return dynamic_cast<DKmsgPop*>(page->getChildByTag(10001)); }

    test::DataAssets assets;
    DKwikiTower* page = nullptr;
};

}  // namespace

TEST_F(DKwikiTowerTest, ShowAllIsADeveloperAidHiddenFromPlayers)
{
    open({2, 5, 1, 0});
    // Hidden and also closed to touch, so a tap on its place cannot unlock anything either.
    EXPECT_FALSE(button(DKwikiTower::TAG_UNLOCK_ALL)->isVisible());
    EXPECT_FALSE(button(DKwikiTower::TAG_UNLOCK_ALL)->isTouchEnabled());
}

TEST_F(DKwikiTowerTest, LevelsAboveTheHighestUsedAreDarkUntilShownAllInTheViewOnly)
{
    // Set before the page is created, because the button's state is checked and used right after
    // opening.
    dkSetDevMode(true);  // SHOW ALL is shown in developer mode only
    open({2, 5, 1, 0});
    for (int kind = 1; kind <= 4; ++kind) {
        const int used[] = {2, 5, 1, 0};
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(kind * 100 + level);
            eng::Widget* b = button(kind * 100 + level);
            auto* frame = dynamic_cast<eng::ImageView*>(b->getChildByTag(DKwikiTower::TAG_FRAME));
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->getPosition(), b->getAnchorPointInPoints());
            // With 2, 5, 1, 0 used, kind 1 is locked from level 3, kind 2 not at all, kind 3 from
            // level 2 and kind 4 entirely.
            const bool locked = level > used[kind - 1];
            EXPECT_EQ(b->isTouchEnabled(), !locked);
            EXPECT_EQ(b->getColor(), locked ? eng::Color3B(45, 45, 45) : eng::Color3B::White);
            EXPECT_EQ(frame->getColor(), locked ? eng::Color3B(88, 88, 88) : eng::Color3B::White);
        }
    }
    auto* gun = dynamic_cast<eng::Text*>(page->getRoot()->findChildByName("Label_gun"));
    EXPECT_EQ(gun->getString(), "Gun tower");

    // A locked level cannot be pressed: no description.
    tapWidget(button(103));
    EXPECT_EQ(pop(), nullptr);

    tapWidget(button(DKwikiTower::TAG_UNLOCK_ALL));
    // All four of these were locked before the tap, and 401 and 405 belong to a kind that was
    // never used.
    for (int id : {103, 105, 401, 405}) {
        EXPECT_TRUE(button(id)->isTouchEnabled());
        EXPECT_EQ(button(id)->getColor(), eng::Color3B::White);
        EXPECT_EQ(button(id)->getChildByTag(DKwikiTower::TAG_FRAME)->getColor(),
                  eng::Color3B::White);
    }
    // Showing all must not touch the profile, or the player's real progress would be overwritten
    // by a look at the wiki.
    EXPECT_EQ(DKplayerdata::ref().usedTowers, (std::vector<int>{2, 5, 1, 0}));
    tapWidget(button(105));
    EXPECT_NE(pop(), nullptr);
}

TEST_F(DKwikiTowerTest, TheDescriptionStaysForTheSameLevelAndTheBackgroundClosesIt)
{
    open({5, 5, 5, 5});
    eng::Widget* cursor = page->getCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(cursor->isEnabled());

    // Upper half: the pop opens below the button.
    tapWidget(button(102));
    DKmsgPop* first = pop();
    ASSERT_NE(first, nullptr);
    // Held, so a new pop can never reuse the address of a freed first one.
    const eng::RefPtr<DKmsgPop> holdFirst(first);
    const float h = first->getWindowSize().height;
    // The pop's near edge lies 60 from the button's position. A pop 200 high would be centred at
    // 600 - 160 = 440, and x stays at the button's own 340.
    EXPECT_FLOAT_EQ(first->getWindow()->getPositionY(), 600 - (h * 0.5f + 60));
    EXPECT_FLOAT_EQ(first->getWindow()->getPositionX(), 340);
    EXPECT_EQ(first->getUserData(), button(102));
    EXPECT_TRUE(cursor->isEnabled());
    EXPECT_EQ(cursor->getPosition(), button(102)->getPosition());
    EXPECT_FLOAT_EQ(cursor->getScaleX(), 0.95f);

    tapWidget(button(102));
    // A second tap on the same level keeps the very same pop and does not build a new one.
    EXPECT_EQ(pop(), first);

    // Lower half: a new pop above the other button.
    tapWidget(button(303));
    DKmsgPop* second = pop();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // h was measured on the first pop, so this also expects both pops to have the same height. The
    // sign is turned round because 300 is below the middle of the screen.
    EXPECT_FLOAT_EQ(second->getWindow()->getPositionY(), 300 + (h * 0.5f + 60));
    EXPECT_EQ(cursor->getPosition(), button(303)->getPosition());

    // This corner holds no button, so the tap reaches the background. The cursor then goes back to
    // its parking height and is disabled again.
    test::tap(1, {40, 40});
    app->advance(0.5f);
    EXPECT_EQ(pop(), nullptr);
    EXPECT_FLOAT_EQ(cursor->getPositionY(), 1000);
    EXPECT_FALSE(cursor->isEnabled());
}

TEST_F(DKwikiTowerTest, TappingALevelWhileItsPopClosesOpensItAgain)
{
    open({5, 5, 5, 5});
    tapWidget(button(201));
    ASSERT_NE(pop(), nullptr);
    test::tap(1, {40, 40});
    // The pop is marked as closing at once but is still a child of the page, which is the moment
    // this test needs for the next tap.
    ASSERT_TRUE(pop()->isClosing());
    tapWidget(button(201));
    ASSERT_NE(pop(), nullptr);
    EXPECT_FALSE(pop()->isClosing());
    // Waits long enough for the old closing to run out, which must not remove the pop that now
    // belongs to the new tap.
    app->advance(1.0f);
    EXPECT_NE(pop(), nullptr);
}

TEST_F(DKwikiTowerTest, OnlyTowerLevelsHaveADescriptionAndPopsStayOnTheScreen)
{
    open({5, 5, 5, 5});
    // 100 and 106 have levels just below 1 and above 5, 150 is far out of range, and 501 and 599
    // name a fifth kind. The button passed is a real one, so only the id can be the reason for
    // refusal.
    for (int id : {100, 106, 150, 501, 599}) {
        page->showDesc(id, button(101));
        EXPECT_EQ(pop(), nullptr) << id;
    }
    // The leftmost level near the top: the pop is pushed back inside the screen.
    page->showDesc(101, button(101));
    ASSERT_NE(pop(), nullptr);
    // Button 101 is at x 220, so a pop wider than 440 centred on it would cross the left edge. The
    // small margins allow for float rounding.
    eng::ImageView* frame = pop()->getWindow();
    EXPECT_GE(frame->getPositionX() - frame->getContentSize().width * 0.5f, -0.01f);
    EXPECT_LE(frame->getPositionX() + frame->getContentSize().width * 0.5f, 1024.01f);
}

TEST_F(DKwikiTowerTest, LeavingTheStageReportsACloseEvenAfterTheWindowReported)
{
    // Created in the test because open() gives the page an empty report. It is declared before the
    // page exists and lives until the end of the test.
    eng::RefPtr<test::ReportRecorder> listener(test::ReportRecorder::create());
    DKplayerdata::ref().usedTowers = {1, 1, 1, 0};
    page = DKwikiTower::create("ui/rw_wiki_tower_1.json", {0, 0},
                               listener->report());
    ASSERT_NE(page, nullptr);
    page->setTag(77);
    app->scene().addChild(page);
    app->advance(0.2f);
    tapWidget(page->getRoot()->findChildByTag(TAG_CLOSE));
    // Once for the close button and once for leaving the stage. Nothing here holds a reference to
    // the page, so the checks after the tap go through the listener and the scene.
    EXPECT_EQ(listener->tags, (std::vector<int>{TAG_CLOSE, TAG_CLOSE}));
    // The page was added with tag 77, so this looks for a page left on the scene under the tag of
    // its report.
    EXPECT_EQ(app->scene().getChildByTag(TAG_CLOSE), nullptr);
}
