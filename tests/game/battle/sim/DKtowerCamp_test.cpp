/*
 * Checks a camp that works as a gun tower and a mine layer at once, with both parts taken from one
 * camp definition. Activation loads the parts, but shooting waits for startDefence(); after that,
 * a new activation defends at once. The bones of the body supply the muzzle points and the hero's
 * starting place, while the hit points choose the body's look, which can move a muzzle. Menu
 * choices reach the camp as codes that lead to a report, an upgrade or nothing. The armatures are
 * built in memory, so the bone positions behind the expected numbers are known here.
 */
#include "game/battle/sim/DKtowerCamp.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/formats/armature_description.h"
#include "engine/formats/armature_json.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKunit.h"
#include "game/battle/ui/DKbtn.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/dkBuildMenuCodes.h"
#include "game/data/sTowerdef.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKccsSpr.h"
#include "tests/game/battle/sim/bulletTestKit.h"
#include "tests/game/battle/sim/towerTestKit.h"
#include "tests/support/report_recorder.h"

namespace {

eng::ArmatureBoneDescription bone(const char* name, float x, float y)
{
    eng::ArmatureBoneDescription b;
    b.name = name;
    b.parent = "root";
    b.rest = {x, y, 0, 1, 1};
    // The bone has nothing to draw; the tests need its position alone.
    b.display = -1;
    return b;
}

eng::ArmatureMovementDescription look(const char* name, float muzzleShift)
{
    eng::ArmatureMovementDescription m;
    m.name = name;
    m.frames = 10;
    m.loop = true;
    eng::ArmatureKeyFrame first;
    first.pose.x = muzzleShift;
    // Both keys hold the same pose, so the shift lasts through the whole loop and a muzzle reads
    // the same whichever frame is showing. The other bones have no timeline and stay at their rest
    // positions.
    eng::ArmatureKeyFrame last = first;
    last.frame = 10;
    m.timelines = {{"muzzle_ne", {first, last}}};
    return m;
}

/// "base01": the four muzzles, the hero's two start bones, and the damage
/// looks; the worst look moves the north-east muzzle, as a broken wall would.
eng::ArmatureDescription campBody()
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription root;
    root.name = "root";
    root.display = -1;
    d.bones = {root,
               bone("muzzle_ne", 20, 30),
               bone("muzzle_se", 25, -10),
               bone("muzzle_nw", -20, 30),
               bone("muzzle_sw", -25, -10),
               bone("char_e", 40, 0),
               bone("char_w", -40, 0)};
    // The "25" look alone carries a shift: 20 + 12 puts the north-east muzzle at x 32. That
    // difference lets a test see whether the muzzles were read again after a change of look.
    d.movements = {look("100", 0), look("75", 0), look("50", 0), look("25", 12)};
    return d;
}

// Pairs an idle movement with a six-frame flash. The single bone draws nothing, because the tests
// look at where the flash stands and how it is turned, not at its picture.
eng::ArmatureDescription flashArmature()
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription root;
    root.name = "root";
    root.display = -1;
    d.bones = {root};
    eng::ArmatureMovementDescription null;
    null.name = "null";
    eng::ArmatureMovementDescription flash;
    flash.name = "flash1";
    flash.frames = 6;
    d.movements = {null, flash};
    return d;
}

class DKtowerCampTest : public towertest::TowerTest {
protected:
    void SetUp() override
    {
        TowerTest::SetUp();
        // The armatures go into the floor's cache under these file names, so no exported file has
        // to exist. The base SetUp runs first because the cache and the assets belong to its
        // fixture.
        ASSERT_TRUE(floor->armatures().addArmatureFromMemory("towerccs/base01.ExportJson",
                                                 eng::writeArmatureJson(campBody())));
        ASSERT_TRUE(floor->armatures().addArmatureFromMemory("eff_flash/muzzleflash.ExportJson",
                                                 eng::writeArmatureJson(flashArmature())));
        const eng::Color4B grey{90, 90, 90, 255};
        // The picture of hero 9401, which the portrait test mounts.
        ASSERT_TRUE(test::writeSolidPng(assets, "ui/btn1_char9401.png", 20, 20, grey));
    }

    DKtowerCamp* campAt(eng::Vec2 pos)
    {
        DKtowerCamp* camp = DKtowerCamp::create(8001, pos, sReport{});
        EXPECT_NE(camp, nullptr);
        // The draw order is the negated height, so a camp lower on the screen is drawn in front: y
        // 100 gives -100, which lies above the -250 of y 250.
        map->addChild(camp, static_cast<int>(-pos.y), TAG_BASECAMP);
        return camp;
    }
};

void expectNear(eng::Vec2 actual, eng::Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

}  // namespace

// Angles run clockwise from north, so 90 is east and negative values lie to the west. The upper
// muzzle serves up to and including 70 degrees: 70 gives index 0, 70.5 gives 1, and -70 still
// gives 2. Straight north counts as east. For the damage looks, a ratio exactly on a limit keeps
// the better look: 0.75 gives 0 and 0.74 gives 1.
TEST(DKtowerCamp, MuzzleIndexAndDamageLookTables)
{
    // 0 north-east, 1 south-east, 2 north-west, 3 south-west.
    const std::vector<std::pair<float, int>> muzzles = {
        {45, 0}, {70, 0}, {70.5f, 1}, {100, 1}, {180, 1}, {0, 0}, {-45, 2}, {-70, 2}, {-120, 3}};
    for (const auto& [angle, index] : muzzles) {
        EXPECT_EQ(DKtowerCamp::muzzleIndexOf(angle), index) << angle;
    }
    const std::vector<std::pair<float, int>> looks = {{1.0f, 0}, {0.75f, 0}, {0.74f, 1}, {0.5f, 1},
                                                      {0.3f, 2}, {0.25f, 2}, {0.2f, 3},  {0.0f, 3}};
    for (const auto& [ratio, stage] : looks) {
        EXPECT_EQ(DKtowerCamp::damageStageOf(ratio), stage) << ratio;
    }
}

TEST_F(DKtowerCampTest, DecodesItsPartsAndDefendsOnlyFromTheFirstWave)
{
    DKtowerCamp* camp = campAt({600, 250});
    ASSERT_NE(camp->getBody(), nullptr);
    EXPECT_EQ(camp->getBodyName(), "base01");
    EXPECT_EQ(camp->getBarParent(), camp->getBody());
    EXPECT_FALSE(camp->getNearPathFlag());
    // The mines are thrown around this point, not around the camp; the landing check below
    // measures from it.
    camp->setRallyPoint({500, 200});
    camp->activate(DKtowerCamp::kFirstCampId);
    ASSERT_NE(camp->getCampDef(), nullptr);
    EXPECT_EQ(camp->getCampDef()->id, 901);
    EXPECT_EQ(camp->getTowerDef()->id, 101);  // bulletID 101401 / 1000
    EXPECT_EQ(camp->getMineDef()->id, 401);   // bulletID 101401 mod 1000
    EXPECT_FLOAT_EQ(camp->getCurRange(), 171.0f);
    EXPECT_TRUE(camp->isMineTower());
    // The parts are loaded, yet the camp still counts as empty because the defence has not begun.
    EXPECT_EQ(camp->getState(), DKtower::kStateEmpty);

    // 160 units away: beyond the gun tower's own reach, inside the camp's.
    DKunit* zombie = zombieAt({760, 250}, 100);
    run(2.0f);
    EXPECT_TRUE(shots.empty());

    camp->startDefence();
    EXPECT_EQ(camp->getState(), DKtower::kStateActive);
    EXPECT_TRUE(camp->isScheduled(&DKtower::onTimer));
    EXPECT_TRUE(camp->isScheduled(&DKtower::onTimerMine));
    EXPECT_EQ(camp->getTickSelector(), &DKtower::onTimerMine);
    run(1.5f);
    ASSERT_GE(shotsAt(zombie), 1);
    EXPECT_GE(shotsOf(bullettest::kMine), 2);
    for (const auto& shot : shots) {
        // Shots aimed at the zombie come from the gun part. The rest must be mines, which land
        // within 26 units of the rally point, with a little room for rounding.
        if (shot.target == static_cast<DKtargetable*>(zombie)) {
            // Straight east (90 degrees): the south-east muzzle.
            expectNear(shot.from, camp->getPosition() + camp->getMuzzle(1));
        } else {
            EXPECT_EQ(shot.bulletId, bullettest::kMine);
            EXPECT_LE(std::hypot(shot.to.x - 500, shot.to.y - 200), 26.01f);
        }
    }

    // An upgrade defends at once with the new parts.
    camp->deactivate();
    EXPECT_FALSE(camp->isScheduled(&DKtower::onTimer));
    EXPECT_FALSE(camp->isScheduled(&DKtower::onTimerMine));
    // There is no second startDefence() here: the camp remembers that the defence has begun, so
    // the upgrade goes straight to the active state.
    camp->activate(902);
    EXPECT_EQ(camp->getTowerDef()->id, 102);
    EXPECT_EQ(camp->getState(), DKtower::kStateActive);
    EXPECT_TRUE(camp->isScheduled(&DKtower::onTimer));

    // No defence once the battle is over.
    camp->deactivate();
    gGameOver = true;
    // With the game over, the call leaves the camp in the empty state that deactivate() set and
    // starts no timer.
    camp->startDefence();
    EXPECT_EQ(camp->getState(), DKtower::kStateEmpty);
    EXPECT_FALSE(camp->isScheduled(&DKtower::onTimer));
}

TEST_F(DKtowerCampTest, DamageLooksFollowTheHitPointsAndReReadTheMuzzles)
{
    DKtowerCamp* camp = campAt({600, 250});
    camp->activate(DKtowerCamp::kFirstCampId);
    expectNear(camp->getMuzzle(0), {20, 30});
    expectNear(camp->getMuzzle(3), {-25, -10});
    EXPECT_EQ(camp->getDamageStage(), 0);

    // A ratio of 0.3 lies between 0.25 and 0.5, so the look goes from stage 0 straight to stage 2,
    // skipping "75". The "50" look has no shift, so the muzzles read the same as before.
    camp->damageEffect(0.3f, {600, 250});
    EXPECT_EQ(camp->getDamageStage(), 2);
    EXPECT_EQ(camp->getBody()->getAnimation()->getCurrentMovementName(), "50");
    expectNear(camp->getMuzzle(0), {20, 30});
    // The hit shakes and reddens the body, and recovers in 0.04 s.
    EXPECT_NE(camp->getBody()->getActionByTag(DKtowerCamp::kHitActionTag), nullptr);
    // The body may lean to either side, so the check compares the size of the skew and not its
    // sign.
    EXPECT_FLOAT_EQ(std::fabs(camp->getBody()->getSkewX()), 2.0f);
    run(0.1f);
    EXPECT_FLOAT_EQ(camp->getBody()->getSkewX(), 0.0f);
    EXPECT_EQ(camp->getBody()->getColor(), (eng::Color3B{255, 255, 255}));

    // A ratio of 0.2 is below 0.25 and selects the worst look. Its muzzle at x 32 proves that the
    // camp re-reads the bones when the look changes; otherwise shots would leave from the old
    // spot.
    camp->damageEffect(0.2f, {600, 250});
    EXPECT_EQ(camp->getDamageStage(), 3);
    EXPECT_EQ(camp->getBody()->getAnimation()->getCurrentMovementName(), "25");
    expectNear(camp->getMuzzle(0), {32, 30});
}

TEST_F(DKtowerCampTest, MuzzleFlashFacesTheTargetFromTheMatchingMuzzle)
{
    DKtowerCamp* camp = campAt({600, 250});
    camp->activate(DKtowerCamp::kFirstCampId);
    sTowerdef* gun = camp->getTowerDef();
    struct Case {
        eng::Vec2 target;
        int muzzle;
        int z;
    };
    // The target decides the muzzle through its offset from the camp at (600, 250): (700, 230) is
    // (100, -20) away, about 101 degrees, so muzzle 1. The two southern muzzles put the flash in
    // front of the body with order 4, the northern ones use 0.
    const std::vector<Case> cases = {
        {{700, 350}, 0, 0},  // 45 degrees
        {{700, 230}, 1, 4},  // about 101 degrees: in front of the body
        {{500, 350}, 2, 0},  // -45 degrees
        {{500, 100}, 3, 4},  // about -146 degrees
    };
    for (const Case& c : cases) {
        // The returned point is relative to the camp, unlike the start of a shot, which has the
        // camp's position added.
        const eng::Vec2 muzzle = camp->muzzleFlash(c.target, gun);
        expectNear(muzzle, camp->getMuzzle(c.muzzle));
        expectNear(camp->getFlash()->getPosition(), camp->getMuzzle(c.muzzle));
        EXPECT_EQ(camp->getFlash()->getLocalZOrder(), c.z);
        const eng::Vec2 d = c.target - camp->getPosition();
        // Passing x before y makes atan2 measure clockwise from north, the same angle that picks
        // the muzzle; the factor turns radians into degrees.
        EXPECT_NEAR(camp->getFlash()->getRotation(), std::atan2(d.x, d.y) * 57.29578f, 0.01f);
    }
}

TEST_F(DKtowerCampTest, HeroStartsBesideTheCampAndShowsItsPortraitWhenMounted)
{
    DKtowerCamp* left = campAt({300, 250});  // left half of the 1280-wide screen
    DKtowerCamp* right = campAt({900, 250});
    // The hero starts on the side facing the middle of the screen: the left camp uses "char_e",
    // 300 + 40 = 340, and the right one "char_w", 900 - 40 = 860.
    expectNear(left->getPCSpawnPos(), {340, 250});
    expectNear(right->getPCSpawnPos(), {860, 250});

    left->activate(DKtowerCamp::kFirstCampId);
    EXPECT_FALSE(left->isMountable());  // not defending yet
    left->startDefence();
    ASSERT_TRUE(left->mount(9401));
    eng::Node* portrait = left->getBody()->getChildByTag(DKtowerCamp::kPortraitTag);
    ASSERT_NE(portrait, nullptr);
    EXPECT_FLOAT_EQ(portrait->getScale(), 0.5f);
    EXPECT_EQ(portrait->getPosition(), (eng::Vec2{0, 100}));
    run(0.7f);
    // The portrait's scale is animated, from 0.5 at the start to about 0.55 after 0.7 s, hence the
    // loose tolerance.
    EXPECT_NEAR(portrait->getScale(), 0.55f, 0.01f);
    // Mounting 0 takes the hero off; it succeeds as well and removes the portrait.
    EXPECT_TRUE(left->mount(0));
    EXPECT_EQ(left->getBody()->getChildByTag(DKtowerCamp::kPortraitTag), nullptr);
}

TEST_F(DKtowerCampTest, TheCampCannotBeSoldButRequestsTheHeroAndUpgrades)
{
    eng::RefPtr<test::ReportRecorder> owner(test::ReportRecorder::create());
    // Notes the state at the moment of the report, because the camp may have moved on to another
    // state by the time the call returns.
    owner->note = [](eng::Ref* sender) { return dynamic_cast<DKtower*>(sender)->getState(); };
    // Enough gold for the upgrade at the end of the test.
    DKplayerdata::ref().gold = 1000;
    DKtowerCamp* camp = DKtowerCamp::create(8001, {600, 250}, owner->report());
    ASSERT_NE(camp, nullptr);
    map->addChild(camp, -250, TAG_BASECAMP);
    camp->activate(DKtowerCamp::kFirstCampId);
    camp->startDefence();
    // Acts out one button press: it builds the menu from the camp's present data, connects it to
    // the tower's handler and presses a button that carries the given code.
    const auto choose = [&](int code) {
        DKuiBuildTower* menu = DKuiBuildTower::create(
            camp->getCampDef(), camp->getBuff(), camp->getPosition(), camp->isMountable(),
            sReport(static_cast<DKtower*>(camp), &DKtower::onTowerMenu));
        ASSERT_NE(menu, nullptr);
        // Keeps the menu alive until onBtn() has returned, even if the choice closes it.
        const eng::RefPtr<DKuiBuildTower> hold(menu);
        menu->onBtn(DKbtn::create("tower_anc.png", code, {0, 0}, sReport{}, true, 0));
    };

    // Selling is ignored: no report goes out and the camp keeps defending.
    choose(kBuildSell);
    EXPECT_TRUE(owner->notes.empty());
    EXPECT_EQ(camp->getState(), DKtower::kStateActive);
    EXPECT_TRUE(camp->isScheduled(&DKtower::onTimer));

    choose(kBuildHero);
    // The request state is visible during the report alone; right after it the camp is active
    // again.
    EXPECT_EQ(owner->notes, (std::vector<int>{DKtower::kStateHeroRequest}));
    EXPECT_EQ(camp->getState(), DKtower::kStateActive);

    // An upgrade is chosen by the id of the next camp definition. The camp first reports that it
    // is building, then takes the new parts and resumes both timers without another
    // startDefence().
    choose(902);
    EXPECT_EQ(owner->notes.back(), DKtower::kStateBuilding);
    run(1.3f);
    EXPECT_EQ(camp->getCampDef()->id, 902);
    EXPECT_EQ(camp->getState(), DKtower::kStateActive);
    EXPECT_TRUE(camp->isScheduled(&DKtower::onTimer));
    EXPECT_TRUE(camp->isScheduled(&DKtower::onTimerMine));
}
