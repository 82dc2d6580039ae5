/*
 * Tests the spawn button with simulated touches and stepped time, against an owner node that
 * records the tag and state of the reports it gets. Weapon buttons are built from an item
 * definition and aimed: a press shows the marker, a move carries the drop point, and a release far
 * enough away fires. Plain buttons have aiming switched off and report a click instead. The
 * helpers make the button a child of the owner and step the app once before a test touches it;
 * cool-downs, countdowns and the accuracy ring then move on as the test advances time.
 */
#include "game/battle/ui/DKbtnSpawn.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>

#include <gtest/gtest.h>

#include "engine/armature/bone.h"
#include "engine/core/ref_ptr.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/progress/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/image_view.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKccsSpr.h"
#include "tests/game/battle/ui/hudTestKit.h"
#include "tests/support/touch_input.h"

namespace {

class DKbtnSpawnTest : public hudtest::HudTest {
protected:
    DKbtnSpawnTest()
    {
        // The base constructor has already set up the app, so its scene can take the owner here;
        // the scene then keeps the owner for the raw pointer.
        owner = hudtest::Owner::create();
        app->scene().addChild(owner);
    }
    DKbtnSpawn* weapon(int itemId, eng::Vec2 at = {300, 300})
    {
        DKbtnSpawn* btn = DKbtnSpawn::create(DKgamedata::ref().getItemDef(itemId), owner->report(),
                                             at, true);
        EXPECT_NE(btn, nullptr);
        if (btn) {
            owner->addChild(btn, 1);
        }
        // A step of zero length gives the scene a frame with the new button in it, without moving
        // any timer on.
        app->step(0);
        return btn;
    }
    DKbtnSpawn* plain(int tag, eng::Vec2 at = {600, 300})
    {
        DKbtnSpawn* btn = DKbtnSpawn::create(tag, "btn1_start.png", owner->report(), at, true);
        EXPECT_NE(btn, nullptr);
        if (btn) {
            // Without this the button would wait for a drag; now a press and release on it count
            // as a click.
            btn->setAimable(false);
            owner->addChild(btn, 1);
        }
        app->step(0);
        return btn;
    }

    hudtest::Owner* owner = nullptr;
};

TEST_F(DKbtnSpawnTest, AWeaponButtonCarriesItsItemAndStartsReady)
{
    // Set before the button is made, to give the offset below a known value: 0.15 inch at 160
    // units per inch is 24.
    DKgamedata::ref().unitsPerInch = 160;
    DKbtnSpawn* btn = weapon(3031);
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->getTag(), 3031);
    EXPECT_TRUE(btn->isAimable());
    EXPECT_EQ(btn->getAccuracyMode(), 1) << "exType 13000508 is an accuracy strike";
    EXPECT_FLOAT_EQ(btn->getSprite()->getScale(), 0.7f);
    ASSERT_NE(btn->getAimPoint(), nullptr);
    EXPECT_FALSE(btn->getAimPoint()->isVisible());
    EXPECT_NE(btn->getCursorBone(), nullptr);
    // The marker has no picture here, so only the 0.15 inch remains.
    EXPECT_FLOAT_EQ(btn->getAimOffset().y, 24.0f);
    EXPECT_EQ(btn->getCountLabel(), nullptr) << "not a consumable";
    EXPECT_FALSE(btn->getCoolOverlay()->isVisible());
    EXPECT_FLOAT_EQ(btn->getAccuracy(), 1.0f) << "a normal strike until measured";

    DKbtnSpawn* other = weapon(2011, {500, 300});
    EXPECT_EQ(other->getAccuracyMode(), 0);
}

TEST_F(DKbtnSpawnTest, ReleaseNearThePressCancelsAndAFarReleaseFiresAtTheMarker)
{
    struct Case {
        eng::Vec2 up;
        bool fires;
    };
    // The limit is 50 units on each axis, inclusive, from the press at (300, 300). A release at
    // (350, 350) is about 71 away in a straight line and still cancels, while 51 along x or down y
    // alone fires.
    for (const Case c : {Case{{350, 350}, false}, Case{{250, 250}, false}, Case{{351, 300}, true},
                         Case{{300, 249}, true}}) {
        SCOPED_TRACE(testing::Message() << c.up.x << "," << c.up.y);
        // The owner outlives the button of each round, so its records have to be emptied between
        // cases.
        owner->tags.clear();
        DKbtnSpawn* btn = weapon(2011);
        audio.clearCalls();
        test::touchDown(1, {300, 300});
        EXPECT_EQ(effects(), std::vector<int>{1});
        EXPECT_TRUE(btn->getAimPoint()->isVisible());
        app->advance(0.2f);  // the press pop is over: distances are the button's own
        EXPECT_EQ(btn->getLocalZOrder(), 2) << "raised above its neighbours while aiming";
        test::touchMove(1, c.up);
        // Taken before the release, which hides the marker: the shot must land where the marker
        // was last shown.
        const eng::Vec2 marker = btn->convertToWorldSpaceAR(btn->getAimPoint()->getPosition());
        test::touchUp(1, c.up);
        EXPECT_FALSE(btn->getAimPoint()->isVisible());
        EXPECT_EQ(btn->getLocalZOrder(), 1);
        if (c.fires) {
            ASSERT_EQ(owner->tags, std::vector<int>{2011});
            EXPECT_EQ(owner->states, std::vector<int>{DKnodeTouch::kTouchIdle});
            const eng::Vec2 drop = btn->getDropPos();
            EXPECT_FLOAT_EQ(drop.x, marker.x);
            EXPECT_FLOAT_EQ(drop.y, marker.y);
            // The drop lies above the finger by the aim offset, so the finger does not cover it.
            EXPECT_FLOAT_EQ(drop.y, c.up.y + btn->getAimOffset().y);
        } else {
            EXPECT_TRUE(owner->tags.empty());
            // The press played 1 and the cancelled release added 0.
            EXPECT_EQ(effects(), (std::vector<int>{1, 0}));
        }
        // A release on the button says how the weapon fires; a fired one says nothing.
        EXPECT_EQ(owner->getChildByTag(DKbtnSpawn::kTagDragHint) != nullptr, !c.fires);
        // A hint left on the owner would make the next round's check find it.
        owner->removeChildByTag(DKbtnSpawn::kTagDragHint, true);
        btn->removeFromParent();
        owner->states.clear();
    }
}

// The hint of a tapped weapon is whole on screen, even over the button at
// the left edge, and a second tap replaces it rather than piling up.
TEST_F(DKbtnSpawnTest, ATappedWeaponSaysToDragOnScreen)
{
    DKbtnSpawn* btn = weapon(2011, {40, 60});
    ASSERT_NE(btn, nullptr);
    for (int tap = 0; tap < 2; ++tap) {
        // The second tap comes half a second after the first, while the first hint is still up.
        test::tap(1, {40, 60});
        app->advance(0.5f);
    }
    int hints = 0;
    for (const eng::Node* child : owner->getChildren()) {
        hints += child->getTag() == DKbtnSpawn::kTagDragHint;
    }
    EXPECT_EQ(hints, 1);
    auto* pop = dynamic_cast<DKmsgPop*>(owner->getChildByTag(DKbtnSpawn::kTagDragHint));
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(pop->getWindow(), nullptr);
    const eng::Node* bubble = pop->getWindow();
    const eng::Rect box = bubble->getBoundingBox();
    // The window's box is in the coordinates of the pop, so the pop converts it. The button sits
    // near the lower left corner, where the hint is most likely to leave the screen.
    const eng::Vec2 low = pop->convertToWorldSpace(box.origin);
    EXPECT_GE(low.x, 0.0f);
    EXPECT_GT(low.y, 60.0f) << "above the button";
    EXPECT_TRUE(owner->tags.empty()) << "a tap fires nothing";
    app->advance(2.5f);
    EXPECT_EQ(owner->getChildByTag(DKbtnSpawn::kTagDragHint), nullptr) << "it goes by itself";
}

// The drop point is set at the press, as a move sets it: a release that
// comes without a move in between (a touch that jumps) fires from there, not
// at the last drop of an earlier aim.
TEST_F(DKbtnSpawnTest, ThePressSetsTheDropPoint)
{
    // The first shot leaves a drop point at x 300, above y 500. The second press is at (290, 310),
    // so a value kept from the first shot would show at once.
    DKbtnSpawn* btn = weapon(2011);
    test::touchDown(1, {300, 300});
    test::touchMove(1, {300, 500});
    test::touchUp(1, {300, 500});
    ASSERT_EQ(owner->tags.size(), 1u);
    app->advance(0.3f);  // the press pop is over
    test::touchDown(1, {290, 310});
    EXPECT_FLOAT_EQ(btn->getDropPos().x, 290);
    EXPECT_FLOAT_EQ(btn->getDropPos().y, 310 + btn->getAimOffset().y);
    test::touchUp(1, {290, 310});
}

// Leaving the scene takes a touch node's children off; a button that comes
// back (the HUD moved, say) has its parts again and works.
TEST_F(DKbtnSpawnTest, AButtonThatLeavesTheSceneAndComesBackKeepsItsParts)
{
    // Two in stock, so the single shot at the end must bring the label to 1.
    DKplayerdata::ref().items[2101] = 2;
    DKbtnSpawn* btn = weapon(2101);
    // Holds the button while it has no parent; otherwise removing it could destroy it.
    const eng::RefPtr<DKbtnSpawn> keep(btn);
    btn->removeFromParent();
    app->step(0);
    owner->addChild(btn, 1);
    app->step(0);
    for (const eng::Node* part :
         std::initializer_list<const eng::Node*>{btn->getIcon(), btn->getCoolOverlay(),
                                                 btn->getCountLabel(), btn->getAimPoint()}) {
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->getParent(), btn);
    }
    ASSERT_NE(btn->getCursorBone(), nullptr);
    // A cool-down of 4 s is over within the 5 s below, which shows that the restored overlay and
    // timer still work together.
    btn->coolTime(4, false);
    EXPECT_TRUE(btn->getCoolOverlay()->isVisible());
    app->advance(5.0f);
    EXPECT_TRUE(btn->isTouchEnabled());
    test::touchDown(1, {300, 300});
    EXPECT_TRUE(btn->getAimPoint()->isVisible());
    test::touchMove(1, {300, 420});
    test::touchUp(1, {300, 420});
    EXPECT_EQ(owner->tags, std::vector<int>{2101});
    EXPECT_EQ(btn->getCountLabel()->getString(), "1");
}

TEST_F(DKbtnSpawnTest, AnAccuracyReleaseReportsTheRingScaleAndEveryPressRestartsTheRing)
{
    DKbtnSpawn* btn = weapon(3031);
    eng::Bone* ring = btn->getCursorBone();
    ASSERT_NE(ring, nullptr);
    test::touchDown(1, {300, 300});
    app->advance(0.5f);
    EXPECT_LT(ring->getScale(), 1.0f) << "the ring shrinks while the finger is down";
    EXPECT_GT(ring->getScale(), 0.2f);
    // Set by hand so that the accuracy has a known value. No time passes before the release, so
    // the ring cannot shrink further.
    ring->setScale(0.25f);
    test::touchMove(1, {300, 500});
    test::touchUp(1, {300, 500});
    ASSERT_EQ(owner->tags.size(), 1u);
    EXPECT_FLOAT_EQ(btn->getAccuracy(), 0.25f);
    // The release puts the ring back to full size, so the button must have taken the accuracy from
    // it before that.
    EXPECT_FLOAT_EQ(ring->getScale(), 1.0f);

    test::touchDown(1, {300, 300});
    EXPECT_FLOAT_EQ(ring->getScale(), 1.0f);
    // A shrink takes one second, so 1.1 s ends a tenth of a second into the second one. A ring
    // that went back to full size and stayed there would fail here.
    app->advance(1.1f);
    EXPECT_LT(ring->getScale(), 1.0f) << "and shrinks again each second";
    test::touchUp(1, {300, 300});
}

TEST_F(DKbtnSpawnTest, AnAccuracyWeaponWithoutRingKeepsANormalAccuracy)
{
    // The aim armature "aim2" has no ring bone.
    std::strcpy(DKgamedata::ref().getItemDef(3031)->aimpoint_ani, "aim2");
    // Made after the name is changed, because the button takes its aim armature from the
    // definition. The item is still an accuracy strike, yet with no ring to read the accuracy
    // stays 1.
    DKbtnSpawn* btn = weapon(3031);
    EXPECT_EQ(btn->getCursorBone(), nullptr);
    test::touchDown(1, {300, 300});
    app->advance(0.5f);
    test::touchMove(1, {300, 500});
    test::touchUp(1, {300, 500});
    ASSERT_EQ(owner->tags.size(), 1u);
    EXPECT_FLOAT_EQ(btn->getAccuracy(), 1.0f);
}

TEST_F(DKbtnSpawnTest, TheLastConsumableIsUsedOnFiringAndTheButtonStaysOff)
{
    DKplayerdata::ref().items[2101] = 1;
    DKbtnSpawn* btn = weapon(2101);
    ASSERT_NE(btn->getCountLabel(), nullptr);
    EXPECT_EQ(btn->getCountLabel()->getString(), "1");
    EXPECT_TRUE(btn->isTouchEnabled());
    // The owner answers the report by asking for a 10 s cool-down while the button is still
    // handling the release. With the stock at 0 the button must refuse it, and the length reads 12
    // rather than 10.
    owner->onCall = [](eng::Ref* sender) { static_cast<DKbtnSpawn*>(sender)->coolTime(10, false); };

    test::touchDown(1, {300, 300});
    test::touchMove(1, {300, 420});
    test::touchUp(1, {300, 420});
    ASSERT_EQ(owner->tags, std::vector<int>{2101});
    EXPECT_EQ(btn->getCountLabel()->getString(), "0");
    EXPECT_EQ(DKplayerdata::ref().getNumofItem(2101), 0);
    EXPECT_FALSE(btn->isTouchEnabled());
    EXPECT_EQ(btn->getIcon()->getColor(), eng::Color3B(50, 50, 50));
    EXPECT_FALSE(btn->getCoolOverlay()->isVisible()) << "no cool-down starts";
    EXPECT_FLOAT_EQ(btn->getCoolLength(), 12.0f) << "the item's own, for the weapon menu";

    // Both calls would normally make a button usable again; an empty stock has to outweigh them.
    // The 30 s are longer than either cool-down length, so no timer can bring it back later.
    btn->enableTouch(true);
    btn->reset();
    app->advance(30.0f);
    EXPECT_FALSE(btn->isTouchEnabled()) << "used up for the rest of the battle";
    test::touchDown(1, {300, 300});
    test::touchMove(1, {300, 420});
    test::touchUp(1, {300, 420});
    EXPECT_EQ(owner->tags.size(), 1u);
}

TEST_F(DKbtnSpawnTest, AConsumableWithNoStockStartsOff)
{
    // No stock is set for 2102, so the count is read as 0.
    DKbtnSpawn* btn = weapon(2102);
    EXPECT_EQ(btn->getCountLabel()->getString(), "0");
    EXPECT_FALSE(btn->isTouchEnabled());
}

TEST_F(DKbtnSpawnTest, ABonusMovesACoolDownForward)
{
    DKbtnSpawn* btn = weapon(2011);
    // After 5 of 20 s the sweep stands at 25 percent. The bonus of 6 s makes that 11 of 20, or 55
    // percent, and leaves 9 s.
    btn->coolTime(20, false);
    EXPECT_FALSE(btn->isTouchEnabled());
    EXPECT_TRUE(btn->getCoolOverlay()->isVisible());
    app->advance(5.0f);
    EXPECT_NEAR(btn->getCoolOverlay()->getPercentage(), 25.0f, 0.2f);
    btn->addCoolElapsed(6.0f);
    EXPECT_NEAR(btn->getCoolOverlay()->getPercentage(), 55.0f, 0.2f) << "the sweep jumps at once";
    // Cleared so that the list at the end holds only the sound of the button becoming ready.
    audio.clearCalls();
    // The two steps straddle the 9 s that are left: 8.9 is just short and 9.1 just past.
    app->advance(8.9f);
    EXPECT_FALSE(btn->isTouchEnabled());
    app->advance(0.2f);
    EXPECT_TRUE(btn->isTouchEnabled()) << "ready 9 s after the bonus";
    EXPECT_FALSE(btn->getCoolOverlay()->isVisible());
    EXPECT_FLOAT_EQ(btn->getCoolLength(), 0.0f);
    EXPECT_EQ(effects(), std::vector<int>{17});
    EXPECT_EQ(btn->getIcon()->getColor(), eng::Color3B::White);
}

TEST_F(DKbtnSpawnTest, ACountdownEndsByItselfByAClickOrSilentlyByACancel)
{
    struct Case {
        int finish;  // 0 runs out, 1 click, 2 system cancel, 3 cancelThisTouch
        int reports;
        int actions;
    };
    // Running out calls the action and reports nothing; a click reports and drops the action; both
    // ways of cancelling do neither.
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{2, 0, 0}, Case{3, 0, 0}}) {
        SCOPED_TRACE(c.finish);
        owner->tags.clear();
        DKbtnSpawn* btn = plain(21019);
        int actions = 0;
        btn->autoTimer(30, [&actions] { ++actions; });
        // Unlike a cool-down, a countdown leaves the button open to touches, since a click may end
        // it early.
        EXPECT_TRUE(btn->isTouchEnabled());
        EXPECT_EQ(btn->getIcon()->getColor(), eng::Color3B(100, 100, 100));
        app->advance(12.0f);
        // 12 of 30 s is 40 percent.
        EXPECT_NEAR(btn->getPercentage(), 40.0f, 0.2f);
        if (c.finish == 1) {
            test::touchDown(1, {600, 300});
            // Ten units off on each axis is still a click.
            test::touchUp(1, {610, 290});
            EXPECT_EQ(owner->tags.size(), 1u) << "reported at once";
        } else if (c.finish == 2) {
            test::touchDown(1, {600, 300});
            test::touchCancel(1, {600, 300});
        } else if (c.finish == 3) {
            btn->cancelThisTouch();
        }
        // This brings the total to 32 s, past the end of the countdown, so an action that survived
        // a click or cancel would show up.
        app->advance(20.0f);
        EXPECT_EQ(static_cast<int>(owner->tags.size()), c.reports);
        EXPECT_EQ(actions, c.actions);
        // The callback refers to this round's counter, so the button is taken off before the
        // counter goes out of scope.
        btn->removeFromParent();
    }
}

TEST_F(DKbtnSpawnTest, AButtonWithoutItsIconStillCountsDown)
{
    // Created directly, as the helper has a fixed picture. With no icon there is no overlay
    // either, so the countdown must keep its time without one.
    DKbtnSpawn* btn = DKbtnSpawn::create(21019, "btn_missing.png", owner->report(), {600, 300}, true);
    ASSERT_NE(btn, nullptr) << "only the frame is required";
    owner->addChild(btn);
    EXPECT_EQ(btn->getIcon(), nullptr);
    EXPECT_EQ(btn->getCoolOverlay(), nullptr);
    int actions = 0;
    btn->autoTimer(2, [&actions] { ++actions; });
    app->advance(2.1f);
    EXPECT_EQ(actions, 1);
    // The second countdown is reset before any time passes, so its action must not run and the
    // count stays at 1.
    btn->autoTimer(2, [&actions] { ++actions; });
    btn->reset();
    app->advance(2.1f);
    EXPECT_EQ(actions, 1);
}

TEST_F(DKbtnSpawnTest, APlainButtonReportsOnlyAClick)
{
    DKbtnSpawn* btn = plain(20104);
    test::touchDown(1, {600, 300});
    EXPECT_TRUE(owner->tags.empty()) << "nothing on the press";
    // The release is 100 units to the side, and moving away drops the click without a report.
    test::touchMove(1, {700, 300});
    test::touchUp(1, {700, 300});
    EXPECT_TRUE(owner->tags.empty()) << "a drag away is nothing";
    test::touchDown(1, {600, 300});
    test::touchUp(1, {600, 300});
    EXPECT_EQ(owner->tags, std::vector<int>{20104});
    EXPECT_EQ(owner->states, std::vector<int>{DKnodeTouch::kTouchIdle});
    EXPECT_TRUE(btn->isTouchEnabled());
}

TEST_F(DKbtnSpawnTest, AMissingFramePictureFailsTheButton)
{
    // The icon may be missing, as tested above, but the frame may not: create returns null instead
    // of a button without its frame.
    std::filesystem::remove(assets.file("ui/btn1_frm_b.png"));
    EXPECT_EQ(DKbtnSpawn::create(21019, "btn1_start.png", owner->report(), {0, 0}, true), nullptr);
}

}  // namespace
