/*
 * Exercises the battle HUD: its weapon bar, start and pause buttons, extra weapon menu, newcomer
 * notice, info panel and speed switch. The fixture gives the HUD two separate receivers, `owner`
 * for its menu buttons and `weapons` for fired weapons, so a test can tell which route a touch
 * took. Slots and stocks live in the shared player profile and are read when the HUD is created,
 * so a test that changes them does so before calling `open`. After that, touches are sent at fixed
 * screen positions and time is advanced by hand, and the results are read from the receivers, the
 * buttons and the panel's texts.
 */
#include "game/battle/ui/DKuiMain.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/director/director.h"
#include "engine/menus/menu_item.h"
#include "engine/progress/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text_bmfont.h"
#include "game/battle/ui/DKbtn.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKmainUi.h"
#include "game/data/DKgamedata.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkGameSpeed.h"
#include "tests/game/battle/ui/hudTestKit.h"
#include "tests/support/touch_input.h"

namespace {

class DKuiMainTest : public hudtest::HudTest {
protected:
    DKuiMainTest()
    {
        owner = hudtest::Owner::create();
        weapons = hudtest::Owner::create();
        app->scene().addChild(owner);
        app->scene().addChild(weapons);
        // A plain node is enough for the map here; one test gives it a size and scale to check
        // that the HUD's screen places do not depend on them.
        map = eng::Node::create();
        app->scene().addChild(map);
        DKplayerdata& player = DKplayerdata::ref();
        // The first two entries are the hero and a companion slot as far as the bar is concerned:
        // weapon buttons are built from index 2 onwards.
        player.slots = {8001, 4011, 3031, 2011, 1101};
        player.items = {{8001, 1}, {4011, 1}, {3031, 1}, {2011, 1}, {1101, 1}};
    }
    DKuiMain* open()
    {
        hud = DKuiMain::create(map, owner->report(), weapons->report());
        EXPECT_NE(hud, nullptr);
        if (hud) {
            // Placed above the receivers and the map, which are added at the default order.
            app->scene().addChild(hud, 100);
        }
        // Runs one frame without letting time pass, so no cool-down or countdown has moved when a
        // test starts.
        app->step(0);
        return hud;
    }
    // Start Wave stands 66 in from the bottom-right corner, moved in just
    // enough to keep its caption whole on screen (4 clear of the edges).
    static void expectStartInItsCorner(const eng::Node& start, eng::Size screen)
    {
        const eng::Vec2 at = world(&start);
        EXPECT_LE(at.x, screen.width - 66.0f + 0.01f);
        EXPECT_GE(at.y, 66.0f - 0.01f);
        // Adds the shift to the left and the shift upwards, so the button may move a little in
        // both directions but not drift off by 40 or more in total.
        EXPECT_LT(screen.width - 66.0f - at.x + at.y - 66.0f, 40.0f) << "near its corner";
        for (const eng::Node* part : start.getChildren()) {
            // Child boxes are in the button's own space, so they are converted before being
            // compared with the screen. Only the two bottom corners are needed, because the
            // caption can leave the screen only at the bottom or the right here.
            const eng::Rect box = part->getBoundingBox();
            const eng::Vec2 low = start.convertToWorldSpace(box.origin);
            const eng::Vec2 high = start.convertToWorldSpace(box.origin + eng::Vec2{box.size.width, 0});
            // Taking the smaller y and the larger x of the two corners keeps the check valid
            // should a part be rotated or mirrored.
            EXPECT_GE(std::min(low.y, high.y), 4.0f - 0.01f);
            EXPECT_LE(std::max(low.x, high.x), screen.width - 4.0f + 0.01f);
        }
    }

    static eng::Vec2 world(const eng::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Searches the main bar, which includes the start button; the extra weapons are kept in a list
    // of their own and are not found here. A HUD must be open.
    DKbtnSpawn* button(int tag) const
    {
        for (DKbtnSpawn* btn : hud->getBtns()) {
            if (btn->getTag() == tag) {
                return btn;
            }
        }
        return nullptr;
    }
    // Firing an aimable weapon takes a whole gesture: press on its button, move to the target and
    // lift there.
    void drag(eng::Vec2 from, eng::Vec2 to)
    {
        test::touchDown(1, from);
        test::touchMove(1, to);
        test::touchUp(1, to);
    }

    hudtest::Owner* owner = nullptr;
    hudtest::Owner* weapons = nullptr;
    eng::Node* map = nullptr;
    DKuiMain* hud = nullptr;
};

std::vector<int> tagsOf(const std::vector<DKbtnSpawn*>& btns)
{
    // Keeps the order of the buttons, so comparing the result also checks their places in the bar.
    std::vector<int> out;
    for (const DKbtnSpawn* btn : btns) {
        out.push_back(btn->getTag());
    }
    return out;
}

TEST_F(DKuiMainTest, LaysOutTheWeaponsSwappedTheStartAndThePauseButton)
{
    ASSERT_NE(open(), nullptr);
    // Slots 2..4 hold 3031, 2011, 1101; the first two change places.
    EXPECT_EQ(tagsOf(hud->getBtns()), (std::vector<int>{2011, 3031, 1101, 21019}));
    // The weapons stand 140 apart, at x 80, 220 and 360. The fourth entry is the start button,
    // which has its own place and is left out.
    for (int i = 0; i < 3; ++i) {
        const eng::Vec2 at = world(hud->getBtns()[i]);
        EXPECT_FLOAT_EQ(at.x, 80.0f + 140.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(at.y, 66.0f);
        EXPECT_EQ(hud->getBtns()[i]->getLocalZOrder(), 1);
    }
    DKbtnSpawn* start = hud->getStartBtn();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isAimable());
    expectStartInItsCorner(*start, {1280, 720});
    EXPECT_EQ(hud->getWepMenuBtn(), nullptr) << "no extra weapons owned";

    // The cast gives null if the tag is missing or belongs to another kind of node, so the next
    // check covers both.
    auto* pause = dynamic_cast<eng::MenuItemSprite*>(
        hud->getChildren().front()->getChildByTag(TAG_PAUSE));
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(world(pause).x, 1280.0f - 74.0f);
    EXPECT_FLOAT_EQ(world(pause).y, 720.0f - 74.0f);
    EXPECT_EQ(pause->getSelectedImage()->getColor(), eng::Color3B(100, 100, 100));

    // A bomb run's marker is squashed; the accuracy strike's is not.
    EXPECT_FLOAT_EQ(button(2011)->getAimPoint()->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(button(3031)->getAimPoint()->getScaleY(), 1.0f);
    EXPECT_EQ(hud->getUiArmatures(), (std::vector<std::string>{"aim1", "aim2"}));
    // A missing resource is announced in a message box, so any box here means that the HUD failed
    // to find something; its text goes into the failure.
    for (const auto& box : app->platform().getMessageBoxes()) {
        ADD_FAILURE() << box.title << ": " << box.text;
    }
}

TEST_F(DKuiMainTest, ScreenPlacesHoldOnAScaledMap)
{
    // Scaled, the map measures 1000 x 1.28 = 1280 by 600 x 1.2 = 720 and covers the screen
    // exactly. The two factors differ, so a place corrected with the wrong axis would show up.
    map->setContentSize({1000, 600});
    map->setAnchorPoint({0.5f, 0.5f});
    map->setPosition({640, 360});
    map->setScale(1.28f, 1.2f);
    ASSERT_NE(open(), nullptr);
    const eng::Vec2 first = world(hud->getBtns()[0]);
    EXPECT_NEAR(first.x, 80.0f, 0.01f);
    EXPECT_NEAR(first.y, 66.0f, 0.01f);
    expectStartInItsCorner(*hud->getStartBtn(), {1280, 720});
    hud->showNewZombieBtn(5);
    const eng::Vec2 notice = world(hud->getNewZombieBtn());
    EXPECT_NEAR(notice.x, 120.0f, 0.01f);
    EXPECT_NEAR(notice.y, 660.0f, 0.01f);
    // The panel hangs from the screen's top-left corner.
    const eng::Node* root = hud->getMainUi()->getRoot();
    // The root's top-left corner in its own space is x 0 at its full height, as y grows upwards.
    const eng::Vec2 topLeft = root->convertToWorldSpace({0, root->getContentSize().height});
    EXPECT_NEAR(topLeft.x, 0.0f, 0.01f);
    EXPECT_NEAR(topLeft.y, 720.0f, 0.01f);
}

TEST_F(DKuiMainTest, EmptySlotsAndUsedUpConsumablesCloseRanks)
{
    struct Case {
        std::vector<int> slots;
        std::vector<int> tags;
    };
    // An entry with a count of 0 differs from a missing one: the item is known but used up, and
    // its slot must be skipped like an empty one.
    DKplayerdata::ref().items[2102] = 0;
    for (const Case& c : {
             Case{{8001, 4011, 2102, 3031, 1101}, {3031, 1101}},
             Case{{8001, 4011, 3031}, {3031}},
             Case{{8001, 4011, 0, 2011}, {2011}},
             Case{{8001}, {}},
         }) {
        DKplayerdata::ref().slots = c.slots;
        ASSERT_NE(open(), nullptr);
        std::vector<int> expected = c.tags;
        expected.push_back(21019);
        EXPECT_EQ(tagsOf(hud->getBtns()), expected);
        // Stops before the last button, which is the start button. The rest must sit side by side
        // from x 80 with no gap for a skipped slot.
        for (std::size_t i = 0; i + 1 < hud->getBtns().size(); ++i) {
            EXPECT_FLOAT_EQ(world(hud->getBtns()[i]).x, 80.0f + 140.0f * static_cast<float>(i));
        }
        // Takes the HUD out before the next case, so that two never stand in the scene together.
        hud->removeFromParent();
    }
}

TEST_F(DKuiMainTest, AMissingAimArmatureIsReportedAndTheButtonStays)
{
    // Changes the loaded definition in place, so it has to come before `open`, which looks the
    // armature up.
    std::strcpy(DKgamedata::ref().getItemDef(1101)->aimpoint_ani, "aim_none");
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(app->platform().getMessageBoxes().size(), 1u);
    EXPECT_EQ(app->platform().getMessageBoxes()[0].title, "ERROR: Armature not Found");
    EXPECT_EQ(app->platform().getMessageBoxes()[0].text, "aim_none");
    ASSERT_NE(button(1101), nullptr);
    EXPECT_EQ(button(1101)->getAimPoint(), nullptr);
}

TEST_F(DKuiMainTest, LeavingDropsTheAimArmaturesAndTheGoldReport)
{
    ASSERT_NE(open(), nullptr);
    // The HUD uses slot 0 of the gold reports; the tower menu has slot 1, so both can listen at
    // once.
    EXPECT_EQ(DKplayerdata::ref().goldReport[0].target, hud);
    hud->removeFromParent();
    app->step(0);
    // The aim armatures belong to this HUD, so its removal must take them out of the shared cache.
    EXPECT_EQ(eng::ArmatureDataCache::get()->getArmatureData("aim1"), nullptr);
    EXPECT_EQ(eng::ArmatureDataCache::get()->getArmatureData("aim2"), nullptr);
    EXPECT_TRUE(DKplayerdata::ref().goldReport[0].isEmpty());
    DKplayerdata::ref().setGold(10, false);  // no one to call, nothing freed is touched
}

TEST_F(DKuiMainTest, WeaponsReportThroughTheWeaponReportAndMenuButtonsThroughTheHudReport)
{
    ASSERT_NE(open(), nullptr);
    // Starts on the first button at x 80, which holds 2011 because of the swap, and ends in the
    // open field.
    drag({80, 66}, {400, 400});
    EXPECT_EQ(weapons->tags, std::vector<int>{2011});
    EXPECT_TRUE(owner->tags.empty());

    audio.clearCalls();
    test::tap(1, {1214, 66});
    EXPECT_EQ(owner->tags, std::vector<int>{21019});
    EXPECT_EQ(effects(), (std::vector<int>{1, 0})) << "the press, then the HUD's click";

    // A point inside the pause button, whose centre is at (1206, 646).
    test::tap(1, {1200, 640});
    EXPECT_EQ(owner->tags, (std::vector<int>{21019, 21020}));
    EXPECT_EQ(weapons->tags.size(), 1u);
}

TEST_F(DKuiMainTest, TheExtraWeaponMenuTogglesAndSharesTheFiredCoolDown)
{
    DKplayerdata& player = DKplayerdata::ref();
    // Owned but in no slot, which is what makes the extra weapon menu appear; with the fixture's
    // default items it is absent.
    player.items[2101] = 1;
    player.items[2102] = 2;
    ASSERT_NE(open(), nullptr);
    DKbtnSpawn* menu = hud->getWepMenuBtn();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTag(), 20104);
    EXPECT_FALSE(menu->isAimable());
    EXPECT_FLOAT_EQ(world(menu).y, 196.0f);
    ASSERT_EQ(tagsOf(hud->getExBtns()), (std::vector<int>{2101, 2102}));
    for (DKbtnSpawn* btn : hud->getExBtns()) {
        // Hidden extras are parked far below the screen instead of being made invisible, so their
        // position is what tells open from closed.
        EXPECT_FLOAT_EQ(btn->getPositionY(), -500.0f) << "hidden at first";
        EXPECT_EQ(btn->getLocalZOrder(), 2);
    }

    test::tap(1, {80, 196});
    // The extras stack upwards from the menu button at 196 in steps of 140: 336, then 476.
    EXPECT_FLOAT_EQ(world(hud->getExBtns()[0]).y, 336.0f);
    EXPECT_FLOAT_EQ(world(hud->getExBtns()[1]).y, 476.0f);
    test::tap(1, {80, 196});
    EXPECT_FLOAT_EQ(hud->getExBtns()[0]->getPositionY(), -500.0f);
    // The third tap opens the menu again for the drag below.
    test::tap(1, {80, 196});
    EXPECT_TRUE(owner->tags.empty()) << "the menu button is the HUD's own";

    // The battle gives the fired weapon a cool-down, which the menu button takes over.
    weapons->onCall = [](eng::Ref* sender) {
        // The cast relies on weapon reports being sent by `DKbtnSpawn` buttons.
        static_cast<DKbtnSpawn*>(sender)->coolTime(9, false);
    };
    drag({80, 476}, {600, 400});
    EXPECT_EQ(weapons->tags, std::vector<int>{2102});
    EXPECT_FLOAT_EQ(menu->getCoolLength(), 9.0f);
    EXPECT_FALSE(menu->isTouchEnabled());
    EXPECT_FLOAT_EQ(hud->getExBtns()[0]->getPositionY(), -500.0f) << "the menu closes";

    // Firing the last of a stock gives no cool-down; the menu takes the item's own.
    app->advance(9.2f);
    EXPECT_TRUE(menu->isTouchEnabled());
    test::tap(1, {80, 196});
    drag({80, 336}, {600, 400});
    EXPECT_EQ(weapons->tags, (std::vector<int>{2102, 2101}));
    EXPECT_FLOAT_EQ(menu->getCoolLength(), 12.0f);
}

TEST_F(DKuiMainTest, AnEarlyStartBonusAdvancesEveryRunningCoolDown)
{
    ASSERT_NE(open(), nullptr);
    DKbtnSpawn* strike = button(3031);
    // The strike starts cooling 7 seconds into the countdown, so the two timers have different
    // progress. After 5 more seconds the countdown is at 12 of 30, or 40 %, and the strike at 5 of
    // 20, or 25 %.
    hud->ReadyStartWave(30);
    app->advance(7.0f);
    strike->coolTime(20, false);
    app->advance(5.0f);
    const float progress = hud->getStartWaveProgress();
    EXPECT_NEAR(progress, 40.0f, 0.2f);
    // What the wave manager gives for a start at 40 %: half of what is left.
    hud->coolTimeBonus((1.0f - progress * 0.01f) * 0.5f);
    EXPECT_NEAR(strike->getCoolOverlay()->getPercentage(), 55.0f, 0.3f);
    EXPECT_FALSE(button(2011)->getCoolOverlay()->isVisible()) << "idle buttons are left alone";
    // The two steps bracket those 9 seconds: still locked after 8.9, free after 9.1.
    app->advance(8.9f);
    EXPECT_FALSE(strike->isTouchEnabled());
    app->advance(0.2f);
    EXPECT_TRUE(strike->isTouchEnabled());
}

TEST_F(DKuiMainTest, TheCountdownPressesTheStartButtonWhenItRunsOut)
{
    ASSERT_NE(open(), nullptr);
    hud->showStartWaveBtn(false);
    EXPECT_FALSE(hud->getStartBtn()->isVisible());
    hud->showStartWaveBtn(true);
    hud->ReadyStartWave(30);
    // Stops just short of the 30 seconds, then crosses them, so an early press would be caught as
    // well as a missing one.
    app->advance(29.9f);
    EXPECT_TRUE(owner->tags.empty());
    app->advance(0.2f);
    EXPECT_EQ(owner->tags, std::vector<int>{21019});
    // A full further period checks that the countdown does not start over by itself.
    app->advance(31.0f);
    EXPECT_EQ(owner->tags.size(), 1u);
}

TEST_F(DKuiMainTest, TheNewZombieNoticePopsOnceAndReports)
{
    ASSERT_NE(open(), nullptr);
    audio.clearCalls();
    hud->showNewZombieBtn(3);  // no definition: no portrait
    DKbtn* notice = hud->getNewZombieBtn();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getTag(), 21024);
    EXPECT_FALSE(notice->isReportTouchDown()) << "click mode";
    // The notice begins at half size and has grown to full size by the next check.
    EXPECT_FLOAT_EQ(notice->getScale(), 0.5f);
    EXPECT_EQ(effects(), std::vector<int>{3});
    app->advance(0.8f);
    EXPECT_FLOAT_EQ(notice->getScale(), 1.0f);
    // A second newcomer joins the notice already on screen: the button stays the same object and
    // the ids pile up in order.
    hud->showNewZombieBtn(4);
    EXPECT_EQ(hud->getNewZombieBtn(), notice);
    EXPECT_EQ(hud->getNewZombieIds(), (std::vector<int>{3, 4}));

    app->advance(0.8f);
    test::tap(1, {120, 660});
    EXPECT_EQ(owner->tags, std::vector<int>{21024});
    hud->removeNewZombieBtn();
    EXPECT_EQ(hud->getNewZombieBtn(), nullptr);
}

TEST_F(DKuiMainTest, ThePanelShowsGoldHitPointsWaveAndClock)
{
    DKplayerdata& player = DKplayerdata::ref();
    // Set before opening; the bar's percentages below are shares of this maximum.
    player.baseHpMax = 20;
    ASSERT_NE(open(), nullptr);
    DKmainUi* panel = hud->getMainUi();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getGoldText(), nullptr);
    player.gold = 0;
    player.setGold(130, false);
    EXPECT_EQ(panel->getGoldText()->getString(), "130") << "through the profile's gold report";

    hud->setHp(15, false);
    EXPECT_FLOAT_EQ(player.baseHp, 15.0f);
    EXPECT_EQ(panel->getHpText()->getString(), "15");
    EXPECT_FLOAT_EQ(panel->getHpBar()->getPercent(), 75.0f);
    // The return value is what remains after the hit, not the damage: 15 - 2.4 = 12.6, shown as
    // 13.
    EXPECT_FLOAT_EQ(hud->subHp(2.4f), 12.6f);
    EXPECT_EQ(panel->getHpText()->getString(), "13");
    // The number is rounded up and the bar keeps a sliver: "0" and an empty bar mean lost.
    struct HpCase {
        float hp;
        const char* text;
        float percent;
    };
    // At 0.12 of 20 the true share is 0.6 %, raised to the 1 % sliver. At 0.05 both the text and
    // the bar already read zero, so a tiny remainder counts as nothing left.
    for (const HpCase c : {HpCase{12.6f, "13", 63.0f}, HpCase{0.4f, "1", 2.0f},
                           HpCase{0.12f, "1", 1.0f}, HpCase{0.05f, "0", 0.0f},
                           HpCase{0.0f, "0", 0.0f}}) {
        hud->setHp(c.hp, false);
        EXPECT_EQ(panel->getHpText()->getString(), c.text) << c.hp;
        EXPECT_NEAR(panel->getHpBar()->getPercent(), c.percent, 1e-3f) << c.hp;
    }
    hud->setHp(15, false);
    // A hit larger than what is left stops at zero instead of going negative.
    EXPECT_FLOAT_EQ(hud->subHp(30), 0.0f);
    EXPECT_EQ(panel->getHpText()->getString(), "0");

    hud->setWave("2/7");
    EXPECT_EQ(panel->getWaveText()->getString(), "2/7");
    struct Case {
        unsigned ms;
        const char* text;
    };
    // Milliseconds are cut off, not rounded, so 65500 and 65999 both still read 1:05.
    for (const Case c : {Case{65000, "1:05"}, Case{65499, "1:05"}, Case{65500, "1:05"},
                         Case{65999, "1:05"}, Case{0, "0:00"}, Case{3599999, "59:59"}, Case{600000, "10:00"}}) {
        hud->setTimerStr(c.ms);
        EXPECT_EQ(panel->getTimeText()->getString(), c.text) << c.ms;
    }
    EXPECT_FALSE(panel->getRoot()->findChildByName("txt_info1")->isVisible());
}

TEST_F(DKuiMainTest, ThePanelSlidersSetTheVolumes)
{
    ASSERT_NE(open(), nullptr);
    DKmainUi* panel = hud->getMainUi();
    // Calls the handler directly with a slider value from 0 to 100; the control's tag picks the
    // volume, 8 for the music and 10 for the effects. The profile stores it as a fraction, so 40
    // becomes 0.4.
    panel->onUiControl(UICTRL_SLIDER, 40, panel->getRoot()->findChildByTag(8));
    panel->onUiControl(UICTRL_SLIDER, 70, panel->getRoot()->findChildByTag(10));
    EXPECT_FLOAT_EQ(DKplayerdata::ref().volBgm, 0.4f);
    EXPECT_FLOAT_EQ(DKplayerdata::ref().volEff, 0.7f);
}

TEST_F(DKuiMainTest, ARestartBringsTheHudBackToTheStageStart)
{
    DKplayerdata& player = DKplayerdata::ref();
    ASSERT_NE(open(), nullptr);
    hud->showStartWaveBtn(false);
    hud->setWave("3/5");
    hud->setTimerStr(70000);
    hud->showNewZombieBtn(3);
    button(2011)->coolTime(20, false);
    // Written straight into the profile, so no report reaches the panel; the new numbers can show
    // up only if `restart` reads them again.
    player.baseHp = 17;
    player.gold = 240;

    hud->restart();
    EXPECT_TRUE(hud->getStartBtn()->isVisible());
    // The wave text is reset to a single space, not to an empty string.
    EXPECT_EQ(hud->getMainUi()->getWaveText()->getString(), " ");
    EXPECT_EQ(hud->getMainUi()->getTimeText()->getString(), "0:00");
    EXPECT_EQ(hud->getMainUi()->getHpText()->getString(), "17");
    EXPECT_EQ(hud->getMainUi()->getGoldText()->getString(), "240");
    EXPECT_TRUE(hud->getNewZombieIds().empty());
    EXPECT_EQ(hud->getNewZombieBtn(), nullptr);
    EXPECT_TRUE(button(2011)->isTouchEnabled());
    EXPECT_FALSE(button(2011)->getCoolOverlay()->isVisible());
}

TEST_F(DKuiMainTest, CancellingAtTheBattlesEndFiresNothing)
{
    ASSERT_NE(open(), nullptr);
    button(3031)->coolTime(20, false);
    hud->ReadyStartWave(30);
    // Leaves a weapon half aimed: 2011 is pressed and dragged out but not released when the battle
    // ends.
    test::touchDown(1, {80, 66});
    test::touchMove(1, {500, 500});
    hud->cancelBtnPow();
    // Lifting the finger after the cancel must not complete the shot.
    test::touchUp(1, {500, 500});
    // Longer than the 30 second countdown, so one left running would have pressed the start
    // button.
    app->advance(31.0f);
    EXPECT_TRUE(weapons->tags.empty());
    EXPECT_TRUE(owner->tags.empty()) << "the countdown was stopped too";
    EXPECT_FALSE(button(2011)->getAimPoint()->isVisible());
}

}  // namespace

// The speed button sits left of pause, switches the battle between 1x and
// 2x, and the speed outlives the HUD for the next battle.
TEST_F(DKuiMainTest, TheSpeedButtonSwitchesBetweenNormalAndDoubleSpeed)
{
    ASSERT_NE(open(), nullptr);
    auto* speed = dynamic_cast<eng::MenuItemLabel*>(
        hud->getChildren().front()->getChildByTag(DKuiMain::kTagSpeed));
    ASSERT_NE(speed, nullptr);
    // The bound is 1280 - 74 - 37 = 1169, that is 37 to the left of the pause button's centre.
    EXPECT_LT(world(speed).x, 1280.0f - 74.0f - 37.0f) << "clear of the pause button";
    EXPECT_FLOAT_EQ(world(speed).y, 720.0f - 74.0f);
    EXPECT_EQ(dkGetGameSpeed(), 1);
    // Triggers the item's action without a touch, so the check does not depend on the label's
    // size.
    speed->activate();
    EXPECT_EQ(dkGetGameSpeed(), 2);
    EXPECT_FLOAT_EQ(eng::Director::get()->getTimeScale(), 2.0f);
    hud->removeFromParent();
    // The pointer is cleared because the HUD may be freed by its removal; `open` sets it again.
    hud = nullptr;
    EXPECT_EQ(dkGetGameSpeed(), 2) << "kept for the next battle";
    ASSERT_NE(open(), nullptr);
    auto* again = dynamic_cast<eng::MenuItemLabel*>(
        hud->getChildren().front()->getChildByTag(DKuiMain::kTagSpeed));
    ASSERT_NE(again, nullptr);
    // One press on the second HUD goes from 2x back to 1x, so it took up the kept speed. It also
    // leaves the global speed and the director's time scale at normal when the test ends.
    again->activate();
    EXPECT_EQ(dkGetGameSpeed(), 1);
    EXPECT_FLOAT_EQ(eng::Director::get()->getTimeScale(), 1.0f);
}
