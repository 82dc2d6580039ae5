/*
 * Checks that a target reference, made of a unit and its spawn id, is live only while that
 * activation lasts.
 */
#include "game/battle/sim/DKtarget.h"

#include <gtest/gtest.h>

#include "game/battle/sim/DKunit.h"
#include "tests/game/battle/sim/unitTestKit.h"

namespace {

using DKtargetTest = unittest::UnitTest;

}  // namespace

TEST_F(DKtargetTest, AReferenceDiesWithItsActivation)
{
    DKtarget none;
    EXPECT_FALSE(none.isTargetLive());

    DKunit* unit = spawnOnRoute();
    DKtarget ref(unit, unit->spawnId);
    EXPECT_TRUE(ref.isTargetLive());
    // An offset of (3, 4) gives 9 + 16 = 25, the squared distance.
    EXPECT_FLOAT_EQ(ref.getDistanceSQ(unit->getPosition() + eng::Vec2{3, 4}), 25.0f);

    // The spawn id still matches here, so the dead state alone ends the reference.
    unit->state = DKunit::kStateDead;
    EXPECT_FALSE(ref.isTargetLive());
    unit->deactivate();
    DKunit::sInit init;
    init.wayPoints = route();
    unit->activate(def(unittest::kWalker), {0, 0}, init);  // the pooled object comes back
    EXPECT_FALSE(ref.isTargetLive());
    EXPECT_TRUE(DKtarget(unit, unit->spawnId).isTargetLive());
}
