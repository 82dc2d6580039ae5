/*
 * Drives one unit sprite through the animations, frame events and table swaps a unit depends on,
 * and checks what it measures, plays and reports. The fixture activates the sprite with its own
 * altered copy of the walker definition, so a test edits that copy and then activates or prepares
 * the sprite again for the change to show. Strikes and animation ends come back through two
 * reports into one counter, whose totals run on through a test instead of restarting with each
 * animation.
 */
#include "game/battle/sim/DKunitCcs.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/formats/armature_json.h"
#include "engine/math/color.h"
#include "game/data/sUnitdef.h"
#include "tests/game/battle/sim/unitTestKit.h"

namespace {

using unittest::UnitTest;

// Keeps strikes and animation ends apart, so that a test can tell a missing strike from a missing
// end.
class Counter : public eng::Ref {
public:
    void hit() { ++hits; }
    void end() { ++ends; }
    int hits = 0;
    int ends = 0;
};

class DKunitCcsTest : public UnitTest {
protected:
    void SetUp() override
    {
        UnitTest::SetUp();
        counter = new Counter;
        counter->autorelease();
        // The member hides the kit's function of the same name, hence the qualified call. The
        // definition is copied, so edits made by a test stay in this fixture.
        def = *UnitTest::def(unittest::kWalker);
        // Differs from the 1.0 at which other slots play, so the speed tests can see which of the
        // two is in force.
        def.stat.aniFPS = 11.0f;
        // The points differ in both coordinates and in the sign of x, so a wrong turn and a
        // missing mirror both show.
        def.firePoint[0] = {5, 20};
        def.firePoint[1] = {-3, 25};
        ccs = DKunitCcs::create(sReport{});
        ASSERT_NE(ccs.get(), nullptr);
        layer->addChild(ccs.get());
        ccs->activate(&def);
    }
    sReportN hitReport() { return sReportN(counter.get(), &Counter::hit); }
    sReportN endReport() { return sReportN(counter.get(), &Counter::end); }

    sUnitdef def;
    eng::RefPtr<Counter> counter;
    eng::RefPtr<DKunitCcs> ccs;
};

}  // namespace

TEST_F(DKunitCcsTest, ActivationMeasuresTheWalkPose)
{
    // A 20 x 40 body on the origin, at scale 0.85 and placed at (0, -3).
    EXPECT_EQ(ccs->getArmatureName(), "zom1");
    // The scaled body is 34 high and starts 3 below the origin, which leaves 31. The damage height
    // is then 13.64, and the radius is 0.45 of the scaled width of 17, or 7.65.
    EXPECT_NEAR(ccs->height, 40 * 0.85f - 3, 1e-3f);
    EXPECT_NEAR(ccs->dmgHeight, 0.44f * ccs->height, 1e-3f);
    EXPECT_NEAR(ccs->radius, 0.45f * 20 * 0.85f, 1e-3f);
    EXPECT_EQ(ccs->getPosition(), (eng::Vec2{0, -3}));
    EXPECT_EQ(ccs->muzzleIndex, -1);
    EXPECT_EQ(ccs->animTable, def.animTable);
}

TEST_F(DKunitCcsTest, UnknownArmatureShowsTheStockZombie)
{
    ASSERT_TRUE(floor->armatures().addArmatureFromMemory("unitccs/unit_zom_adam.ExportJson",
                                                 eng::writeArmatureJson(unittest::unitFigure())));
    std::snprintf(def.filename, sizeof def.filename, "%s", "nobody");
    ccs->activate(&def);
    EXPECT_EQ(ccs->getArmatureName(), "unit_zom_adam");
    // Falling back is silent: no error box is raised for the unknown name.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DKunitCcsTest, FirePointsAlternateAndMirror)
{
    EXPECT_EQ(ccs->getMuzzlePos(), (eng::Vec2{5, 20}));
    EXPECT_EQ(ccs->getMuzzlePos(), (eng::Vec2{-3, 25}));
    // With two fire points the third call starts over at the first.
    EXPECT_EQ(ccs->getMuzzlePos(), (eng::Vec2{5, 20}));
    ccs->setFlipX(true);
    // The flip negates x only and does not restart the turn: the second point is due, so -3
    // becomes 3.
    EXPECT_EQ(ccs->getMuzzlePos(), (eng::Vec2{3, 25}));
    EXPECT_EQ(ccs->getMuzzlePos(), (eng::Vec2{-5, 20}));
}

TEST_F(DKunitCcsTest, WalkSpeedMultipliesUntilReset)
{
    ccs->setAnim(1, false, DKccsSpr::kLoop);
    EXPECT_FLOAT_EQ(ccs->getAnimation()->getSpeedScale(), 11.0f);
    // The factors compound on the current walk speed: 11 * 0.5 * 0.5 = 2.75.
    ccs->setWalkAniSpd(0.5f);
    ccs->setWalkAniSpd(0.5f);
    EXPECT_FLOAT_EQ(ccs->walkSpeed, 2.75f);
    EXPECT_FLOAT_EQ(ccs->getAnimation()->getSpeedScale(), 2.75f);

    // Other slots play at their own speed and keep the walk speed for later.
    ccs->playAniWithActIndex(4, DKccsSpr::kPlayOnce);
    EXPECT_FLOAT_EQ(ccs->getAnimation()->getSpeedScale(), 1.0f);
    // The reset changes the stored walk speed while slot 4 goes on at 1.0; the new value is
    // applied when the walk slot is next set.
    ccs->setWalkAniSpdDefault();
    EXPECT_FLOAT_EQ(ccs->walkSpeed, 11.0f);
    EXPECT_FLOAT_EQ(ccs->getAnimation()->getSpeedScale(), 1.0f);
    ccs->setAnim(1, false, DKccsSpr::kLoop);
    EXPECT_FLOAT_EQ(ccs->getAnimation()->getSpeedScale(), 11.0f);
}

TEST_F(DKunitCcsTest, StrikesAndEndsReachTheAttackReports)
{
    ccs->attack(4, &def, DKccsSpr::kPlayOnce, hitReport(), endReport());
    frames(40);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->ends, 1);

    // Walk loops and the spawn animation end silently; "attack2" reports.
    ccs->setAnim(1, false, DKccsSpr::kLoop);
    frames(70);
    ccs->playAni("spawn", DKccsSpr::kPlayOnce);
    frames(40);
    EXPECT_EQ(counter->ends, 1);
    // No reports are passed here: the sprite still uses those handed over by the earlier attack
    // call.
    ccs->playAniWithActIndex(6, DKccsSpr::kPlayOnce);
    frames(40);
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(counter->ends, 2);

    // Deactivated, nothing reaches the unit any more.
    ccs->playAniWithActIndex(4, DKccsSpr::kPlayOnce);
    // The strike of this attack is still to come, so 40 more frames would count it if the sprite
    // kept listening.
    ccs->deactivate();
    frames(40);
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(counter->ends, 2);
}

TEST_F(DKunitCcsTest, AFrameEventOneFrameLateIsIgnored)
{
    ccs->attack(4, &def, DKccsSpr::kPlayOnce, hitReport(), endReport());
    // Five frames stop short of the animation's own strike, so the hits below come only from the
    // direct calls.
    frames(5);
    const int current = ccs->getAnimation()->getCurrentFrameIndex();
    ccs->onFrameEvent(nullptr, "atk", 0, current - 1);
    EXPECT_EQ(counter->hits, 0);
    ccs->onFrameEvent(nullptr, "atk", 0, current);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_STREQ(ccs->frameEvent, "atk");
}

TEST_F(DKunitCcsTest, BurrowedTableSwapsOnlyOncePrepared)
{
    // No burrowed table has been prepared yet, so asking for the swap leaves the definition's
    // names in place.
    ccs->changeAnimTable(-1);
    EXPECT_EQ(ccs->animTable, def.animTable);

    def.animTable[6] = kUnitAnimNames[4];  // both attacks share "attack"
    ccs->useCustomAnimTable(1);
    // 0 selects the definition's table, whereas -1 toggles: the first -1 below goes to the
    // burrowed names and the next one comes back.
    ccs->changeAnimTable(0);
    EXPECT_EQ(ccs->animTable, def.animTable);
    ccs->changeAnimTable(-1);
    EXPECT_STREQ(ccs->getAnimName(1), "walk_sunken");
    EXPECT_STREQ(ccs->getAnimName(4), "attack_sunken");
    EXPECT_STREQ(ccs->getAnimName(6), "attack_sunken");
    // A slot without a burrowed counterpart keeps its ordinary name.
    EXPECT_STREQ(ccs->getAnimName(2), def.animTable[2]);
    ccs->changeAnimTable(-1);
    EXPECT_EQ(ccs->animTable, def.animTable);

    def.animTable[6] = kUnitAnimNames[6];
    // The burrowed names are worked out when the table is prepared, so a changed definition needs
    // a second call.
    ccs->useCustomAnimTable(1);
    ccs->changeAnimTable(-1);
    EXPECT_STREQ(ccs->getAnimName(6), "attack2_sunken");
    EXPECT_STREQ(ccs->getAnimName(99), "none");
}

TEST_F(DKunitCcsTest, HitFlashTintsSkewsAndRecovers)
{
    ccs->CharSprDamageAction();
    EXPECT_EQ(ccs->getColor(), (eng::Color3B{55, 0, 0}));
    // Only the size of the skew is fixed; it may lean either way.
    EXPECT_FLOAT_EQ(std::fabs(ccs->getSkewX()), 8.0f);
    frames(3);
    ccs->CharSprDamageAction();  // a new hit restarts the flash
    EXPECT_EQ(ccs->getColor(), (eng::Color3B{55, 0, 0}));
    // Ten frames count from the second hit, so the flash must be over by then even though it was
    // restarted.
    frames(10);
    EXPECT_EQ(ccs->getColor(), eng::Color3B::White);
    EXPECT_FLOAT_EQ(ccs->getSkewX(), 0.0f);
}

TEST_F(DKunitCcsTest, DeathAnimationComesFromTheCacheOrNotAtAll)
{
    EXPECT_EQ(ccs->deadAnim.get(), nullptr);  // "zboom1" is not cached
    EXPECT_EQ(ccs->getdeadAnimAction(), nullptr);
}
