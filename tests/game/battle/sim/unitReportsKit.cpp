/*
 * Keeps the state of each reporting unit in arrival order, for later checks.
 */
#include "tests/game/battle/sim/unitReportsKit.h"

#include "game/battle/sim/DKunit.h"

namespace test {

void UnitStateRecorder::onUnit(eng::Ref* sender)
{
    auto* unit = dynamic_cast<DKunit*>(sender);
    states.push_back(unit ? unit->state : -1);
}

}  // namespace test
