/*
 * Builds a hit's damage figures from a bullet definition and an optional launch record, and draws
 * whether the hit is critical.
 */
#include "game/battle/sim/sDamager.h"

#include "engine/platform/random48.h"
#include "game/battle/sim/sBulletBuf.h"
#include "game/data/sBulletdef.h"

void sDamager::init(sBulletdef* b, const sBulletBuf* buf)
{
    bulletDef = b;
    if (!b) {
        return;
    }
    power = b->damage;
    kind = 0;
    armorPiercing = b->armor_piercing;
    armorDamage = b->armor_damage;
    atkType = b->atkType;
    deadAni = b->deadAni;
    critMul = b->critMul;
    critChance = b->critChance;
    if (!buf) {
        return;
    }
    switch (buf->kind) {
        case 4:
        case 5:
            kind = buf->kind;
            break;
        case 1:
            kind = 1;
            // Damage 40 with value 1.5 gives 60.
            power *= buf->value;
            break;
        case 8:
            power = buf->value;
            break;
        default:
            break;
    }
}

bool sDamager::genCritical() const
{
    if (kind == 4) {
        return true;
    }
    // Needed because the comparison below includes equality: a draw of 0 would otherwise make a
    // chance of 0 critical.
    if (critChance == 0) {
        return false;
    }
    return critChance >= eng::Random48::next() % 100;
}
