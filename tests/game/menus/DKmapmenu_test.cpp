/*
 * Drives the map menu in a headless app with a small JSON layout and checks how it answers button
 * events and the reports of its sub-windows. Player progress sits in the shared DKplayerdata, and
 * open() already acts on the balances and the pending cartoon, so tests that depend on these set
 * them before calling it. Results show up in the labels, in the profile's fields and in two
 * recorders: owner for the menu's general reports, mapOwner for those meant for the world map.
 */
#include "game/menus/DKmapmenu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/DKgamedata.h"
#include "game/menus/DKcartoonShow.h"
#include "game/menus/DKstartSetup.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "tests/support/menu_fixture.h"

namespace {

// The tests find widgets by these names and tags, so both must match what the menu looks up.
// Children are placed relative to their group: Button_shop at -50 in a group at 1024 lands at x
// 974, inside the right edge. The captions start as "?" so that one the menu fails to fill is
// noticed.
const char* const kLayout = R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {
    "type": "Panel",
    "children": [
      {"type": "Panel", "name": "group_left", "position": [0, 600], "size": [300, 160], "children": [
        {"type": "Button", "name": "Button_player", "position": [60, 140], "size": [100, 30], "children": [
          {"type": "Text", "name": "Label_cash", "text": "0"}]},
        {"type": "Button", "name": "Button_star", "position": [200, 140], "size": [100, 30], "children": [
          {"type": "Text", "name": "Label_star", "text": "0"}]},
        {"type": "Panel", "name": "Panel_mapview_pos", "position": [20, 10], "size": [100, 80]}]},
      {"type": "Panel", "name": "group_right", "position": [1024, 600], "size": [100, 160], "children": [
        {"type": "Button", "name": "Button_shop", "tag": 101, "position": [-50, 140], "size": [80, 30], "children": [
          {"type": "Text", "name": "caption", "tag": 69000, "text": "?"}]},
        {"type": "Button", "name": "Button_upgrade", "tag": 102, "position": [-50, 100], "size": [80, 30], "children": [
          {"type": "Text", "name": "caption", "tag": 69000, "text": "?"}]},
        {"type": "Button", "name": "Button_wiki", "tag": 103, "position": [-50, 60], "size": [80, 30], "children": [
          {"type": "Text", "name": "caption", "tag": 69000, "text": "?"}]}]},
      {"type": "Button", "name": "Button_start", "tag": 100, "position": [900, 60], "size": [120, 60]},
      {"type": "Button", "name": "Button_title", "tag": 65694, "position": [60, 60], "size": [60, 60]}
    ]
  }
})";

class DKmapmenuTest : public test::MenuFixture {
protected:
    // Only the app and the layout file are made here. The menu waits for open(), which lets a test
    // prepare the profile first.
    void SetUp() override
    {
        startApp();
        layout = writeLayoutFile("mapmenu.json", kLayout);
    }
    void open()
    {
        menu = DKmapmenu::create(layout.c_str(), {0, 0}, toOwner());
        ASSERT_NE(menu, nullptr);
        // The world map hears the menu on a report of its own.
        mapOwner = test::ReportRecorder::create();
        app->scene().addChild(mapOwner);
        // Set before the menu is shown, so a report sent while it is being shown would reach the
        // recorder too.
        menu->setMapReport(mapOwner->report());
        showUnderOwner(menu);
    }
    eng::Widget* find(const char* name) const { return menu->getRoot()->findChildByName(name); }
    std::string text(const char* name) const { return textOf(menu->getRoot(), name); }

    std::string layout;
    test::ReportRecorder* mapOwner = nullptr;  // a child of the scene
    DKmapmenu* menu = nullptr;
};

}  // namespace

TEST_F(DKmapmenuTest, ShowsBalancesAndCaptionsAndSwitchesTheStarButtonOff)
{
    DKplayerdata::ref().zcoin = 1234;
    DKplayerdata::ref().zstar = 17;
    open();
    EXPECT_EQ(text("Label_cash"), "1234");
    EXPECT_EQ(text("Label_star"), "17");
    EXPECT_FALSE(find("Button_star")->isTouchEnabled());
    const char* captions[] = {"SHOP", "UPGRADE", "ZOMBIE DEX"};
    // The tag gives the index of the caption: 102 - 101 = 1, which is "UPGRADE".
    for (int tag = 101; tag <= 103; ++tag) {
        auto* caption = dynamic_cast<eng::Text*>(
            menu->getRoot()->findChildByTag(tag)->findChildByTag(69000));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getString(), captions[tag - 101]);
    }
    // Balances are refreshed by every sub-window report; the star box the
    // upgrade screens hide (they show their own there) comes back.
    DKplayerdata::ref().zcoin = 5;
    // The new zcoin is written straight to the profile and the box is hidden first, so the changed
    // label and the visible box below can only come from the close report.
    menu->showStarBox(false);
    EXPECT_FALSE(find("Button_star")->isVisible());
    menu->onSubWindowBtn(taggedNode(TAG_CLOSE));
    EXPECT_EQ(text("Label_cash"), "5");
    EXPECT_TRUE(find("Button_star")->isVisible());
}

TEST_F(DKmapmenuTest, SubWindowResultsGoToTheOwnerOrTheWorldMap)
{
    open();
    // The set-up's start is translated: the owner gets the menu itself as sender with
    // TAG_START_BATTLE, not the node that reported.
    menu->onSubWindowBtn(taggedNode(DKstartSetup::TAG_SETUP_START));
    EXPECT_EQ(owner->count(), 1);
    EXPECT_EQ(owner->lastSender(), menu);
    EXPECT_EQ(owner->lastTag(), TAG_START_BATTLE);

    // A return to the title is passed on unchanged, with the reporting node still the sender.
    eng::Node* back = taggedNode(TAG_BACK_TO_TITLE);
    menu->onSubWindowBtn(back);
    EXPECT_EQ(owner->count(), 2);
    EXPECT_EQ(owner->lastSender(), back);

    menu->onSubWindowBtn(taggedNode(TAG_SAVE_RELOADED));  // a save came back from the cloud
    EXPECT_EQ(mapOwner->count(), 1);
    EXPECT_EQ(mapOwner->lastTag(), 85134);

    // A tag the menu does not know must reach neither listener. The unchanged owner count also
    // shows that the reload above went to the map alone.
    menu->onSubWindowBtn(taggedNode(4711));
    EXPECT_EQ(owner->count(), 2);
    EXPECT_EQ(mapOwner->count(), 1);
}

TEST_F(DKmapmenuTest, PendingCartoonIsMarkedViewedAndClearedWhenItEnds)
{
    DKplayerdata& profile = DKplayerdata::ref();
    profile.stageId = 12;
    profile.pendingCartoon = 3;
    open();
    // Viewed is set by the time open() returns, before any report that the cartoon has ended.
    EXPECT_TRUE(profile.isCartoonViewed(3));
    menu->onSubWindowBtn(taggedNode(65657));
    EXPECT_EQ(profile.pendingCartoon, 0);
}

TEST_F(DKmapmenuTest, StartNeedsASelectedLocationAndMarksTheIntroCartoonOnce)
{
    DKplayerdata& profile = DKplayerdata::ref();
    // With -1 no location is selected, so even a full release on START must leave the intro
    // cartoon unmarked.
    profile.stageId = -1;
    open();
    eng::Widget* start = menu->getRoot()->findChildByTag(100);
    menu->onUiControl(UICTRL_BUTTON, 2, start);
    EXPECT_FALSE(profile.isCartoonViewed(1));

    profile.stageId = 11;
    menu->onUiControl(UICTRL_BUTTON, 0, start);  // a press alone does nothing
    EXPECT_FALSE(profile.isCartoonViewed(1));
    // Event 2 is the release, the one that counts; 0 above is the press.
    menu->onUiControl(UICTRL_BUTTON, 2, start);
    EXPECT_TRUE(profile.isCartoonViewed(1));
    // START itself tells the owner nothing. The battle is announced when the set-up window reports
    // its start.
    EXPECT_EQ(owner->count(), 0);
}

// A new player's START opens the intro cartoon; one whose first page is
// missing is skipped with one message, and the mission set-up opens as after
// the cartoon (it did nothing before).
TEST_F(DKmapmenuTest, AnIntroCartoonThatCannotOpenIsSkippedToTheMissionSetUp)
{
    DKplayerdata& profile = DKplayerdata::ref();
    profile.stageId = 11;
    open();
    // Messages from building the menu are dropped here, so the two counted below belong to START
    // alone.
    app->platform().clearMessageBoxes();
    menu->onUiControl(UICTRL_BUTTON, 2, menu->getRoot()->findChildByTag(100));
    // The second message is the set-up's layout, which this test leaves out.
    ASSERT_EQ(app->platform().getMessageBoxes().size(), 2u);
    EXPECT_NE(app->platform().getMessageBoxes()[0].text.find("scene/zombiecomic_pg1.zip"),
              std::string::npos);
    int viewers = 0;
    int setups = 0;
    // The windows are direct children of the menu, so a cast on each child counts them; a match
    // adds 1. A viewer that failed to open must not be left among them.
    for (eng::Node* child : menu->getChildren()) {
        viewers += dynamic_cast<DKcartoonShow*>(child) != nullptr;
        setups += dynamic_cast<DKstartSetup*>(child) != nullptr;
    }
    EXPECT_EQ(viewers, 0);
    EXPECT_EQ(setups, 1);
}

// A pending cartoon that cannot open is not asked for again.
TEST_F(DKmapmenuTest, APendingCartoonThatCannotOpenIsDropped)
{
    DKplayerdata& profile = DKplayerdata::ref();
    profile.stageId = 12;
    profile.pendingCartoon = 5;
    open();
    // No end report is sent in this test: open() alone has to clear the field.
    EXPECT_EQ(profile.pendingCartoon, 0);
}

TEST_F(DKmapmenuTest, BackButtonAsksTheOwnerForTheTitle)
{
    open();
    // The same request can also come from a sub-window's report; here it starts at the menu's own
    // button, looked up by its tag.
    menu->onUiControl(UICTRL_BUTTON, 2, menu->getRoot()->findChildByTag(TAG_BACK_TO_TITLE));
    EXPECT_EQ(owner->count(), 1);
    EXPECT_EQ(owner->lastTag(), TAG_BACK_TO_TITLE);
}

TEST_F(DKmapmenuTest, MapviewPositionIsTheWorldPositionOfItsAnchorPoint)
{
    open();
    eng::Widget* place = find("Panel_mapview_pos");
    EXPECT_EQ(menu->getMapviewWorldPos(), place->convertToWorldSpace(place->getAnchorPointInPoints()));
    // Guards against a comparison of two unset values: the panel sits at (20, 10) in a group at
    // (0, 600), so its point cannot be the origin.
    EXPECT_NE(menu->getMapviewWorldPos(), (eng::Vec2{0, 0}));
}
