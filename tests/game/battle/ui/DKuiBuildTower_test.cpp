/*
 * Drives the tower ring menu through simulated touches and checks its layout, prices, range
 * circle, sounds and reports. The fixture's `open` builds a menu for one tower, parents it to a
 * node standing in for the battle overlay and advances time until it has settled. The tests then
 * tap world positions taken from the live buttons and read the outcome from the menu, from the
 * tags collected by `owner` and from the shared player profile. A menu detaches from its parent
 * when it closes, so the fixture keeps its own reference for reading the selection afterwards.
 * Several tests loop over cases with one fixture, which is why they clear the collected tags or
 * the map between rounds.
 */
#include "game/battle/ui/DKuiBuildTower.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/ref_ptr.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/sTowerBuff.h"
#include "game/battle/ui/DKbtn.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/shell/dkSndEffect.h"
#include "game/data/DKgamedata.h"
#include "game/data/sTowerdef.h"
#include "game/data/zStageWave.h"
#include "game/progress/DKplayerdata.h"
#include "tests/game/battle/ui/hudTestKit.h"
#include "tests/support/touch_input.h"

namespace {

class DKuiBuildTowerTest : public hudtest::HudTest {
protected:
    DKuiBuildTowerTest()
    {
        overlay = eng::Node::create();
        app->scene().addChild(overlay, 5);
        owner = hudtest::Owner::create();
        app->scene().addChild(owner);
        buff.init();
        DKplayerdata::ref().gold = 1000;
        DKplayerdata::ref().slots = {8001, 4011};
    }
    // The map singleton outlives a single test, so a path laid by `pathAt` would otherwise still
    // be there for the next one.
    ~DKuiBuildTowerTest() override { RWmapNode::clearRef(); }

    /// Opens the menu of tower `id` (0: an empty mount) and lets it settle.
    DKuiBuildTower* open(int id, eng::Vec2 at = {600, 360}, bool mountable = false)
    {
        // Id 0 passes a null definition, which is how the menu is told that it stands on an empty
        // mount.
        sTowerdef* def = id ? DKgamedata::ref().getTowerDef(id, false) : nullptr;
        menu = DKuiBuildTower::create(def, &buff, at, mountable, owner->report());
        EXPECT_NE(menu, nullptr);
        // Assigning here also lets go of the menu held from an earlier call, so a looping test can
        // read only its latest menu after closing it.
        held = menu;  // read after it has closed
        if (menu && !menu->getParent()) {
            overlay->addChild(menu, 1);  // no battle here to put it on its overlay
        }
        app->advance(0.25f);
        return menu;
    }
    std::vector<DKbtn*> buttons() const
    {
        // Gives an empty list once the button layer is gone, as in rally mode, so callers need no
        // null check of their own.
        std::vector<DKbtn*> out;
        if (menu && menu->getBtnLayer()) {
            for (eng::Node* child : menu->getBtnLayer()->getChildren()) {
                out.push_back(static_cast<DKbtn*>(child));
            }
        }
        return out;
    }
    DKbtn* button(int code) const
    {
        for (DKbtn* btn : buttons()) {
            if (btn->getTag() == code) {
                return btn;
            }
        }
        return nullptr;
    }
    // Positions are relative to the parent, so the conversion starts from the parent; the node
    // must be attached to one.
    static eng::Vec2 world(const eng::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Needs a button with that code in the open menu: a missing one would be dereferenced as null.
    void click(int code) { test::tap(1, world(button(code))); }
    /// A five-node path along x = `x`, from y = 100 to 700, in the map; the
    /// search skips the nodes at and next to its ends.
    void pathAt(float x)
    {
        RWmapNode* map = RWmapNode::ref();
        ASSERT_NE(map, nullptr);
        // Holding a reference keeps the map alive for the fixture, independently of the
        // singleton's own.
        mapHolder = map;
        // The nodes land at y 100, 250, 400, 550 and 700 with tags 1 to 5. The middle one, at y
        // 400, is level with the tower in the rally test, so the nearest point of the path lies
        // straight across from it.
        for (int i = 0; i < 5; ++i) {
            eng::Node* node = eng::Node::create();
            node->setPosition({x, 100.0f + 150.0f * static_cast<float>(i)});
            map->addChild(node, 0, i + 1);
        }
        // Links refer to nodes by tag, so the nodes have to be children of the map before they are
        // joined.
        for (int i = 1; i < 5; ++i) {
            map->link_Node(i, i + 1);
        }
    }

    eng::Node* overlay = nullptr;
    hudtest::Owner* owner = nullptr;
    sTowerBuff buff;
    DKuiBuildTower* menu = nullptr;
    eng::RefPtr<DKuiBuildTower> held;
    eng::RefPtr<RWmapNode> mapHolder;
};

TEST_F(DKuiBuildTowerTest, AnEmptyMountOffersTheFourFirstTowersAroundTheRing)
{
    ASSERT_NE(open(0), nullptr);
    EXPECT_EQ(menu->getTag(), 21001);
    EXPECT_EQ(menu->getTowerId(), 0);
    EXPECT_FALSE(menu->getRangeSpr()->isVisible());
    EXPECT_FLOAT_EQ(menu->getRing()->getScale(), 1.0f);
    struct Expect {
        int code;
        eng::Vec2 at;
    };
    for (const Expect e : {Expect{101, {0, 90}}, Expect{201, {-90, 0}}, Expect{301, {0, -90}},
                           Expect{401, {90, 0}}}) {
        DKbtn* btn = button(e.code);
        ASSERT_NE(btn, nullptr) << e.code;
        EXPECT_NEAR(btn->getPositionX(), e.at.x, 1e-3f) << e.code;
        EXPECT_NEAR(btn->getPositionY(), e.at.y, 1e-3f) << e.code;
        // Lower buttons are drawn over higher ones: the top button gets 910, the two at the sides
        // 1000 and the bottom one 1090.
        EXPECT_EQ(btn->getLocalZOrder(), 1000 - static_cast<int>(e.at.y));
        EXPECT_TRUE(btn->isTouchEnabled());
    }
    EXPECT_EQ(buttons().size(), 4u);
    EXPECT_TRUE(played(5));
}

TEST_F(DKuiBuildTowerTest, ButtonsFollowTheTowerAndThePairStraddlesTheTop)
{
    struct Case {
        int id;
        bool mountable;
        std::vector<int> codes;  // in ring order from the top, counter-clockwise
        bool pair;
    };
    for (const Case& c : {
             Case{102, false, {103, 21002}, false},
             Case{103, false, {104, 105, 21002}, true},
             Case{103, true, {104, 105, 21002, 21004}, true},
             Case{301, true, {21002, 21003, 21004}, false},
             Case{104, false, {21002}, false},
             Case{901, true, {902, 21003, 21004}, false},
             Case{902, false, {21003}, false},
         }) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(open(c.id, {600, 360}, c.mountable), nullptr);
        const float step = 360.0f / static_cast<float>(c.codes.size());
        // With a pair the ring turns back by half a step, so two buttons share the top. Three
        // codes give a step of 120 and angles of -60, 60 and 180 degrees; four give a step of 90
        // and start at -45.
        const float first = c.pair ? -step / 2 : 0.0f;
        ASSERT_EQ(buttons().size(), c.codes.size());
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            DKbtn* btn = button(c.codes[i]);
            ASSERT_NE(btn, nullptr) << c.codes[i];
            const float a = (first + step * static_cast<float>(i)) * 3.14159265f / 180.0f;
            // The minus sign makes growing angles run counter-clockwise: 90 degrees puts a button
            // at x -90, left of the centre.
            EXPECT_NEAR(btn->getPositionX(), -90.0f * std::sin(a), 1e-3f) << c.codes[i];
            EXPECT_NEAR(btn->getPositionY(), 90.0f * std::cos(a), 1e-3f) << c.codes[i];
        }
        // Closes this menu before the next case opens one on the same overlay.
        menu->deactivate();
    }
    // The derived spot of the second of three: 120 degrees round from the top.
    open(301, {600, 360}, true);
    EXPECT_NEAR(button(21003)->getPositionX(), -77.94f, 0.01f);
    EXPECT_NEAR(button(21003)->getPositionY(), -45.0f, 0.01f);
}

TEST_F(DKuiBuildTowerTest, TheMenuStaysOnScreenAboveTheBottomButtonsWhileTheRangeStaysOnTheTower)
{
    struct Case {
        eng::Vec2 tower;
        eng::Vec2 menu;
    };
    // At the bottom the ring rises until its lowest button (90 + half a
    // button) clears the 112 high row of weapon buttons: 112 + 90 + 36.
    for (const Case c : {Case{{20, 300}, {150, 300}}, Case{{1270, 700}, {1130, 530}},
                         Case{{600, 10}, {600, 238}}, Case{{600, 360}, {600, 360}},
                         Case{{200, 120}, {200, 238}}}) {
        ASSERT_NE(open(103, c.tower), nullptr);
        EXPECT_FLOAT_EQ(menu->getPositionX(), c.menu.x);
        EXPECT_FLOAT_EQ(menu->getPositionY(), c.menu.y);
        // The circle is a descendant of the menu, so when the ring is pushed away from an edge the
        // circle has to be shifted back by the same amount. For the tower at (20, 300) the ring
        // sits at x 150 while the circle stays at 20.
        const eng::Vec2 range = world(menu->getRangeSpr());
        EXPECT_FLOAT_EQ(range.x, c.tower.x);
        EXPECT_FLOAT_EQ(range.y, c.tower.y);
        EXPECT_TRUE(menu->getRangeSpr()->isVisible());
        // Range 160 plus the unbuffed addend of 1.
        EXPECT_FLOAT_EQ(menu->getRangeSpr()->getScale(), 161 * 0.02f);
        menu->deactivate();
    }
}

TEST_F(DKuiBuildTowerTest, AHeroBuffTintsTheRangeAndPressingAnUpgradeShowsItsRange)
{
    // Set before opening, because the first checks read the tint and scale the menu starts with.
    // It replaces the unbuffed addend of 1, so level 102 shows 148 + 21 = 169 units, a scale of
    // 3.38.
    buff.rangeAdd = 21;
    ASSERT_NE(open(102), nullptr);
    EXPECT_EQ(menu->getRangeSpr()->getColor(), eng::Color3B(255, 210, 50));
    EXPECT_FLOAT_EQ(menu->getRangeSpr()->getScale(), (148 + 21) * 0.02f);
    eng::Node* help = button(103)->getChildByTag(DKuiBuildTower::kTagHelp);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());
    test::touchDown(1, world(button(103)));
    // Holding the upgrade button previews the next level's range, 160 + 21, before anything is
    // bought.
    EXPECT_FLOAT_EQ(menu->getRangeSpr()->getScale(), (160 + 21) * 0.02f);
    EXPECT_TRUE(help->isVisible());
    // Moving off the button before lifting turns the press into a look without a purchase.
    test::touchMove(1, {100, 100});
    test::touchUp(1, {100, 100});
    EXPECT_FLOAT_EQ(menu->getRangeSpr()->getScale(), (148 + 21) * 0.02f) << "back on release elsewhere";
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(menu->getParent(), overlay) << "a release elsewhere keeps the menu";
    EXPECT_TRUE(owner->tags.empty());
}

TEST_F(DKuiBuildTowerTest, PricesFollowTheGoldAndAPurchaseChargesIt)
{
    DKplayerdata& player = DKplayerdata::ref();
    player.gold = 100;
    ASSERT_NE(open(0), nullptr);
    auto price = [this](int code) { return button(code)->getChildByTag(DKuiBuildTower::kTagPrice); };
    const eng::Color3B white = eng::Color3B::White;
    const eng::Color3B red{255, 50, 0};
    EXPECT_EQ(price(101)->getColor(), white);
    EXPECT_EQ(price(301)->getColor(), white) << "exactly affordable";
    EXPECT_EQ(price(401)->getColor(), red);
    // An affordable tower returns its price and an unaffordable one -1, so having exactly the
    // price still counts as enough.
    EXPECT_EQ(menu->IshaveEnoughGold(301), 100);
    EXPECT_EQ(menu->IshaveEnoughGold(401), -1);

    // The argument is a change, not a new total: 100 becomes 85. The labels must recolour through
    // the profile's gold report, without the menu being opened again.
    player.setGold(-15, false);
    EXPECT_EQ(price(201)->getColor(), red) << "at once";
    EXPECT_EQ(price(301)->getColor(), red);
    EXPECT_EQ(price(101)->getColor(), white);

    audio.clearCalls();
    click(401);
    // A refused purchase still plays the click before the error sound; the gold stays, nothing is
    // reported and the ring remains open for another choice.
    EXPECT_EQ(effects(), (std::vector<int>{0, 2}));
    EXPECT_EQ(player.gold, 85);
    EXPECT_TRUE(owner->tags.empty());
    EXPECT_EQ(menu->getParent(), overlay);

    click(101);
    // Tower 101 costs 70, leaving 15 of the 85.
    EXPECT_EQ(player.gold, 15);
    EXPECT_EQ(owner->tags, std::vector<int>{21001});
    EXPECT_EQ(menu->getSelected(), 101);
    EXPECT_EQ(menu->getParent(), nullptr);
    // Slot 1 of the gold reports belongs to this menu while it is open and has to be free again
    // once it closes.
    EXPECT_TRUE(player.goldReport[1].isEmpty());
}

TEST_F(DKuiBuildTowerTest, SellingPaysTheLastLevelsResaleValue)
{
    DKplayerdata& player = DKplayerdata::ref();
    player.gold = 10;
    ASSERT_NE(open(103), nullptr);
    // The sell label shows what is paid out, so it stays white even though the player holds only
    // 10 gold.
    EXPECT_EQ(button(21002)->getChildByTag(DKuiBuildTower::kTagPrice)->getColor(),
              eng::Color3B::White);
    audio.clearCalls();
    click(21002);
    EXPECT_EQ(player.gold, 10 + 48) << "160 x 0.3";
    EXPECT_TRUE(played(8));
    EXPECT_EQ(menu->getSelected(), 21002);
    EXPECT_EQ(owner->tags.size(), 1u);
    EXPECT_EQ(menu->getParent(), nullptr);
}

TEST_F(DKuiBuildTowerTest, ALevelAboveTheStageCapIsLocked)
{
    // Index 0 covers the family of tower 102. With the cap at 2, its next step, 103, is a third
    // level and therefore locked.
    DKgamedata::ref().getStageWave().levelCaps[0] = 2;
    ASSERT_NE(open(102), nullptr);
    DKbtn* locked = button(103);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->getChildByTag(DKuiBuildTower::kTagPrice)->isVisible());
    EXPECT_NE(locked->getChildByTag(DKuiBuildTower::kTagLock), nullptr) << "no padlock";
    // A locked upgrade gets no help node, so code that toggles help on a press must cope with its
    // absence.
    EXPECT_EQ(locked->getChildByTag(DKuiBuildTower::kTagHelp), nullptr);
    // A tap on it buys nothing and closes the ring, leaving a pop that says
    // what opens the level.
    const int gold = DKplayerdata::ref().gold;
    audio.clearCalls();
    click(103);
    EXPECT_EQ(owner->tags, std::vector<int>{21001});
    // The owner is told that the menu closed, but a selection of 0 means there is nothing to
    // build.
    EXPECT_EQ(menu->getSelected(), 0);
    EXPECT_EQ(menu->getParent(), nullptr);
    EXPECT_EQ(DKplayerdata::ref().gold, gold);
    EXPECT_TRUE(played(kSndError));
    EXPECT_NE(dynamic_cast<DKmsgPop*>(overlay->getChildByTag(DKuiBuildTower::kTagLockedPop)),
              nullptr)
        << "no reason given";
    // The pop hangs on the overlay rather than on the menu, so it survives the ring's closing and
    // has to remove itself.
    app->advance(2.5f);
    EXPECT_EQ(overlay->getChildByTag(DKuiBuildTower::kTagLockedPop), nullptr) << "it stayed";
}

TEST_F(DKuiBuildTowerTest, ATapOutsideOrACancelledTouchClosesWithoutAChoice)
{
    // Both ways of ending a touch away from the ring must lead to the same result: one report, no
    // selection and the closing sound.
    for (bool cancel : {false, true}) {
        owner->tags.clear();
        ASSERT_NE(open(102), nullptr);
        audio.clearCalls();
        if (cancel) {
            test::touchDown(1, {100, 600});
            test::touchCancel(1, {100, 600});
        } else {
            test::tap(1, {100, 600});
        }
        EXPECT_EQ(owner->tags, std::vector<int>{21001});
        EXPECT_EQ(menu->getSelected(), 0);
        EXPECT_EQ(effects(), std::vector<int>{6});
        EXPECT_EQ(menu->getParent(), nullptr);
    }
}

TEST_F(DKuiBuildTowerTest, ARallyPickIsPulledIntoRangeAndSnappedToThePath)
{
    struct Case {
        float pathX;
        float tapX;  // the tower stands at x 400; its range is 100 + 1
        bool picked;
    };
    // The range reaches x 501. A tap at 511 is 111 from the tower and is pulled to 85 % of the
    // range, x 485.85. From there a path at 540 is 54.15 away and accepted, while one at 575 is
    // 89.15 away and refused.
    for (const Case c : {
             Case{480, 470, true},   // inside the range
             Case{540, 511, true},   // 10 beyond: pulled to 85.85, the path 54 away
             Case{575, 511, false},  // 10 beyond: pulled back, the path then 89 away
             Case{582, 582, false},  // 81 beyond: refused though it is on the path
         }) {
        SCOPED_TRACE(c.tapX);
        owner->tags.clear();
        // Drops the previous case's path first; otherwise its nodes would still be candidates for
        // the snap.
        RWmapNode::clearRef();
        pathAt(c.pathX);
        ASSERT_NE(open(301, {400, 400}), nullptr);
        click(21003);
        EXPECT_TRUE(menu->isRallyMode());
        EXPECT_EQ(owner->tags, std::vector<int>{21001}) << "the tower hears of rally mode";
        EXPECT_EQ(menu->getSelected(), 21003);
        EXPECT_EQ(menu->getBtnLayer(), nullptr);
        EXPECT_FALSE(menu->getRing()->getChildByTag(DKuiBuildTower::kTagFrame)->isVisible());
        EXPECT_TRUE(menu->getRangeSpr()->isVisible());

        audio.clearCalls();
        test::tap(1, {c.tapX, 400});
        if (c.picked) {
            EXPECT_EQ(owner->tags.size(), 2u);
            EXPECT_EQ(menu->getSelected(), 21006);
            // The pick is the point on the path, not the tapped or pulled one: a tap at 470 yields
            // 480.
            EXPECT_FLOAT_EQ(menu->getPickPos().x, c.pathX);
            EXPECT_FLOAT_EQ(menu->getPickPos().y, 400.0f);
            EXPECT_EQ(effects(), std::vector<int>{10});
            EXPECT_EQ(menu->getParent(), nullptr);
        } else {
            EXPECT_EQ(owner->tags.size(), 1u);
            EXPECT_TRUE(menu->isRallyMode());
            EXPECT_EQ(effects(), std::vector<int>{2});
            ASSERT_NE(menu->getNoIcon(), nullptr);
            EXPECT_TRUE(menu->getNoIcon()->isVisible());
            EXPECT_FLOAT_EQ(world(menu->getNoIcon()).x, c.tapX);
            // Taken while the menu is still attached, since `deactivate` detaches it and the pop
            // must be looked up on the same parent afterwards.
            eng::Node* host = menu->getParent();
            ASSERT_NE(host, nullptr);
            EXPECT_NE(dynamic_cast<DKmsgPop*>(host->getChildByTag(DKuiBuildTower::kTagLockedPop)),
                      nullptr)
                << "a refused spot says where to tap";
            app->advance(0.7f);
            EXPECT_FALSE(menu->getNoIcon()->isVisible()) << "two pulses, then gone";
            menu->deactivate();
            app->advance(1.0f);
            EXPECT_EQ(host->getChildByTag(DKuiBuildTower::kTagLockedPop), nullptr);
        }
    }
}

TEST_F(DKuiBuildTowerTest, AMenuDroppedWithoutClosingLeavesNoGoldReport)
{
    ASSERT_NE(open(0), nullptr);
    // The fixture's reference keeps the menu alive past its removal, so the report has to be
    // withdrawn when the menu leaves the scene and cannot wait for its destruction.
    EXPECT_EQ(DKplayerdata::ref().goldReport[1].target, menu);
    overlay->removeAllChildren();  // what a stage restart does
    app->step(0);
    EXPECT_TRUE(DKplayerdata::ref().goldReport[1].isEmpty());
    // Changing the gold with no menu registered must run through without calling the dropped one.
    DKplayerdata::ref().setGold(5, false);
}

}  // namespace
