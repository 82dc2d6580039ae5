#include "game/battle/sim/DKunitBoss.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/sim/sDamager.h"
#include "game/progress/DKplayerdata.h"
#include "tests/game/battle/sim/actorTestKit.h"

namespace {

using namespace actortest;

class DKunitBossTest : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        std::vector<eng::Vec2> points;
        for (int i = 0; i < 11; ++i) {
            points.push_back({100.0f + 100.0f * static_cast<float>(i), 100});
        }
        buildRoute(points);
        boss = make<DKunitBoss>(9000);
    }
    void setDifficulty(int difficulty) { DKplayerdata::ref().stageLevel = 1100 + difficulty; }
    DKunitBoss* start(int unitId, int difficulty = 0)
    {
        // The difficulty has to be in place before activate(), because the hit points are already
        // scaled when that call returns.
        setDifficulty(difficulty);
        // Deactivating first lets one test restart the same boss with another id or difficulty.
        boss->deactivate();
        DKunit::sInit init;
        init.wayPoints = route();
        boss->activate(def(unitId), {0, 0}, init);
        return boss;
    }
    /// Sends the walking boss ahead fast, to about way point `index`.
    void walkTo(int index)
    {
        // Ten units a frame at 60 frames a second, so a 100-unit gap takes about ten frames. The
        // loop has no frame limit: the boss must be walking and `index` must lie on the route.
        boss->stat.spd = 600;
        while (boss->wpIndex < index) {
            frames(1);
        }
        boss->stat.spd = 14;
    }
    void hit(float power)
    {
        sDamager d;
        d.power = power;
        d.atkType = 200;  // no defence
        boss->damage(&d);
    }
    /// Steps until the boss starts a teleport; the way point it was walking
    /// to just before, or -1 after `limit` frames.
    int untilTeleport(int limit)
    {
        for (int i = 0; i < limit; ++i) {
            // Read before the frame, because the teleport may change wpIndex. A boss in
            // mid-teleport is in kStateDead too, so callers must keep its hit points above zero.
            const int walkingTo = boss->wpIndex;
            frames(1);
            if (boss->state == DKunit::kStateDead) {
                return walkingTo;
            }
        }
        return -1;
    }
    int releases() const
    {
        return static_cast<int>(
            std::count(owner->states.begin(), owner->states.end(), DKunit::kStateRelease));
    }

    DKunitBoss* boss = nullptr;
};

}  // namespace

TEST_F(DKunitBossTest, HitPointsScaleWithTheDifficultyAndHealsStopThere)
{
    struct Case {
        int difficulty;
        float hp;
    };
    for (const Case c : {Case{0, 1000}, Case{1, 800}, Case{2, 1200}, Case{7, 1000}}) {
        start(kBoss2, c.difficulty);
        EXPECT_FLOAT_EQ(boss->stat.hp, c.hp) << c.difficulty;
        EXPECT_FLOAT_EQ(boss->phaseHp, c.hp) << c.difficulty;
        EXPECT_FLOAT_EQ(boss->maxHp, c.hp) << c.difficulty;
    }
    // 4102 gives the factor that 1102 gave in the loop, so a 4 in place of the leading 1 changes
    // nothing.
    EXPECT_FLOAT_EQ(DKunitBoss::difficultyFactor(4102), 1.2f);

    // On Hard the first hit keeps the scaled hit points.
    start(kBoss2, 2);
    hit(50);
    EXPECT_FLOAT_EQ(boss->stat.hp, 1150);
    // Negative power heals: 1150 + 500 would be 1650, and the scaled maximum cuts it to 1200.
    hit(-500);
    EXPECT_FLOAT_EQ(boss->stat.hp, 1200);
}

TEST_F(DKunitBossTest, HalfHealthSendsBoss2BackToWayPoint2Once)
{
    start(kBoss2, 2);
    EXPECT_EQ(boss->phase, 0);
    walkTo(6);
    hit(601);                   // 599 of 1200
    EXPECT_EQ(boss->phase, 0);  // the next boss tick decides
    ASSERT_NE(untilTeleport(240), -1);
    EXPECT_EQ(boss->phase, 1);
    seconds(0.6f);
    EXPECT_EQ(boss->state, DKunit::kStateWalk);
    EXPECT_EQ(boss->prevIndex, 2);
    EXPECT_FALSE(boss->blinkAbsolute);
    // Leaves 299, still below half, so a phase change that could repeat would get its chance.
    hit(300);
    seconds(6.0f);
    // At 14 units a second, six seconds of walking cover 84 units. That is less than one 100-unit
    // gap, so walking alone passes at most one way point.
    EXPECT_LE(boss->wpIndex, 4);  // no second trip back
    EXPECT_EQ(boss->phase, 1);
}

TEST_F(DKunitBossTest, FightOrBaseAttackEndingBelowHalfStartsThePhaseChange)
{
    for (const int endState : {DKunit::kStateFight, DKunit::kStateAttackBase}) {
        start(kBoss3, 0);
        walkTo(6);
        hit(501);
        // Setting the state by hand and calling the matching end handler shows that the handler
        // itself starts the phase change, without waiting for a timer tick.
        boss->state = endState;
        if (endState == DKunit::kStateFight) {
            boss->onActionAttackUnitEnd();
        } else {
            boss->onActionEnd();
        }
        EXPECT_EQ(boss->phase, 1) << endState;
        EXPECT_EQ(boss->targetSpawnId, -1) << endState;
        EXPECT_EQ(boss->state, DKunit::kStateDead) << endState;  // on its way back
        seconds(0.6f);
        EXPECT_EQ(boss->prevIndex, 2) << endState;
    }

    // Later teleports go two way points ahead again: 4043 teleports on its third tick.
    const int walkingTo = untilTeleport(600);
    ASSERT_NE(walkingTo, -1);
    seconds(0.6f);
    // For instance, a boss walking to way point 3 when the jump starts comes out with 5 as the
    // last point behind it.
    EXPECT_EQ(boss->prevIndex, walkingTo + 2);
    EXPECT_EQ(boss->phase, 1);
}

TEST_F(DKunitBossTest, Boss1NeverChangesPhaseAndRunsASixTickCycle)
{
    start(kBoss1, 0);
    EXPECT_EQ(boss->phase, -1);
    EXPECT_EQ(boss->maxSpawn, 8);
    hit(900);
    std::vector<int> steps;
    std::vector<int> releasesSeen;
    seconds(0.3f);  // read each tick just after its strike frames
    // Samples fall at 3.3 s, 6.3 s and so on up to 21.3 s. The step has already moved on when it
    // is read, so the teleport seen at tick 2 belongs to pattern[1]. The sixth tick wraps the step
    // to 0, and the round's single release comes on tick 3.
    for (int tick = 1; tick <= 7; ++tick) {
        seconds(3.0f);
        steps.push_back(boss->step);
        releasesSeen.push_back(releases());
        if (tick == 2) {
            EXPECT_EQ(boss->state, DKunit::kStateDead);  // teleporting
        }
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(releasesSeen, (std::vector<int>{0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(boss->phase, -1);
    EXPECT_FLOAT_EQ(boss->stat.hp, 100);
}

TEST_F(DKunitBossTest, TicksOutsideTheWalkDoNotAdvanceThePattern)
{
    start(kBoss1, 0);
    seconds(3.1f);
    ASSERT_EQ(boss->step, 1);
    seconds(2.5f);
    // The stun runs from 5.6 s to 7.6 s. The check at 6.3 s is past the missed tick, and the one
    // at 9.2 s is past the next.
    boss->stun(2.0f);  // over the 6 s tick
    seconds(0.7f);
    EXPECT_EQ(boss->state, DKunit::kStateStun);
    EXPECT_EQ(boss->step, 1);
    seconds(2.9f);  // the 9 s tick finds it walking again
    EXPECT_EQ(boss->step, 2);
}

TEST_F(DKunitBossTest, ReleasesTakeTheListsInTurn)
{
    start(kBoss3, 0);
    EXPECT_EQ(boss->maxSpawn, 12);
    const std::vector<int> list0{1004, 3009, 3009, 3015};
    const std::vector<int> list1{4006, 4006, 3004, 3004};
    for (const std::vector<int>* expected : {&list0, &list1, &list0}) {
        // The pointer carries no length, so the test reads exactly four ids. Each call moves the
        // turn on, and the third is back at the first list.
        const int* got = boss->getSpawnList();
        EXPECT_EQ(std::vector<int>(got, got + 4), *expected);
    }
}

TEST_F(DKunitBossTest, UnknownBossIdComplainsAndIdles)
{
    start(kBossOther, 0);
    std::vector<std::string> bossBoxes;
    for (const std::string& box : boxes()) {
        if (box.find("setBossProc") != std::string::npos) {
            bossBoxes.push_back(box);
        }
    }
    EXPECT_EQ(bossBoxes,
              std::vector<std::string>{"ERROR: DKunit::setBossProc - invalid boss unitid:4050"});
    EXPECT_TRUE(boss->bossTick == &DKunitBoss::onTimerBoss1);
    EXPECT_EQ(boss->phase, -1);
    for (int i = 0; i < 6; ++i) {
        // Called directly, so no game time passes between the ticks.
        boss->onTimerBoss1(0);
        EXPECT_GE(boss->step, 0);
        EXPECT_LE(boss->step, 2);
        EXPECT_EQ(boss->state, DKunit::kStateWalk);
    }

    // A boss after it starts from its own script, not the leftovers.
    start(kBoss1, 0);
    EXPECT_EQ(boss->pattern[1], DKunitBoss::kActTeleport);
    EXPECT_EQ(boss->listCount, 2);
}

// The pooled boss serves every boss id. An unknown one that reuses it after
// a known boss gets the empty pattern, not the last one's script and lists
// (nor a pattern without its end, which would run past its eight entries).
TEST_F(DKunitBossTest, AnUnknownBossAfterAKnownOneIdlesOnTheEmptyPattern)
{
    start(kBoss1, 0);
    for (int i = 0; i < 4; ++i) {
        boss->onTimerBoss1(0);
    }
    ASSERT_NE(boss->step, 0);
    start(kBossOther, 0);
    const std::array<std::int8_t, 8> empty{DKunitBoss::kActNone, DKunitBoss::kActRestart};
    EXPECT_EQ(boss->pattern, empty);
    EXPECT_EQ(boss->step, 0);
    EXPECT_EQ(boss->listCount, 1);
    for (const auto& list : boss->spawnLists) {
        EXPECT_TRUE(std::all_of(std::begin(list), std::end(list), [](int id) { return id == 0; }));
    }
    owner->states.clear();
    for (int i = 0; i < 20; ++i) {
        boss->onTimerBoss1(0);
        ASSERT_GE(boss->step, 0);
        ASSERT_LE(boss->step, 2);
    }
    EXPECT_EQ(releases(), 0);
    EXPECT_EQ(boss->state, DKunit::kStateWalk);
}

TEST_F(DKunitBossTest, DeactivationStopsTheBossTimer)
{
    start(kBoss1, 0);
    EXPECT_TRUE(boss->tickOn);
    seconds(3.1f);
    boss->deactivate();
    EXPECT_FALSE(boss->tickOn);
    EXPECT_TRUE(boss->bossTick == nullptr);
    EXPECT_EQ(boss->step, 0);
    EXPECT_EQ(boss->listCount, 1);
    // Runs to 10.1 s in total, past the 9 s tick on which this boss would have made its release.
    seconds(7.0f);
    EXPECT_EQ(boss->step, 0);
    EXPECT_EQ(releases(), 0);
}
