/*
 * Reports a wave's end to the owner under a temporary tag.
 */
#include "game/battle/sim/DKwaveGen.h"

void DKwaveGen::reportSingleWaveComp()
{
    const int tag = getTag();
    setTag(kWaveCompTag);
    report.call(this);
    setTag(tag);
}
