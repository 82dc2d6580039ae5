/*
 * Sums buffs field by field; the no-buff test also holds for negative factors.
 */
#include "game/data/sHeroTowerdef.h"

void sHeroTowerdef::add(const sHeroTowerdef& other)
{
    firerate_ex += other.firerate_ex;
    range_ex += other.range_ex;
    power_ex += other.power_ex;
}

bool sHeroTowerdef::isNoBuff() const
{
    return firerate_ex < 0.01f && range_ex < 0.01f && power_ex < 0.01f;
}
