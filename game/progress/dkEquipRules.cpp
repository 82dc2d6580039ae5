/*
 * Keeps the starting equipment and the kind test that profile checking applies to a slot, both
 * worked out from id ranges without any state.
 */
#include "game/progress/dkEquipRules.h"

#include "game/data/sItemdef.h"

int dkDefaultSlotItem(int index)
{
    constexpr int kDefaults[kStartSlotCount] = {8001, 4011, 3031, 2011, 1101};
    return index >= 0 && index < kStartSlotCount ? kDefaults[index] : 0;
}

bool dkSlotAcceptsKind(int index, const sItemdef& def)
{
    if (index < 4) {
        return !(def.id >= 2000 && def.id <= 2999 && def.stackable > 0);
    }
    const int kind = def.id / 1000;
    return kind == 1 || kind == 6;
}
